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

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    virtual MsgResult Show(std::string_view text, std::string_view caption, MsgIcon icon,
                           MsgButtons buttons = MsgButtons::Ok) = 0;
};

// Shows QMessageBox dialogs; needs a QApplication.
class QtMessageBoxes final : public MessageBoxes {
public:
    MsgResult Show(std::string_view text, std::string_view caption, MsgIcon icon,
                   MsgButtons buttons) override;
};

// Records every box and answers from a queue; with the queue empty it takes the first
// button (Ok, Yes, Retry or Abort).
class ScriptedMessageBoxes final : public MessageBoxes {
public:
    struct Shown {
        std::string text;
        std::string caption;
        MsgIcon icon;
        MsgButtons buttons;
    };

    void Answer(MsgResult r) { answers_.push_back(r); }
    MsgResult Show(std::string_view text, std::string_view caption, MsgIcon icon,
                   MsgButtons buttons) override;

    const std::vector<Shown>& shown() const { return shown_; }
    void Clear() { shown_.clear(); }

private:
    std::deque<MsgResult> answers_;
    std::vector<Shown> shown_;
};

}  // namespace platform::ui
