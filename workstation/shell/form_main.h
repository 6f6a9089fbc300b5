#pragma once
// The workstation's main window, 1600 × 1200, borderless, its controls named as the
// language files and the other subsystems know them. The load runs the rest of the
// start-up in a fixed order; the unload is the orderly end of the program.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QWidget>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/form5.h"
#include "platform/ui/rich_text_box.h"
#include "platform/ui/thumbnail_strip.h"
#include "workstation/dayplanner/form_calendar.h"
#include "workstation/exambook/exam_list_view.h"
#include "workstation/shell/form_menuc.h"
#include "workstation/shell/workstation.h"

namespace shell {

enum class LoadEnd { Shown, Ended };

class Form_Main : public QWidget {
  public:
    explicit Form_Main(Workstation& ws, QWidget* parent = nullptr);
    ~Form_Main() override;

    // The wait window the login leaves open; the load unloads it at its end.
    void SetWaitWindow(std::unique_ptr<core::Form5> form5);

    LoadEnd Form_Load();
    void Form_Activate() {}
    // The orderly shutdown; it always ends the program.
    void Form_Unload();

    void ПодготовитьКонтролы();
    // Shows a modal window with the console-message timer stopped meanwhile.
    int ShowModal(QDialog& dialog);
    // The wait while the capture station writes (only on the consoles that read control).
    void CaptureMarkerWait();
    // A row of the examination book and the selection of one, both the book's; the selection
    // leaves its image path and lock verdict in the window's values.
    void ВставитьI_тыйСнимокВСписок(std::int32_t i);
    void ListView_Exam_ItemClick(int row);

    // The tab pages adapted to the role, the station and the data shown; the camera or the
    // demonstration readied on an exposure station; the Applications menu built.
    void ПодготовитьSSTab();
    void Menu_App_Click(int index);
    void Command_Applications_Click();
    // Service functions: the monitor test pictures, the service button the settings choose
    // ([TEST] But500string, But50X-Ray, CalibrationBlind, ButFileCopy, CaptureRepeat).
    void Menu_ScreenSpecial_Click();
    void Menu_Screen120_Click();
    void Menu_ScreenGamma_Click();
    void Menu_ScreenResolution_Click();
    void Command_Test_Click();
    void Command_PrintPicture_MouseUp();  // the right button's print menu
    // The picture <AppPath>\Temp\ScrTest.bmp shown in the view, the view's tools off.
    void ShowScreenTestImage();
    // The print pages (Form_Print, Form_Print2, Form_PrintDozudav6) unloaded together,
    // whichever of them asks; the image output fills PrintPages as it loads them.
    void ВыгрузитьПечать();
    std::array<QPointer<QWidget>, 3> PrintPages;
    // The day planner, not modal: loaded once, restored and brought forward by later presses.
    void Command_Calc_Click();
    void ВставитьТестовыеКнопки();
    // [TEST] ProfileTest: a press on the picture draws the grey-level profile of the row at
    // y (left button) or a black line at column x (right button), in view pixels.
    void НарисоватьТестПрофиль(std::int32_t y);
    void НарисоватьТестВертЛинию(std::int32_t x);
    void Command_Univers_Click();
    void ВставитьКривыхСнимков(std::int32_t n);
    void Command_CopyFileClick();
    void Command_BlindForCalibrationClick();

    // Control groups switched as a whole; a control whose function is not built yet stays
    // disabled whatever its group does.
    void Frame_ServiseEnabled_True();
    void Frame_ServiseEnabled_False();
    void Frame_XRayMessEnabled_True();
    void Frame_XRayMessEnabled_False();
    void Frame_OvLupEnabled_True();
    void Frame_OvLupEnabled_False();
    void Frame_MonitorEnabled_True();
    void Frame_MonitorEnabled_False();
    // The full-screen layout: only the picture, its scales and the caption bar (its check
    // box lies in the never-shown holder).
    void Check_Screen_Click();

    // The steps the last load and unload ran, by name, in order.
    const std::vector<std::string>& Trace() const { return trace_; }

    // Caption bar.
    QLabel* Picture_ListExam;
    QPushButton* Command_ShowListExam;
    QPushButton* Command_AddString;
    QPushButton* Command_DataExam;
    QPushButton* Command_Export;
    QLabel* Lbl_Version;
    QPushButton* Cmd_Min;
    QPushButton* Cmd_Close;
    // Book, thumbnails, image.
    platform::ui::ThumbnailStrip* OvImageList1;
    exambook::ExamListView* ListView_Exam;
    QLabel* Picture_Main;
    std::array<QLabel*, 4> Picture_Storka;  // Picture_Storka1 … 4
    QLabel* Image_Storka1;
    QLabel* Image_Storka3;
    QLabel* Lbl_Pict_LM;
    QLabel* Lbl_Pict_RM;
    QLabel* Image_Lupa;
    QLabel* Lbl_Text;
    QLabel* Label_InfoFrame;
    QLabel* Label_DataIsFiltred;
    QPushButton* Command_OpenSmoolImage;
    QLabel* Picture_WinLevel;
    QLabel* Image_WinLevelMax;
    QLabel* Image_WinLevelMed;
    QLabel* Image_WinLevelMin;
    QGroupBox* Frame_Palette;
    QLabel* Picture_Hist;
    QLabel* Image_Min;
    QLabel* Image_Max;
    QStatusBar* StatusBar1;
    std::array<QLabel*, 5> StatusPanels;
    // Right column.
    QTabWidget* SSTab1;
    QTabWidget* SSTab2;
    QWidget* Picture_Request;  // SSTab2's request page, also the request indicator
    QLabel* Picture_NewRequest;
    QLabel* Picture_RequestIsConnect;
    QLabel* Picture_ListIsNotEmpty;
    QLabel* Picture3;
    QPushButton* Command_MedicalDisc;
    // Image tab.
    QGroupBox* Frame_Info;
    QCheckBox* Check_UseBuffer;
    QPushButton* Command_ShowBuffer;
    QPushButton* Command_GetGenState;
    QLabel* Label_OptionsCapture;
    QGroupBox* Frame_InfoData;
    QPushButton* Command_XRay;
    QLabel* Label_X_RayCap;
    QPushButton* Command_Crop;
    QPushButton* Command_ImageSendToServer;
    QPushButton* Command_Univers;  // the service button, shown by the [TEST] keys
    QLabel* Label_StoreError;
    QLabel* Lb_kV;
    QLabel* Lb_mAs;
    QLabel* Image_Frame;  // the 512 × 512 preview of the current exam, reduced
    QPushButton* Comd_View2Monitor;
    QLabel* Label_Comd_View2Monitor;
    QPushButton* Comd_2Image;
    QLabel* Label_Comd_2Image;
    // Analysis tab.
    QGroupBox* Frame_XRayMess;
    QGroupBox* Frame_Monitor;  // the second monitor's buttons, shown with [MAIN] AddMonitor = 1
    QGroupBox* Frame_Servise;
    QPushButton* Command_PrintPicture;
    QPushButton* Command_ExportImage;
    QPushButton* Command_CopyImage;
    QPushButton* Command_Message;
    QPushButton* Command_Calc;
    QPushButton* Command_Applications;
    QPushButton* Command_Test;
    QPushButton* Command_Screen;
    QPushButton* Command_PrintPictureSpec;
    QPushButton* Command_ExportImageSpec;
    // Request, list and report tabs.
    QTreeWidget* ListView_Req;
    QTextEdit* Text_Request;  // several lines: the item's two descriptions
    QTableView* DBGrid1;  // on the worklist selection (Data2)
    QPushButton* Command_LoadRequest;
    QPushButton* Command_DeleteRequest;
    QGroupBox* Frame_Sex;
    std::array<QRadioButton*, 3> Option_Sex;  // a drop request's sex: 0 unknown, 1 female, 2 male
    QLabel* Label_ReqkV;
    QLabel* Label_ReqmAs;
    QLabel* Label_Syng;
    QPushButton* Command_Syng;
    QPushButton* Command_CloseBin;
    // The exposure panel of the request page.
    QToolBar* Toolbar3;
    QComboBox* Combo_ObjExam;
    QComboBox* Combo_ViewDirect;
    QComboBox* Combo_kVXray;
    QComboBox* Combo_mAsXRay;
    std::array<QRadioButton*, 3> Option__Tonik;  // body build 0 normal, 1 small, 2 large
    QLabel* Shape1;
    QComboBox* Combo_Lab;
    QToolBar* Toolbar31;
    QComboBox* Combo_ObjExamL;
    QComboBox* Combo_ViewDirectL;
    QLineEdit* Text_Ochered;  // the picked examination's kV and mAs
    exambook::ExamListView* ListView_Add;
    QToolBar* Toolbar1;
    QComboBox* Combo_Template;
    platform::ui::RichTextBox* RichTextBox_Report;
    // View frames and exit.
    QGroupBox* Frame_Text;
    QPushButton* Command_Lbl_Pict_L;
    QPushButton* Command_Lbl_Pict_R;
    QCheckBox* Check_Text;
    QGroupBox* Frame_View;
    QPushButton* Command_Gamma;
    QCheckBox* Check_BigResolution;
    QCheckBox* Check_Negat;
    QPushButton* Command_Rotate;
    QCheckBox* Check_HFFrame;
    QScrollBar* FlatScrollBar_Gamma;
    QScrollBar* FlatScrollBar_Zoom;
    QLabel* Lbl_GammaValue;
    QLabel* Lbl_ZoomValue;
    QGroupBox* Frame_OvLup;
    QCheckBox* Check_Zoom;
    QCheckBox* Check_Zoom1;
    QCheckBox* Check_Contrast;
    QCheckBox* Check_HF;
    QPushButton* Command_OvLup;
    QGroupBox* Frame1;
    QPushButton* Command_Exit;
    QLabel* Picture_БоковоеПрикрытие;
    QLabel* Picture_НижнееПрикрытие;
    // Never shown: the hidden report buttons whose tooltips feed Toolbar1, and Check_Screen.
    QWidget* Picture8;
    QPushButton* Command_Title;
    QPushButton* Command_InsertDataExam;
    QPushButton* Command_InsertTemplateText;
    QPushButton* Command_TemplateNorm;
    QPushButton* Command_Paste;
    QPushButton* Command_Sound;
    QPushButton* Command_PrintReport;
    QPushButton* Command_MSWord;
    QCheckBox* Check_Screen;

    QTimer* Timer_Message;
    QTimer* Timer_ОбновитьЗапросы;
    QTimer* Timer_ОжиданиеПослания;
    QTimer* Timer_TurbomedRequest;
    QTimer* Timer_TestPath;
    QTimer* Timer_DICOM;
    QTimer* Timer_Wklst;
    QTimer* Timer_DataIsFiltred;
    QTimer* Timer_Joystic;
    QTimer* Timer_Fon;

    std::unique_ptr<Form_Menuc> Menuc;
    QPointer<planner::Form_Calendar> Calendar;
    std::unique_ptr<WorklistObject> objWklstCSU;
    std::unique_ptr<StorageObject> objStorageCSU;
    std::unique_ptr<PrintObject> objPrintOBJ;
    std::unique_ptr<core::Form5> Form5;

    // An indicator of the image list (a lamp, the request folder) by its picture's name.
    void ShowPicture(QLabel* indicator, const char* name);

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    bool unloadingPrint_ = false;
    void BuildControls();
    void PlaceControlsMadeOnDemand();
    void ConnectTimers();
    void Step(const char* name);
    void TestBox(const char* text);
    void RestartMessageTimer();
    std::string MessageText(const char* key, const char* def);
    bool AuthorizedLists();
    void DicomObjectsStep();
    void JoystickStep();
    void UnloadExamSteps();
    void ConnectButtons();
    void ConnectMenus();
    void Toolbar31_ButtonClick(const std::string& key);
    void PrepareViewForTestPicture();
    void PrepareScreenTest();
    void ShowScreenTest(const std::vector<std::uint8_t>& view);
    void SelectTab1(int tab);
    bool CameraReady();
    void ApplicationsMenu();

    Workstation& ws_;
    std::vector<std::string> trace_;
    bool unloaded_ = false;
};

}  // namespace shell
