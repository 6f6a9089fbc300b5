#pragma once
// The exam data card: the modal editor of CurrentExam and of its analysis result.
#include <QDialog>
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "core/app_context.h"
#include "core/station_settings.h"
#include "workstation/datacard/datacard_state.h"
#include "workstation/examstore/exam_store.h"
#include "workstation/exposure/catalogue_state.h"
#include "workstation/exposure/exposure_devices.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace datacard {

// What the card needs of the program: the values it reads and changes, and the main
// window's operations it calls. Unset operations do nothing, except the write-back of the
// record, which then only copies CurrentExam into ExamList.
struct DataCardEnv {
    DataCardEnv(core::AppContext& ctx, core::StationSettings& settings, examstore::ExamStore& store,
                exposure::CatalogueState& catalogue, DataCardState& state)
        : ctx(ctx), settings(settings), store(store), catalogue(catalogue), state(state) {}

    core::AppContext& ctx;
    core::StationSettings& settings;
    examstore::ExamStore& store;
    exposure::CatalogueState& catalogue;
    DataCardState& state;
    exposure::ExposureDevices* devices = nullptr;  // the generator; none: nothing is sent
    bool ExamLockedElsewhere = false;
    bool CardFromWorklist = false;

    std::function<void()> ИзменитьДанныеПослеРедактирования;
    std::function<void()> ОбновитьЗапросы;
    std::function<void()> Commn_SendToAPRIS_Click;
    std::function<void(bool enabled)> SetRequestTimer;  // Timer_ОбновитьЗапросы
    // Exposure hints and body map of the card, built elsewhere.
    std::function<void()> УстановитьFrame_XRay;
    std::function<void()> УстановитьОрганПроекцию;
};

class Form_DataExam : public QDialog {
  public:
    explicit Form_DataExam(DataCardEnv env, QWidget* parent = nullptr);
    ~Form_DataExam() override;

    // Window events and buttons.
    void Form_Load();
    void Form_Unload();
    void Command_OK_Click();
    void Command_Cancel_Click();

    void ЗагрузитьДанные();
    void ИзменитьСнимки();
    void Frame_PatientEnabled_True();
    void Frame_PatientEnabled_False();
    void Frame_XRayEnabled_True();
    void Frame_XRayEnabled_False();
    void Frame_AnalusisResultEnabled_True();
    void Frame_AnalusisResultEnabled_False();
    void Option_ViewDirect_Click(int index);

    // Lists.
    void СоздатьКомбоИсследования();
    void СоздатьКомбоПрочие();
    void СоздатьСписки();
    void ИзменитьСпискиУстановитьИндексы();
    int НайтиИндексСпискаПоНомеруОрганаFindIndexWOrgan(std::int32_t examNumber) const;
    std::int32_t НайтиНомерОрганаПоИндексуСпискаFindOrganWIndex(int index) const;

    // Analysis result.
    void ВписатьТекущиеДатуВремя();
    bool ИзменитьРезультатыАнализа();
    void SelectResultOption(int code);  // as a click on the option of that code
    int SelectedResultCode() const;     // −1 when none is selected
    void ResultOption_Click(int code);

    // Field entry and checks.
    bool ПроверитьДанные();
    std::int32_t f_PatientDataCheck(std::int32_t checkType) const;
    void Text_Date_Change(QLineEdit* box, int kind);
    void Text_Date_LostFocus(QLineEdit* box, int kind);
    void Text_Name_LostFocus();
    void Text_SekondName_LostFocus();
    void Check_Sex_Click(int index);
    void Check_FullRes_Click();

    bool accepted() const { return accepted_; }

    // Controls.
    QGroupBox* Frame_Patient;
    QGroupBox* Frame_XRay;
    QGroupBox* Frame_AnalusisResult;
    QGroupBox* Frame_Projection;

    QLineEdit* Text_SurName;
    QLineEdit* Text_Name;
    QLineEdit* Text_SekondName;
    std::array<QLineEdit*, 2> Text_Day;
    std::array<QLineEdit*, 2> Text_Month;
    std::array<QLineEdit*, 2> Text_Year;
    std::array<QCheckBox*, 3> Check_Sex;
    QComboBox* Combo_Conting;
    QComboBox* Combo_Occupation;
    QComboBox* Combo_Adress;
    QComboBox* Combo_TelephonePat;
    QLineEdit* Text_HistoryNumber;
    QComboBox* Combo_InInstit;
    QComboBox* Combo_Departam;
    QLineEdit* Text_Palat;
    QComboBox* Combo_AddData;
    QLineEdit* Text_ReduceHistory;
    QLineEdit* Text_MedAlerts;
    QLineEdit* Text_JalPatient;
    QComboBox* Combo_InDiag;
    QLineEdit* Text_IDRequest;
    QCheckBox* Check_PreLastPac;
    QPushButton* Command_ListRequest;
    QPushButton* Command_FindUXFPatient;
    QPushButton* Command_CanReplasePac;
    QLabel* Label_SurName;
    QLabel* Label_Name;
    QLabel* Label_SecondName;
    QLabel* Label_BirstDate;
    QLabel* Label_Occupation;
    QLabel* Label_Address;
    QLabel* Label_Telephone;
    QLabel* Label9;
    QLabel* Label_Cont;
    QLabel* Label_HistoryNumber;
    QLabel* Label_Depart;
    QLabel* Label_InInstit;
    QLabel* Label_PalDep;
    QLabel* Label_AddData;
    QLabel* Label_MedAlerts;
    QLabel* Label_JalPat;
    QLabel* Label_ReduceAnamnez;
    QLabel* Label_InDiagn;
    QFrame* Line1;

    QLabel* Label_IDFrame;
    QLabel* Label_XRayNumber;
    QLabel* Label_XRayMake;
    QLabel* Label_XRayDate;
    QLabel* Label_XRayTime;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label_LaborPhysc;
    QWidget* Picture3;
    QComboBox* Combo_ObjExam;
    QComboBox* Combo_ViewDirect;
    std::array<QRadioButton*, 10> Option_ViewDirect;
    std::array<QCheckBox*, 3> Check_Tonik;
    QComboBox* Combo_kVXray;
    QComboBox* Combo_mAsXRay;
    QComboBox* Combo_msXRay;
    QRadioButton* Option_VertSt;
    QRadioButton* Option_StBuki;
    QRadioButton* Option_VertStRastr;
    QRadioButton* Option_StBukiRastr;
    QComboBox* Combo_LaborPhys;

    QRadioButton* Option_FrameNoWrite;
    QRadioButton* Option_FrameWrInReport;
    QRadioButton* Option_Norm;
    QRadioButton* Option_TechnicalControl;
    QRadioButton* Option_PatologyControl;
    QRadioButton* Option_Patology;
    QComboBox* Combo_OutInstit;
    QComboBox* Combo_OutDiag;
    QComboBox* Combo_PhysDiag;
    QLineEdit* Text_Hour;
    QLineEdit* Text_Minute;
    QLineEdit* Text_add;
    QCheckBox* Check_FullRes;
    QLabel* Label_OutInstit;
    QLabel* Label_OutDiagn;
    QLabel* Label_DiagnDate;
    QLabel* Label_DiagnPhysc;
    QFrame* Line3;

    QPushButton* Command_OK;
    QPushButton* Command_Cancel;
    QPushButton* Commn_SendToAPRIS;
    QPushButton* Commn_SendToDICOMServer;

  protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildControls();
    void ConnectHandlers();
    void ShowMessage(std::string_view key, int icon, std::size_t maxChars = 0);
    void LimitedChange(QLineEdit* box, int limit, std::string_view key);
    void LimitedComboChange(QComboBox* box, int limit, std::string_view key);
    void NameChange(QLineEdit* box, std::string_view key);
    void CodedComboCut(QComboBox* box);
    void CodedComboCapitalise(QComboBox* box);
    void OkAgain();
    void Text_add_Change();
    void LoadAnalysisResult();
    void ApplyRules();
    void SendExposure();
    void WriteDefault(std::string_view key, std::int32_t value);
    void ReconcileResultFile();
    std::array<QRadioButton*, 6> ResultOptions() const;

    DataCardEnv env_;
    bool accepted_ = false;
    bool unloaded_ = false;
    bool examListChangedAtOpen_ = false;
};

// Command_DataExam_Click's part: builds the card on CurrentExam, loads it and shows it
// modally. True when it ended with OK.
bool ShowForm_DataExam(DataCardEnv env, QWidget* parent);

}  // namespace datacard
