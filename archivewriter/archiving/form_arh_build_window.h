#pragma once
// The disc image build drawn into the archive writer's main window: its progress bar,
// pointer, timed-mode shape, counter and step labels, the warning list of RichTextBox1,
// and the window's preview rebuild and catalogue lookups in the writer's language.
#include "archivewriter/archiving/form_arh.h"
#include "archivewriter/selection/disc_build_env.h"
#include "archivewriter/selection/warning_list_box.h"

namespace archivewriter {

class FormArhBuildWindow final : public selection::DiscBuildWindow {
  public:
    explicit FormArhBuildWindow(Form_Arh& f);

    void SetBusyPointer(bool busy) override;
    void SetProgressRange(std::int32_t max) override;
    std::int32_t ProgressMax() const override;
    void SetProgressValue(std::int32_t value) override;
    void PaintTimerShape(std::uint32_t rgb) override;
    void ShowCountText(const std::string& text) override;
    void MarkStepDone(int step, const std::string& caption) override;
    void DisableBeginButton() override;
    std::string DiscLabelCaption() const override;
    selection::WarningList& Warnings() override { return warnings_; }
    std::int32_t ВосстановитьPreview(const std::string& examId, std::int32_t& second) override;
    std::string НайтиЗону(std::int32_t examNumber) override;
    std::string НайтиПроекцию(std::int32_t projectionNumber) override;

  private:
    Form_Arh& f_;
    selection::WarningListBox warnings_;
};

}  // namespace archivewriter
