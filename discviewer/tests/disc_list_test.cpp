/*
 * Checks which file is chosen for a folder and what count, rows and messages come out of it. Each
 * test builds a disc in a temporary folder, mostly from the byte writers in disc_files.h, and
 * loads it through LoadDiscList, so finding and reading are tested together. One test instead
 * takes a list saved by the workstation's own code and compares it with a handwritten one.
 */
#include <gtest/gtest.h>

#include "discviewer/disc_exam_list.h"
#include "discviewer/tests/disc_files.h"
#include "testkit/temp_dir.h"
#include "workstation/examstore/examlist_save.h"
#include "workstation/examstore/tests/station.h"

namespace discviewer_test {
namespace {

using discviewer::DiscListLoad;
using discviewer::LoadDiscList;

// Joined into one string so that a single comparison covers the number, order and wording of the
// messages; no messages give "".
std::string Messages(const DiscListLoad& load) {
    std::string all;
    for (const std::string& m : load.messages) all += (all.empty() ? "" : "|") + m;
    return all;
}

// Covers header and record damage in one table. The last case is one byte short of the 284-byte
// header, the longest file that still fails as a bad header.
TEST(DiscList, ListFilesOfEveryShape) {
    const std::vector<std::string> three = NumberedRecords(3);
    // 284 + 3 * 1116 = 3632 bytes, less one: the third record is incomplete, so the file holds 2
    // whole ones and the message equals that of a file with two records and a count of 3.
    std::string truncated = ListFile(3, three);
    truncated.resize(truncated.size() - 1);
    const std::string mismatch3of2 = "Exams.dat is bad: the header counts 3 records, the file holds 2.";
    // The count is compared as text because an unread header leaves it empty, which differs from a
    // header that counts 0.
    struct Case {
        const char* what;
        std::string bytes;
        std::string count;
        std::size_t rows;
        std::string messages;
    } cases[] = {
        {"three records", ListFile(3, three), "3", 3, ""},
        {"count 0", ListFile(0, {}), "0", 0, ""},
        {"a negative count lists nothing", ListFile(-3, {}), "-3", 0,
         "Exams.dat is bad: the header counts -3 records, the file holds 0."},
        {"a count beyond the file", ListFile(3, NumberedRecords(2)), "3", 2, mismatch3of2},
        {"a truncated last record", truncated, "3", 2, mismatch3of2},
        {"more records than counted", ListFile(2, three), "2", 2,
         "Exams.dat is bad: the header counts 2 records, the file holds 3."},
        {"an empty file", "", "", 0, "Exams.dat is bad (Header)!"},
        {"a 100-byte file", std::string(100, '\x05'), "", 0, "Exams.dat is bad (Header)!"},
        {"a header of 283 bytes", std::string(283, '\0'), "", 0, "Exams.dat is bad (Header)!"},
    };
    for (const Case& c : cases) {
        testkit::TempDir dir;
        testkit::WriteBytes(dir.path() / "exams.dat", c.bytes);
        const DiscListLoad load = LoadDiscList(dir.path().string());
        EXPECT_EQ(load.countText, c.count) << c.what;
        EXPECT_EQ(load.rows.size(), c.rows) << c.what;
        EXPECT_EQ(Messages(load), c.messages) << c.what;
        // NumberedRecords numbers its records from 1, so this shows that the rows are the first
        // ones in file order. The prefix "000" suits up to nine rows.
        for (std::size_t i = 0; i < load.rows.size(); ++i)
            EXPECT_EQ(load.rows[i].substr(0, 4), "000" + std::to_string(i + 1)) << c.what << " row " << i;
    }
}

// Directories take all three names that are looked for, so existence alone must not be enough. The
// second folder does not exist at all, and has to end in the same message rather than an
// exception.
TEST(DiscList, NoListAnywhere) {
    testkit::TempDir dir;
    fs::create_directories(dir.path() / "exams.dat");  // a folder where the file is looked for
    fs::create_directories(dir.path() / "Exams" / "exams.dat");
    fs::create_directories(dir.path() / "in.dat");
    for (const fs::path& folder : {dir.path(), dir.path() / "missing"}) {
        const DiscListLoad load = LoadDiscList(folder.string());
        EXPECT_EQ(Messages(load), "Exams.dat not found!");
        EXPECT_EQ(load.countText, "");
        EXPECT_TRUE(load.rows.empty());
    }
}

// What each kind of disc holds, and which list wins where several lie.
TEST(DiscList, FindsTheListOfEachKindOfDisc) {
    testkit::TempDir dir;
    const fs::path archive = dir.path() / "archive", medical = dir.path() / "medical", both = dir.path() / "both";
    // Both the folder EXAMS and the file Exams.DAT differ in case from the names searched for, so
    // every part of the path has to match regardless of case.
    for (const fs::path& f : {archive / "EXAMS", medical, both / "Exams"}) fs::create_directories(f);
    testkit::WriteBytes(archive / "EXAMS" / "Exams.DAT", ListFile(2, NumberedRecords(2)));
    testkit::WriteBytes(medical / "IN.DAT", "[MD]\r\nCnt=0\r\n");
    testkit::WriteBytes(both / "in.dat", "[MD]\r\nCnt=0\r\n");
    // This list is empty while the one directly in the folder has one record, so the row count at
    // the end tells which of them was read.
    testkit::WriteBytes(both / "Exams" / "exams.dat", ListFile(0, {}));
    testkit::WriteBytes(both / "EXAMS.dat", ListFile(1, NumberedRecords(1)));
    using discviewer::DiscListKind;
    EXPECT_EQ(discviewer::FindDiscList(archive.string()).kind, DiscListKind::ExamList);
    EXPECT_EQ(LoadDiscList(archive.string()).rows.size(), 2u);
    EXPECT_EQ(discviewer::FindDiscList(medical.string()).kind, DiscListKind::MedDiskIndex);
    const discviewer::DiscListFile beside = discviewer::FindDiscList(both.string());
    EXPECT_EQ(beside.kind, DiscListKind::ExamList);
    // The path keeps the spelling on the disc, not the lower-case name that was asked for.
    EXPECT_EQ(fs::path(beside.path).filename(), "EXAMS.dat");
    EXPECT_EQ(LoadDiscList(both.string()).rows.size(), 1u);
}

// Sections 1, 2 and 4 are written under a count of 3. Reading stops at the gap, so two rows appear
// while the label still shows 3, and no message reports the difference.
TEST(DiscList, MedicalDiscIndexListsItsSectionsUpToTheFirstMissing) {
    testkit::TempDir dir;
    const fs::path index = dir.path() / "in.dat";
    const char* names[] = {"Сидоренко Анна Петровна", "Smith John", "Кузнецова Ольга"};
    for (int n : {1, 2, 4}) {  // section 3 is missing
        dicom::MedDiskItem m;
        m.ImN = "000" + std::to_string(n);
        m.Nm = names[(n - 1) % 3];
        m.S = n == 2 ? "M" : "F";
        m.ID = "2024/03/0" + std::to_string(n);
        // The identifier is put together from the path: for n = 1, 001, 20240301 and 10153011 give
        // 0012024030110153011.
        m.IP = "TARVIX\\001\\2024030" + std::to_string(n) + "\\1015301" + std::to_string(n);
        WriteMedDiskSection(index, n, m);
    }
    platform::WriteProfileString(index.string(), "MD", "TS", "900000", platform::CodePage::Cp1251);
    platform::WriteProfileString(index.string(), "MD", "Cnt", "3", platform::CodePage::Cp1251);
    const DiscListLoad load = LoadDiscList(dir.path().string());
    EXPECT_EQ(Messages(load), "");
    EXPECT_EQ(load.countText, "3");
    ASSERT_EQ(load.rows.size(), 2u);
    // The date column ends at character 64, and 105 - 64 leaves 41 blanks for the columns the
    // index does not fill.
    const std::string rest(41, ' ');
    EXPECT_EQ(load.rows[0], "0001 Сидоренко       01      0012024030110153011        01032024" + rest);
    EXPECT_EQ(load.rows[1], "0002 Smith           02      0012024030210153012        02032024" + rest);

    // A count that is no number lists nothing.
    platform::WriteProfileString(index.string(), "MD", "Cnt", "three", platform::CodePage::Cp1251);
    // Sections 1 and 2 are still in the file, so the empty list comes from the count alone.
    const DiscListLoad bad = LoadDiscList(dir.path().string());
    EXPECT_EQ(bad.countText, "0");
    EXPECT_TRUE(bad.rows.empty());
}

// The list as the workstation saves it and as another writer lays it out list the same.
TEST(DiscList, ListSavedByTheWorkstation) {
    examstore_test::Station st;
    st.store.ExamFileHeader = examstore::NewExamListHeader();
    for (int i = 0; i < 3; ++i) {
        examstore::ExamRecord& r = st.store.ExamList[std::size_t(i)];
        r = examstore::BlankExamRecord();
        r.ExamId = "001202503041020304" + std::to_string(i);
        r.imageNumber = "000" + std::to_string(i + 1);
        r.surname = i == 1 ? "Иванов" : "Smith";
        r.sex = std::uint8_t(i);
        r.xrayDate = "04032025";
        r.contingent = 12;
        r.analysisResult = 2;
    }
    // The store's own count and the one in the header are set together before saving.
    st.store.ExamCount = st.store.ExamFileHeader.recordCount = 3;
    ASSERT_EQ(examstore::СохранитьФайлСнимковБыстро(st.ctx, st.settings, st.store), 0) << st.Shown();
    const DiscListLoad load = LoadDiscList((st.Work() / "Exams").string());
    EXPECT_EQ(Messages(load), "");
    ASSERT_EQ(load.rows.size(), 3u);
    // Repeats the saved record at index 1 by hand: kon is its contingent and rs its
    // analysisResult. The fields left at their defaults must match too, so the comparison also
    // needs zero codes and the end mark "endp" from BlankExamRecord.
    Fields f;
    f.n = "0002";
    f.surname = "Иванов";
    f.id = "0012025030410203041";
    f.sex = 1;
    f.kon = 12;
    f.rs = 2;
    testkit::TempDir dir;
    testkit::WriteBytes(dir.path() / "exams.dat", ListFile(1, {DiscRecord(f)}));
    // at(0) throws if the handwritten list gave no row, which fails the test instead of reading
    // past the end.
    EXPECT_EQ(load.rows[1], LoadDiscList(dir.path().string()).rows.at(0));
}

// 9999 is the largest number that fits the four-character frame column. The file is 284 + 9999 *
// 1116 = 11159168 bytes, and the last row shows that reading stayed aligned to the end.
TEST(DiscList, NineThousandNineHundredNinetyNineRecords) {
    testkit::TempDir dir;
    testkit::WriteBytes(dir.path() / "exams.dat", ListFile(9999, NumberedRecords(9999)));
    const DiscListLoad load = LoadDiscList(dir.path().string());
    EXPECT_EQ(Messages(load), "");
    EXPECT_EQ(load.countText, "9999");
    ASSERT_EQ(load.rows.size(), 9999u);
    EXPECT_EQ(load.rows.back().substr(0, 4), "9999");
}

}  // namespace
}  // namespace discviewer_test
