/*
 * Answers open and save requests, either with QFileDialog or from queues a test has filled. On the
 * Qt side the bar-separated filter first becomes Qt's ";;" list, and the save dialog uses that
 * list to turn the caller's entry number into a name filter and the chosen filter back into a
 * number. The scripted side logs each request before it looks at its queue, so a cancelled one is
 * logged too.
 */
#include "platform/ui/file_dialog.h"

#include <QFileDialog>
#include <QString>

namespace platform::ui {

// Cuts the filter at each bar, then joins the pieces in pairs of caption and patterns. A last
// piece without a partner is dropped, so an empty filter gives an empty string.
std::string QtFilterOf(std::string_view filter) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    // With `<=` a filter that ends in a bar still yields its empty last piece: "A|" gives "A" and
    // "", and so "A ()".
    while (from <= filter.size()) {
        const std::size_t bar = filter.find('|', from);
        parts.emplace_back(filter.substr(from, bar == std::string_view::npos ? std::string_view::npos : bar - from));
        if (bar == std::string_view::npos) break;
        from = bar + 1;
    }
    std::string out;
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        if (!out.empty()) out += ";;";
        std::string patterns = parts[i + 1];
        // Qt parts the patterns of one entry with spaces: "*.jpg;*.png" becomes "*.jpg *.png".
        for (char& c : patterns)
            if (c == ';') c = ' ';
        out += parts[i] + " (" + patterns + ")";
    }
    return out;
}

std::optional<std::string> QtFileDialogs::OpenFile(std::string_view title, std::string_view filter) {
    const QString path =
        QFileDialog::getOpenFileName(nullptr, QString::fromUtf8(title.data(), qsizetype(title.size())), QString(),
                                     QString::fromStdString(QtFilterOf(filter)));
    if (path.isEmpty()) return std::nullopt;
    return path.toStdString();
}

std::optional<std::string> QtFileDialogs::SaveFile(std::string_view title, std::string_view filter,
                                                   std::int32_t& filterIndex) {
    return SaveFileAt(title, filter, filterIndex, "");
}

std::optional<std::string> QtFileDialogs::SaveFileAt(std::string_view title, std::string_view filter,
                                                     std::int32_t& filterIndex, std::string_view proposed) {
    QFileDialog dialog(nullptr, QString::fromUtf8(title.data(), qsizetype(title.size())));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    const QStringList filters = QString::fromStdString(QtFilterOf(filter)).split(";;");
    dialog.setNameFilters(filters);
    // Entries count from 1 and the list from 0, so entry 2 selects filters[1]; a number out of
    // range selects nothing.
    if (filterIndex >= 1 && filterIndex <= filters.size()) dialog.selectNameFilter(filters[filterIndex - 1]);
    if (!proposed.empty()) dialog.selectFile(QString::fromUtf8(proposed.data(), qsizetype(proposed.size())));
    // Cancel leaves before `filterIndex` is written, so the caller's entry stays as it was.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const qsizetype chosen = filters.indexOf(dialog.selectedNameFilter());
    if (chosen >= 0) filterIndex = std::int32_t(chosen) + 1;
    return dialog.selectedFiles().front().toStdString();
}

std::optional<std::string> ScriptedFileDialogs::SaveFile(std::string_view, std::string_view filter,
                                                        std::int32_t& filterIndex) {
    filters_.emplace_back(filter);
    // Logged before an answer can change `filterIndex`, so this is the entry the caller asked for.
    openedEntries_.push_back(filterIndex);
    if (saveAnswers_.empty()) return std::nullopt;
    SaveAnswer a = std::move(saveAnswers_.front());
    saveAnswers_.pop_front();
    if (a.entry > 0) filterIndex = a.entry;
    return a.path;
}

// Open answers have a queue apart from the save answers, but both kinds of dialog log into the
// same `filters_`.
std::optional<std::string> ScriptedFileDialogs::OpenFile(std::string_view, std::string_view filter) {
    filters_.emplace_back(filter);
    if (answers_.empty()) return std::nullopt;
    std::optional<std::string> r = std::move(answers_.front());
    answers_.pop_front();
    return r;
}

}  // namespace platform::ui
