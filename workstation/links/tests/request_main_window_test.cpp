// The requests on the running program: the real main window of an installed program folder
// with the practice system's or the hospital system's exchange folder in a temporary place.
// A request comes in as the outside system writes it, is listed, selected by a click, and
// the data card's OK sends the result back.
#include <gtest/gtest.h>

#include <QAction>
#include <QHeaderView>
#include <QImage>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeWidget>
#include <utime.h>

#include "core/control_text.h"
#include "core/settings_reading.h"
#include "core/startup.h"
#include "gdt_check.h"
#include "platform/ixofile/ixo_library.h"
#include "testkit/screen_shot.h"
#include "workstation/links/request_picker.h"
#include "request_station.h"
#include "workstation/datacard/form_dataexam.h"
#include "workstation/links/folder_request.h"
#include "workstation/shell/request_links_adapter.h"
#include "request_window.h"

namespace links_test {
namespace {

using shell_test::WhenShown;

// Runs the request page of the real main window against a temporary exchange folder, with type 1
// for a practice system and type 0 for a hospital system. A request arrives as a file or a store
// section, a refresh rebuilds the list, and a click on a row chooses the examination and
// projection and puts out the lamp. The list rows, the request table and the examination list
// share one state, so the tests compare what the window shows with the table behind it. The later
// tests cover the folder's day change and the result sent back from the data card.
TEST(RequestsOnTheMainWindow, APracticeRequestIsListedAndItsRowSelectsTheExamination) {
    for (const char* lang : {"Eng", "Rus"}) {
        SCOPED_TRACE(lang);
        RequestWindow r(lang, 1);
        ASSERT_TRUE(r.w) << r.st.Shown();
        // Messages from the start of the program are dropped, so that a later check sees just
        // those of the request.
        r.st.boxes.Clear();
        ASSERT_TRUE(r.w->Timer_TurbomedRequest->isActive());
        ASSERT_TRUE(r.w->Timer_ОбновитьЗапросы->isActive());
        EXPECT_EQ(r.w->Picture_RequestIsConnect->property("picture").toString(), "req_ok");
        const bool rus = std::string(lang) == "Rus";
        const std::string exam = rus ? "Органы грудной клетки" : "Chest";
        const std::string projection = rus ? "Боковая" : "Lateral";
        // The request text is matched by these captions. Checking the catalogue first keeps a
        // changed catalogue from looking like a failure of the matching.
        ASSERT_TRUE(r.st.ws.catalogue.catalogue.ExamCaptions[1].starts_with(exam)) << r.st.ws.catalogue.catalogue.ExamCaptions[1];

        testkit::WriteBytes(r.Practice() / "Export" / "export.gdt",
                            RequestFile({{"8000", "6301"}, {"3000", "4711"}, {"3101", rus ? "Иванова" : "Miller"},
                                         {"3102", "Anna"}, {"3103", "07051961"}, {"3110", "2"},
                                         {"6228", exam + "/" + projection}, {"6230", "8900ORD-1"}},
                                        r.st.ws.ctx.codePage));
        // Two steps are needed: the ticks move the file into the store, and the refresh then
        // brings the store into the list.
        r.ImportTicks();
        EXPECT_FALSE(fs::exists(r.Practice() / "Export" / "export.gdt"));
        r.Refresh();
        ASSERT_EQ(r.List().topLevelItemCount(), 1);
        EXPECT_EQ(r.Text(0, 1), rus ? "Иванова" : "Miller");
        EXPECT_EQ(r.Text(0, 4), "07.05.1961");
        EXPECT_EQ(r.Text(0, 5), r.st.ws.values.SexText1);
        EXPECT_EQ(r.Text(0, 6), "4711");
        // The lamp lights for a request that came in and goes out with the click further down.
        EXPECT_EQ(r.Lamp(), "lamp_on");
        // The row's icon is the catalogue's for its examination and projection, "NPR" without one.
        const std::string icon = r.st.ws.catalogue.catalogue.ExamIconTable[1][2];
        // Copies of one QIcon share their cache key, so equal keys mean the very picture of the
        // catalogue and not merely a similar one.
        EXPECT_EQ(r.List().topLevelItem(0)->icon(0).cacheKey(), r.st.ws.book->ImageList1.at(icon).cacheKey()) << icon;
        // The rebuild selected the row: examination and projection are chosen.
        EXPECT_TRUE(r.Exam().starts_with(exam)) << r.Exam();
        EXPECT_TRUE(r.Projection().starts_with(projection)) << r.Projection();
        EXPECT_TRUE(r.Links().Requests().RequestRecognized);

        r.Click(0);
        EXPECT_EQ(r.Lamp(), "lamp_off");
        EXPECT_EQ(r.w->Text_Request->toPlainText().toStdString(), exam + "/" + projection);
        EXPECT_EQ(r.Links().Requests().CurrentRequestIndex, 0);
        // The code is held in a field that has to be trimmed before it can be compared.
        EXPECT_EQ(core::TrimAtControl(r.Links().Requests().RequestList[0].Code), "ORD-1");

        // Taking and deleting: both buttons and both toolbar keys, with captions and pictures.
        EXPECT_TRUE(r.w->Command_LoadRequest->isEnabled());
        EXPECT_TRUE(r.w->Command_DeleteRequest->isEnabled());
        for (QAction* a : r.w->Toolbar3->actions()) {
            // Entries without data, such as separators, are not request keys and have no caption
            // or picture to check.
            if (a->data().toString().isEmpty()) continue;
            EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
            EXPECT_FALSE(a->text().isEmpty());
            EXPECT_FALSE(a->toolTip().isEmpty());
            EXPECT_FALSE(a->icon().isNull()) << a->objectName().toStdString();
        }
    }
}

TEST(RequestsOnTheMainWindow, ASortedListAndEqualTimesStillTakeTheClickedPatient) {
    RequestWindow r("Eng", 1);
    ASSERT_TRUE(r.w) << r.st.Shown();
    // Adams and Brown share the same time, so a row cannot be traced back to its request by the
    // time shown.
    r.StoreRequest(1, "09:00:00", "Adams", "Chest/Frontal");
    r.StoreRequest(2, "09:00:00", "Brown", "Skull/Lateral");
    // With its time empty this request is taken: it gets no row but keeps its number in the store.
    r.StoreRequest(3, "", "Taken", "Pelvis/Frontal");
    r.StoreRequest(4, "08:30:00", "Clark", "Knee joint/Lateral");
    r.StoreCount(4);
    r.Refresh();
    ASSERT_EQ(r.List().topLevelItemCount(), 3);
    EXPECT_EQ(r.RowOf("Taken"), -1);

    emit r.List().header()->sectionClicked(1);  // by surname
    // The second click on the same column turns the order round, giving Clark, Brown, Adams, the
    // reverse of the store's order for the first two.
    emit r.List().header()->sectionClicked(1);  // and the other way round
    ASSERT_EQ(r.Text(0, 1), "Clark");
    // The expected index is the section number less one, not the row on screen. Clark sits in
    // section 4 and has index 3, although only three rows are listed.
    const std::pair<const char*, std::pair<int, const char*>> cases[] = {
        {"Brown", {1, "Skull/Lateral"}}, {"Adams", {0, "Chest/Frontal"}}, {"Clark", {3, "Knee joint/Lateral"}}};
    for (const auto& [surname, want] : cases) {
        SCOPED_TRACE(surname);
        // The row is looked up by surname each time, since its place depends on the sorting.
        r.Click(r.RowOf(surname));
        EXPECT_EQ(r.Links().Requests().CurrentRequestIndex, want.first);
        EXPECT_EQ(r.w->Text_Request->toPlainText().toStdString(), want.second);
    }
    // Clark was clicked last, so that examination is the one still chosen.
    EXPECT_TRUE(r.Exam().starts_with("Knee joint")) << r.Exam();

    // One more in the store lights the lamp; one fewer rebuilds without it.
    r.Click(0);
    r.StoreRequest(5, "10:00:00", "Davis", "Chest/Lateral");
    // The refresh goes by the count. Section 5 is not seen until the count says 5.
    r.StoreCount(5);
    r.Refresh();
    EXPECT_EQ(r.Lamp(), "lamp_on");
    EXPECT_EQ(r.List().topLevelItemCount(), 4);
    r.Click(0);
    // Section 5 is still in the file, but the lower count leaves it out and the list drops back to
    // three rows.
    r.StoreCount(4);
    r.Refresh();
    EXPECT_EQ(r.Lamp(), "lamp_off");
    EXPECT_EQ(r.List().topLevelItemCount(), 3);
    // An unchanged count reads nothing more.
    r.StoreRequest(1, "09:00:00", "Changed", "Chest/Frontal");
    r.Refresh();
    EXPECT_EQ(r.RowOf("Changed"), -1);
}

TEST(RequestsOnTheMainWindow, AHospitalDropIsListedAndItsRowSelectsTheExamination) {
    RequestWindow r("Eng", 0);
    ASSERT_TRUE(r.w) << r.st.Shown();
    r.st.boxes.Clear();
    // The sex choice is shown here because a request of type 0 takes the sex from the panel.
    EXPECT_FALSE(r.w->Frame_Sex->isHidden());
    // The timer that reads practice files stays off, as the hospital's files are listed straight
    // from the folder.
    EXPECT_FALSE(r.w->Timer_TurbomedRequest->isActive());
    const fs::path drop = r.Practice() / "Export";
    // The clock stands at 2025-03-08 14:10.
    testkit::WriteBytes(drop / "ABCDEFGHIJ250308091500", DropRecord("77", "Novak", "Eva", "07051961", "Skull/Lateral"));
    // A birth date of four digits is no reason to leave the request out.
    testkit::WriteBytes(drop / "ABCDEFGHIJ250308093000", DropRecord("78", "Cut", "Short", "0101", "Chest"));
    testkit::WriteBytes(drop / "ABCDEFGHIJ240308093000", DropRecord("79", "Lastyear", "X", "01011990", "Chest/Frontal"));
    {
        std::string partial = DropRecord("80", "Partial", "P", "01011990", "Chest/Frontal");
        // Cut to its first 100 bytes, the record looks like a file still being written. It is
        // passed over, not refused for good, and is listed once it is whole.
        partial.resize(100);
        testkit::WriteBytes(drop / "ABCDEFGHIJ250308094000", partial);
    }
    r.Refresh();
    // Novak and Cut remain; the file of 2024 and the partial one are left out.
    ASSERT_EQ(r.List().topLevelItemCount(), 2) << "this year's whole files";
    const int novak = r.RowOf("Novak");
    ASSERT_GE(novak, 0);
    EXPECT_EQ(r.Text(novak, 0), "25.03.08 09:15:00");
    EXPECT_EQ(r.Text(novak, 4), "07.05.1961");
    EXPECT_EQ(r.Text(novak, 7), "ABCDEFGHIJ250308091500");
    EXPECT_EQ(r.Lamp(), "lamp_on");
    r.Click(novak);
    EXPECT_EQ(r.w->Text_Request->toPlainText().toStdString(), "Skull/Lateral");
    EXPECT_TRUE(r.Exam().starts_with("Skull")) << r.Exam();
    EXPECT_TRUE(r.Projection().starts_with("Lateral")) << r.Projection();
    // The eight digits 07051961 are held as year, month and day in two digits each, the order the
    // examination's birth date is read from.
    EXPECT_EQ(core::TrimAtControl(r.Links().Requests().RequestList[std::size_t(r.Links().Requests().CurrentRequestIndex)].BirthDate), "610507");

    // The partial file, once whole, joins the list; a file gone leaves it.
    testkit::WriteBytes(drop / "ABCDEFGHIJ250308094000", DropRecord("80", "Partial", "P", "01011990", "Chest/Frontal"));
    r.Refresh();
    EXPECT_EQ(r.List().topLevelItemCount(), 3);
    // The same five fields under another name is another request.
    fs::rename(drop / "ABCDEFGHIJ250308093000", drop / "KLMNOPQRST250308093000");
    r.Refresh();
    EXPECT_GE(r.RowOf("Cut"), 0);
    EXPECT_EQ(r.Text(r.RowOf("Cut"), 7), "KLMNOPQRST250308093000");
    // The file of 2024 is still in the folder afterwards, yet the list must end up empty.
    for (const char* f : {"ABCDEFGHIJ250308091500", "KLMNOPQRST250308093000", "ABCDEFGHIJ250308094000"})
        fs::remove(drop / f);
    r.Refresh();
    EXPECT_EQ(r.List().topLevelItemCount(), 0) << "no file of the year empties the list";
    // With the row gone the selection is reset, so no examination can be built from a request that
    // has left the folder.
    EXPECT_EQ(r.Links().Requests().CurrentRequestIndex, -1);
    EXPECT_EQ(r.st.Shown(), "");
}

TEST(RequestsOnTheMainWindow, TheFolderDayChangeRemovesRequestsOfMoreThanAWeekBack) {
    RequestWindow r("Eng", 0);
    ASSERT_TRUE(r.w);
    const fs::path drop = r.Practice() / "Export";
    // 2025-03-01: a file of 28 February stays, one of 20 February goes.
    r.st.clock.Set({2025, 3, 1, 8, 0, 0});
    for (const char* f : {"ABCDEFGHIJ250228100000", "ABCDEFGHIJ250220100000", "ABCDEFGHIJ25xx20100000"})
        testkit::WriteBytes(drop / f, DropRecord("1", "A", "B", "01011990", "Chest/Frontal"));
    r.st.ws.requestLinks->TestCurDateApris();
    EXPECT_TRUE(fs::exists(drop / "ABCDEFGHIJ250228100000"));
    EXPECT_FALSE(fs::exists(drop / "ABCDEFGHIJ250220100000"));
    // No leftover under the del_ name may stay behind in the folder.
    EXPECT_FALSE(fs::exists(drop / "ABCDEFGHIJ250220100000del_"));
    EXPECT_TRUE(fs::exists(drop / "ABCDEFGHIJ25xx20100000")) << "no date in its name";
    // The date was remembered by the call before, so a second one on the same day has nothing to
    // do and gives -1.
    EXPECT_EQ(links::TestCurDateApris(r.st.ws.ctx, r.st.ws.settings), -1);
}

TEST(RequestsOnTheMainWindow, TheCardsOkOnARequestedExaminationSendsTheResult) {
    for (int type : {1, 0}) {
        SCOPED_TRACE(type);
        RequestWindow r("Eng", type, {{"ResultMessage", "1"}, {"AnsButCaption", "Praxis"}});
        ASSERT_TRUE(r.w) << r.st.Shown();
        r.st.boxes.Clear();
        // Selecting the row in code is followed by the signal of a real click, so the window
        // reacts as it would to the mouse.
        r.w->ListView_Exam->SelectRow(0);
        emit r.w->ListView_Exam->clicked(r.w->ListView_Exam->Model().index(0, 0));
        bool shown = false;
        // The handler has to be set up before the button is clicked: the card takes over inside
        // that click, and the code after it waits until the card has closed.
        WhenShown<datacard::Form_DataExam>([&](datacard::Form_DataExam& card) {
            shown = true;
            EXPECT_FALSE(card.Commn_SendToAPRIS->isHidden());
            EXPECT_EQ(card.Text_IDRequest->text().trimmed().toStdString(), "REQ-7");
            // The physician's result: the card's OK opens again with the edit.
            card.Option_Patology->click();
            card.Combo_OutDiag->setEditText("PNEUMONIA");
            card.Command_OK->click();
            if (card.isVisible()) {
                ADD_FAILURE() << "the card stayed open: " << r.st.Shown();
                // A card that refused to close would keep the test waiting. Closing it here lets
                // the run go on with the failure already noted.
                card.done(QDialog::Rejected);
            }
        });
        r.w->Command_DataExam->click();
        // Without this a card that did not open would pass unnoticed, as the checks inside the
        // handler would just not run.
        ASSERT_TRUE(shown);
        const std::string id = core::TrimAtControl(r.st.ws.store.ExamList[0].ExamId);
        if (type == 1) {
            const Parsed p = Parse(testkit::ReadBytes(r.Practice() / "Import" / "import.gdt"));
            EXPECT_TRUE(p.faults.empty()) << p.faults.front();
            EXPECT_EQ(p.lines.size(), 17u);
            EXPECT_EQ(p.Content("8315"), "Praxis");
            EXPECT_EQ(p.Content("3000"), "000123");
            // The code goes back inside a 6228 line in the marked form 8900Code:, the form the
            // import itself recognises.
            EXPECT_EQ(p.Content("6228", 7), "8900Code:REQ-7");
            EXPECT_EQ(p.Content("6325"), id);
        } else {
            // The picture's folder uses the number without leading zeros, 123, while the text
            // file's name keeps 000123. An unreadable picture would have an empty size and fail
            // the check.
            const QImage preview(QString::fromStdString((r.Images() / "123" / ("s" + id + ".gif")).string()));
            EXPECT_EQ(preview.size(), QSize(512, 512));
            int texts = 0;
            for (const auto& e : fs::directory_iterator(r.Practice() / "Import")) {
                EXPECT_TRUE(e.path().filename().string().starts_with("000123")) << e.path();
                ++texts;
            }
            // One result must give one text file; a second would mean the OK had sent it twice.
            EXPECT_EQ(texts, 1);
        }
        EXPECT_EQ(r.st.Shown(), "");
    }
}

// For a person to look at: the request page with a list, the card with its send button and
// the picker, in both languages.
TEST(RequestScreens, DISABLED_Screenshots) {
    for (const char* lang : {"Rus", "Eng"}) {
        RequestWindow r(lang, 1);
        ASSERT_TRUE(r.w) << r.st.Shown();
        const bool rus = std::string(lang) == "Rus";
        const char* surnames[] = {"Иванова", "Петров", "Сидорова"};
        for (int n = 1; n <= 3; ++n) {
            r.StoreRequest(n, "09:1" + std::to_string(n) + ":00", rus ? surnames[n - 1] : std::string("Miller") + char('0' + n),
                           rus ? "Череп/Боковая" : "Skull/Lateral");
            // Birth date and patient number go straight into the store file, since the helper
            // above takes only time, surname and request text.
            platform::WriteProfileString((r.Practice() / "Export" / "tmreq.txt").string(), links::RequestSection(n),
                                         "BirstDay", "07.05.1961", r.st.ws.ctx.codePage);
            platform::WriteProfileString((r.Practice() / "Export" / "tmreq.txt").string(), links::RequestSection(n),
                                         "PatientID", "47" + std::to_string(n), r.st.ws.ctx.codePage);
        }
        r.StoreCount(3);
        r.w->move(0, 0);
        r.w->show();
        r.w->SSTab2->setCurrentIndex(0);
        r.Refresh();
        r.Click(1);
        // Lets pending events and painting finish, so the picture shows the window after the
        // click.
        testkit::Settle();
        EXPECT_TRUE(testkit::ShootScreen("request_page", lang));

        r.w->ListView_Exam->SelectRow(0);
        emit r.w->ListView_Exam->clicked(r.w->ListView_Exam->Model().index(0, 0));
        // Serves just to tell that the card appeared. It is compared with null after the card has
        // closed and must not be used to reach it.
        datacard::Form_DataExam* shownCard = nullptr;
        WhenShown<datacard::Form_DataExam>([&](datacard::Form_DataExam& card) {
            shownCard = &card;
            testkit::Settle();
            EXPECT_TRUE(testkit::ShootScreen("card_send", lang));
            links::Form_ExamRequestTM picker(
                links::PickerEnv{r.st.ws.ctx, r.st.ws.settings, r.Links().Requests(),
                                 {r.st.ws.values.SexText1, r.st.ws.values.SexText2, "!?"}, false, &card});
            picker.move(100, 100);
            // Shown without a loop of its own, so the code runs on to take the picture while the
            // picker stands over the card.
            picker.show();
            testkit::Settle();
            EXPECT_TRUE(testkit::ShootScreen("request_picker", lang));
            // Closes the card without saving, which lets the click that opened it return.
            card.Command_Cancel->click();
        });
        r.w->Command_DataExam->click();
        EXPECT_TRUE(shownCard);
    }
}

}  // namespace
}  // namespace links_test
