#pragma once
// The exam-book export dialog: what to export (the image table, the study table or the
// database copy of the archive index with the working examinations), an optional range of
// creation dates, and the program that then opens the result.
#include <QDialog>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/app_context.h"
#include "core/station_settings.h"
#include "workstation/printing/export_tables.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace printing {

// What the dialog needs of the workstation.
struct ExportDialogLinks {
    // The examinations and texts of the moment of the export.
    std::function<ExamBookSource()> book;
    // Archive data shown instead of the working data: nothing is exported.
    std::function<bool()> archiveData;
    // Starts a program (argument vector, window state); its process id or -1.
    std::function<int(const std::vector<std::string>&, int)> startProgram;
    // Shows a window modally, the console messages stopped meanwhile.
    std::function<void(QDialog&)> showModal;
};

class Form_ExportDate : public QDialog {
  public:
    Form_ExportDate(core::AppContext& ctx, const core::StationSettings& settings, ExportDialogLinks links,
                    QWidget* parent = nullptr);

    enum class Box { Day, Month, Year };
    // The date-box rules on a change and on leaving the box.
    void DateBoxChange(Box kind, int index);
    void DateBoxLostFocus(Box kind, int index);
    void Command_OK_Click();
    void Check_StudyReport_RightClick();  // the column chooser

    QGroupBox* Frame1;
    QRadioButton* Option3;  // All
    QRadioButton* Option4;  // Study period
    QCheckBox* Check_StudyReport;
    QLabel* Label_From;
    QLabel* Label_To;
    std::array<QLineEdit*, 2> Text_Day{}, Text_Month{}, Text_Year{};
    QRadioButton* Option2;  // Current archive (off the window)
    QRadioButton* Option1;  // All archive (off the window)
    QPushButton* Command_OK;
    QPushButton* Command_Cancel;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Option3_Click();
    void Option4_Click();
    void Option1_Click();
    void Option2_Click();
    void CheckDateBox(Box kind, int index, bool leaving);
    void SetLabelColours(bool grey, bool optionsToo);
    QLineEdit* BoxOf(Box kind, int index) const;
    void RunExport(int mode, const std::string& begin, const std::string& end, bool studyReport);
    void OpenResult(const std::string& program, const std::string& file, bool written);

    core::AppContext& ctx_;
    const core::StationSettings& settings_;
    ExportDialogLinks links_;
};

}  // namespace printing
