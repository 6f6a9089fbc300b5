// The main window's own buttons and control groups on the loaded window: the patient-data
// rule, the labels' colours, the handles a held examination hides, the waiting list's
// delete and the console-message timer around a modal window.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <functional>
#include <QRadioButton>
#include <QTimer>

#include "installed_station.h"
#include "platform/ixofile/ixo_library.h"
#include "platform/sys/paths.h"
#include "workstation/exambook/exam_locks.h"
#include "workstation/shell/patient_data_check.h"
#include "workstation/shell/placeholder_links.h"

namespace shell_test {
namespace {

struct IxoReset {
    IxoReset() { platform::ixo::ResetIxoLibrary(); }
    ~IxoReset() { platform::ixo::ResetIxoLibrary(); }
};

TEST(MainWindowButtons, PatientDataCheckOfEveryType) {
    examstore::ExamRecord full;
    full.surname = "Ivanov";
    full.firstName = "Ivan";
    full.secondName = "Ivanovich";
    full.birthDay = "01";
    full.birthMonth = "02";
    full.birthYear = "1970";
    full.sex = 2;
    struct Case {
        const char* name;
        void (*spoil)(examstore::ExamRecord&);
        std::array<std::int32_t, 6> byType;  // types 0, 1, 2, 3, 4, 7
    } cases[] = {
        {"complete", [](examstore::ExamRecord&) {}, {1, 1, 1, 1, 1, 1}},
        {"sex not given", [](examstore::ExamRecord& r) { r.sex = 0; }, {1, -1, -1, -1, -1, -1}},
        {"no surname", [](examstore::ExamRecord& r) { r.surname = "  "; }, {1, -1, -1, -1, -1, -1}},
        {"no second name", [](examstore::ExamRecord& r) { r.secondName = ""; }, {1, 1, -1, 1, -1, 1}},
        {"no birth day", [](examstore::ExamRecord& r) { r.birthDay = ""; }, {1, 1, 1, -1, -1, 1}},
        {"no birth month", [](examstore::ExamRecord& r) { r.birthMonth = " "; }, {1, 1, 1, -1, -1, 1}},
    };
    const std::int32_t types[] = {0, 1, 2, 3, 4, 7};
    for (const Case& c : cases) {
        examstore::ExamRecord r = full;
        c.spoil(r);
        for (std::size_t t = 0; t < 6; ++t)
            EXPECT_EQ(shell::fmain_PatientDataCheck(r, types[t]), c.byType[t]) << c.name << ", type " << types[t];
    }
}

struct LoadedStation {
    explicit LoadedStation(int exams = 3, bool lastUnexposed = true) : st("Eng") {
        st.ws.settings.LoginFlag = '0';
        st.WriteExposedList(exams, lastUnexposed);
        w = std::make_unique<shell::Form_Main>(st.ws);
        EXPECT_EQ(w->Form_Load(), shell::LoadEnd::Shown) << st.Shown();
    }
    void Choose(int row) {
        st.ws.book->SelectRow(row);
        st.ws.book->ListView_Exam_ItemClick(row);
    }
    std::string Style(const char* name) const {
        QWidget* c = w->findChild<QWidget*>(name);
        return c ? c->styleSheet().toStdString() : "<none>";
    }
    IxoReset ixo;
    InstalledStation st;
    std::unique_ptr<shell::Form_Main> w;
};

TEST(MainWindowButtons, GroupSwitchesColourTheirLabelsAndKeepUnbuiltControlsOff) {
    LoadedStation l;
    l.w->Frame_XRayMessEnabled_False();
    EXPECT_EQ(l.Style("Label_RestorePalXRay"), "color: rgb(96, 96, 96);");
    EXPECT_EQ(l.Style("Label_Hist"), "color: rgb(96, 96, 96);");
    EXPECT_FALSE(l.w->Frame_XRayMess->isEnabled());
    l.w->Frame_XRayMessEnabled_True();
    EXPECT_EQ(l.Style("Label_RestorePalXRay"), "color: rgb(255, 0, 0);");
    EXPECT_EQ(l.Style("Label_Hist"), "color: black;");
    EXPECT_TRUE(l.w->Frame_XRayMess->isEnabled());
    l.w->Frame_OvLupEnabled_False();
    EXPECT_FALSE(l.w->Frame_OvLup->isEnabled());
    l.w->Frame_OvLupEnabled_True();
    EXPECT_TRUE(l.w->Frame_OvLup->isEnabled());
    // A control of a group whose function is not built stays disabled when its group is on.
    l.w->Frame_ServiseEnabled_True();
    EXPECT_TRUE(l.w->Command_CopyImage->isEnabled());
    EXPECT_TRUE(l.w->Command_PrintPicture->isEnabled());
    EXPECT_TRUE(l.w->Command_ExportImage->isEnabled());
    EXPECT_FALSE(l.w->Command_Screen->isEnabled());
    // The loupe's options are built: they follow their group.
    EXPECT_TRUE(l.w->Check_Zoom->isEnabled());
}

// The groups' controls are found once per window; one deleted and made again under its name
// is the one switched from then on.
TEST(MainWindowButtons, GroupSwitchesFollowAControlMadeAgain) {
    LoadedStation l;
    l.w->Frame_XRayMessEnabled_True();
    QWidget* parent = l.w->findChild<QWidget*>("Label_OffXrayMes")->parentWidget();
    delete l.w->findChild<QWidget*>("Label_OffXrayMes");
    auto* again = new QLabel(parent);
    again->setObjectName("Label_OffXrayMes");
    l.w->Frame_XRayMessEnabled_False();
    EXPECT_EQ(again->styleSheet().toStdString(), "color: rgb(96, 96, 96);");
    EXPECT_EQ(l.Style("Label_Hist"), "color: rgb(96, 96, 96);");
    l.w->Frame_XRayMessEnabled_True();
    EXPECT_EQ(again->styleSheet().toStdString(), "color: rgb(255, 0, 0);");
}

// Another console holds the first examination: its blinds and window cannot be moved here.
TEST(MainWindowButtons, AHeldExaminationHidesTheHandlesAndMarkers) {
    LoadedStation l;
    core::StationSettings& s = l.st.ws.settings;
    s.ConsoleNum = 2;
    s.UserMode = 2;
    s.ConsoleCur = 2;
    const std::string held = l.st.ws.store.ExamList[0].ExamId;
    testkit::WriteBytes(platform::ResolvePath(exambook::ExamLockPath(l.st.ws.ctx, held, 1)), "");
    const display::DisplayControls& c = l.st.ws.displayControls;
    const bool histShown = !c.Option_Hist->isHidden();
    l.Choose(0);
    ASSERT_TRUE(l.st.ws.book->ExamLockedElsewhere) << l.st.Shown();
    // The image is opened after the hold: the display keeps what the hold hid hidden.
    for (QWidget* h : {static_cast<QWidget*>(c.Image_Storka1), static_cast<QWidget*>(c.Image_Storka3),
                       static_cast<QWidget*>(c.Image_Min), static_cast<QWidget*>(c.Image_Max),
                       static_cast<QWidget*>(c.Option_Hist)})
        EXPECT_TRUE(h->isHidden()) << h->objectName().toStdString();
    l.Choose(1);
    EXPECT_FALSE(l.st.ws.book->ExamLockedElsewhere);
    for (QWidget* h : {static_cast<QWidget*>(c.Image_Storka1), static_cast<QWidget*>(c.Image_Storka3),
                       static_cast<QWidget*>(c.Image_Min), static_cast<QWidget*>(c.Image_Max)})
        EXPECT_FALSE(h->isHidden()) << h->objectName().toStdString();
    // What its own tools keep hidden is not shown by the end of the hold.
    EXPECT_EQ(!c.Option_Hist->isHidden(), histShown);
}

TEST(MainWindowButtons, WaitingListDeleteRemovesTheSelectedExamination) {
    LoadedStation l;
    ASSERT_EQ(l.w->ListView_Add->RowCount(), 1);
    const std::string waiting = l.st.ws.store.ExamList[2].ExamId;
    l.Choose(2);
    QAction* del = l.w->Toolbar31->findChild<QAction*>("task_del");
    QAction* take = l.w->Toolbar31->findChild<QAction*>("task_load");
    ASSERT_TRUE(del && take);
    EXPECT_FALSE(del->text().isEmpty());
    EXPECT_TRUE(take->isEnabled());
    EXPECT_FALSE(shell::IsPlaceholderControl(*take));
    del->trigger();
    EXPECT_EQ(l.st.ws.store.ExamCount, 2) << l.st.Shown();
    EXPECT_EQ(l.w->ListView_Add->RowCount(), 0);
    EXPECT_LT(l.st.ws.book->FindRowById(waiting), 0);
}

// Each popup comes from its control on the shown window: a click, the version label's double
// click, and the right button on the print button, which acts while printing is not built.
// (The Applications menu comes with its settings: the tab page tests.)
TEST(MainWindowButtons, EveryPopupOpensFromItsControl) {
    LoadedStation l;
    l.w->show();
    l.Choose(0);
    const shell::Form_Menuc& m = *l.w->Menuc;
    auto mouse = [](QWidget* c, QEvent::Type type, Qt::MouseButton button) {
        QMouseEvent e(type, QPointF(5, 5), c->mapToGlobal(QPointF(5, 5)), button, button, Qt::NoModifier);
        QApplication::sendEvent(c, &e);
    };
    const struct {
        QWidget* control;
        std::function<void(QWidget*)> act;
        QMenu* menu;
    } cases[] = {
        {l.w->Command_Test, [](QWidget* c) { static_cast<QPushButton*>(c)->click(); }, m.Menu_ScreenTest},
        {l.w->Command_MedicalDisc, [](QWidget* c) { static_cast<QPushButton*>(c)->click(); }, m.Menu_MedDisk},
        {l.w->Lbl_Version, [&](QWidget* c) { mouse(c, QEvent::MouseButtonDblClick, Qt::LeftButton); }, m.Menu_File},
        {l.w->Command_PrintPicture, [&](QWidget* c) { mouse(c, QEvent::MouseButtonRelease, Qt::RightButton); },
         m.Menu_Print},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control->objectName().toStdString());
        l.w->SSTab1->setCurrentIndex(l.w->SSTab1->widget(1)->isAncestorOf(c.control) ? 1 : 0);
        EXPECT_TRUE(c.control->isVisible());
        c.act(c.control);
        EXPECT_TRUE(c.menu->isVisible());
        c.menu->hide();
    }
    // The left button prints; the menu is the right button's only.
    mouse(l.w->Command_PrintPicture, QEvent::MouseButtonRelease, Qt::LeftButton);
    EXPECT_FALSE(m.Menu_Print->isVisible());
}

// Whichever print page unloads, the others go with it; a page not loaded is left alone.
TEST(MainWindowButtons, PrintPagesUnloadTogether) {
    LoadedStation l;
    std::vector<std::string> closed;
    struct Page : QWidget {
        std::vector<std::string>* closed;
        shell::Form_Main* w;
        void closeEvent(QCloseEvent* e) override {
            closed->push_back(objectName().toStdString());
            w->ВыгрузитьПечать();
            QWidget::closeEvent(e);
        }
    };
    Page one, four;
    one.setObjectName("Form_Print");
    four.setObjectName("Form_PrintDozudav6");
    for (Page* p : {&one, &four}) {
        p->closed = &closed;
        p->w = l.w.get();
        p->show();
    }
    l.w->PrintPages = {&one, nullptr, &four};
    four.close();
    EXPECT_EQ(closed, (std::vector<std::string>{"Form_PrintDozudav6", "Form_Print"}));
    EXPECT_FALSE(one.isVisible());
}

// The planner is loaded once: a second press brings the minimised window back; the main
// window's unload closes it, which saves its day.
TEST(MainWindowButtons, PlannerButtonLoadsOnceAndRestores) {
    LoadedStation l;
    fs::create_directories(l.st.App() / "Calendar");  // made by the program's start
    ASSERT_TRUE(l.w->Command_Calc->isEnabled());
    l.w->Command_Calc->click();
    QPointer<planner::Form_Calendar> first = l.w->Calendar;
    ASSERT_TRUE(first && first->PlannerOpen() && first->isVisible());
    EXPECT_FALSE(first->parentWidget());  // a window of its own
    first->Text_New->setText("Check the generator");
    first->Command_Add->click();
    first->Command_OK->click();
    ASSERT_TRUE(first->isMinimized());
    l.w->Command_Calc->click();
    EXPECT_EQ(l.w->Calendar, first);
    EXPECT_FALSE(first->isMinimized());
    first->Command_Add->setText("changed");  // the same window, not a fresh one
    l.w->Command_Calc->click();
    EXPECT_EQ(first->Command_Add->text(), "changed");

    first->Text_Hour->setText("10");
    first->Command_Add->click();
    const std::string day = first->DayFilePath();
    l.w->Form_Unload();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first);
    EXPECT_EQ(dayplanner::LoadDay(day, l.st.ws.ctx.codePage).tasks.size(), 2u);
}

// The data card is modal: the console-message timer stops while it is up and runs again
// afterwards only where several consoles share the book.
TEST(MainWindowButtons, MessageTimerAfterAModalWindowOnlyWithSeveralConsoles) {
    for (std::int32_t consoles : {1, 2}) {
        SCOPED_TRACE(consoles);
        LoadedStation l;
        l.st.ws.settings.ConsoleNum = consoles;
        l.w->Timer_Message->start();
        bool stoppedMeanwhile = false;
        QTimer::singleShot(0, [&] {
            stoppedMeanwhile = !l.w->Timer_Message->isActive();
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
        });
        l.w->Command_DataExam->click();
        EXPECT_TRUE(stoppedMeanwhile);
        EXPECT_EQ(l.w->Timer_Message->isActive(), consoles > 1);
    }
}

}  // namespace
}  // namespace shell_test
