// The main window's own buttons and control groups on the loaded window: the patient-data
// rule, the labels' colours, the handles a held examination hides, the waiting list's
// delete and the console-message timer around a modal window.
#include <gtest/gtest.h>

#include <QDialog>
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
    EXPECT_FALSE(l.w->Command_CopyImage->isEnabled());
    EXPECT_FALSE(l.w->Command_PrintPicture->isEnabled());
    EXPECT_FALSE(l.w->Check_Zoom->isEnabled());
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
    // Taking the waiting examination comes with the console messages.
    EXPECT_FALSE(take->isEnabled());
    EXPECT_TRUE(shell::IsPlaceholderControl(*take));
    del->trigger();
    EXPECT_EQ(l.st.ws.store.ExamCount, 2) << l.st.Shown();
    EXPECT_EQ(l.w->ListView_Add->RowCount(), 0);
    EXPECT_LT(l.st.ws.book->FindRowById(waiting), 0);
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
