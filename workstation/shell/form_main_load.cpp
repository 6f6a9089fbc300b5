// The load of the main window: the rest of the start-up in its fixed order.
#include <QApplication>
#include <future>
#include <utility>

#include "core/control_text.h"
#include "core/event_log.h"
#include "core/file_helpers.h"
#include "core/housekeeping.h"
#include "core/language.h"
#include "core/log_trimming.h"
#include "core/settings_access.h"
#include "core/startup.h"
#include "platform/helper/lpt.h"
#include "platform/sys/files.h"
#include "platform/sys/ini.h"
#include "workstation/acquisition/xray_state.h"
#include "workstation/exambook/exam_locks.h"
#include "workstation/examstore/dictionary_file.h"
#include "workstation/examstore/dictionary_reload.h"
#include "workstation/examstore/exam_header_block.h"
#include "workstation/examstore/examlist_leftovers.h"
#include "workstation/examstore/examlist_load.h"
#include "workstation/examstore/store_messages.h"
#include "workstation/shell/clock_check.h"
#include "workstation/shell/console_markers.h"
#include "workstation/shell/daily_copies.h"
#include "workstation/shell/day_schedule.h"
#include "workstation/shell/exam_book_wiring.h"
#include "workstation/shell/form_main.h"
#include "workstation/shell/placeholder_links.h"
#include "workstation/shell/window_refresh.h"

namespace shell {

namespace {

using platform::ui::MsgIcon;

QString Q(const std::string& s) { return QString::fromStdString(s); }

// A run-time failure of one of the DICOM objects, caught by the load's handlers.
struct DicomObjectFailure {};

// The main picture and its fine histogram drawn once where the window next shows them,
// not at each of the settings the load's steps make one after another.
class HeldPictures {
  public:
    explicit HeldPictures(display::MainDisplay* d) : d_(d) {
        if (d_) d_->HoldPictures(true);
    }
    ~HeldPictures() { Release(); }
    HeldPictures(const HeldPictures&) = delete;
    HeldPictures& operator=(const HeldPictures&) = delete;
    void Release() {
        if (auto* d = std::exchange(d_, nullptr)) d->HoldPictures(false);
    }

  private:
    display::MainDisplay* d_;
};

}  // namespace

void Form_Main::TestBox(const char* text) {
    if (ws_.settings.LoadingTest) examstore::ShowBox(ws_.ctx, text, MsgIcon::Information);
}

std::string Form_Main::MessageText(const char* key, const char* def) {
    std::string text = core::LangText(ws_.ctx, "Form_Main", "Messages", key);
    if (!text.empty()) return text;
    // The built-in text is used as it stands (some begin with a blank) and completes the file.
    std::string file = ws_.ctx.AppPath + "\\Lang\\Form_Main." + ws_.ctx.LangCode;
    platform::WriteProfileString(file, "Messages", key, def, ws_.ctx.codePage);
    return def;
}

LoadEnd Form_Main::Form_Load() {
    core::AppContext& ctx = ws_.ctx;
    core::StationSettings& s = ws_.settings;
    examstore::ExamStore& store = ws_.store;
    MainWindowValues& v = ws_.values;
    auto console1WorkingData = [&] { return s.ConsoleCur == 1 && ws_.WorkingData(); };
    trace_.clear();

    // 1 … 8: the window, hidden, with its controls, menus and start values.
    Command_MedicalDisc->hide();
    hide();
    Step("TestComputerTimer");
    if (TestComputerTimer(ctx) == ClockCheck::EndProgram) {
        ws_.EndProgram();
        return LoadEnd::Ended;
    }
    Step("УдалитьLogFiles");
    core::УдалитьLogFiles(ctx, store.IdRepairPending);
    Step("Form_Menuc");
    Menuc = std::make_unique<Form_Menuc>(this);
    Menuc->Form_Load(ctx);
    ConnectMenus();
    AttachExamBookAndDisplay(ws_, *this);
    // The window stays hidden until it is shown below.
    HeldPictures untilShown(ws_.mainDisplay.get());
    ws_.dicom->AttachWindow(*this);
    DisablePlaceholderControls(*Menuc, "Form_Menuc");
    TestBox("1.1. Begin loading form");
    Step("ПодготовитьКонтролы");
    ПодготовитьКонтролы();
    ws_.report->НапечататьЭкранныеШрифты();
    Step("Caption");
    setWindowTitle(ctx.LangCode == "Rus" ? "Цифровая флюорографическая система ОРПК \"Весмар\""
                                         : "Quorvel's Digital Radiographic System (Tarvix)");
    TestBox("1.2. Controls loading");
    Step("ПодготовитьНачальныеЗначенияПеременных");
    ПодготовитьНачальныеЗначенияПеременных(ctx, store, v);
    // The capture's histogram rectangle and the fine histogram's, as the settings give them.
    ws_.xrayState.HistogramRect = {v.ImageRect.Left, v.ImageRect.Top, v.ImageRect.Width, v.ImageRect.Height};
    if (ws_.mainDisplay)
        ws_.mainDisplay->state().FineHistRect = {v.FineHistRect.Left, v.FineHistRect.Top, v.FineHistRect.Width,
                                                 v.FineHistRect.Height};
    CopyBookTexts(ws_);
    TestBox("1.3. Variants loading");
    Step("ПодготовитьПалитру");
    ws_.display->ПодготовитьПалитру();
    ws_.examList->УстановитьДлиныЛиста();
    ws_.examList->УстановитьДлиныЛистаЛаборанта();
    ws_.examList->УстановитьДлиныЛистаЗапросов();
    TestBox("1.4. Imagelist, Palette ets. making");

    // 9 … 11: the choice of the data.
    Step("Form_Archive");
    store.ArchiveMode = store.TempArchiveMode = false;
    std::string arcDrive = s.ArcDrive;
    if (s.LoginFlag != '0') {
        Timer_Message->stop();
        DataChoice choice = ws_.examList->ShowForm_Archive();
        RestartMessageTimer();
        store.ArchiveMode = choice.ArchiveMode;
        store.TempArchiveMode = choice.TempArchiveMode;
        if (!choice.ArcDrive.empty()) arcDrive = choice.ArcDrive;
        if (store.ArchiveMode || store.TempArchiveMode) s.UseBackup = 0;
    }
    TestBox("2.1. Form_Archive ending");
    Step("ArchiveData");
    std::string archiveMissing = MessageText("String1077", "Archival data is not found.");
    if (store.ArchiveMode) {
        if (core::FileExists(arcDrive + "\\Dat\\depin.dat") != 1) {
            examstore::ShowBox(ctx, archiveMissing, MsgIcon::Critical);
            Form_Unload();
            return LoadEnd::Ended;
        }
        store.TempArchiveMode = false;
        ctx.WorkPath = arcDrive;
        s.UseBackup = 0;
    }
    Step("TempStorage");
    std::string tempMissing = MessageText("String1078", " \"Tempary\" Drive is invalid.");
    if (store.TempArchiveMode) {
        if (core::FileExists(s.TempDrive + "\\Dat\\depin.dat") != 1) {
            examstore::ShowBox(ctx, tempMissing, MsgIcon::Critical);
            Form_Unload();
            return LoadEnd::Ended;
        }
        ctx.WorkPath = s.TempDrive;
        store.ArchiveMode = false;
        s.UseBackup = 0;
    }

    // 12 … 20: folders and the capture station's housekeeping.
    Step("CreateProgramFolders");
    core::CreateProgramFolders(ctx);
    CaptureMarkerWait();
    if (ws_.WorkingData()) {
        Step("CreateDataFolders");
        core::CreateDataFolders(ctx, s, ctx.WorkPath);
        if (s.UseBackup == 1) core::CreateDataFolders(ctx, s, s.BackupPath);
    }
    if (console1WorkingData()) {
        Step("ПодготовитьОрганыПроекцииИконкиВWorkPath");
        ws_.exposure->ПодготовитьОрганыПроекцииИконкиВWorkPath();
        Step("SortIntoMonthFolders");
        core::SortBmpsIntoMonthFolders(ctx);
        core::SortGifsIntoMonthFolders(ctx);
        core::SortTextsIntoMonthFolders(ctx);
        core::DeleteCaptureMarker(ctx);
        Step("RequestLists");
        if (s.UseRegistrarRequest == 1 && s.RequestType <= 1) {
            v.RequestListsReady = 1;
            Timer_ОбновитьЗапросы->start();
            ShowPicture(Picture_RequestIsConnect,
                        core::FolderWritable(s.RequestPath + "\\export") == 1 ? "req_ok" : "req_none");
        } else {
            ShowPicture(Picture_RequestIsConnect, "req_none");
        }
        if (s.UseRegistrarRequest == 1) {
            Step("RequestDayChange");
            if (s.RequestType == 1) {
                ws_.requestLinks->TestCurDate();
                if (core::IniGetInt(ctx, "Network", "Timer_TurbomedRequestOff", 0) != 1)
                    Timer_TurbomedRequest->start();
            } else if (s.RequestType == 0) {
                ws_.requestLinks->TestCurDateApris();
            }
        }
        Step("PurgeOldOriginals");
        store.OrigImageCount = core::PurgeOldOriginals(ctx, s);
        ВставитьТестовыеКнопки();
        if (core::IniGetInt(ctx, "TEST", "ShowFileMenu", 0) == 1) {
            Menuc->Menu_File->menuAction()->setVisible(true);
        }
        Step("CameraPower");
        if (s.CameraErrorOnOff == 1) platform::LptWrite(6);
        if (s.CameraErrorOnOffWold == 1) ws_.acquisition->GrabSetPower(1);
        Step("AuthorizedLists");
        AuthorizedLists();
        Step("ЗарезервироватьТекущийExamsDat");
        ЗарезервироватьТекущийExamsDat(ctx, s, ws_.Mode());
    }

    // 21 … 24: texts, tables, editors and tabs.
    Step("Texts");
    v.SexText1 = core::LangText(ctx, "Form_Main", "Global", "Sex1");
    v.SexText2 = core::LangText(ctx, "Form_Main", "Global", "Sex2");
    for (int i = 0; i < 6; ++i) {
        v.ExamTypeTexts[static_cast<std::size_t>(i)] =
            core::LangText(ctx, "Form_DataExam", "Global", "Message200" + std::to_string(i + 1));
    }
    CaptureMarkerWait();
    Step("CatalogueTables");
    ws_.exposure->LoadExamProjectionIcons();
    ws_.exposure->LoadExamCatalogue();
    ws_.exposure->LoadProjectionCatalogue();
    ws_.exposure->LoadMasIndicatorTable();
    ws_.exposure->LoadMasViewTable();
    ws_.exposure->LoadKvIndicatorTable();
    ws_.exposure->LoadKvDoseTable();
    Step("ListPreparation");
    ws_.examList->ПодготовитьImageList();
    v.PatExamNames = examstore::ПодготовитьПрочиеКонстанты(ctx);
    ws_.examList->ПодготовитьКнопкиРаботыСоСписком();
    TestBox("2.2. Buttons loading");
    core::PurgeOldRequestFiles(ctx, s, ws_.Mode());
    ws_.report->ПодготовитьРедакторПротоколов();
    if (s.UserMode != 2) {
        // The physician's panel stays empty.
        ws_.exposure->СоздатьКомбоИсследования();
        ws_.exposure->СоздатьКомбоПрочие();
        if (!ws_.exposure->СоздатьСписокЛаборантов()) {
            ws_.EndProgram();
            return LoadEnd::Ended;
        }
    }
    ws_.examList->ПодготовитьМенюРаботыСоСписком();
    TestBox("2.3. Editor, Menu loading");
    Step("ЗагрузитьСпискиЗаново");
    if (examstore::ЗагрузитьСпискиЗаново(ctx, store) == examstore::ListLoadEnd::EndProgram) {
        ws_.EndProgram();
        return LoadEnd::Ended;
    }
    ws_.display->ПодготовитьКонстантыШторок();
    ws_.display->ПодготовитьКонстантыPreprocessing();
    ПодготовитьSSTab();
    TestBox("2.4. SSTab loading");
    ws_.display->УстановитьНачальныеДанныеВыводаКартинки();
    ws_.display->УстановитьШторкиИсходно();
    ws_.report->УстановитьFontRTIsReport();
    ws_.report->УстановитьFontListExam();
    Step("TabsByRole");
    acquisition::LoadXRaySettings(ctx, ws_.xrayState);
    if (s.UserMode == 2) {
        SSTab1->setCurrentIndex(1);
        Command_MedicalDisc->hide();
        ws_.display->SSTab1_Click(1);
        Frame_XRayMess->hide();
    } else {
        SSTab1->setCurrentIndex(0);
        ws_.display->SSTab1_Click(0);
        Command_MedicalDisc->show();
    }

    // 25 … 27: the window shown, the examination list loaded and its last row selected.
    Step("Show");
    platform::SystemClock systemClock;
    platform::Clock& clock = ctx.clock ? *ctx.clock : systemClock;
    // What a killed write of this computer left behind goes before anything reads those
    // files. Listing IXO and Physdat at a clinic's scale takes a while, spent during the
    // pause below, which touches no file; only temporaries of ended processes go.
    core::AppContext folders;
    folders.AppPath = ctx.AppPath;
    folders.WorkPath = ctx.WorkPath;
    std::future<void> leftoversRemoved =
        std::async(std::launch::async, [folders = std::move(folders), mode = ws_.Mode()] {
            core::RemoveLeftoverTemporaries(folders, mode);
        });
    untilShown.Release();
    show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The refresh of the window just shown is its first paint, made as soon as the window
    // system exposes it: within the pause, before the list is read.
    PauseRefreshing(clock, 100);
    leftoversRemoved.get();
    CaptureMarkerWait();
    Step("ЗагрузитьСписокСнимков");
    ListView_Exam->Clear();
    CopyBookTexts(ws_);
    // Locks this console left in a run that ended badly would hold the other consoles off.
    exambook::RemoveOwnStaleLocks(ctx, s, ws_.Mode());
    if (!ws_.Mode().ArchiveMode && !ws_.Mode().TempArchiveMode)
        examstore::RemoveLeftoverListTemporaries(ctx, s);
    examstore::ExamListLoadResult loaded = ws_.book->ЗагрузитьСписокСнимков();
    QApplication::restoreOverrideCursor();
    if (loaded.end == examstore::LoadEnd::UnloadMainWindowAndEnd) {
        Form_Unload();
        return LoadEnd::Ended;
    }
    if (loaded.end == examstore::LoadEnd::EndProgram) {
        ws_.EndProgram();
        return LoadEnd::Ended;
    }
    if (loaded.result == -1) {
        examstore::ShowBox(ctx, "Critical error 100201", MsgIcon::Critical);
        Form5.reset();
        ws_.EndProgram();
        return LoadEnd::Ended;
    }
    TestBox("2.5.6. End data loading");
    Step("SelectLastRow");
    if (int rows = ListView_Exam->RowCount(); rows > 0) {
        // Nothing is painted before the refresh below.
        HeldPictures whileOpened(ws_.mainDisplay.get());
        ListView_Exam->SelectRow(rows - 1);
        ListView_Exam_ItemClick(rows - 1);
    }
    TestBox("Data selected");
    ws_.display->ПодсчитатьОтобразитьОбъемДанныхВесь();
    TestBox("Data calculate");

    // 28: timers and late checks.
    Step("Timers");
    if (s.RefreshTimer != '0' && ws_.WorkingData() && s.UserMode == 2) {
        Timer_ОжиданиеПослания->start();
    } else {
        Timer_ОжиданиеПослания->stop();
    }
    if (core::IniGetInt(ctx, "Test", "NoDICOMTest", 1) != 1) {
        TestBox("End load form");
        TestBox("begin CreateTestDICOMFile");
        if (ws_.dicom->CreateTestDICOMFile() < 1) examstore::ShowBox(ctx, "DICOM error!", MsgIcon::Warning);
        TestBox("end CreateTestDICOMFile");
    }
    Step("ЗафиксироватьПользователя");
    ЗафиксироватьПользователя(ctx, s, ws_.Mode());
    if (ListView_Add->RowCount() == 0) ShowPicture(Picture_ListIsNotEmpty, "list_none");
    if (s.ConsoleNum != 1) {
        Timer_Message->start();
    } else {
        Timer_Message->stop();
    }
    RefreshWindows();
    PauseRefreshing(clock, 110);

    // 29 … 31: the DICOM objects.
    DicomObjectsStep();

    // 32 … 37.
    JoystickStep();
    if (ws_.ended) return LoadEnd::Ended;
    Step("DarkFrameSchedule");
    v.DarkFrameDue = DarkFrameDueToday(ctx);
    bool autoFon =
        core::IniGetInt(ctx, "Device", "AutoFon", 0) == 1 && s.XRayStation == 1 && console1WorkingData();
    if (ws_.acquisition->PrepareDarkFrameTrigger(autoFon)) {
        v.DarkFramePending = true;
        Timer_Fon->start();
    }
    if (s.XRayStation == 1 && console1WorkingData()) {
        Step("Form_Capture");
        TestBox("begin Load Form_Capture");
        ws_.acquisition->LoadForm_Capture();
        TestBox("end Load Form_Capture");
    }
    if (s.UseRegistrarRequest == 1 || ws_.WorkingData()) Timer_TestPath->start();
    Step("Form5");
    Form5.reset();
    Frame_XRayMess->show();
    Picture3->hide();
    SSTab2->setCurrentIndex(s.UserMode == 2 ? 2 : 1);
    return LoadEnd::Shown;
}

bool Form_Main::AuthorizedLists() {
    core::AppContext& ctx = ws_.ctx;
    core::StationSettings& s = ws_.settings;
    std::string failed = MessageText("String1079", "Authorization error...");
    if (s.UseAuthorization != 1) return true;
    struct List {
        std::int32_t on;
        const char* file;
    };
    const List lists[] = {{s.DepinAuthor, "depin.dat"},
                          {s.DepoutAuthor, "depout.dat"},
                          {s.DiagAuthor, "diag.dat"},
                          {s.LabAuthor, "lab.dat"},
                          {s.PhysAuthor, "Phys.dat"}};
    std::string author = ctx.AppPath + "\\Author\\";
    std::string dat = ctx.WorkPath + "\\Dat\\";
    std::string exams = ctx.WorkPath + "\\Exams\\";
    bool ok = true;
    for (const List& l : lists) {
        if (l.on == 1 && examstore::CompareAuthorizedList(ctx, author + l.file, dat + l.file) == -1) {
            ok = false;
            break;
        }
    }
    if (ok && s.OrganAuthor == 1) {
        ok = examstore::CompareFileSizes(author + "organ.ini", exams + "organ.ini") != -1 &&
             examstore::CompareFileSizes(author + "engorgan.ini", exams + "engorgan.ini") != -1;
    }
    if (!ok) {
        s.UseAuthorization = 0;
        examstore::ShowBox(ctx, failed, MsgIcon::Warning);
        return false;
    }
    for (const List& l : lists) {
        if (l.on == 1) platform::CopyFileTo(author + l.file, dat + l.file, false);
    }
    if (s.OrganAuthor == 1) {
        platform::CopyFileTo(author + "organ.ini", exams + "organ.ini", false);
        platform::CopyFileTo(author + "engorgan.ini", exams + "engorgan.ini", false);
    }
    return true;
}

void Form_Main::DicomObjectsStep() {
    core::AppContext& ctx = ws_.ctx;
    core::StationSettings& s = ws_.settings;
    MainWindowValues& v = ws_.values;
    bool console1Worklist = s.RequestType == 3 && s.ConsoleCur == 1;
    auto connection = [&](DicomConnection& c, const char* prefix) {
        std::string p(prefix);
        c.Active = true;
        c.ServerPort = core::IniGetInt(ctx, "DICOM", p + "ServerPort", 104);
        c.ServerAddress = core::IniGetStr(ctx, "DICOM", p + "ServerAddress", "");
        c.ServerAETitle = core::IniGetStr(ctx, "DICOM", p + "ServerAETitle", "DICOMServer");
        c.LocalAETitle = core::IniGetStr(ctx, "DICOM", p + "LocalAETitle", "Tarvix");
        c.LocalPort = core::IniGetInt(ctx, "DICOM", p + "LocalPort", 104);
    };

    if (ws_.WorkingData()) {
        bool worklistFailed = false;
        if (console1Worklist) {
            Step("Worklist");
            if (core::IniGetInt(ctx, "DICOM", "WklstUse", 0) == 1) {
                DBGrid1->show();
                v.boolWklstSCUUse = false;
                try {
                    objWklstCSU = ws_.dicom->CreateWorklist();
                    if (!objWklstCSU) throw DicomObjectFailure{};
                    connection(*objWklstCSU, "Wklst");
                    objWklstCSU->ProgramPath = ctx.AppPath;
                    objWklstCSU->TimerPeriod = core::IniGetInt(ctx, "DICOM", "WklstTimer", 60);
                    objWklstCSU->Timeout = core::IniGetInt(ctx, "DICOM", "WklstTimeout", 180000);
                    platform::SystemClock systemClock;
                    platform::LocalTime t = ctx.clock ? ctx.clock->Now() : systemClock.Now();
                    auto two = [](int n) { return core::ZeroPad(static_cast<std::int16_t>(n), 2); };
                    objWklstCSU->SetQueryKey(std::to_string(t.year) + "/" + two(t.month) + "/" + two(t.day),
                                             0x00400002);
                    if (core::IniGetInt(ctx, "DICOM", "WklstRequestAETitle", 0) == 1) {
                        objWklstCSU->SetQueryKey(objWklstCSU->LocalAETitle, 0x00400001);
                    }
                    platform::WriteProfileString(ctx.MainIniPath, "DICOM", "WklstRequestLastTime", "",
                                                 ctx.codePage);
                    v.boolWklstSCUUse = true;
                    ShowPicture(Picture_RequestIsConnect, "req_ok");
                    core::LogDicomWorklist(ctx, "LoadForm: boolWklstSCUUse:True");
                } catch (...) {
                    // H1: neither the worklist nor the storage object is used this run.
                    objWklstCSU.reset();
                    examstore::ShowBox(ctx, "DICOM  .dll registration is not successful!", MsgIcon::Critical);
                    ShowPicture(Picture_RequestIsConnect, "req_none");
                    v.StorageInUse = false;
                    v.boolWklstSCUUse = false;
                    core::LogDicomWorklist(ctx, "LoadForm: WorklistIsSwitchOffCriticalError");
                    Text_Request->setText("WorklistIsSwitchOffCriticalError");
                    Command_ImageSendToServer->setEnabled(false);
                    worklistFailed = true;
                }
            } else {
                ShowPicture(Picture_RequestIsConnect, "req_none");
                v.boolWklstSCUUse = false;
                core::LogDicomWorklist(ctx, "LoadForm: WorklistIsSwitchOff");
                Text_Request->setText("WorklistIsSwitchOff");
            }
        }
        if (!worklistFailed) {
            Step("Storage");
            Command_ImageSendToServer->setEnabled(false);
            v.StorageInUse = false;
            if (core::IniGetInt(ctx, "DICOM", "StorageCSUUse", 0) == 1) {
                try {
                    objStorageCSU = ws_.dicom->CreateStorage();
                    if (!objStorageCSU) throw DicomObjectFailure{};
                    connection(*objStorageCSU, "StorageCSU");
                    objStorageCSU->Timeout = core::IniGetInt(ctx, "DICOM", "StorageCSUTimeout", 180000);
                    objStorageCSU->ProgramPath = ctx.AppPath;
                    std::int16_t code = objStorageCSU->SetClassIOD(0);
                    if (code < 1) {
                        v.StorageInUse = v.StorageReady = true;
                        Timer_DICOM->start();
                        Command_ImageSendToServer->setEnabled(true);
                        Label_StoreError->setText("");
                    } else {
                        examstore::ShowBox(ctx,
                                           "Error of DICOM Storage SCU, SetClassIOD=" + std::to_string(code),
                                           MsgIcon::Warning);
                        // Still wanted: the DICOM timer checks the server again every sixth tick.
                        v.StorageInUse = true;
                        v.StorageReady = false;
                        Timer_DICOM->start();
                        Command_ImageSendToServer->setEnabled(false);
                        Label_StoreError->setText(Q("Error: " + std::to_string(code)));
                    }
                } catch (...) {
                    // H2: the storage is off; the worklist database step still runs.
                    objStorageCSU.reset();
                    examstore::ShowBox(ctx, "DICOM objStorageCSU .dll registration is not successful!",
                                       MsgIcon::Critical);
                }
            }
            if (console1Worklist && v.boolWklstSCUUse) {
                Step("WorklistDatabase");
                // The database is an SQLite file the station opens itself: one made now is used
                // at once, with no registration and no restart.
                const bool missing = core::FileSizeOrMissing(ctx.AppPath + "\\DICOM.mdb") < 0;
                if (missing && ws_.dicom->CreateWorklistDatabase() < 1) {
                    examstore::ShowBox(ctx, "Critical error of creating DICOM database!", MsgIcon::Critical);
                    v.boolWklstSCUUse = false;
                } else {
                    if (!missing) ws_.dicom->CleanWorklistTable();
                    ws_.dicom->WklstStartLoopOrConSend();
                    ws_.dicom->LoadWorklistGrid();
                    Timer_DICOM->start();
                    v.WorklistDatabaseReady = true;
                }
            }
        }
    }
    Step("PrintModule");
    try {
        objPrintOBJ = ws_.dicom->CreatePrintModule();
        if (!objPrintOBJ) throw DicomObjectFailure{};
        objPrintOBJ->ProgramPath = ctx.AppPath;
        v.PrintModuleReady = true;
    } catch (...) {
        objPrintOBJ.reset();
        examstore::ShowBox(ctx, "Error of creating of printmodule", MsgIcon::Warning);
    }
}

void Form_Main::JoystickStep() {
    core::StationSettings& s = ws_.settings;
    MainWindowValues& v = ws_.values;
    v.JoystickOn = s.UseJoysticks != 0;
    if (!v.JoystickOn) return;
    Step("Joystick");
    std::int32_t x = 0, y = 0;
    if (ws_.exposure->joyGetPosEx(x, y) != 0) {
        examstore::ShowBox(ws_.ctx, "Joystick is not found", MsgIcon::Warning);
        v.JoystickOn = false;
        return;
    }
    v.JoystickRestX = x;
    v.JoystickRestY = y;
    auto rest = [](std::int32_t p) { return p > 20000 && p < 40000; };
    if (!rest(x) || !rest(y)) {
        // An uncalibrated joystick would steer the view by itself: it is switched off for
        // this run, and the workstation goes on without it.
        examstore::ShowBox(ws_.ctx, "Joystick is not calibrated. Calibrate or disconnect joystick!",
                           MsgIcon::Critical);
        core::LogError(ws_.ctx, "Joystick is not calibrated",
                       "X=" + std::to_string(x) + ", Y=" + std::to_string(y));
        v.JoystickOn = false;
        return;
    }
    ws_.exposure->SetJoystickRest(x, y);
    Timer_Joystic->start();
}

}  // namespace shell
