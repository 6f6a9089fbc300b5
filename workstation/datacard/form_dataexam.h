#pragma once
// The exam data card: the modal editor of CurrentExam and of its analysis result.
#include <QDialog>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/app_context.h"
#include "core/station_settings.h"
#include "workstation/datacard/datacard_state.h"
#include "workstation/datacard/organ_view.h"
#include "workstation/examstore/exam_store.h"
#include "workstation/exposure/catalogue_state.h"
#include "workstation/exposure/exposure_devices.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QAction;
class QPoint;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTimer;
class QWidget;

namespace datacard {

class BodyMapPicture;
class Form_DataExam;

// A patient chosen in the legacy store's search window, its grid's texts.
struct LegacyPatientRow {
    std::string surname, name, secondName;
    std::string birthDate;  // "YYYY-MM-DD": year from characters 1-4, month 6-7, day 9-10
    std::string patientId;
    std::string sex;  // "O", "F" or "M"
    std::string address, occupation, telephone;
};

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
    // The result to the system that ordered the examination, read from this card.
    std::function<void(Form_DataExam& card)> Commn_SendToAPRIS_Click;
    // The DICOM file of the examination's image (16-bit samples) written to the path:
    // above 0 when written, else after the writer's own message.
    std::function<std::int32_t(const std::string& target)> CreateDICOMFile;
    std::function<void(bool enabled)> SetRequestTimer;  // Timer_ОбновитьЗапросы
    // The first row of the main window's examination list whose frame number is the text as
    // a whole word, its ExamId through FindExamIndex: the record's index, −1 when none.
    std::function<std::int32_t(const std::string& frameNumber)> FindExamByListNumber;
    // Form_ArhDataMDB_UXF shown modally on LegacySearchNumber: the patient chosen, if any.
    std::function<std::optional<LegacyPatientRow>(const std::string& LegacySearchNumber)> ShowForm_ArhDataMDB_UXF;
    // Form_Menuc's Menu_Labels popped up at the screen point; its commands reach the card
    // with state.LabelMenuIndex.
    std::function<void(Form_DataExam& card, const QPoint& globalPos)> PopupMenu_Labels;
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
    // "-> DICOM Server": the examination's DICOM file copied into [DICOM] ServerDICOMPath
    // as <ExamId>.dcm.
    void Commn_SendToDICOMServer_Click();

    void ЗагрузитьДанные();
    void ИзменитьСнимки();
    void Frame_PatientEnabled_True();
    void Frame_PatientEnabled_False();
    void Frame_XRayEnabled_True();
    void Frame_XRayEnabled_False();
    void Frame_AnalusisResultEnabled_True();
    void Frame_AnalusisResultEnabled_False();
    void Option_ViewDirect_Click(int index);

    // Exposure data and organ-program hints.
    void Combo_kVXray_Change();
    void Combo_kVXray_LostFocus();
    void Combo_mAsXRay_LostFocus();
    void Combo_msXRay_Change();
    void Check_Tonik_Click(int index);
    void Combo_ObjExam_Change();
    void Combo_ObjExam_Click();
    void Combo_ViewDirect_Change();
    void Combo_ViewDirect_Click();
    void УстановитьОрганПроекцию();
    void УстановитьFrame_XRay();
    double ЧисленноеЗначениеMAS(std::string_view text) const;
    int НайтиБлижайшийИндексMAS(std::string_view text) const;

    // Organ and projection picker.
    void ПостроитьКонтролыOrganAutomatic();
    std::string СоздатьCaption(std::string_view exam, std::string_view projection) const;
    void Image_Organ_Click(int spot);
    void OnRunPopupMenu(QMenu* menu, QLabel* spot, QAction* first);
    void Menu_Im_Click(QAction* item, QLabel* spot);
    void FillPicture(QLabel* spot);
    void ClearPicture();
    void ЗажечьImage(std::int32_t exam, std::int32_t projection);

    // Patient data from earlier examinations, requests and the legacy store.
    void Check_PreLastPac_Click();
    void Command_ListRequest_Click();
    void Command_FindUXFPatient_Click();
    void Command_CanReplasePac_Click();

    // Card layout.
    void L_MouseDown(int index, Qt::MouseButton button);
    void СкрытьОбъект(int index);
    void ПоказатьОбъект(int index);
    std::string ПоказатьИмяМетки(int index) const;
    void ПереименоватьМетку(int index, const std::string& text);
    void УстановитьFont();
    void Timer_Morgalka_Timer();
    bool CanChangeLayout() const;  // hide, show and rename: not read-only, not archive data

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
    BodyMapPicture* Picture3;
    QLabel* Image1;  // hidden: the figure without highlights
    std::array<QLabel*, kSpotCount> Image_Organ{};
    std::array<QMenu*, kSpotCount> Menu_I{};
    std::array<std::array<QAction*, kSpotMenuItems>, kSpotCount> Menu_Im{};
    std::array<int, kSpotSections> SpotControlIndex{};  // −1 where no spot
    std::array<std::uint8_t, kSpotSections> SpotMenuCount{};
    QFrame* Shape1;  // measuring-field indicator
    QFrame* Line4;
    QFrame* Line5;
    QFrame* Shape2;
    QLabel* Lbl_FFA;
    QLabel* Lbl_Filter;
    QLabel* Lbl1;  // the exposure warning
    QTimer* Timer_Morgalka;
    std::array<QLabel*, 13> L{};  // the field markers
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
    void BuildXRayFrame();
    void BuildBodyMap();
    void BuildMarkers();
    void ConnectXRayHandlers();
    void ApplyViewSwitches();
    void CopyPatient(const examstore::ExamRecord& source);
    void MarkInvalid(QComboBox* box, bool invalid);
    void LogEditPermission();
    void ExposureWarning(QComboBox* box, int verdict, std::string_view key, std::size_t maxChars);
    void WriteDefault(std::string_view key, std::int32_t value);
    void ReconcileResultFile();
    std::array<QRadioButton*, 6> ResultOptions() const;

    DataCardEnv env_;
    bool accepted_ = false;
    bool unloaded_ = false;
    bool examListChangedAtOpen_ = false;
    bool editPermitted_ = false;
    examstore::ExamRecord atOpen_;  // the record as the card was opened, for the edit log
    std::int32_t WarningBlinkCount = 0;
};

// Command_DataExam_Click's part: builds the card on CurrentExam, loads it and shows it
// modally. True when it ended with OK.
bool ShowForm_DataExam(DataCardEnv env, QWidget* parent);

}  // namespace datacard
