#pragma once
// The open-file dialog: the real one shows a Qt dialog, the scripted one answers from a
// queue so that no test waits on a person. Filters come in the "Caption|*.ext|…" form the
// windows' code writes; the answer is the chosen path, or nothing for Cancel.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ui {

class FileDialogs {
  public:
    virtual ~FileDialogs() = default;
    virtual std::optional<std::string> OpenFile(std::string_view title, std::string_view filter) = 0;
    // The save dialog: opens on entry `filterIndex` (from 1) of the filter and gives back the
    // entry chosen there; no extension is added to the name typed.
    virtual std::optional<std::string> SaveFile(std::string_view title, std::string_view filter,
                                                std::int32_t& filterIndex) = 0;
    // The save dialog opened on a proposed file (its folder and name).
    virtual std::optional<std::string> SaveFileAt(std::string_view title, std::string_view filter,
                                                  std::int32_t& filterIndex, std::string_view proposed) {
        (void)proposed;
        return SaveFile(title, filter, filterIndex);
    }
};

// "File IXO|*.ixo|Cataloque IXO|*.cat" as Qt writes it: "File IXO (*.ixo);;Cataloque IXO (*.cat)".
std::string QtFilterOf(std::string_view filter);

// Shows a QFileDialog; needs a QApplication.
class QtFileDialogs final : public FileDialogs {
  public:
    std::optional<std::string> OpenFile(std::string_view title, std::string_view filter) override;
    std::optional<std::string> SaveFile(std::string_view title, std::string_view filter,
                                        std::int32_t& filterIndex) override;
    std::optional<std::string> SaveFileAt(std::string_view title, std::string_view filter, std::int32_t& filterIndex,
                                          std::string_view proposed) override;
};

// Records each dialog's filter and answers from a queue; with the queue empty it answers Cancel.
class ScriptedFileDialogs final : public FileDialogs {
  public:
    void Answer(std::optional<std::string> path) { answers_.push_back(std::move(path)); }
    std::optional<std::string> OpenFile(std::string_view title, std::string_view filter) override;
    const std::vector<std::string>& filters() const { return filters_; }
    // The next save dialog's answer: the name (nothing for Cancel) and the entry the person
    // picks (0: the one the dialog opened on).
    void AnswerSave(std::optional<std::string> path, std::int32_t entry = 0) {
        saveAnswers_.push_back({std::move(path), entry});
    }
    std::optional<std::string> SaveFile(std::string_view title, std::string_view filter,
                                        std::int32_t& filterIndex) override;
    // The entry each save dialog opened on.
    const std::vector<std::int32_t>& openedEntries() const { return openedEntries_; }
    std::optional<std::string> SaveFileAt(std::string_view title, std::string_view filter, std::int32_t& filterIndex,
                                          std::string_view proposed) override {
        proposed_.emplace_back(proposed);
        return SaveFile(title, filter, filterIndex);
    }
    // The file each save dialog opened on ("" when none was proposed).
    const std::vector<std::string>& proposed() const { return proposed_; }

  private:
    struct SaveAnswer {
        std::optional<std::string> path;
        std::int32_t entry = 0;
    };
    std::deque<SaveAnswer> saveAnswers_;
    std::vector<std::int32_t> openedEntries_;
    std::deque<std::optional<std::string>> answers_;
    std::vector<std::string> filters_;
    std::vector<std::string> proposed_;
};

}  // namespace platform::ui
