#pragma once
// Message boxes of every program go through this interface: the real one shows a Qt
// dialog, the scripted one answers from a queue so that no test waits on a person.
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ui {

enum class MsgIcon { None, Critical, Warning, Information, Question };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
// Values as the Windows message box returns them, which some callers compare.
enum class MsgResult { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };
// Which button Enter presses: a question about something that cannot be undone makes its
// safe answer (the second button, No or Cancel) the default.
enum class MsgDefault { First, Second, Third };

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    virtual MsgResult Show(std::string_view text, std::string_view caption, MsgIcon icon,
                           MsgButtons buttons = MsgButtons::Ok) = 0;
    // A box whose default button is not the first; a box that cannot set one shows it plainly.
    virtual MsgResult ShowWithDefault(std::string_view text, std::string_view caption, MsgIcon icon,
                                      MsgButtons buttons, MsgDefault defaultButton) {
        (void)defaultButton;
        return Show(text, caption, icon, buttons);
    }
};

// Shows QMessageBox dialogs; needs a QApplication.
class QtMessageBoxes final : public MessageBoxes {
public:
    MsgResult Show(std::string_view text, std::string_view caption, MsgIcon icon,
                   MsgButtons buttons) override;
    MsgResult ShowWithDefault(std::string_view text, std::string_view caption, MsgIcon icon,
                              MsgButtons buttons, MsgDefault defaultButton) override;
};

// Records every box and answers from a queue; with the queue empty it takes the first
// button (Ok, Yes, Retry or Abort), whichever is the default, so a test says what it answers.
class ScriptedMessageBoxes final : public MessageBoxes {
public:
    struct Shown {
        std::string text;
        std::string caption;
        MsgIcon icon;
        MsgButtons buttons;
        MsgDefault defaultButton = MsgDefault::First;
    };

    void Answer(MsgResult r) { answers_.push_back(r); }
    MsgResult Show(std::string_view text, std::string_view caption, MsgIcon icon,
                   MsgButtons buttons) override;
    MsgResult ShowWithDefault(std::string_view text, std::string_view caption, MsgIcon icon,
                              MsgButtons buttons, MsgDefault defaultButton) override;

    const std::vector<Shown>& shown() const { return shown_; }
    void Clear() { shown_.clear(); }

private:
    std::deque<MsgResult> answers_;
    std::vector<Shown> shown_;
};

}  // namespace platform::ui
