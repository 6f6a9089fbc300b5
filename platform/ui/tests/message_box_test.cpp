// Enter on a real box presses its default button: a question about something that cannot be
// undone answers No when the person just presses Enter.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>

#include "platform/ui/message_box.h"

namespace {

using platform::ui::MsgButtons;
using platform::ui::MsgDefault;
using platform::ui::MsgIcon;
using platform::ui::MsgResult;

// Presses Enter on the box as soon as it is shown.
MsgResult EnterOn(MsgButtons buttons, MsgDefault which) {
    QTimer::singleShot(0, [] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box) return;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(box, &press);
    });
    platform::ui::QtMessageBoxes boxes;
    return boxes.ShowWithDefault("Delete?", "", MsgIcon::Warning, buttons, which);
}

TEST(MessageBoxes, EnterPressesTheChosenDefaultButton) {
    int argc = 1;
    char name[] = "message_box_test";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    const struct {
        MsgButtons buttons;
        MsgDefault which;
        MsgResult expected;
    } cases[] = {
        {MsgButtons::YesNo, MsgDefault::First, MsgResult::Yes},
        {MsgButtons::YesNo, MsgDefault::Second, MsgResult::No},
        {MsgButtons::YesNoCancel, MsgDefault::Third, MsgResult::Cancel},
        {MsgButtons::OkCancel, MsgDefault::Second, MsgResult::Cancel},
        // A default beyond the buttons leaves Qt's own choice.
        {MsgButtons::Ok, MsgDefault::Third, MsgResult::Ok},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EnterOn(c.buttons, c.which), c.expected) << int(c.buttons) << " " << int(c.which);
}

}  // namespace
