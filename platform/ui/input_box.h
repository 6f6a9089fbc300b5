#pragma once
// Input boxes (a prompt, one line of text, OK and Cancel): the real one shows a Qt dialog,
// the scripted one answers from a queue so that no test waits on a person. A masked box
// shows what is typed as dots and is never recorded.
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ui {

enum class InputEcho { Plain, Masked };

class InputBoxes {
  public:
    virtual ~InputBoxes() = default;
    // The text entered, or nothing for Cancel.
    virtual std::optional<std::string> Ask(std::string_view prompt, std::string_view title, InputEcho echo,
                                           std::string_view initial = "") = 0;
};

// Shows a QInputDialog; needs a QApplication.
class QtInputBoxes final : public InputBoxes {
  public:
    std::optional<std::string> Ask(std::string_view prompt, std::string_view title, InputEcho echo,
                                   std::string_view initial) override;
};

// Records each prompt and answers from a queue; with the queue empty it answers Cancel.
class ScriptedInputBoxes final : public InputBoxes {
  public:
    struct Shown {
        std::string prompt;
        std::string title;
        InputEcho echo;
    };
    void Answer(std::optional<std::string> text) { answers_.push_back(std::move(text)); }
    std::optional<std::string> Ask(std::string_view prompt, std::string_view title, InputEcho echo,
                                   std::string_view initial) override;
    const std::vector<Shown>& shown() const { return shown_; }

  private:
    std::deque<std::optional<std::string>> answers_;
    std::vector<Shown> shown_;
};

}  // namespace platform::ui
