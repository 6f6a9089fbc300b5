#pragma once
// The template editor: a template's text and its settings record (what else the template
// inserts, the signature and the conclusion it gives), saved as <name>.rtf and <name>.rid.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <string>

#include "core/app_context.h"
#include "platform/ui/rich_text_box.h"
#include "workstation/examstore/exam_store.h"
#include "workstation/report/template_record.h"

namespace report {

class Form_Template final : public QDialog {
  public:
    // rtfPath names the template's text; its record is beside it.
    Form_Template(core::AppContext& ctx, examstore::ExamStore& store, std::string rtfPath, QWidget* parent = nullptr);

    void ПостроитьКонтролы();
    void ЗагрузитьКонфигурацию();
    void Check_AutoPhysic_Click();
    void CheckBox_OnAutoData_Click();
    void Text_Physic_LostFocus();
    void Command_OK_Click();
    void FontMenuItem_Click(const std::string& item);

    const TemplateSettingsRecord& Record() const { return record_; }

    QLabel* Метка1;
    QCheckBox* Check_Title;
    QCheckBox* Check_Data;
    QCheckBox* Check_Image;
    QPushButton* Command_OK;
    QLabel* Метка2;
    platform::ui::RichTextBox* RichTextBox_Template;
    QCheckBox* Check_AutoPhysic;
    QLineEdit* Text_Physic;
    QComboBox* Combo_PhysDiag;
    QFrame* Строка1;
    QCheckBox* CheckBox_OnAutoData;
    std::array<QRadioButton*, 6> Options{};
    QLabel* Label_OutInstit;
    QComboBox* Combo_OutInstit;
    QLabel* Label_OutDiagn;
    QComboBox* Combo_OutDiag;
    QPushButton* Command_Cancel;
    QMenu* Menu_Font;

  private:
    void ShowSignature(bool on);
    void ShowConclusion(bool on);
    void TakeCodes();

    core::AppContext& ctx_;
    examstore::ExamStore& store_;
    std::string rtfPath_;
    TemplateSettingsRecord record_;
};

// The option buttons of the conclusion types 0 … 5.
inline constexpr std::array<const char*, 6> kConclusionOptions = {
    "Option_FrameNoWrite", "Option_FrameWrInReport", "Option_Norm",
    "Option_TechnicalControl", "Option_PatologyControl", "Option_Patology"};

}  // namespace report
