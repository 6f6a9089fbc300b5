// The request picker window: today's requests of the store into the list, one of them into
// the open data card, and the deletion of one from the store.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <QTreeWidget>

#include "platform/sys/ini.h"
#include "workstation/datacard/tests/card_station.h"
#include "workstation/links/request_picker.h"
#include "workstation/links/request_store.h"

namespace links_test {
namespace {

namespace fs = std::filesystem;

// Each test writes its requests with Put and Count before it calls Open, because the window fills
// its list while it is being built. The table, settings and card are the fixture's own, so tests
// can look at them after the window has acted.
struct Picker : ::testing::Test {
    Picker() {
        s.UseRegistrarRequest = 1;
        s.RequestType = 1;
        s.UserMode = 1;
        s.RequestPath = (c.dir.path() / "practice").string();
        fs::create_directories(c.dir.path() / "practice" / "Export");
        card = c.OpenCard();
        // Both lists get fixed entries with "!? | 00" in front, so index 0 stands for no choice
        // and the tests can compare texts and indexes.
        for (QComboBox* box : {card->Combo_ObjExam, card->Combo_ViewDirect}) box->clear();
        card->Combo_ObjExam->addItems({"!? | 00", "Chest | 01", "Skull | 02"});
        card->Combo_ViewDirect->addItems({"!? | 00", "Frontal | 01", "Lateral | 02"});
    }
    std::string Store() const { return (c.dir.path() / "practice" / "Export" / "tmreq.txt").string(); }
    void Put(int n, const std::string& key, const std::string& value) {
        platform::WriteProfileString(Store(), links::RequestSection(n), key, value, c.ctx.codePage);
    }
    void Count(int n) {
        platform::WriteProfileString(Store(), links::DaySection(c.clock.Now()), "RequestCount", std::to_string(n),
                                     c.ctx.codePage);
    }
    std::unique_ptr<links::Form_ExamRequestTM> Open() {
        return std::make_unique<links::Form_ExamRequestTM>(
            links::PickerEnv{c.ctx, s, table, {"F", "M", "!?"}, archive, card.get()});
    }
    std::string Row(links::Form_ExamRequestTM& p, int row, int column) {
        return p.ListView_Req->topLevelItem(row)->text(column).toStdString();
    }

    datacard_test::CardStation c;  // 2025-03-05
    core::StationSettings s;
    links::RequestTable table;
    bool archive = false;
    std::unique_ptr<datacard::Form_DataExam> card;
};

TEST_F(Picker, TodaysOpenRequestsAreListedAndAChosenOneFillsTheCard) {
    // Blanking the time after writing it leaves a section that still has a surname. The window
    // takes such a request as no longer open and gives it no row.
    Put(1, "Time", "08:00:00");
    Put(1, "Surname", "Taken");
    Put(1, "Time", "");
    Put(2, "Time", "09:15:00");
    for (auto [key, value] : std::initializer_list<std::pair<const char*, const char*>>{
             {"Surname", "Orlova"}, {"Name", "Vera"}, {"Secondname", "Petrovna"}, {"BirstDay", "05.03.04"},
             {"Sex", "f"}, {"PatientID", "4711"}, {"Adress", "Main street 1"}, {"Status", "3"},
             {"Request", "skull/Lateral"}, {"Code", ""}, {"Anamneze", "none"}})
        Put(2, key, value);
    Count(3);  // request 3 has no section
    auto p = Open();
    ASSERT_EQ(p->ListView_Req->topLevelItemCount(), 2);
    EXPECT_EQ(Row(*p, 0, 0), "09:15:00");
    EXPECT_EQ(Row(*p, 0, 2), "Orlova");
    EXPECT_EQ(Row(*p, 0, 5), "!?") << "the stored letter's case counts for the column";
    // A counted request without a section is treated differently from a blanked one: its time
    // comes out as "0" and it keeps a row. So three counted requests give two rows, numbers 2 and
    // 3.
    EXPECT_EQ(Row(*p, 1, 0), "0");
    EXPECT_EQ(table.RequestCount, 3);

    p->ListView_Req->setCurrentItem(p->ListView_Req->topLevelItem(0));
    p->Command_Load_Click();
    EXPECT_EQ(card->Text_SurName->text(), "Orlova");
    EXPECT_EQ(card->Text_SekondName->text(), "Petrovna");
    // The short year is completed against the clock's 2025, so 04 becomes 2004; day and month keep
    // their leading zeros.
    EXPECT_EQ(card->Text_Day[0]->text() + card->Text_Month[0]->text() + card->Text_Year[0]->text(), "05032004");
    // The stored "f" ticks box 1 although the column showed "!?": the load ignores the letter's
    // case, the list does not.
    EXPECT_TRUE(card->Check_Sex[1]->isChecked());
    EXPECT_FALSE(card->Check_Sex[0]->isChecked());
    EXPECT_EQ(card->Text_HistoryNumber->text(), "4711");
    EXPECT_EQ(card->Text_IDRequest->text(), "Request") << "an empty code";
    EXPECT_EQ(card->Combo_ObjExam->currentText(), "Skull | 02");
    EXPECT_EQ(card->Combo_ViewDirect->currentText(), "Lateral | 02");
    EXPECT_TRUE(p->isHidden());
}

TEST_F(Picker, TwoDigitYearsAndRequestTextsWithoutProjection) {
    // The current year is the limit: 25 is still 2025, while 26 would lie ahead and becomes 1926.
    // A non-digit, as in "4x", gives an empty year.
    EXPECT_EQ(links::FullYear("04", {2025, 3, 5}), "2004");
    EXPECT_EQ(links::FullYear("25", {2025, 3, 5}), "2025");
    EXPECT_EQ(links::FullYear("26", {2025, 3, 5}), "1926");
    EXPECT_EQ(links::FullYear("47", {2025, 3, 5}), "1947");
    EXPECT_EQ(links::FullYear("4x", {2025, 3, 5}), "");
    Put(1, "Time", "10:00:00");
    Put(1, "Request", "Chest");
    Put(1, "BirstDay", "05.03.1947");
    Put(1, "Code", "C-1");
    Count(1);
    // Preset to Lateral, so that index 0 after the load shows the list was set back and not merely
    // left alone.
    card->Combo_ViewDirect->setCurrentIndex(2);
    auto p = Open();
    p->ЗагрузитьСелектированноеИсследование();
    EXPECT_EQ(card->Text_Year[0]->text(), "1947");
    EXPECT_EQ(card->Combo_ObjExam->currentText(), "Chest | 01");
    EXPECT_EQ(card->Combo_ViewDirect->currentIndex(), 0);
    EXPECT_EQ(card->Text_IDRequest->text(), "C-1");
    // False does not mean nothing matched: a text without a projection still selects the exam, as
    // the load above did. The next call moves the exam to index 1, so the final 0 comes from
    // "/Frontal", whose exam part is empty.
    EXPECT_FALSE(p->НайтиЗонуПроекциюВСписках("Chest"));
    EXPECT_TRUE(p->НайтиЗонуПроекциюВСписках("CHEST/frontal"));
    EXPECT_FALSE(p->НайтиЗонуПроекциюВСписках("/Frontal"));
    EXPECT_EQ(card->Combo_ObjExam->currentIndex(), 0);
}

TEST_F(Picker, APhysicianOrArchiveDataLoadNothing) {
    Put(1, "Time", "10:00:00");
    Put(1, "Surname", "Orlova");
    Count(1);
    // Each round has a single reason to refuse: role 2 without archive data, then role 1 with it.
    // Both are set before Open, which hands them to the window.
    for (auto [role, shown] : {std::pair{2, false}, {1, true}}) {
        s.UserMode = role;
        archive = shown;
        auto p = Open();
        p->show();
        p->Command_Load_Click();
        EXPECT_TRUE(p->isVisible());
        EXPECT_EQ(card->Text_SurName->text(), "");
    }
}

TEST_F(Picker, ADeletedRequestLeavesTheStoreAndTheOthersStay) {
    for (int n = 1; n <= 3; ++n) {
        Put(n, "Time", "1" + std::to_string(n) + ":00:00");
        Put(n, "Surname", "P" + std::to_string(n));
    }
    Count(3);
    auto p = Open();
    p->ListView_Req->setCurrentItem(p->ListView_Req->topLevelItem(1));
    // Only one answer is queued; the second click finds none left and gets the boxes' Yes.
    c.boxes.Answer(platform::ui::MsgResult::No);
    p->Command_Delete_Click();
    EXPECT_EQ(p->ListView_Req->topLevelItemCount(), 3);
    p->Command_Delete_Click();  // Yes
    EXPECT_EQ(c.boxes.shown().back().text, "Delete request?");
    EXPECT_EQ(c.boxes.shown().back().defaultButton, platform::ui::MsgDefault::Second);
    EXPECT_EQ(p->ListView_Req->topLevelItemCount(), 2);
    EXPECT_EQ(table.RequestCount, 2);
    std::string time;
    platform::GetProfileString(Store(), "Request002", "Time", "<none>", time, c.ctx.codePage);
    EXPECT_EQ(time, "");
    auto again = Open();
    ASSERT_EQ(again->ListView_Req->topLevelItemCount(), 2);
    // Read afresh from the store, row 1 is now request 3. Row and request number differ from here
    // on, so the load must go by the number.
    EXPECT_EQ(Row(*again, 1, 2), "P3");
    again->ListView_Req->setCurrentItem(again->ListView_Req->topLevelItem(1));
    again->ЗагрузитьСелектированноеИсследование();
    EXPECT_EQ(card->Text_SurName->text(), "P3");
}

TEST_F(Picker, NoRequestTodaySaysSoAndClosesAfterTwoTicks) {
    auto p = Open();
    p->show();
    EXPECT_EQ(c.boxes.shown().back().text, "Request is not found");
    EXPECT_TRUE(p->PickerCloseRequested);
    EXPECT_TRUE(p->Timer_Vigrusit->isActive());
    // The ticks are called by hand, so the test needs no waiting: the first leaves the window up,
    // the second closes it.
    p->Timer_Vigrusit_Timer();
    EXPECT_TRUE(p->isVisible());
    p->Timer_Vigrusit_Timer();
    EXPECT_FALSE(p->isVisible());
}

}  // namespace
}  // namespace links_test
