/*
 * Shows a message box through QMessageBox or answers it from a test's queue, and gives the outcome
 * as a MsgResult. Switches translate the buttons and icon into Qt's values and the pressed button
 * back. In both classes Show passes through ShowWithDefault with the first button, so a box is
 * built or logged in one place. A new MsgButtons value needs its case in FirstButton, QtButtons
 * and ButtonOrder alike, or it falls to a lone Ok.
 */
#include "platform/ui/message_box.h"

#include <QMessageBox>
#include <QString>
#include <vector>

namespace platform::ui {

namespace {

// The scripted box's answer when none is queued. It has to name the first entry of ButtonOrder for
// the same set; Ok and OkCancel share the default case.
MsgResult FirstButton(MsgButtons b) {
    switch (b) {
        case MsgButtons::YesNo:
        case MsgButtons::YesNoCancel: return MsgResult::Yes;
        case MsgButtons::RetryCancel: return MsgResult::Retry;
        case MsgButtons::AbortRetryIgnore: return MsgResult::Abort;
        default: return MsgResult::Ok;
    }
}

// Or-ed flags carry no order, so ButtonOrder lists the same buttons again for finding the default
// one.
QMessageBox::StandardButtons QtButtons(MsgButtons b) {
    switch (b) {
        case MsgButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
        case MsgButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
        case MsgButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case MsgButtons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
        case MsgButtons::AbortRetryIgnore: return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
        default: return QMessageBox::Ok;
    }
}

// Takes the standard button that exec() returns as an int. Ok has no case of its own: it and any
// value not listed come out as Ok.
MsgResult FromQt(int b) {
    switch (b) {
        case QMessageBox::Cancel: return MsgResult::Cancel;
        case QMessageBox::Abort: return MsgResult::Abort;
        case QMessageBox::Retry: return MsgResult::Retry;
        case QMessageBox::Ignore: return MsgResult::Ignore;
        case QMessageBox::Yes: return MsgResult::Yes;
        case QMessageBox::No: return MsgResult::No;
        default: return MsgResult::Ok;
    }
}

QMessageBox::Icon QtIcon(MsgIcon i) {
    switch (i) {
        case MsgIcon::Critical: return QMessageBox::Critical;
        case MsgIcon::Warning: return QMessageBox::Warning;
        case MsgIcon::Information: return QMessageBox::Information;
        case MsgIcon::Question: return QMessageBox::Question;
        default: return QMessageBox::NoIcon;
    }
}

// The buttons in the order the box shows them, first to last.
std::vector<QMessageBox::StandardButton> ButtonOrder(MsgButtons b) {
    // Each list has to hold the buttons QtButtons gives for the set, since a default button that
    // the box lacks is not set.
    switch (b) {
        case MsgButtons::OkCancel: return {QMessageBox::Ok, QMessageBox::Cancel};
        case MsgButtons::YesNo: return {QMessageBox::Yes, QMessageBox::No};
        case MsgButtons::YesNoCancel: return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
        case MsgButtons::RetryCancel: return {QMessageBox::Retry, QMessageBox::Cancel};
        case MsgButtons::AbortRetryIgnore: return {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore};
        default: return {QMessageBox::Ok};
    }
}

}  // namespace

MsgResult QtMessageBoxes::Show(std::string_view text, std::string_view caption, MsgIcon icon,
                               MsgButtons buttons) {
    return ShowWithDefault(text, caption, icon, buttons, MsgDefault::First);
}

MsgResult QtMessageBoxes::ShowWithDefault(std::string_view text, std::string_view caption, MsgIcon icon,
                                          MsgButtons buttons, MsgDefault defaultButton) {
    QMessageBox box(QtIcon(icon), QString::fromUtf8(caption.data(), qsizetype(caption.size())),
                    QString::fromUtf8(text.data(), qsizetype(text.size())), QtButtons(buttons));
    const auto order = ButtonOrder(buttons);
    const auto which = std::size_t(defaultButton);
    // The enum's values 0, 1 and 2 serve as indexes: Second of YesNoCancel is order[1], No. Third
    // of YesNo lies past the end, and the choice is then left to Qt.
    if (which < order.size()) box.setDefaultButton(order[which]);
    return FromQt(box.exec());
}

MsgResult ScriptedMessageBoxes::Show(std::string_view text, std::string_view caption, MsgIcon icon,
                                     MsgButtons buttons) {
    return ShowWithDefault(text, caption, icon, buttons, MsgDefault::First);
}

MsgResult ScriptedMessageBoxes::ShowWithDefault(std::string_view text, std::string_view caption, MsgIcon icon,
                                                MsgButtons buttons, MsgDefault defaultButton) {
    // Logged before the queue is looked at, so a box that gets the fallback answer is listed as
    // well.
    shown_.push_back({std::string(text), std::string(caption), icon, buttons, defaultButton});
    if (answers_.empty()) return FirstButton(buttons);
    // Handed on as queued, so a test has to queue a button that the box has.
    MsgResult r = answers_.front();
    answers_.pop_front();
    return r;
}

}  // namespace platform::ui
