// Service functions of the main window for the installing engineer: the four monitor test
// pictures, the hidden service button the settings choose, and the file copy and blind
// opening it may run.
#include <QApplication>

#include "core/control_text.h"
#include "core/file_helpers.h"
#include "core/settings_access.h"
#include "platform/sys/clock.h"
#include "platform/sys/files.h"
#include "platform/sys/numtext.h"
#include "workstation/examstore/exam_id.h"
#include "workstation/examstore/examlist_save.h"
#include "workstation/examstore/store_messages.h"
#include "workstation/examstore/store_paths.h"
#include "workstation/shell/form_main.h"
#include "workstation/shell/placeholder_links.h"
#include "workstation/shell/screen_test_patterns.h"
#include "workstation/shell/xray_wiring.h"

namespace shell {

namespace {

using platform::ui::MsgIcon;

std::int32_t TestKey(const core::AppContext& ctx, const char* key) { return core::IniGetInt(ctx, "TEST", key, 0); }

}  // namespace

// The normal view with the tools that would change a test picture off.
void Form_Main::PrepareViewForTestPicture() {
    const display::DisplayControls& c = ws_.displayControls;
    if (c.Check_BigResolution && c.Check_BigResolution->isChecked()) {
        c.Check_BigResolution->setChecked(false);
        if (ws_.mainDisplay) ws_.mainDisplay->Check_BigResolution_Click();
    }
    for (QWidget* off : {static_cast<QWidget*>(c.Check_BigResolution), static_cast<QWidget*>(c.Command_Rotate),
                         static_cast<QWidget*>(c.Check_HFFrame)})
        if (off) off->setEnabled(false);
    if (c.Label_InfoFrame) c.Label_InfoFrame->hide();
}

void Form_Main::PrepareScreenTest() {
    const display::DisplayControls& c = ws_.displayControls;
    PrepareViewForTestPicture();
    for (QWidget* off : {static_cast<QWidget*>(c.Option_Hist), static_cast<QWidget*>(c.Command_UndoPalRent)})
        if (off) off->setEnabled(false);
    if (c.Picture_Hist) c.Picture_Hist->hide();
    for (QWidget* grey : {static_cast<QWidget*>(c.Label_Hist), static_cast<QWidget*>(c.Label_RestorePalXRay)})
        if (grey) grey->setStyleSheet("color: rgb(96, 96, 96);");
}

void Form_Main::ShowScreenTest(const std::vector<std::uint8_t>& view) {
    PrepareScreenTest();
    if (ws_.mainDisplay) ShowTestPicture(*ws_.mainDisplay, view);
}

void Form_Main::Menu_ScreenSpecial_Click() {
    std::optional<std::vector<std::uint8_t>> view = ReadSpecialPattern(ws_.ctx.AppPath + "\\1KSMPTE.DCM");
    if (!view) {
        examstore::ShowBox(ws_.ctx, "File 1KSMPTE.DCM is bad", MsgIcon::Warning);
        return;
    }
    ShowScreenTest(*view);
    if (ws_.mainDisplay) ws_.mainDisplay->УстановитьШторкиВНоль();
}

void Form_Main::Menu_Screen120_Click() {
    std::vector<std::uint8_t> view(kViewBytes);
    FillGreyLevels120(view);
    ShowScreenTest(view);
}

void Form_Main::Menu_ScreenGamma_Click() {
    std::vector<std::uint8_t> view(kViewBytes);
    FillGamma(view);
    ShowScreenTest(view);
}

void Form_Main::Menu_ScreenResolution_Click() {
    std::vector<std::uint8_t> view(kViewBytes);
    FillResolution(view);
    ShowScreenTest(view);
}

void Form_Main::ShowScreenTestImage() {
    PrepareViewForTestPicture();
    if (!ws_.mainDisplay) return;
    display::MainDisplay& d = *ws_.mainDisplay;
    const std::optional<std::vector<std::uint8_t>> view =
        ReadScreenTestBitmap(ws_.ctx.AppPath + "\\Temp\\ScrTest.bmp");
    ShowTestPicture(d, view ? *view : d.state().ViewBuffer1024);
    SSTab1->setEnabled(false);
}

void Form_Main::ВыгрузитьПечать() {
    // Each page's own unload asks again: the pages closing meanwhile are left to close.
    if (unloadingPrint_) return;
    unloadingPrint_ = true;
    for (QPointer<QWidget>& page : PrintPages)
        if (page) page->close();
    unloadingPrint_ = false;
}

// Below the print button, placed by the tab box, the service frame and the button.
void Form_Main::Command_PrintPicture_MouseUp() {
    if (!Menuc) return;
    const QPoint at(SSTab1->x() + Frame_Servise->x() + Command_PrintPicture->x(),
                    SSTab1->y() + Frame_Servise->y() + Command_PrintPicture->y() + Command_PrintPicture->height());
    Menuc->Menu_Print->popup(mapToGlobal(at));
}

namespace {

// The view the picture shows: the normal one, or the panned window of the full resolution.
ShownView ShownViewOf(display::MainDisplay& d) {
    display::DisplayState& s = d.state();
    if (s.FullResolutionOn && s.ViewBuffer2048.size() == 2048 * 2048)
        return {s.ViewBuffer2048, 2048, int(platform::RoundHalfEven(s.PanLeft)), int(platform::RoundHalfEven(s.PanTop))};
    return {s.ViewBuffer1024};
}

}  // namespace

void Form_Main::НарисоватьТестПрофиль(std::int32_t y) {
    if (y < 0 || y >= kViewSide || !ws_.mainDisplay || ws_.mainDisplay->state().SmallPictureShown) return;
    display::MainDisplay& d = *ws_.mainDisplay;
    if (ws_.settings.ProfileTestSum != 1) d.RenderShownView();
    DrawTestProfile(ShownViewOf(d), y);
    d.Picture_Main_Paint();
}

void Form_Main::НарисоватьТестВертЛинию(std::int32_t x) {
    if (x < 0 || x >= kViewSide || !ws_.mainDisplay || ws_.mainDisplay->state().SmallPictureShown) return;
    DrawTestLine(ShownViewOf(*ws_.mainDisplay), x);
    ws_.mainDisplay->Picture_Main_Paint();
}

void Form_Main::Command_Test_Click() { Menuc->Menu_ScreenTest->popup(mapToGlobal(QPoint(1168, 152))); }

void Form_Main::Command_Calc_Click() {
    if (Calendar && Calendar->PlannerOpen()) {
        Calendar->showNormal();
        Calendar->raise();
        Calendar->activateWindow();
        return;
    }
    // A window of its own, not a child of the main window.
    Calendar = new planner::Form_Calendar(ws_.ctx);
    Calendar->setAttribute(Qt::WA_DeleteOnClose);
    Calendar->Form_Load();
    Calendar->show();
}

void Form_Main::ВставитьТестовыеКнопки() {
    const core::AppContext& ctx = ws_.ctx;
    Command_Univers->setVisible(TestKey(ctx, "But500string") > 0 || TestKey(ctx, "But50X-Ray") == 1 ||
                                TestKey(ctx, "CalibrationBlind") == 1 || TestKey(ctx, "ButFileCopy") == 1 ||
                                TestKey(ctx, "CaptureRepeat") == 1);
}

void Form_Main::Command_Univers_Click() {
    const core::AppContext& ctx = ws_.ctx;
    if (const std::int32_t n = TestKey(ctx, "But500string"); n > 0) {
        ВставитьКривыхСнимков(n);
    } else if (TestKey(ctx, "But50X-Ray") == 1) {
        // Each exposure makes its own new row; the series ends at the first that brings
        // no image, so a silent camera does not leave fifty empty rows. The button's action
        // runs, whether or not the button is enabled for the row selected.
        ws_.settings.LoginFlag = '0';
        for (int i = 0; i < 50; ++i) {
            const std::int32_t before = ws_.store.ExamCount;
            PressXRay(ws_);
            const std::int32_t last = ws_.store.ExamCount - 1;
            if (ws_.store.ExamCount == before || last < 0 || ws_.store.ExamList[std::size_t(last)].imageTaken != 1)
                break;
        }
        ws_.settings.LoginFlag = '1';
    } else if (TestKey(ctx, "CalibrationBlind") == 1) {
        Command_BlindForCalibrationClick();
    } else if (TestKey(ctx, "ButFileCopy") == 1) {
        Command_CopyFileClick();
    }
}

void Form_Main::Command_CopyFileClick() {
    const core::AppContext& ctx = ws_.ctx;
    const std::string folder = core::IniGetStr(ctx, "TEST", "FileCopyCatalog", "");
    if (core::FolderWritable(folder) != 1) {
        examstore::ShowBox(ctx, "Path is not found!", MsgIcon::Warning);
        return;
    }
    const int row = ListView_Exam->CurrentRow();
    const std::string id = row >= 0 ? core::TrimAtControl(ListView_Exam->Text(row, 11)) : std::string();
    const std::string source = examstore::ExamFilePath(ctx.WorkPath + "\\IXO", id, "", ".ixo");
    const std::string target = examstore::ExamFilePath(folder, id, "", ".ixo");
    if (source.empty() || target.empty() || core::FileExists(source) != 1) {
        examstore::ShowBox(ctx, "Source file is not found!", MsgIcon::Warning);
        return;
    }
    if (!platform::CopyFileTo(source, target, false)) examstore::ShowBox(ctx, "File is not copy!", MsgIcon::Warning);
}

void Form_Main::Command_BlindForCalibrationClick() {
    if (!ws_.mainDisplay) return;
    // All four blinds at the picture's edges: the whole picture unmasked.
    display::BlindPositions open = ws_.mainDisplay->state().blinds;
    open.BlindLeftX = 0;
    open.BlindTopY = 0;
    open.BlindRightX = 1024;
    open.BlindBottomY = 1024;
    ws_.mainDisplay->ApplyBlinds(open);
}

}  // namespace shell

namespace shell {

namespace {

// The test rows stop one number before the ordinary limit of each width.
bool TestRowNumbersUsedUp(std::string_view last, std::int32_t width) {
    auto number = [](std::string_view t) { return platform::ParseNumber(t); };
    if (width == 3) {
        auto v = number(last.substr(0, std::min<std::size_t>(3, last.size())));
        return v && *v > 997;
    }
    auto v = number(last);
    return v && *v >= (width == 4 ? 9998 : 29998);
}

}  // namespace

void Form_Main::ВставитьКривыхСнимков(std::int32_t n) {
    core::AppContext& ctx = ws_.ctx;
    const core::StationSettings& s = ws_.settings;
    examstore::ExamStore& st = ws_.store;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const struct Restore {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    std::string previousStamp = "0000000";
    for (std::int32_t i = 0; i <= n; ++i) {
        if (TestRowNumbersUsedUp(st.LastExamNumber, s.ExamNumberSize)) {
            examstore::ShowBox(ctx, examstore::MainWindowMessage(ctx, "String1060"), MsgIcon::Warning);
            if (QAction* renumber = Menuc->Item("Menu_NewNumString")) renumber->setEnabled(true);
            return;
        }
        if (st.ExamCount < 0 || st.ExamCount >= std::int32_t(st.ExamList.size())) {
            examstore::ShowBox(ctx, examstore::WarningCodeText(ctx, "1006"), MsgIcon::Critical);
            break;
        }
        examstore::ExamRecord r = st.CurrentExam;
        r.ExamId = examstore::MakeUniqueExamId(ctx, st, "000");
        r.imageNumber = examstore::NextImageNumber(st.LastExamNumber, s.ExamNumberSize);
        st.LastExamNumber = r.imageNumber;
        r.imageTaken = 1;
        r.xrayDate = r.xrayTime = "00000000";
        r.standCode = r.fullMark = "";
        r.surname = r.ExamId.substr(3, 13);
        r.firstName = "Testname";
        r.secondName = "Testsecondname";
        r.birthDay = "30";
        r.birthMonth = "12";
        r.birthYear = "1950";
        r.historyNumber = previousStamp;
        r.requestId = "TEST00000000";
        r.occupation = "Test occupation";
        r.address = "Test address 1234567890";
        r.telephone = "1234567";
        r.department = "TESTDEP";
        r.ward = "TESTWARD";
        r.anamnesis = "Test anamnesis";
        r.previousPatient = r.sex = r.idRepaired = 0;
        r.contingent = r.referringCode = 0;
        r.analysisResult = 2;
        const std::int32_t index = st.ExamCount;
        st.ExamList[std::size_t(index)] = r;
        st.CurrentExam = r;
        ++st.ExamCount;
        st.ExamFileHeader.recordCount = st.ExamCount;
        ВставитьI_тыйСнимокВСписок(index);
        const std::string image = examstore::ExamFilePath(ctx.WorkPath + "\\IXO", r.ExamId, "", ".ixo");
        if (!image.empty()) core::CreateEmptyFile(image);
        if (ws_.reportEditor) ws_.reportEditor->СоздатьНачальныйПротокол(r.ExamId);
        // Minute, second and milliseconds of this row's stamp for the next row.
        previousStamp = r.ExamId.substr(13, 4) + r.ExamId.substr(17, 2) + "0";
        // The next identifier comes from the clock's next hundredth.
        ctx.clock ? ctx.clock->Sleep(55) : platform::SystemClock().Sleep(55);
    }
    examstore::СохранитьФайлСнимковБыстро(ctx, s, st);
}

}  // namespace shell
