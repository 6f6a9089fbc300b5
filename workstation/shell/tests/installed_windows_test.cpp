// Every window built so far, opened through its real entry point on a program folder laid
// out by the install, in Russian and in English: no text the language file gives is lost,
// no button is blank, no caption is cut, no control lies outside its window or over another,
// and no message box comes up empty.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include "core/form_user.h"
#include "dayplanner/day_file.h"
#include "installed_station.h"
#include "platform/ixofile/ixo_library.h"
#include "platform/sys/ini.h"
#include "workstation/acquisition/form_delay_capture.h"
#include "workstation/exambook/form_archive.h"
#include "workstation/shell/exam_book_wiring.h"
#include "workstation/shell/subsystem_wiring.h"

namespace shell_test {
namespace {

using testkit::Lines;

class InstalledWindows : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override { platform::ixo::ResetIxoLibrary(); }
    void TearDown() override { platform::ixo::ResetIxoLibrary(); }
};

// The main window loaded as the program loads it; after a login the working data are kept
// in their choice.
std::unique_ptr<shell::Form_Main> LoadMainWindow(InstalledStation& st, std::vector<std::string>& choiceFaults) {
    shell::WireSubsystems(st.ws);
    if (st.ws.settings.LoginFlag == '1') {
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!d) return;
            choiceFaults = st.Faults(*d, "Form_Archive");
            d->accept();
        });
    }
    auto w = std::make_unique<shell::Form_Main>(st.ws);
    EXPECT_EQ(w->Form_Load(), shell::LoadEnd::Shown) << st.Shown();
    w->show();
    QApplication::processEvents();
    return w;
}

// The main window loaded without the login (so without the data choice), on a book whose
// last examination has no image yet.
std::unique_ptr<shell::Form_Main> LoadWithoutLogin(InstalledStation& st) {
    st.ws.settings.LoginFlag = '0';
    st.WriteExposedList(2, true);
    std::vector<std::string> choiceFaults;
    return LoadMainWindow(st, choiceFaults);
}

TEST_P(InstalledWindows, LoginWindow) {
    InstalledStation st(GetParam());
    core::Form_User login(st.ws.ctx, st.ws.settings, {}, core::ProgramVersion{1, 0, 1});
    ASSERT_TRUE(login.Form_Load());
    login.show();
    QApplication::processEvents();
    const std::vector<std::string> faults = st.Faults(login, "Form_User");
    EXPECT_TRUE(faults.empty()) << Lines(faults);
    EXPECT_FALSE(login.windowTitle().isEmpty());
}

TEST_P(InstalledWindows, WorkingDataChoice) {
    InstalledStation st(GetParam());
    exambook::Form_Archive choice(st.ws.ctx, st.ws.settings);
    choice.Form_Load();
    choice.show();
    QApplication::processEvents();
    const auto faults = st.Faults(choice, "Form_Archive");
    EXPECT_TRUE(faults.empty()) << Lines(faults);
    EXPECT_FALSE(choice.windowTitle().isEmpty());
}

// The ring buffer's switch and button, shown on a station set up for it, with their captions whole.
TEST_P(InstalledWindows, MainWindowWithTheRingBuffer) {
    InstalledStation st(GetParam());
    st.ws.settings.UseRingBuffer = 1;
    auto w = LoadWithoutLogin(st);
    ASSERT_TRUE(w->Check_UseBuffer->isVisible());
    ASSERT_TRUE(w->Command_ShowBuffer->isVisible());
    EXPECT_EQ(Lines(st.Faults(*w, "Form_Main")), "");
}

TEST_P(InstalledWindows, MainWindowEveryTabWithAnImage) {
    InstalledStation st(GetParam());
    st.WriteExposedList(3);
    std::vector<std::string> choiceFaults = {"the data choice was not shown"};
    auto w = LoadMainWindow(st, choiceFaults);
    EXPECT_TRUE(choiceFaults.empty()) << Lines(choiceFaults);
    ASSERT_GT(w->Picture_Main->pixmap().width(), 0);
    for (int upper = 0; upper < w->SSTab1->count(); ++upper) {
        for (int lower = 0; lower < w->SSTab2->count(); ++lower) {
            w->SSTab1->setCurrentIndex(upper);
            w->SSTab2->setCurrentIndex(lower);
            QApplication::processEvents();
            std::vector<std::string> faults = st.Faults(*w, "Form_Main");
            // The four blinds of the picture meet at its corners.
            std::erase_if(faults, [](const std::string& f) {
                return f.starts_with("Picture_Storka") && f.find(" and Picture_Storka") != std::string::npos &&
                       f.ends_with(" overlap");
            });
            EXPECT_TRUE(faults.empty()) << "tabs " << upper << "/" << lower << "\n" << Lines(faults);
            EXPECT_FALSE(w->SSTab1->tabText(upper).isEmpty());
            EXPECT_FALSE(w->SSTab2->tabText(lower).isEmpty());
        }
    }
    for (int c = 0; c < 12; ++c)
        EXPECT_FALSE(w->ListView_Exam->Model().headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().isEmpty())
            << c;
    for (QAction* item : w->Menuc->Menu_List->actions()) {
        if (!item->isVisible() || item->isSeparator()) continue;
        EXPECT_FALSE(item->text().isEmpty()) << item->objectName().toStdString();
    }
    EXPECT_EQ(st.EmptyBoxes(), 0) << st.Shown();
}

// The loupe's fourfold zoom is a test switch, and the second monitor's buttons stay in
// their frame, which is never shown.
TEST_P(InstalledWindows, TestSwitchAndSecondMonitorStayHidden) {
    for (const bool zoom4 : {false, true}) {
        InstalledStation st(GetParam());
        if (zoom4)
            platform::WriteProfileString(st.ws.ctx.MainIniPath, "TEST", "ShowZoom4", "1", st.ws.ctx.codePage);
        auto w = LoadWithoutLogin(st);
        for (int tab = 0; tab < w->SSTab1->count(); ++tab) {
            w->SSTab1->setCurrentIndex(tab);
            QApplication::processEvents();
            EXPECT_EQ(w->Check_Zoom1->isVisible(), zoom4) << "tab " << tab;
            EXPECT_FALSE(w->Frame_Monitor->isVisible()) << "tab " << tab;
        }
        if (zoom4) {
            EXPECT_FALSE(w->Check_Zoom1->text().isEmpty());
        }
        for (QWidget* b : {static_cast<QWidget*>(w->Comd_View2Monitor), static_cast<QWidget*>(w->Comd_2Image)}) {
            EXPECT_EQ(b->parentWidget(), w->Frame_Monitor) << b->objectName().toStdString();
            EXPECT_FALSE(b->isVisible()) << b->objectName().toStdString();
        }
    }
}

// The waiting list's sign lies on the list's tab, drawn, above the tab control.
TEST_P(InstalledWindows, WaitingListSignOnItsTab) {
    InstalledStation st(GetParam());
    auto w = LoadWithoutLogin(st);
    QLabel* sign = w->Picture_ListIsNotEmpty;
    ASSERT_TRUE(sign->isVisible());
    EXPECT_FALSE(sign->pixmap().isNull());
    const QPoint middle = sign->geometry().center();
    EXPECT_EQ(w->childAt(middle), sign);
    const QTabBar* tabs = w->SSTab2->tabBar();
    EXPECT_TRUE(tabs->tabRect(1).contains(tabs->mapFrom(w.get(), middle))) << "not on the list's tab";
}

TEST_P(InstalledWindows, DataCardWithAnExaminationChosen) {
    InstalledStation st(GetParam());
    st.ws.settings.UseRegistrarRequest = true;  // the request button and field shown as well
    auto w = LoadWithoutLogin(st);
    std::vector<std::string> faults = {"the data card was not shown"};
    QTimer::singleShot(0, [&] {
        auto* card = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!card) return;
        auto* exams = card->findChild<QComboBox*>("Combo_ObjExam");
        auto* lateral = card->findChild<QRadioButton*>("Option_ViewDirect(2)");
        if (exams && exams->count() > 3) exams->setCurrentIndex(3);
        if (lateral) lateral->click();
        QApplication::processEvents();
        faults = st.Faults(*card, "Form_DataExam");
        for (const std::string& box : st.SexBoxesWithoutPicture(*card)) faults.push_back(box + ": no picture");
        // Every label and button on view shows a caption or a picture; the body map's spots
        // are frames over the figure.
        for (const QWidget* c : card->findChildren<QWidget*>()) {
            const QString name = c->objectName();
            if (name.isEmpty() || name.startsWith("qt_") || name.startsWith("Image_Organ") || !c->isVisibleTo(card))
                continue;
            const auto* label = qobject_cast<const QLabel*>(c);
            const auto* button = qobject_cast<const QAbstractButton*>(c);
            if (label && label->text().trimmed().isEmpty() && label->pixmap().isNull())
                faults.push_back(name.toStdString() + ": an empty label");
            if (button && button->text().trimmed().isEmpty() && button->icon().isNull())
                faults.push_back(name.toStdString() + ": an empty button");
        }
        if (auto* body = card->findChild<QWidget*>("Picture3"); !body || body->grab().toImage().pixelColor(113, 44) == QColor(0xC0, 0xC0, 0xC0))
            faults.push_back("Picture3: no figure");
        if (!exams || exams->currentIndex() != 3) faults.push_back("no examination could be chosen");
        card->reject();
    });
    w->Command_DataExam->click();
    EXPECT_TRUE(faults.empty()) << Lines(faults);
    EXPECT_EQ(st.EmptyBoxes(), 0) << st.Shown();
}

TEST_P(InstalledWindows, CaptureWaitAndWarmUpWait) {
    InstalledStation st(GetParam());
    auto w = LoadWithoutLogin(st);
    // The camera never delivers: the wait is looked at and cancelled.
    testkit::WriteBytes(st.App() / "c5810.ini", "[Camera]\r\nFrameDelayMs=100000\r\n");
    st.ws.settings.CameraOnOff = 1;
    ASSERT_EQ(st.ws.Acquisition().grava.GrabReset((st.App() / "c5810.ini").string()), 1);
    std::vector<std::string> faults = {"the capture wait was not shown"};
    st.ws.xrayLinks.runModal = [&](QDialog& d, QTimer&) {
        d.show();
        QApplication::processEvents();
        faults = st.Faults(d, "Form_Capture");
        if (d.windowTitle().isEmpty()) faults.push_back("capture wait without a title");
    };
    w->Command_XRay->click();
    EXPECT_TRUE(faults.empty()) << Lines(faults) << st.Shown();

    bool frame = false;
    acquisition::Form_DelayCapture warmUp(3, frame, w->Command_XRay->icon().pixmap(112, 112));
    warmUp.show();
    QApplication::processEvents();
    // The warm-up wait keeps the texts of its design: it takes no language file.
    const auto warmUpFaults = testkit::WindowFaults(warmUp);
    EXPECT_TRUE(warmUpFaults.empty()) << Lines(warmUpFaults);
    EXPECT_EQ(st.EmptyBoxes(), 0) << st.Shown();
}

// Message boxes that first look at the wait window standing over the work in progress.
struct BoxesLookingAtForm5 final : platform::ui::MessageBoxes {
    BoxesLookingAtForm5(InstalledStation& st) : st(st) {}
    platform::ui::MsgResult Show(std::string_view text, std::string_view caption, platform::ui::MsgIcon icon,
                                 platform::ui::MsgButtons buttons) override {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->objectName() != "Form5" || !top->isVisible()) continue;
            faults = st.Faults(*top, "Form5");
            label = top->findChild<QLabel*>("Label1")->text().toStdString();
        }
        return st.boxes.Show(text, caption, icon, buttons);
    }
    InstalledStation& st;
    std::vector<std::string> faults = {"the wait window was not shown"};
    std::string label;
};

// The wait windows of the login and of the unload, and the busy window of a console while
// the capture station writes.
TEST_P(InstalledWindows, WaitAndBusyWindows) {
    InstalledStation st(GetParam());
    const bool rus = std::string(GetParam()) == "Rus";
    std::unique_ptr<core::Form5> loginWait;
    core::LoginHooks hooks;
    hooks.loadMainWindow = [&](std::unique_ptr<core::Form5> wait) { loginWait = std::move(wait); };
    core::Form_User login(st.ws.ctx, st.ws.settings, hooks, core::ProgramVersion{1, 0, 1});
    ASSERT_TRUE(login.Form_Load());
    login.show();
    login.Text_Password->setText("1234");  // the delivered password of the role offered
    login.Command_OK->click();
    ASSERT_TRUE(loginWait) << st.Shown();
    QApplication::processEvents();
    EXPECT_EQ(loginWait->Label1->text().toStdString(),
              rus ? "Данные загружаются. Подождите..." : "Data loading. Please wait...");
    auto faults = st.Faults(*loginWait, "Form5");
    EXPECT_TRUE(faults.empty()) << Lines(faults);
    loginWait.reset();

    // A copy into a backup folder that cannot be made: the unload's warning comes while the
    // wait window is up.
    auto w = LoadWithoutLogin(st);
    BoxesLookingAtForm5 looking(st);
    st.ws.ctx.messages = &looking;
    testkit::WriteBytes(st.dir.path() / "not_a_folder", "");
    st.ws.settings.UseBackup = 1;
    st.ws.settings.BackupPath = (st.dir.path() / "not_a_folder").string();
    w->Form_Unload();
    st.ws.ctx.messages = &st.boxes;
    EXPECT_TRUE(looking.faults.empty()) << Lines(looking.faults);
    EXPECT_EQ(looking.label, rus ? "Сохранение данных. Подождите..." : "Data unloading. Please wait...");

    // A physician's console loading while the capture station writes.
    InstalledStation console(GetParam());
    console.WriteExposedList(2);
    console.ws.settings.UserMode = 2;
    console.ws.settings.ConsoleCur = console.ws.settings.ConsoleNum = 2;
    console.ws.settings.UseReadControl = true;
    testkit::WriteBytes(console.Work() / "IsCapture.123", "");
    std::vector<std::string> busyFaults = {"the busy window was not shown"};
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d || d->objectName() != "Form_ServerIsBusy") return;
        QApplication::processEvents();
        busyFaults = console.Faults(*d, "Form_Main");
        if (d->windowTitle().isEmpty()) busyFaults.push_back("busy window without a title");
        fs::remove(console.Work() / "IsCapture.123");
        d->accept();
    });
    std::vector<std::string> choiceFaults;
    console.ws.settings.LoginFlag = '0';
    auto cw = LoadMainWindow(console, choiceFaults);
    EXPECT_TRUE(busyFaults.empty()) << Lines(busyFaults);
    EXPECT_EQ(st.EmptyBoxes() + console.EmptyBoxes(), 0);
}

// The planner as its button opens it, on a day with a checked and an unchecked task.
TEST_P(InstalledWindows, DayPlanner) {
    InstalledStation st(GetParam());
    fs::create_directories(st.App() / "Calendar");  // made by the program's start
    auto w = LoadWithoutLogin(st);
    const platform::LocalTime today = st.ws.ctx.clock->Now();
    ASSERT_TRUE(dayplanner::SaveDay(
        (st.App() / "Calendar" / dayplanner::DayFileName(today.year, today.month, today.day)).string(),
        {{true, "09", "00", "Planned task"}, {false, "14", "30", "Second task"}}, st.ws.ctx.codePage));
    w->Command_Calc->click();
    ASSERT_TRUE(w->Calendar);
    QApplication::processEvents();
    std::vector<std::string> faults = st.Faults(*w->Calendar, "Form_Calendar");
    for (const QString& header : {w->Calendar->ListView1->headerItem()->text(0), w->Calendar->ListView1->headerItem()->text(1)})
        if (header.isEmpty()) faults.push_back("ListView1: empty column header");
    if (w->Calendar->RichTextBox1->placeholderText().isEmpty()) faults.push_back("RichTextBox1: says nothing");
    EXPECT_TRUE(faults.empty()) << Lines(faults);
    EXPECT_EQ(w->Calendar->ListView1->topLevelItemCount(), 2);
    w->Calendar->close();
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, InstalledWindows, ::testing::Values("Rus", "Eng"));

}  // namespace
}  // namespace shell_test
