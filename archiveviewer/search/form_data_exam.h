#pragma once
// Form_DataExam of the viewer: a read-only card of one examination, a snapshot of the record
// and of its list row's names taken when the card opens. Nothing on it can be edited; the
// right mouse button drags the three frames, one under the other, over the window.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <array>

#include "archivewriter/selection/archive_index_record.h"
#include "archiveviewer/shell/viewer.h"
#include "workstation/examstore/exam_record.h"

namespace archiveviewer::search {

class Form_DataExam : public QWidget {
  public:
    // `exam` is the examination (CardExam), `names` its list row, whose name fields the card
    // shows as they stand (CardIndexNames).
    Form_DataExam(const Viewer& v, const examstore::ExamRecord& exam, const selection::ArchiveIndexRecord& names,
                  QWidget* parent = nullptr);

    void Form_Load();
    void ПостроитьКонтролы(const char* windowName);
    // The fields from the snapshot; a field whose stored characters cannot be shown keeps
    // the text the language pass gave it, and the others are filled all the same.
    void ЗагрузитьДанные();
    // Unloads the card with its frame.
    void Command_Cancel_Click();

    QGroupBox *Frame_Patient, *Frame_XRay, *Frame_AnalusisResult;
    std::array<QLineEdit*, 2> Text_Day{}, Text_Month{}, Text_Year{};  // 0 birth, 1 diagnosis
    QLineEdit *Text_Hour, *Text_Minute;
    std::array<QCheckBox*, 3> Check_Sex{};
    QLabel *Label5_SurName, *Label5_Name, *Label5_SekondName, *Label5_Occupation, *Label5_Adress, *Label5_TelephonePat,
        *Label5_HistoryNumber, *Label5_Conting, *Label5_Departam, *Label5_Palat, *Label5_MedAlerts, *Label5_JalPatient,
        *Label5_InDiag, *Label5_AddData, *Label5_ReduceHistory, *Label5_InInstit;
    QLabel *Label_XRayMake, *Label_IDFrame, *Label_XRayNumber, *Label_XRayDate, *Label_XRayTime, *Label_FrameQualit,
        *Label5_ObjExam, *Label5_ViewDirect, *Label5_kVXray, *Label5_mAsXRay, *Label5_msXRay, *Label5_LaborPhys;
    QLabel *Label5_OutInstit, *Label5_OutDiag, *Label5_PhysDiag;
    QRadioButton *Option_FrameNoWrite, *Option_FrameWrInReport, *Option_Norm, *Option_TechnicalControl,
        *Option_PatologyControl, *Option_Patology;
    std::array<QLabel*, 12> Image1{};
    QPushButton* Command_Cancel;

  protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    void BuildControls();
    std::string Caption(const char* key) const;

    const Viewer& v_;
    const examstore::ExamRecord exam_;
    const selection::ArchiveIndexRecord names_;

    bool dragging_ = false;
    QPoint pressedAt_;
    QPoint frameAtPress_;
    QPoint lastFramePosition_;
};

}  // namespace archiveviewer::search
