// The tab pages of the main window adapted to the role, the station and the data shown,
// the exposure readiness of the camera or the demonstration, and the Applications menu.
#include <array>

#include "core/control_text.h"
#include "core/file_helpers.h"
#include "core/language.h"
#include "core/settings_access.h"
#include "platform/sys/paths.h"
#include "workstation/acquisition/grabber_startup.h"
#include "workstation/examstore/store_messages.h"
#include "workstation/shell/form_main.h"
#include "workstation/shell/placeholder_links.h"

namespace shell {

namespace {

using platform::ui::MsgIcon;

// Captions and ini values arrive as std::string and are read as UTF-8 on their way into Qt.
QString Q(const std::string& s) { return QString::fromStdString(s); }

// Must stay equal to the size of Form_Menuc::Menu_App, since ApplicationsMenu indexes that array
// with a count capped only by this number.
constexpr int kApplicationItems = 10;
// The Applications label's colours: black with programs to start, grey without.
const char* const kGreyText = "color: rgb(96, 96, 96);";
const char* const kBlackText = "color: black;";

}  // namespace

// Qt emits no change signal when the tab asked for is already current, so the display's handler is
// called directly and runs either way.
void Form_Main::SelectTab1(int tab) {
    SSTab1->setCurrentIndex(tab);
    ws_.display->SSTab1_Click(tab);
}

// The steps build on each other: the role first shows its controls, then each restriction takes
// some away. With UserMode 1, UseRingBuffer 1 and ArchiveMode on, the buffer controls appear on
// tab 0, then noExposures(true) hides them and moves to tab 1. Moving a restriction above the role
// block would let the controls come back.
void Form_Main::ПодготовитьSSTab() {
    const core::AppContext& ctx = ws_.ctx;
    core::StationSettings& s = ws_.settings;
    const examstore::ExamStore& store = ws_.store;
    auto caption = [&](const char* key) { return Q(core::LangText(ctx, "Form_Main", "Captions", key)); };
    // The common end state of a window that cannot expose. The flag decides only about
    // Command_ShowBuffer: false leaves it as the role block set it, so stored frames can remain
    // reachable.
    auto noExposures = [&](bool hideShowBuffer) {
        Command_XRay->setEnabled(false);
        Check_UseBuffer->hide();
        if (hideShowBuffer) Command_ShowBuffer->hide();
        Command_GetGenState->hide();
        Label_OptionsCapture->setText(caption("Caption1001"));
        Command_MedicalDisc->show();
        SelectTab1(1);
    };

    // 1 … 5.
    SSTab1->setEnabled(true);
    if (ws_.mainDisplay) ws_.mainDisplay->state().SmallPictureShown = false;
    for (QWidget* c : {static_cast<QWidget*>(Frame_OvLup), static_cast<QWidget*>(Frame_XRayMess),
                       static_cast<QWidget*>(Frame_Servise)})
        c->show();
    Command_Crop->setVisible(core::IniGetInt(ctx, "Processing", "CutEnabled", 1) == 1 && ws_.WorkingData() &&
                             s.SaveEditMaxMin == 1);
    Check_Zoom1->setVisible(core::IniGetInt(ctx, "TEST", "ShowZoom4", 0) == 1);
    Frame_Monitor->setVisible(s.AddMonitorOn);
    if (s.AddMonitorOn) {
        Frame_MonitorEnabled_True();
    } else {
        Frame_MonitorEnabled_False();
    }
    Comd_2Image->setIcon(Command_CopyImage->icon());

    // 6 … 11: the roles and data without exposures take the button away.
    if (s.UserMode == 3 || s.UserMode == 1) {
        const bool ring = s.UseRingBuffer == 1;
        Check_UseBuffer->setVisible(ring);
        Command_ShowBuffer->setVisible(ring);
        // Two independent ways to show the button: the generator path needs its ini switch and
        // both generator settings, while CaptureRepeat = 1 is enough alone.
        Command_GetGenState->setVisible(
            (core::IniGetInt(ctx, "TEST", "ButGetStateOn", 0) == 1 && s.GeneratorLinkOn && s.GetGeneratorStateOn) ||
            core::IniGetInt(ctx, "TEST", "CaptureRepeat", 0) == 1);
        SSTab1->setCurrentIndex(0);
        Command_MedicalDisc->show();
        ws_.display->SSTab1_Click(0);
    }
    // Set before the restrictions, because noExposures replaces this text with Caption1001.
    Label_OptionsCapture->setText(caption(s.GeneratorLinkOn ? "Caption1009" : "Caption1002"));
    if (s.UserMode == 2) {
        noExposures(false);
        // Comes after noExposures, which shows this button.
        Command_MedicalDisc->hide();
    }
    if (store.ArchiveMode || store.TempArchiveMode) {
        Command_Message->setEnabled(false);
        noExposures(store.ArchiveMode);
    }
    if (s.XRayStation == 0) noExposures(true);

    // 12 … 13: a camera failing from its first call on ends the step.
    try {
        // The button is tested first, so a window already barred from exposures neither asks the
        // camera nor raises its message boxes.
        if (Command_XRay->isEnabled() && !CameraReady()) {
            Command_XRay->setEnabled(false);
            Label_OptionsCapture->setText(caption("Caption1001"));
            SelectTab1(1);
        }
    } catch (...) {
        examstore::ShowBox(ctx, "Critical error (Code 1050). Reboot computer", MsgIcon::Critical);
        // Leaves before ApplicationsMenu, so the Applications label and its items keep the state
        // they had.
        return;
    }
    ApplicationsMenu();
}

// True means an exposure can be answered, by the stored image or by the camera. Both refusals of
// the demonstration set DemoMode back to 0 and fall through to the camera test, so the state that
// other code reads agrees with the source really used.
bool Form_Main::CameraReady() {
    const core::AppContext& ctx = ws_.ctx;
    acquisition::XRayState& x = ws_.xrayState;
    auto warn = [&](const char* key, const char* def) {
        examstore::ShowBox(ctx, core::LangTextSave(ctx, "Form_Main", "Messages", key, def), MsgIcon::Warning);
    };
    x.DemoMode = core::IniGetInt(ctx, "Demo", "Demo", 0);
    if (x.DemoMode == 1) {
        // A demonstration would send the organ program's values to a real generator while
        // showing a stored image: with the link on, the camera is used.
        if (ws_.settings.GeneratorLinkOn) {
            x.DemoMode = 0;
            warn("DemoWithGenerator", "The demonstration mode is not used while the generator link is on.");
        } else {
            x.DemoFilePath = core::IniGetStr(ctx, "Demo", "PathDemoFile", "");
            // Returns without InitResult, so a demonstration works with no camera attached.
            if (core::FileExists(x.DemoFilePath) == 1) return true;
            x.DemoMode = 0;
            warn("DemoFileMissing", "The demonstration image file is not found: the camera is used.");
        }
    }
    std::string reason;
    // Results of 1 and above count as ready; 0 and negative values lead to the two messages, the
    // second made from the reason filled in here.
    if (ws_.acquisition->InitResult(reason) >= 1) return true;
    examstore::ShowBox(ctx, core::LangText(ctx, "Form_Main", "Messages", "String1044"), MsgIcon::Critical);
    examstore::ShowBox(ctx, acquisition::FixDeviceErrorText(reason), MsgIcon::Critical);
    return false;
}

void Form_Main::ApplicationsMenu() {
    const core::AppContext& ctx = ws_.ctx;
    // AppNum = 25 gives 10 and fills the whole array; 0, a negative number or a missing key falls
    // into the grey branch.
    const int n = std::min(core::IniGetIntSave(ctx, "Applications", "AppNum", 0), kApplicationItems);
    if (n < 1) {
        Command_Applications->setEnabled(false);
        Command_Applications->setStyleSheet(kGreyText);
        return;
    }
    Command_Applications->setEnabled(true);
    Command_Applications->setStyleSheet(kBlackText);
    // The ini keys count from 0 like the array: AppNum = 3 reads AppName0 to AppName2.
    for (int i = 0; i < n; ++i) {
        QAction* item = Menuc->Menu_App[std::size_t(i)];
        item->setText(Q(core::IniGetStrSave(ctx, "Applications", "AppName" + std::to_string(i), "")));
        item->setVisible(true);
    }
}

void Form_Main::Menu_App_Click(int index) {
    if (index < 0 || index >= kApplicationItems) return;
    const std::string path = core::IniGetStrSave(ws_.ctx, "Applications", "AppPath" + std::to_string(index), "");
    // An empty path or a missing file ends the click silently.
    if (core::TrimAtControl(path).empty() || core::FileExists(path) != 1) return;
    // The whole value is the program: started by itself, without a shell to read it.
    if (ws_.startProgram) ws_.startProgram({platform::ResolvePath(path).string()}, 1);
}

// The point is in window coordinates, so the menu follows the window when it is moved. popup
// returns at once, without waiting for a choice.
void Form_Main::Command_Applications_Click() { Menuc->Menu_Applications->popup(mapToGlobal(QPoint(1080, 152))); }

}  // namespace shell
