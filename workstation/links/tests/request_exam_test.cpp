// The new examination from an outside request: every field the request and the request
// panel give it, as the practice system's store holds them; birth dates, sexes, contingents,
// kV and mAs texts by table; and the request consumed at its source, and only there.
#include <gtest/gtest.h>

#include "core/control_text.h"
#include "request_station.h"
#include "testkit/temp_dir.h"
#include "workstation/examstore/exam_record.h"
#include "workstation/links/request_consume.h"
#include "workstation/links/request_exam.h"

namespace links_test {
namespace {

// Checks how an outside request becomes an examination record and how it is then used up at its
// source. The tests put a request through the real path: keys written to the store file, read back
// as a snapshot, turned into table rows and copied onto a blank record together with the choices
// of the request panel. The fixture's settings, request table and examination store are shared
// with the helpers, so a test changes the settings before it fills a record. The last two tests
// take a request out of the store file or the exchange folder.
examstore::DictionaryList List(std::initializer_list<const char*> texts) {
    examstore::DictionaryList l;
    for (const char* t : texts) l.push_back({1, links::FixedText(t, 19)});
    return l;
}

// Entry 0 of both lists is the unknown one, so Surgery has code 1 and Pneumonia code 2. The last
// number 0041 at four digits makes 0042 the next examination number.
struct RequestExam : RequestStation {
    RequestExam() {
        store.DepInList = List({"!?", "Surgery", "Therapy"});
        store.DepInCount = 3;
        store.DiagList = List({"!?", "Fracture", "Pneumonia"});
        store.DiagCount = 3;
        // Ten slots exist from the start while ExamCount is still 0: the count, not the length of
        // the list, tells where the next examination goes.
        store.ExamList.resize(10);
        store.LastExamNumber = "0041";
        s.ExamNumberSize = 4;
        s.StationCode = "AB1";
    }
    // One request of today's store, read back as the request list reads it.
    links::ExamRequestRecord StoredRequest(const std::vector<std::pair<const char*, std::string>>& keys) {
        // A second call in the same test overwrites just the keys it names; the others stay in the
        // section from the call before.
        const std::string path = Store().string();
        platform::WriteProfileString(path, Today(), "RequestCount", "1", ctx.codePage);
        // The time marks the request as open. One with an empty time counts as taken and would
        // give no row.
        platform::WriteProfileString(path, links::RequestSection(1), "Time", "09:10:00", ctx.codePage);
        for (const auto& [key, value] : keys)
            platform::WriteProfileString(path, links::RequestSection(1), key, value, ctx.codePage);
        const links::StoreSnapshot snapshot = links::StoreSnapshot::Read(path, ctx.codePage);
        links::StoreRequestRows(snapshot, 1, table, {"F", "M", "!?"});
        // Row 0 stands for section 1. The table stays filled after the return, and that is where
        // the builder finds the request.
        return table.RequestList[0];
    }
    examstore::ExamRecord Filled(const links::ExamRequestRecord& q, const links::RequestPanelChoice& panel = {}) {
        examstore::ExamRecord r = examstore::BlankExamRecord();
        // The request type is read from the settings at each call, so a test can switch between
        // the practice and the hospital rules beforehand.
        links::FillExamFromRequest(r, q, s.RequestType, panel, store, s, clock.Now());
        return r;
    }
    links::RequestTable table;
    examstore::ExamStore store;
};

TEST_F(RequestExam, EveryFieldOfAStoredRequestReachesTheExamination) {
    const std::string longAnamnesis(100, 'a');
    const links::ExamRequestRecord q = StoredRequest({
        {"Code", "  ORD-2025-77 "}, {"PatientID", "000123"}, {"Surname", " Orlova "}, {"Name", "Vera"},
        {"Secondname", "Petrovna"}, {"BirstDay", "07.05.1985"}, {"Sex", "f"}, {"Status", "7"},
        {"Occupation", "Engineer"}, {"Adress", "Main street 5"}, {"InInstitute", " surgery "},
        {"Department", "Ward B"}, {"Ward", "12"}, {"Anamneze", longAnamnesis}, {"Alerts", "Allergy"},
        {"Complaint", "Cough"}, {"InDiagnose", "PNEUMONIA"}, {"AddData", "extra"}, {"Telephon", "555-0101"}});
    links::RequestPanelChoice panel;
    panel.bodyBuild = 2;
    panel.kvText = "70";
    panel.radiographerCode = 4;
    const examstore::ExamRecord r = Filled(q, panel);
    EXPECT_EQ(r.requestId, "ORD-2025-77");
    // The outside number 000123 is kept without its leading zeros.
    EXPECT_EQ(r.historyNumber, "123");
    EXPECT_EQ(r.surname, "Orlova");
    EXPECT_EQ(r.firstName, "Vera");
    EXPECT_EQ(r.secondName, "Petrovna");
    EXPECT_EQ(r.birthDay + "|" + r.birthMonth + "|" + r.birthYear, "07|05|1985");
    EXPECT_EQ(r.sex, 1);
    EXPECT_EQ(r.contingent, 7);
    EXPECT_EQ(r.occupation, "Engineer");
    EXPECT_EQ(r.address, "Main street 5");
    EXPECT_EQ(r.referringCode, 1) << "compared trimmed, without regard to case";
    EXPECT_EQ(r.department, "Ward B");
    EXPECT_EQ(r.ward, "12");
    // The record takes 64 characters of the anamnesis: of the 100 sent, the last 36 are cut off.
    EXPECT_EQ(r.anamnesis, longAnamnesis.substr(0, 64));
    EXPECT_EQ(r.medicalAlerts, "Allergy");
    EXPECT_EQ(r.complaints, "Cough");
    EXPECT_EQ(r.supposedDiagCode, 2);
    EXPECT_EQ(r.additionalData, "extra");
    EXPECT_EQ(r.telephone, "555-0101");
    EXPECT_EQ(r.bodyBuild, 2);
    EXPECT_EQ(r.kv, 70);
    EXPECT_EQ(r.radiographerCode, 4);
    EXPECT_EQ(core::TrimAtControl(r.reserved928), "");
    EXPECT_EQ(core::TrimAtControl(r.studyInstanceUid), "") << "no UID of an examination opened before";

    // Texts the lists do not hold give the unknown entry.
    const examstore::ExamRecord unknown = Filled(StoredRequest({{"InInstitute", "Cardiology"}, {"InDiagnose", "Gout"}}));
    // Cardiology and Gout replaced the earlier texts in the same section, so the codes fall back
    // from 1 and 2 to 0.
    EXPECT_EQ(unknown.referringCode, 0);
    EXPECT_EQ(unknown.supposedDiagCode, 0);
}

TEST_F(RequestExam, BirthDatesAreReadAsTheRecordKeepsThem) {
    // The clock stands in 2025: 25 and below are this century.
    const struct {
        // The six characters are year, month and day, and each pair is judged by itself. In 851307
        // the month 13 is dropped while day 07 and year 1985 stay; in 850532 the day 32 goes; 8505
        // simply has no day.
        const char* yymmdd;
        const char *day, *month, *year;
    } cases[] = {{"850507", "07", "05", "1985"}, {"100507", "07", "05", "2010"}, {"030101", "01", "01", "2003"},
                 {"851307", "07", "", "1985"},   {"260101", "01", "01", "1926"}, {"850532", "", "05", "1985"},
                 {"  0507", "07", "05", ""},     {"", "", "", ""},               {"8505", "", "05", "1985"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.yymmdd);
        // The century is decided against the time handed in, not the machine's clock: with 2025
        // given, 10 becomes 2010 and 26 becomes 1926. Reading the real time here would make the
        // table go stale.
        const links::BirthDateParts b = links::RequestBirthDate(c.yymmdd, clock.Now());
        EXPECT_EQ(b.day, c.day);
        EXPECT_EQ(b.month, c.month);
        EXPECT_EQ(b.year, c.year);
    }
}

TEST_F(RequestExam, SexContingentAndKvFollowTheirTexts) {
    const struct {
        // With type 1 the letter decides, in either case, and a letter other than F or M gives 0
        // whatever the panel says. With type 0 the panel's option decides and the letter is
        // ignored: F with option 2 gives 2.
        std::int32_t type;
        const char* letter;
        std::uint8_t option;
        std::uint8_t sex;
    } sexes[] = {{1, "f", 0, 1}, {1, "M", 0, 2}, {1, "O", 2, 0}, {1, "", 2, 0}, {1, "X", 1, 0},
                 {0, "F", 2, 2}, {0, "M", 0, 0}, {0, "", 1, 1}};
    for (const auto& c : sexes) {
        SCOPED_TRACE(std::to_string(c.type) + c.letter);
        s.RequestType = c.type;
        links::ExamRequestRecord q;
        q.Sex = c.letter;
        links::RequestPanelChoice panel;
        panel.sexOption = c.option;
        EXPECT_EQ(Filled(q, panel).sex, c.sex);
    }
    // One digit is taken as its value; a letter or an empty text gives 0, the same as the digit 0.
    const std::pair<const char*, std::int32_t> contingents[] = {{"7", 7}, {"0", 0}, {"A", 0}, {"", 0}, {"9", 9}};
    for (const auto& [digit, want] : contingents) {
        links::ExamRequestRecord q;
        q.Status = digit;
        EXPECT_EQ(Filled(q).contingent, want) << digit;
    }
    // Text around the number is trimmed and a text without a number gives 0. Halves go to the even
    // neighbour: 72.5 becomes 72, but 73.5 becomes 74.
    const std::pair<const char*, std::int32_t> kvs[] = {{"70", 70}, {" 81 ", 81}, {"kV", 0}, {"", 0}, {"72.5", 72}, {"73.5", 74}};
    for (const auto& [text, want] : kvs) {
        links::RequestPanelChoice panel;
        panel.kvText = text;
        EXPECT_EQ(Filled({}, panel).kv, want) << text;
    }
}

TEST_F(RequestExam, TheMasOfThePanelByTheGeneratorAndTenthsSettings) {
    const std::vector<std::string> tenths = {"10.0", "12.0", "12.5", "13.0"};
    const std::vector<std::string> whole = {"10", "12", "16", "20"};
    // With the generator on, the typed text picks the nearest item of the panel's list, so 100
    // against a list ending at 13.0 gives 130 tenths. With it off, the typed number itself counts:
    // 2.5 becomes 25 tenths. The flag follows the tenths setting even where the value is 0.
    const struct {
        bool generator, divBy10;
        const std::vector<std::string>* items;
        const char* text;
        std::int32_t mas, flag;
    } cases[] = {
        {true, true, &tenths, "12.5", 125, 1},  {true, true, &tenths, "12.4", 125, 1},  // the nearest, exactly
        {true, true, &tenths, "100", 130, 1},   {true, false, &whole, "14", 16, 0},     // a tie: the later item
        {true, true, &tenths, "", 0, 1},        {true, false, &whole, "abc", 0, 0},
        {false, true, nullptr, "5", 50, 1},     {false, true, nullptr, "2.5", 25, 1},
        {false, true, nullptr, "100", 1000, 1}, {false, true, nullptr, "abc", 0, 1},
        {false, false, nullptr, "100", 100, 0}, {false, false, nullptr, "x", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.generator ? " generator" : "") + (c.divBy10 ? " tenths" : ""));
        s.SetGeneratorStateOn = c.generator;
        s.MasDivBy10 = c.divBy10;
        links::RequestPanelChoice panel;
        panel.masText = c.text;
        if (c.items) panel.masItems = *c.items;
        const examstore::ExamRecord r = Filled({}, panel);
        EXPECT_EQ(r.mas, c.mas);
        EXPECT_EQ(r.masTenths, c.flag);
    }
}

TEST_F(RequestExam, TheBuilderAppendsTheSelectedRequestOrRefuses) {
    links::ExamRequestRecord q = StoredRequest({{"Surname", "Orlova"}, {"Code", "ORD-1"}});
    // Organ 3, projection 2 and stand 1 come from the operator's choice, not from the request.
    dicom::OutsideExamChoice choice{3, 2, '1'};
    int saved = 0;
    dicom::OutsideExamHooks hooks;
    // Counts the saves, so the test can tell that a refused examination does not write the list.
    hooks.saveList = [&] { ++saved; };

    // No request of the selected row: the message and nothing else.
    table.CurrentRequestIndex = -1;
    EXPECT_FALSE(links::ДобавитьИсследованиеПоЗапросу(ctx, s, store, table, choice, {}, hooks));
    EXPECT_EQ(boxes.shown().back().text, "It fails to recognize a request. Enter datas via the dialogue.");
    EXPECT_EQ(store.ExamCount, 0);

    table.CurrentRequestIndex = 0;
    EXPECT_EQ(links::ДобавитьИсследованиеПоЗапросу(ctx, s, store, table, choice, {}, hooks),
              datacard::NewExamOutcome::Created);
    ASSERT_EQ(store.ExamCount, 1);
    const examstore::ExamRecord& r = store.ExamList[0];
    EXPECT_EQ(r.surname, "Orlova");
    EXPECT_EQ(r.requestId, "ORD-1");
    // The last number 0041 plus one, with its leading zeros kept.
    EXPECT_EQ(r.imageNumber, "0042");
    EXPECT_EQ(r.organNumber, 3);
    EXPECT_EQ(r.projectionNumber, 2);
    EXPECT_EQ(r.standCode, "1");
    EXPECT_TRUE(r.ExamId.starts_with("AB1"));
    EXPECT_EQ(store.CurrentExam.ExamId, r.ExamId);
    EXPECT_EQ(saved, 1);

    // Numbers used up: the warning, nothing added, the number kept.
    store.LastExamNumber = "9998";
    EXPECT_EQ(links::ДобавитьИсследованиеПоЗапросу(ctx, s, store, table, choice, {}, hooks),
              datacard::NewExamOutcome::NumbersUsedUp);
    EXPECT_EQ(store.ExamCount, 1);
    EXPECT_EQ(store.LastExamNumber, "9998");
    EXPECT_EQ(saved, 1);
}

TEST_F(RequestExam, AStoreRequestIsConsumedByItsOwnSectionOnly) {
    for (int n = 1; n <= 3; ++n)
        platform::WriteProfileString(Store().string(), links::RequestSection(n), "Time", "09:0" + std::to_string(n),
                                     ctx.codePage);
    // R002 names section 2 of the store. Consuming empties its time and leaves the sections beside
    // it alone.
    EXPECT_TRUE(links::ConsumeStoreRequest(ctx, s, "R002"));
    EXPECT_EQ(StoreValue("Request001", "Time"), "09:01");
    EXPECT_EQ(StoreValue("Request002", "Time"), "");
    EXPECT_EQ(StoreValue("Request003", "Time"), "09:03");
    // A key needs the letter R and three digits. X003 and R0x3 come close to section 3, hence the
    // check after the loop that it is untouched.
    for (const char* key : {"", "R", "R1", "X003", "R0x3"}) EXPECT_FALSE(links::ConsumeStoreRequest(ctx, s, key)) << key;
    EXPECT_EQ(StoreValue("Request003", "Time"), "09:03");
}

TEST_F(RequestExam, ADropFileIsDeletedOnlyByAPlainNameOfTheFolder) {
    // This file lies beside the exchange folder, where the names with two dots point. It must
    // outlive the refused call.
    const fs::path outside = dir / "practice" / "keep.txt";
    testkit::WriteBytes(outside, "x");
    testkit::WriteBytes(Export() / "ABCDEFGHIJ250314091500", "request");
    // Separators of both kinds, a drive prefix, control characters, two dots and the empty name
    // are refused before a path is built from them.
    const struct {
        const char* name;
        bool plain;
    } names[] = {{"ABCDEFGHIJ250314091500", true}, {"..\\keep.txt", false}, {"../keep.txt", false},
                 {"..", false}, {"C:keep.txt", false}, {"a\tb", false}, {"", false}, {"sub\\x", false}};
    for (const auto& n : names) EXPECT_EQ(links::PlainRequestFileName(n.name), n.plain) << n.name;
    EXPECT_FALSE(links::ConsumeFolderRequest(s, "..\\keep.txt"));
    // A plain name is not enough: with no such file in the folder the call reports false.
    EXPECT_FALSE(links::ConsumeFolderRequest(s, "NOSUCHFILE"));
    EXPECT_TRUE(fs::exists(outside));
    EXPECT_TRUE(links::ConsumeFolderRequest(s, "ABCDEFGHIJ250314091500"));
    EXPECT_FALSE(fs::exists(Export() / "ABCDEFGHIJ250314091500"));
}

}  // namespace
}  // namespace links_test
