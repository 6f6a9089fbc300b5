// The worklist table's clean-up by age, a grid row taken into the item record, and the new
// examination made from the item with its frame numbering.
#include <gtest/gtest.h>

#include "core/station_settings.h"
#include "dicom_station.h"
#include "platform/db/database.h"
#include "platform/dicom/worklist_store.h"
#include "workstation/dicom/worklist_database.h"
#include "workstation/dicom/worklist_item.h"

namespace dicom_test {
namespace {

// A group of count rows that share one status and one date.
struct Rows {
    int count;
    int status;
    std::string date;
};

// DICOM.mdb with the given rows (the demonstration row removed).
void FillWorklist(DicomStation& st, const std::vector<Rows>& groups) {
    // An ASSERT in a helper leaves just the helper, so the calling test would run on with an
    // unfilled table.
    ASSERT_EQ(dicom::CreateWorklistDatabase(st.ctx), 1);
    platform::db::Database db;
    ASSERT_TRUE(db.Open((st.App() / "DICOM.mdb").string()));
    // One transaction for the whole filling. ok turns false at the first failed statement, and the
    // && then skips the remaining inserts.
    ASSERT_TRUE(db.Transaction([&] {
        bool ok = db.Execute("DELETE FROM WORKLIST");
        int item = 1;
        for (const Rows& g : groups)
            for (int i = 0; i < g.count; ++i)
                ok = ok && db.Execute("INSERT INTO WORKLIST (WKLST_ITEM, STATUS, PATIENT_ID, SPS_START_DATE, "
                                      "SPS_START_TIME) VALUES (?, ?, ?, ?, '10:00:00.0')",
                                      {std::int64_t(item), std::int64_t(g.status), "P" + std::to_string(item),
                                       g.date});
        return ok;
    }));
}

std::string StatusCounts(DicomStation& st) {
    // Reads the file with a separate program, so it sees what was really written. The output has
    // one line per status in rising order, such as 1|100 and 4|900.
    return testkit::RunTool({"sqlite3", (st.App() / "DICOM.mdb").string(),
                             "SELECT STATUS, COUNT(*) FROM WORKLIST GROUP BY STATUS ORDER BY STATUS"})
        .output;
}

TEST(WorklistDatabase, CleanUpRetiresByAgeUntilThereIsRoom) {
    // Today is 2025/03/08.
    struct Case {
        const char* what;
        std::vector<Rows> rows;
        // Retired rows are not deleted but get status 4, so the counts still add up to the rows
        // put in: 800 + 1 in the third case. In the last case the 2 rows before the bad date are
        // retired, and the bad one and the 2 after it keep status 3.
        std::string after;
        bool warned;
    } cases[] = {
        {"room enough: a year-old open list stays", {{10, 1, "2024/03/08"}}, "1|10\n", false},
        {"cancelled rows free the room, yesterday's open rows stay",
         {{900, 3, "2025/02/20"}, {100, 1, "2025/03/07"}}, "1|100\n4|900\n", false},
        {"no pass frees room: the warning, then everything before today",
         {{800, 1, "2025/03/06"}, {1, 1, "2025/03/08"}}, "1|1\n4|800\n", true},
        {"a row whose date is no date ends the clean-up there",
         {{2, 3, "2025/01/01"}, {1, 3, "bad"}, {2, 3, "2025/01/01"}}, "3|3\n4|2\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DicomStation st;
        // The warning's text is read from the language file, so this has to be there before the
        // clean-up runs.
        testkit::WriteBytes(st.App() / "Lang" / "Form_Main.Eng", "[Messages]\r\nString1150=Worklist nearly full\r\n");
        FillWorklist(st, c.rows);
        dicom::CleanWorklistTable(st.ctx);
        EXPECT_EQ(StatusCounts(st), c.after);
        bool warned = false;
        // Every box is searched, since the warning need not be the last one shown.
        for (const auto& b : st.boxes.shown()) warned = warned || b.text == "Worklist nearly full";
        EXPECT_EQ(warned, c.warned);
    }
}

TEST(WorklistDatabase, DayNumbersAndTheDatabaseMadeForACyrillicWorklist) {
    // A month counts as 30.5 days: 30.5 + 31 is rounded to 62, and 61 + 1 is 62 as well. Two
    // neighbouring dates can therefore share a number.
    EXPECT_EQ(dicom::WorklistDayNumber("2025/01/31"), dicom::WorklistDayNumber("2025/02/01"));  // 61.5 → 62
    // Month and day need two digits; anything else is no date and gives -1.
    EXPECT_EQ(dicom::WorklistDayNumber("2025/1/31"), -1);
    DicomStation st;
    // ISO_IR 144 is DICOM's Cyrillic character set. It must be set before the database is made,
    // because the locale is chosen then.
    st.Set("DICOM", "WklstCharacterSet", "ISO_IR 144");
    ASSERT_EQ(dicom::CreateWorklistDatabase(st.ctx), 1);
    platform::db::Database db;
    ASSERT_TRUE(db.Open((st.App() / "DICOM.mdb").string()));
    EXPECT_EQ(db.Locale(), platform::db::kLocaleRussian);
    // Closed before the outside tool reads the file and before the database is made a second time.
    db.Close();
    const auto rows = [&] {
        return testkit::RunTool({"sqlite3", (st.App() / "DICOM.mdb").string(),
                                 "SELECT PATIENT_NAME, SPS_START_DATE, SPS_DESCRIPTION FROM WORKLIST"})
            .output;
    };
    EXPECT_EQ(rows(), "") << "a clinic's list starts without the sample patient";
    // The demonstration mode has its sample patient.
    st.Set("Demo", "Demo", "1");
    ASSERT_EQ(dicom::CreateWorklistDatabase(st.ctx), 1);
    // The sample patient is dated with the station's today, so that it appears in the day's list.
    EXPECT_EQ(rows(), "Фамилия^Имя^Отчество|2025/03/08|Флюорография 2 проекции\n");
}

TEST(WorklistItem, GridRowBecomesTheItemRecord) {
    struct Case {
        std::string name, birth, id, sex;
        // The name is split at ^ and trimmed, and a fourth part is dropped. A one-digit month is
        // left empty while year and day stay. An ID that is a number loses its leading zeros,
        // A-0012 stays as it is, and the 21-digit one is cut to 18 characters.
        std::string surname, first, second, year, month, day, patientId;
        // 2 for M, 1 for F in either case of the letter, and 0 for anything else.
        std::uint8_t sexCode;
    } cases[] = {
        {"Ivanov", "1984/07/29", "000123", "m", "Ivanov", "", "", "1984", "07", "29", "123", 2},
        {"A^B^C^D", "1984/7/29", "A-0012", "F", "A", "B", "C", "1984", "", "29", "A-0012", 1},
        // Too long to read as a number: cut as it stands; the record's own number is made later.
        {" Orlova ^ Vera ", "1950/03/05", "000123456789012345678", "U", "Orlova", "Vera", "", "1950", "03", "05",
         "000123456789012345", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One cell per column, 0 to 22; the cells not set below stay empty.
        std::vector<std::string> row(23);
        row[2] = c.name;
        row[3] = c.id;
        row[4] = c.birth;
        row[5] = c.sex;
        const dicom::WorklistItemRecord w = dicom::WorklistItemFromRow(row);
        EXPECT_EQ(w.Surname, c.surname);
        EXPECT_EQ(w.FirstName, c.first);
        EXPECT_EQ(w.SecondName, c.second);
        EXPECT_EQ(w.BirthYear, c.year);
        EXPECT_EQ(w.BirthMonth, c.month);
        EXPECT_EQ(w.BirthDay, c.day);
        EXPECT_EQ(w.PatientID, c.patientId);
        // Kept beside the shortened PatientID, so the number can still be matched with what the
        // server sent.
        EXPECT_EQ(w.PatientIdAsReceived, c.id);
        EXPECT_EQ(w.Sex, c.sexCode);
    }
}

TEST(WorklistItem, SelectionKeepsOnlyKnownSortFields) {
    // The date is bound as a parameter, but SQL cannot bind a column name, so the sort field goes
    // into the text itself.
    EXPECT_EQ(dicom::WorklistSelection(1, "SPS_START_TIME"),
              "SELECT rowid, * FROM WORKLIST WHERE STATUS<=1 AND SPS_START_DATE LIKE ? ESCAPE '\\' ORDER BY "
              "SPS_START_TIME");
    // A sort field that is not a column name is replaced by the default order and none of it
    // reaches the statement. The first argument 0 widens the statuses from 1 to 2.
    EXPECT_EQ(dicom::WorklistSelection(0, "STATUS; DROP TABLE WORKLIST"),
              "SELECT rowid, * FROM WORKLIST WHERE STATUS<=2 AND SPS_START_DATE LIKE ? ESCAPE '\\' ORDER BY "
              "SPS_START_DATE, SPS_START_TIME");
    EXPECT_EQ(dicom::WorklistFieldName(13), "SPS_START_TIME");
    // The columns end at 22, and a number past them gives an empty name.
    EXPECT_EQ(dicom::WorklistFieldName(23), "");
}

TEST(WorklistNewExam, FrameNumbersFieldsAndRefusals) {
    struct Case {
        int size;
        std::string last;
        // With 3 or 4 digits the highest number is not given out: 9998 is refused, not followed by
        // 9999. With size 5 the four digits start again at 0000. Blanks start at zero, and a
        // 3-digit number keeps a space in fourth place.
        std::string next;  // "" = refused
    } cases[] = {
        {4, "0998", "0999"}, {4, "9998", ""},  {3, "997 ", "998 "}, {3, "998 ", ""},
        {5, "9999", "0000"}, {3, "    ", "000 "}, {4, "    ", "0000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + " '" + c.last + "'");
        DicomStation st;
        testkit::WriteBytes(st.App() / "Lang" / "Form_Main.Eng", "[Messages]\r\nString1060=Numbers used up\r\n");
        core::StationSettings settings;
        settings.ExamNumberSize = c.size;
        settings.StationCode = "001";
        st.store.LastExamNumber = c.last;
        st.store.ExamCount = 0;
        dicom::WorklistItemRecord item;
        item.Surname = "Orlova";
        item.PatientID = "123456789012345";
        item.AccessionNumber = "ACC-2026-000123";
        // 100 letters for two fields: the first 64 go to anamnesis, the next 32 to reserved928,
        // and the last 4 are dropped.
        item.Allergies = std::string(100, 'a');
        item.StudyInstanceUid = "1.2.3";
        item.Sex = 1;
        bool saved = false, renumber = false;
        dicom::WorklistExamHooks hooks;
        hooks.saveList = [&] { saved = true; };
        hooks.rows.enableRenumberMenu = [&] { renumber = true; };
        const auto outcome = dicom::ДобавитьИсследованиеПоЗапросуWorklist(st.ctx, settings, st.store, item,
                                                                          {0, 0, '3'}, hooks);
        if (c.next.empty()) {
            EXPECT_EQ(outcome, datacard::NewExamOutcome::NumbersUsedUp);
            EXPECT_EQ(st.store.ExamCount, 0);
            // A refusal must not use up a number or add a row; it shows the message and enables
            // the renumbering menu.
            EXPECT_EQ(st.store.LastExamNumber, c.last);
            EXPECT_TRUE(renumber);
            EXPECT_EQ(st.boxes.shown().back().text, "Numbers used up");
            continue;
        }
        ASSERT_EQ(outcome, datacard::NewExamOutcome::Created);
        EXPECT_TRUE(saved);
        // An ASSERT, because the next line takes a reference to the first record.
        ASSERT_EQ(st.store.ExamCount, 1);
        const examstore::ExamRecord& r = st.store.ExamList[0];
        EXPECT_EQ(r.imageNumber, c.next);
        // Station 001, date 20250308 and time 10074200 joined into one ID.
        EXPECT_EQ(r.ExamId, "0012025030810074200");
        // Longer values are cut to the record's field: 10 characters of the patient's number here,
        // 12 of the accession number below.
        EXPECT_EQ(r.historyNumber, "1234567890");
        EXPECT_EQ(r.requestId, "ACC-2026-000");
        EXPECT_EQ(r.anamnesis, std::string(64, 'a'));
        EXPECT_EQ(r.reserved928, std::string(32, 'a'));
        // The two zeros passed in the braces do not end up in the record as zeros: it holds 40 and
        // 1.
        EXPECT_EQ(r.kv, 40);
        EXPECT_EQ(r.masTenths, 1);
        EXPECT_EQ(r.standCode, "3");
        EXPECT_EQ(r.sex, 1);
        EXPECT_EQ(r.dicomState, examstore::BlankExamRecord().dicomState);
    }
}

}  // namespace
}  // namespace dicom_test
