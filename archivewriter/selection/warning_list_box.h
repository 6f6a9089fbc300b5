#pragma once
// The warning list of the archive writer's window in its rich text box: the heading in
// black, each line in its colour at the end of the text, the caret behind it.
#include "archivewriter/selection/disc_build_env.h"
#include "platform/ui/rich_text_box.h"

namespace selection {

class WarningListBox final : public WarningList {
  public:
    explicit WarningListBox(platform::ui::RichTextBox& box) : box_(box) {}
    void Restart(const std::string& heading) override;
    void AppendLine(const std::string& line, LineColour colour) override;
    std::string PlainText() const override { return box_.Text(); }

  private:
    platform::ui::RichTextBox& box_;
};

}  // namespace selection
