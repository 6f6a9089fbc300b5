// "Load request" and "Delete request" on the real main window of an installed program
// folder: a request of the practice system's store or of the hospital system's drop folder
// becomes the new examination, is consumed at its source and the data card opens; a load
// that fails leaves the request in place. The worklist rows of DICOM.mdb in worklist mode.
#include <gtest/gtest.h>

#include <QAction>
#include <QPixmap>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include "core/control_text.h"
#include "gdt_check.h"
#include "request_window.h"
#include "testkit/run_tool.h"
#include "testkit/screen_shot.h"
#include "workstation/datacard/form_dataexam.h"
#include "workstation/dicom/worklist_database.h"

namespace links_test {
namespace {

using platform::ui::MsgButtons;
using platform::ui::MsgDefault;
using platform::ui::MsgIcon;
using platform::ui::MsgResult;

// The data cards shown while `act` runs, each handed to `onCard` (cancelled without one).
int CardsShownDuring(const std::function<void()>& act,
                     const std::function<void(datacard::Form_DataExam&)>& onCard = {}) {
    // The command under test blocks in the card's modal event loop, so nothing after it can run
    // until the card closes. The timer keeps firing inside that loop and works the card from
    // there.
    int shown = 0;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // With no modal window, or with a modal window of another kind, the cast gives null and
        // this tick does nothing.
        auto* card = dynamic_cast<datacard::Form_DataExam*>(QApplication::activeModalWidget());
        if (!card || !card->isVisible()) return;
        ++shown;
        if (onCard) onCard(*card);
        // A card that the callback left open is cancelled in the same tick. This lets the command
        // return, and it keeps one card from being counted again at the next tick.
        if (card->isVisible()) card->Command_Cancel->click();
    });
    poll.start();
    act();
    poll.stop();
    return shown;
}

// A practice-system request with the fields the examination takes.
void StoreFullRequest(RequestWindow& r, int n, const std::string& surname, const std::string& request) {
    // The number becomes the last digit of the minute, so 1 gives 09:11:00 and 2 gives 09:12:00.
    // Only single digits make a valid time.
    r.StoreRequest(n, "09:1" + std::to_string(n) + ":00", surname, request);
    // The remaining keys are written straight into the same section. Each value but the name, the
    // birth date and the status contains the number, so a test can tell which request was loaded.
    const std::string store = (r.Practice() / "Export" / "tmreq.txt").string();
    const std::string section = links::RequestSection(n);
    for (const auto& [key, value] : std::vector<std::pair<const char*, std::string>>{
             {"Name", "Anna"}, {"BirstDay", "07.05.1985"}, {"PatientID", "00047" + std::to_string(n)},
             {"Code", "ORD-" + std::to_string(n)}, {"Status", "3"}})
        platform::WriteProfileString(store, section, key, value, r.st.ws.ctx.codePage);
}

// Looks the action up by its data string and not by its caption, so the same key works in both
// languages. It returns null if no action carries the key.
QAction* ToolbarKey(RequestWindow& r, const char* key) {
    for (QAction* a : r.w->Toolbar3->actions())
        if (a->data().toString() == key) return a;
    return nullptr;
}

TEST(RequestCommands, PracticeRequestsAreLoadedOneByOneAndTheExaminationIsExposedAndReported) {
    // This is the only test that passes true as the last argument, and the only one that uses the
    // generator behind r.pty.
    RequestWindow r("Eng", 1, {{"ResultMessage", "1"}}, true);
    ASSERT_TRUE(r.w) << r.st.Shown();
    ASSERT_TRUE(r.pty->started);
    // Messages from the start of the window are dropped, so that whatever is shown later belongs
    // to the commands.
    r.st.boxes.Clear();
    StoreFullRequest(r, 1, "Adams", "Chest/Frontal");
    StoreFullRequest(r, 2, "Brown", "Skull/Lateral");
    StoreFullRequest(r, 3, "Clark", "Chest/Lateral");
    // The sections and the count must both be in the store before the refresh that builds the
    // list.
    r.StoreCount(3);
    r.Refresh();
    ASSERT_EQ(r.List().topLevelItemCount(), 3);
    const int last = 2;
    const std::string surname = r.Text(last, 1);
    r.Click(last);
    // Rows need not stand in the order of the sections, so the expected values follow from the
    // index the program reports. It counts from 0: index 1 means Request002, code ORD-2 and
    // patient number 472.
    const int slot = r.Links().Requests().CurrentRequestIndex;
    ASSERT_GE(slot, 0);
    ASSERT_TRUE(r.Links().Requests().RequestRecognized);
    const std::string code = "ORD-" + std::to_string(slot + 1);
    // The count before the load is also the index at which the new examination will stand.
    const std::int32_t before = r.st.ws.store.ExamCount;

    // The card's OK on the capture station sends the organ program to the generator.
    std::int32_t cardKv = 0;
    // The kV value is read while the card is open, because it is compared later with the packet
    // sent to the generator.
    EXPECT_EQ(CardsShownDuring([&] { r.w->Command_LoadRequest->click(); },
                               [&](datacard::Form_DataExam& card) {
                                   cardKv = card.Combo_kVXray->currentText().toInt();
                                   card.Command_OK->click();
                               }),
              1);
    ASSERT_EQ(r.st.ws.store.ExamCount, before + 1) << r.st.Shown();
    const examstore::ExamRecord& exam = r.st.ws.store.ExamList[std::size_t(before)];
    EXPECT_EQ(exam.ExamId, r.st.ws.store.CurrentExam.ExamId);
    EXPECT_EQ(core::TrimAtControl(exam.surname), surname);
    EXPECT_EQ(core::TrimAtControl(exam.firstName), "Anna");
    EXPECT_EQ(core::TrimAtControl(exam.requestId), code);
    // The stored number 000471 loses its zeros on the way into the examination, so the first
    // request gives 471.
    EXPECT_EQ(core::TrimAtControl(exam.historyNumber), std::to_string(470 + slot + 1));
    EXPECT_EQ(exam.birthDay + exam.birthMonth + exam.birthYear, "07051985");
    EXPECT_EQ(exam.sex, 1);
    EXPECT_EQ(exam.contingent, 3);
    EXPECT_GT(exam.organNumber, 0);
    // The packet must exist before it is taken apart below; its byte at index 3 is the card's kV.
    ASSERT_TRUE(r.pty->generator.LastSetPacket()) << r.st.Shown();
    EXPECT_EQ((*r.pty->generator.LastSetPacket())[3], cardKv);
    // Exactly that section's Time is emptied; the new last row is selected.
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(r.Store(links::RequestSection(k), "Time") == "", k == slot + 1) << k;
    ASSERT_EQ(r.List().topLevelItemCount(), 2);
    EXPECT_EQ(r.RowOf(surname), -1);
    EXPECT_EQ(r.List().currentItem(), r.List().topLevelItem(1));
    EXPECT_EQ(r.Links().Requests().SelectedRequestText, r.Text(1, 0));

    // Exposed, then the physician's result goes back to the practice system with the code.
    r.st.ReadyCamera();
    r.w->Command_XRay->click();
    ASSERT_EQ(r.st.ws.store.ExamList[std::size_t(before)].imageTaken, 1) << r.st.Shown();
    // Confirming the card with a diagnosis is what writes the file read below.
    EXPECT_EQ(CardsShownDuring([&] { r.w->Command_DataExam->click(); },
                               [&](datacard::Form_DataExam& card) {
                                   card.Option_Patology->click();
                                   card.Combo_OutDiag->setEditText("PNEUMONIA");
                                   card.Command_OK->click();
                               }),
              1);
    const Parsed p = Parse(testkit::ReadBytes(r.Practice() / "Import" / "import.gdt"));
    EXPECT_TRUE(p.faults.empty()) << p.faults.front();
    // The index counts from 0, so this is the eighth 6228 line. The analysis record has seven
    // before the code: exposure time, organ, image number and four of the diagnosis. The exposure
    // record has only five in all, so this also shows which record was written.
    EXPECT_EQ(p.Content("6228", 7), "8900Code:" + code);
    EXPECT_EQ(p.Content("6325"), core::TrimAtControl(exam.ExamId));

    // The next load takes the request now selected, by a double click.
    const std::string next = r.Text(1, 1);
    // The signal is emitted directly, without a mouse event. No callback is given, so the card is
    // cancelled, and the checks below show that the examination and the consumed request stay as
    // they are.
    EXPECT_EQ(CardsShownDuring([&] { emit r.List().itemDoubleClicked(r.List().topLevelItem(1), 0); }), 1);
    EXPECT_EQ(core::TrimAtControl(r.st.ws.store.ExamList[std::size_t(before + 1)].surname), next);
    EXPECT_EQ(r.List().topLevelItemCount(), 1);
}

TEST(RequestCommands, TheOnlyRowEmptiesTheListAndAnUnknownExaminationKeepsItsRequest) {
    RequestWindow r("Eng", 1);
    ASSERT_TRUE(r.w) << r.st.Shown();
    r.st.boxes.Clear();
    StoreFullRequest(r, 1, "Adams", "Chest/Frontal");
    r.StoreCount(1);
    r.Refresh();
    ASSERT_EQ(r.List().topLevelItemCount(), 1);
    const std::int32_t before = r.st.ws.store.ExamCount;
    // The same load as the button's, started from the toolbar. The card is cancelled, yet the
    // examination counts.
    EXPECT_EQ(CardsShownDuring([&] { ToolbarKey(r, "task_load")->trigger(); }), 1);
    EXPECT_EQ(r.st.ws.store.ExamCount, before + 1);
    EXPECT_EQ(r.List().topLevelItemCount(), 0);
    EXPECT_EQ(r.Store("Request001", "Time"), "");
    EXPECT_EQ(r.Links().Requests().RequestCount, 0) << "lowered, so that the next refresh reads the store again";

    // Not in the catalogue: an examination all the same, and the request stays.
    StoreFullRequest(r, 2, "Brown", "Nothing/Known");
    r.StoreCount(2);
    r.Refresh();
    ASSERT_EQ(r.List().topLevelItemCount(), 1);
    // No row is clicked here: the refresh alone has set the state of the request, and the load
    // below works on it.
    EXPECT_FALSE(r.Links().Requests().RequestRecognized);
    EXPECT_EQ(CardsShownDuring([&] { r.w->Command_LoadRequest->click(); }), 1);
    EXPECT_EQ(r.st.ws.store.ExamCount, before + 2);
    EXPECT_EQ(core::TrimAtControl(r.st.ws.store.ExamList[std::size_t(before + 1)].surname), "Brown");
    EXPECT_EQ(r.List().topLevelItemCount(), 1);
    // The opposite of the recognised request above, whose Time was emptied by the load. Here the
    // row and the stored time both stay.
    EXPECT_EQ(r.Store("Request002", "Time"), "09:12:00");
    EXPECT_EQ(r.st.Shown(), "");
}

TEST(RequestCommands, ADropRequestIsDeletedFromItsFolderAndATamperedNameDeletesNothing) {
    RequestWindow r("Eng", 0);
    ASSERT_TRUE(r.w) << r.st.Shown();
    r.st.boxes.Clear();
    const fs::path drop = r.Practice() / "Export";
    testkit::WriteBytes(drop / "ABCDEFGHIJ250308091500", DropRecord("77", "Novak", "Eva", "07051961", "Skull/Lateral"));
    testkit::WriteBytes(drop / "ABCDEFGHIJ250308093000", DropRecord("78", "Horak", "Eva", "07051961", "Chest/Frontal"));
    // This file lies one level above the drop folder, exactly where the altered file name further
    // down leads.
    testkit::WriteBytes(r.Practice() / "keep", "not a request");
    r.Refresh();
    ASSERT_EQ(r.List().topLevelItemCount(), 2);
    r.Click(r.RowOf("Novak"));
    // The value expected for the examination's sex is chosen on the panel here, since this record
    // leaves it to the operator.
    r.w->Option_Sex[2]->setChecked(true);
    const std::int32_t before = r.st.ws.store.ExamCount;
    EXPECT_EQ(CardsShownDuring([&] { r.w->Command_LoadRequest->click(); }), 1);
    ASSERT_EQ(r.st.ws.store.ExamCount, before + 1);
    const examstore::ExamRecord& exam = r.st.ws.store.ExamList[std::size_t(before)];
    EXPECT_EQ(core::TrimAtControl(exam.surname), "Novak");
    EXPECT_EQ(exam.sex, 2) << "a drop request's sex is the panel's";
    EXPECT_EQ(exam.birthDay + exam.birthMonth + exam.birthYear, "07051961");
    // Only the loaded request's file goes; the other one must survive the load.
    EXPECT_FALSE(fs::exists(drop / "ABCDEFGHIJ250308091500"));
    EXPECT_TRUE(fs::exists(drop / "ABCDEFGHIJ250308093000"));
    ASSERT_EQ(r.List().topLevelItemCount(), 1);

    // A row whose file name leads out of the folder: the examination, but no file deleted.
    r.Refresh();
    ASSERT_EQ(r.List().topLevelItemCount(), 1);
    // Column 7 holds the file name that the load would delete at the source. Seen from the drop
    // folder, the new text points at the file written above it.
    r.List().topLevelItem(0)->setText(7, "..\\keep");
    r.Click(0);
    EXPECT_EQ(CardsShownDuring([&] { r.w->Command_LoadRequest->click(); }), 1);
    EXPECT_EQ(r.st.ws.store.ExamCount, before + 2);
    EXPECT_TRUE(fs::exists(r.Practice() / "keep"));
    // The request's real file stays too, since the row no longer names it, and the last check
    // shows that this happens without a message.
    EXPECT_TRUE(fs::exists(drop / "ABCDEFGHIJ250308093000"));
    EXPECT_EQ(r.st.Shown(), "");
}

TEST(RequestCommands, DeleteAsksFirstAndNeedsASelectedRow) {
    RequestWindow r("Eng", 1);
    ASSERT_TRUE(r.w) << r.st.Shown();
    StoreFullRequest(r, 1, "Adams", "Chest/Frontal");
    StoreFullRequest(r, 2, "Brown", "Skull/Lateral");
    r.StoreCount(2);
    r.Refresh();
    ASSERT_EQ(r.List().topLevelItemCount(), 2);
    const std::int32_t exams = r.st.ws.store.ExamCount;

    r.st.boxes.Clear();
    // The answer has to be queued before the click, because the question is asked and answered
    // inside it.
    r.st.boxes.Answer(MsgResult::No);
    r.w->Command_DeleteRequest->click();
    ASSERT_EQ(r.st.boxes.shown().size(), 1u);
    // Refers into the list of shown boxes, so it is used only up to the next Clear.
    const auto& ask = r.st.boxes.shown()[0];
    EXPECT_EQ(ask.text, "Delete request?");
    EXPECT_EQ(ask.icon, MsgIcon::Information);
    EXPECT_EQ(ask.buttons, MsgButtons::YesNo);
    // The second button of a yes/no box is No, so pressing Enter by habit keeps the request.
    EXPECT_EQ(ask.defaultButton, MsgDefault::Second);
    EXPECT_EQ(r.List().topLevelItemCount(), 2);
    EXPECT_EQ(r.Store("Request001", "Time"), "09:11:00");
    EXPECT_EQ(r.Store("Request002", "Time"), "09:12:00");

    r.List().clearSelection();
    // In Qt clearing the selection leaves the current item in place, so both are reset to get a
    // list with no chosen row.
    r.List().setCurrentItem(nullptr);
    r.st.boxes.Clear();
    r.st.boxes.Answer(MsgResult::Yes);
    r.w->Command_DeleteRequest->click();
    // The question comes first and the missing selection is reported only after Yes, hence two
    // boxes in this order.
    ASSERT_EQ(r.st.boxes.shown().size(), 2u);
    EXPECT_EQ(r.st.boxes.shown()[1].text, "Request is not selected");
    EXPECT_EQ(r.st.boxes.shown()[1].icon, MsgIcon::Warning);
    EXPECT_EQ(r.List().topLevelItemCount(), 2);

    // Yes on a selected row, from the toolbar: its Time emptied, the row at its place selected.
    const std::string gone = r.Text(0, 1);
    r.Click(0);
    const int slot = r.Links().Requests().CurrentRequestIndex;
    r.st.boxes.Answer(MsgResult::Yes);
    ToolbarKey(r, "task_del")->trigger();
    EXPECT_EQ(r.Store(links::RequestSection(slot + 1), "Time"), "");
    // With two sections, 2 - slot is the number of the other one: slot 0 deletes section 1 and
    // leaves 2, slot 1 deletes section 2 and leaves 1.
    EXPECT_EQ(r.Store(links::RequestSection(2 - slot), "Time") == "", false);
    ASSERT_EQ(r.List().topLevelItemCount(), 1);
    EXPECT_EQ(r.RowOf(gone), -1);
    EXPECT_EQ(r.List().currentItem(), r.List().topLevelItem(0));
    EXPECT_EQ(r.Links().Requests().RequestCount, 2) << "the delete leaves the count to the next refresh";
    EXPECT_EQ(r.st.ws.store.ExamCount, exams);
}

TEST(RequestCommands, SwitchedOffAndEmptyAreSaidInRussianOnly) {
    for (const char* lang : {"Rus", "Eng"}) {
        SCOPED_TRACE(lang);
        const bool rus = std::string(lang) == "Rus";
        RequestWindow r(lang, 1);
        ASSERT_TRUE(r.w) << r.st.Shown();
        const std::int32_t exams = r.st.ws.store.ExamCount;
        // An empty list, for both commands.
        for (const char* key : {"task_load", "task_del"}) {
            // Cleared for each key, so the text compared below is that of one command alone.
            r.st.boxes.Clear();
            EXPECT_EQ(CardsShownDuring([&] { ToolbarKey(r, key)->trigger(); }), 0);
            EXPECT_EQ(r.st.Shown(), rus ? "Лист заданий пуст!" : "") << key;
        }
        StoreFullRequest(r, 1, "Adams", "Chest/Frontal");
        r.StoreCount(1);
        r.Refresh();
        ASSERT_EQ(r.List().topLevelItemCount(), 1);
        const std::int32_t userMode = r.st.ws.settings.UserMode;
        // Each entry switches one condition on and off again, so every refusal is caused by that
        // condition alone: request type 2, archive mode, or user mode 2.
        const std::function<void(bool)> settings[] = {
            [&](bool on) { r.st.ws.settings.RequestType = on ? 2 : 1; },
            [&](bool on) { r.st.ws.store.ArchiveMode = on; },
            [&](bool on) { r.st.ws.settings.UserMode = on ? 2 : userMode; },
        };
        for (const auto& set : settings) {
            set(true);
            r.st.boxes.Clear();
            // The handler is called directly, so the refusal checked is the handler's own and not
            // that of a button or toolbar action.
            EXPECT_EQ(CardsShownDuring([&] { r.Links().Command_LoadRequest_Click(); }), 0);
            set(false);
            EXPECT_EQ(r.st.Shown(), rus ? "Функция при данных настройках отключена!" : "");
            // In English no box appears, so there is no first element to look at; the icon is
            // checked only when a box was shown.
            if (!r.st.boxes.shown().empty()) {
                EXPECT_EQ(r.st.boxes.shown()[0].icon, MsgIcon::Warning);
            }
            EXPECT_EQ(r.st.ws.store.ExamCount, exams);
            EXPECT_EQ(r.Store("Request001", "Time"), "09:11:00");
        }
    }
}

TEST(RequestCommands, UsedUpNumbersKeepTheRequestAndOpenNoCard) {
    RequestWindow r("Eng", 1);
    ASSERT_TRUE(r.w) << r.st.Shown();
    StoreFullRequest(r, 1, "Adams", "Chest/Frontal");
    r.StoreCount(1);
    r.Refresh();
    // With four digits and a last number of 9998 the load is already refused, although 9999 would
    // still fit the width.
    r.st.ws.settings.ExamNumberSize = 4;
    r.st.ws.settings.NumberArcSave = 0;
    r.st.ws.store.LastExamNumber = "9998";
    const std::int32_t exams = r.st.ws.store.ExamCount;
    r.st.boxes.Clear();
    EXPECT_EQ(CardsShownDuring([&] { r.w->Command_LoadRequest->click(); }), 0);
    // The expected text comes from the language table, so the check holds if the wording there
    // changes.
    EXPECT_EQ(r.st.Shown(), core::LangText(r.st.ws.ctx, "Form_Main", "Messages", "String1060"));
    EXPECT_EQ(r.st.ws.store.ExamCount, exams);
    // The refused load must not use up a number, nor touch the row or its stored time, so the
    // operator can repeat it.
    EXPECT_EQ(r.st.ws.store.LastExamNumber, "9998");
    EXPECT_EQ(r.List().topLevelItemCount(), 1);
    EXPECT_EQ(r.Store("Request001", "Time"), "09:11:00");
}

// Reads and writes the file through the sqlite3 command-line tool, so the checks do not depend on
// the program's own access. Despite its extension the file is an SQLite database. The output keeps
// its line end, which is why the expected values end in a newline.
std::string Sql(InstalledStation& st, const std::string& query) {
    return testkit::RunTool({"sqlite3", (st.App() / "DICOM.mdb").string(), query}).output;
}

TEST(RequestCommands, InWorklistModeDeleteCancelsTheCurrentRowAndLoadTakesIt) {
    InstalledStation st("Eng");
    st.WriteExposedList(1);
    st.ws.settings.RequestType = 3;
    st.ws.settings.ConsoleCur = 1;
    st.ws.settings.LoginFlag = '0';
    // The database is created before the main window is loaded; the rows counted below come from
    // it.
    ASSERT_EQ(dicom::CreateWorklistDatabase(st.ws.ctx), 1);
    auto w = st.LoadMainWindow();
    ASSERT_TRUE(w) << st.Shown();
    st.ws.settings.LoginFlag = '1';
    st.ws.dicom->LoadWorklistGrid();
    // Rows already in the grid before the test adds its own. Later counts are relative to this
    // number, so the test does not depend on how many there are.
    const int demonstration = w->DBGrid1->model()->rowCount();
    // The date comes from the station's clock, not from the computer's, so that the new rows are
    // due on the day the program takes as today.
    const platform::LocalTime t = st.ws.ctx.clock->Now();
    char today[16];
    std::snprintf(today, sizeof today, "%04d/%02d/%02d", t.year, t.month, t.day);
    for (const char* name : {"Orlova^Vera", "Petrov^Ivan", "Sidorova^Anna"})
        Sql(st, std::string("INSERT INTO WORKLIST (STATUS, PATIENT_NAME, PATIENT_ID, SPS_START_DATE, SPS_START_TIME) "
                            "VALUES (1, '") + name + "', 'ID-" + name[0] + "', '" + today + "', '09:00')");
    st.ws.dicom->LoadWorklistGrid();
    ASSERT_EQ(w->DBGrid1->model()->rowCount(), demonstration + 3);

    // Without the worklist switched on, the delete does nothing.
    st.boxes.Clear();
    w->Command_DeleteRequest->click();
    EXPECT_EQ(st.Shown(), "");
    // Written to the settings file while the window is open. The next delete asks its question
    // without any reload, so the switch is read at the click.
    platform::WriteProfileString(st.ws.ctx.MainIniPath, "DICOM", "WklstUse", "1", st.ws.ctx.codePage);
    w->DBGrid1->setCurrentIndex(w->DBGrid1->model()->index(1, 2));
    // The order of the rows is not assumed: the name is read from column 2 of the chosen row and
    // then used to find that row in the database.
    const std::string name = w->DBGrid1->model()->index(1, 2).data().toString().toStdString();
    st.boxes.Answer(MsgResult::No);
    w->Command_DeleteRequest->click();
    EXPECT_EQ(st.Shown(), "Delete request?");
    EXPECT_EQ(w->DBGrid1->model()->rowCount(), demonstration + 3);
    st.boxes.Clear();
    st.boxes.Answer(MsgResult::Yes);
    w->Command_DeleteRequest->click();
    // The row is not removed from the table: its status goes from 1 to 3 and it leaves the grid. A
    // single line of output also shows that one row only bears this name.
    EXPECT_EQ(Sql(st, "SELECT STATUS FROM WORKLIST WHERE PATIENT_NAME='" + name + "'"), "3\n");
    ASSERT_EQ(w->DBGrid1->model()->rowCount(), demonstration + 2);
    for (int i = 0; i < demonstration + 2; ++i) EXPECT_NE(w->DBGrid1->model()->index(i, 2).data().toString().toStdString(), name);

    // Load takes the current row into a new examination.
    w->DBGrid1->setCurrentIndex(w->DBGrid1->model()->index(0, 2));
    const std::string taken = w->DBGrid1->model()->index(0, 2).data().toString().toStdString();
    const std::int32_t exams = st.ws.store.ExamCount;
    EXPECT_EQ(CardsShownDuring([&] { w->Command_LoadRequest->click(); }), 1);
    EXPECT_EQ(st.ws.store.ExamCount, exams + 1);
    // A loaded row gets status 2, unlike the 3 of a deleted one, and it does so although the card
    // was cancelled.
    EXPECT_EQ(Sql(st, "SELECT STATUS FROM WORKLIST WHERE PATIENT_NAME='" + taken + "'"), "2\n");
}

// For a person to look at: the request panel with three requests and its toolbar pictures.
TEST(RequestCommandScreens, DISABLED_Screenshots) {
    // The DISABLED_ prefix makes GoogleTest skip this test unless disabled tests are asked for
    // explicitly.
    for (const char* lang : {"Rus", "Eng"}) {
        RequestWindow r(lang, 1);
        ASSERT_TRUE(r.w) << r.st.Shown();
        const bool rus = std::string(lang) == "Rus";
        const char* surnames[] = {"Иванова", "Петров", "Сидорова"};
        for (int n = 1; n <= 3; ++n)
            StoreFullRequest(r, n, rus ? surnames[n - 1] : std::string("Miller") + char('0' + n),
                             rus ? "Череп/Боковая" : "Skull/Lateral");
        r.StoreCount(3);
        // The window is put in the corner and shown because the first picture is taken from the
        // screen, not from the widget.
        r.w->move(0, 0);
        r.w->show();
        r.w->SSTab2->setCurrentIndex(0);
        r.Refresh();
        r.Click(2);
        testkit::Settle();
        EXPECT_TRUE(testkit::ShootScreen("request_commands", lang));
        // The panel at twice its size, to see the toolbar's pictures.
        const QByteArray folder = qgetenv("XR_SCREENSHOT_DIR");
        // The panel draws itself into the picture, so this one does not depend on what the screen
        // shows. The file goes to the folder named in the environment variable, which has to be
        // set for the run.
        const QPixmap panel = r.w->Picture_Request->grab();
        EXPECT_TRUE(panel.scaled(panel.size() * 2).save(QString::fromUtf8(folder) + "/request_panel_" + lang + ".png"));
    }
}

}  // namespace
}  // namespace links_test
