/*
 * Asks a Yes/No question with No preselected, using its own QMessageBox for the Qt implementation
 * and plain Show for any other.
 */
#include "platform/ui/question_box.h"

#include <QMessageBox>

namespace platform::ui {

MsgResult AskNoByDefault(MessageBoxes& boxes, std::string_view text, std::string_view caption) {
    if (!dynamic_cast<QtMessageBoxes*>(&boxes)) return boxes.Show(text, caption, MsgIcon::Question, MsgButtons::YesNo);
    QMessageBox box(QMessageBox::Question, QString::fromUtf8(caption.data(), qsizetype(caption.size())),
                    QString::fromUtf8(text.data(), qsizetype(text.size())), QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::No);
    // Anything but Yes, closing the box with Escape included, counts as No.
    return box.exec() == QMessageBox::Yes ? MsgResult::Yes : MsgResult::No;
}

}  // namespace platform::ui
