/*
 * Asks for one line of text, through QInputDialog or from a test's queue, and in both cases keeps
 * Cancel (no value) apart from an empty entry (an empty string).
 */
#include "platform/ui/input_box.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QString>

namespace platform::ui {

namespace {
QString Q(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
}  // namespace

std::optional<std::string> QtInputBoxes::Ask(std::string_view prompt, std::string_view title, InputEcho echo,
                                             std::string_view initial) {
    bool ok = false;
    const QString text = QInputDialog::getText(nullptr, Q(title), Q(prompt),
                                               echo == InputEcho::Masked ? QLineEdit::Password : QLineEdit::Normal,
                                               Q(initial), &ok);
    // The text cannot tell Cancel from OK on an empty line, so `ok` decides.
    if (!ok) return std::nullopt;
    return text.toStdString();
}

std::optional<std::string> ScriptedInputBoxes::Ask(std::string_view prompt, std::string_view title,
                                                   InputEcho echo, std::string_view) {
    // Logged even when no answer is queued; neither the initial text nor the answer is kept.
    shown_.push_back({std::string(prompt), std::string(title), echo});
    if (answers_.empty()) return std::nullopt;
    std::optional<std::string> r = std::move(answers_.front());
    answers_.pop_front();
    return r;
}

}  // namespace platform::ui
