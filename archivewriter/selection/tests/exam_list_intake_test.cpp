/*
 * Runs the intake of the examination list: loading exams.dat, checking one examination or the
 * whole table, searching by identifier, and saving. The load fills st.ArcExamList and
 * ArcExamCount, and the checks, the search and the save work on that same st. The codes of a
 * record are checked against the pick lists, so the fixture fills these before a check runs.
 * Message texts are plain marks such as T1006 or S1001, so an expected value names the message
 * itself.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "archivewriter/selection/exam_list_intake.h"
#include "archivewriter/selection/exam_table_file.h"
#include "archivewriter/selection/tests/selection_folder.h"
#include "platform/sys/codepage.h"
#include "workstation/examstore/dictionary_record.h"
#include "workstation/examstore/tests/list_bytes.h"

namespace selection_test {
namespace {

using selection::StepEnd;

class Intake : public SelectionFolder {
  public:
    fs::path List() const { return Work() / "Exams" / "exams.dat"; }
    // Each pick list with `n` entries in use.
    void PickLists(int n) {
        examstore::DictionaryList list;
        for (int i = 0; i < n; ++i) list.push_back({1, "Entry" + std::to_string(i)});
        // The five lists share the same entries, so with n = 3 the codes 0 to 2 are valid in each.
        for (auto* p : {&st.ArcDiagList, &st.ArcDepInList, &st.ArcDepOutList, &st.ArcPhysList, &st.ArcLabList}) {
            p->list = list;
            p->count = n;
        }
    }
};

// The file may be longer than its count says but not shorter: three records need 284 + 3 * 1116 =
// 3632 bytes, so 3631 end the program and four extra bytes are ignored. The 40,000 row has its
// full length, which leaves the count itself as the reason for the refusal. A refused load ends
// with ArcExamCount 0.
TEST_F(Intake, LoadTakesTheListAsItIsOrEnds) {
    std::vector<std::string> three;
    for (int i = 0; i < 3; ++i) three.push_back(examstore_test::BookRecord(i));
    const std::string exact = examstore_test::ListBytes(3, three);
    struct Case {
        const char* what;
        std::string bytes;  // none: no file
        StepEnd end;
        std::vector<std::string> shown;
        int count;
    } cases[] = {
        {"exact size", exact, StepEnd::Continue, {}, 3},
        {"a longer file", exact + "tail", StepEnd::Continue, {}, 3},
        {"one byte short", exact.substr(0, exact.size() - 1), StepEnd::EndProgram, {"exams.dat is bad!", "Error 1005 Reboot "}, 0},
        {"count 0", examstore_test::ListBytes(0, {}), StepEnd::EndProgram, {"S1006"}, 0},
        {"count 40,000", examstore_test::HeaderBytes(40000) + std::string(std::size_t(40000) * 1116, '\0'),
         StepEnd::EndProgram, {"Error 1005 Reboot "}, 0},
        {"no list", "", StepEnd::EndProgram, {"S1004"}, 0},
    };
    ctx.ErrorText = "Error ";
    ctx.RebootText = " Reboot ";
    testkit::WriteBytes(App() / "Lang" / "Form_Arh.Eng",
                        testkit::ReadBytes(App() / "Lang" / "Form_Arh.Eng") + "[Messages]\r\nString1004=S1004\r\nString1006=S1006\r\n");
    for (const Case& c : cases) {
        boxes.Clear();
        // Clears the previous row's records, or an old count could pass for a new one.
        st = {};
        fs::remove(List());
        if (!c.bytes.empty()) testkit::WriteBytes(List(), c.bytes);
        EXPECT_EQ(selection::ЗагрузитьСписокСнимков(ctx, st), c.end) << c.what;
        EXPECT_EQ(Shown(), c.shown) << c.what;
        EXPECT_EQ(st.ArcExamCount, c.count) << c.what;
        if (!c.bytes.empty()) {
            EXPECT_EQ(testkit::ReadBytes(List()), c.bytes) << c.what << ": the load never changes it";
        }
    }
    EXPECT_EQ(st.ArcExamList.size(), 0u);
    testkit::WriteBytes(List(), exact);
    ASSERT_EQ(selection::ЗагрузитьСписокСнимков(ctx, st), StepEnd::Continue);
    EXPECT_EQ(st.ArcExamList[2].ExamId, "0012024031509300002");
}

// The eleven checks: which lines an examination gets, in which colour.
TEST_F(Intake, ChecksOfOneExamination) {
    PickLists(3);
    const auto line = [](const examstore::ExamRecord& r, const char* finding) {
        return "Exam " + r.imageNumber + ": " + r.surname + " " + finding + "\r\n";
    };
    struct Case {
        const char* what;
        std::function<void(examstore::ExamRecord&)> change;
        bool quiet;
        bool files;  // image, preview and report there
        std::vector<std::pair<const char*, std::uint32_t>> findings;
    } cases[] = {
        {"sound", [](auto&) {}, false, true, {}},
        {"no image, loud: one line only", [](auto& r) { r.imageTaken = 0; r.physicianCode = 9; }, false, true,
         {{"T1003", selection::kBlack}}},
        {"no image, quiet: the codes only", [](auto& r) { r.imageTaken = 0; r.physicianCode = 9; }, true, false,
         {{"T1009", selection::kRed}}},
        {"not described", [](auto& r) { r.analysisResult = 0; }, false, true, {{"T1004", selection::kBlack}}},
        {"not described, quiet", [](auto& r) { r.analysisResult = 0; }, true, true, {}},
        {"files missing", [](auto&) {}, false, false,
         {{"T1006", selection::kRed}, {"T1007", selection::kRed}, {"T1008", selection::kRed}}},
        {"files missing, quiet", [](auto&) {}, true, false, {{"T1006", selection::kRed}, {"T1008", selection::kRed}}},
        {"image deleted \"Delt\"", [](auto& r) { r.imageState = "Delt"; }, true, false, {{"T1008", selection::kRed}}},
        {"image deleted \"Удал\"", [](auto& r) { r.imageState = "Удал"; }, true, false, {{"T1008", selection::kRed}}},
        {"codes equal to the count",
         [](auto& r) {
             // With three entries valid codes run from 0 to 2: 3 is the first one refused, and the
             // last row shows 2 accepted. Six bad codes give six lines, with no stop at the first.
             r.physicianCode = 3;
             r.radiographerCode = 3;
             r.referredToCode = 3;
             r.referringCode = 3;
             r.finalDiagCode = 3;
             r.supposedDiagCode = 3;
         },
         true, true,
         {{"T1009", selection::kRed}, {"T1010", selection::kRed}, {"T1011", selection::kRed},
          {"T1012", selection::kRed}, {"T1013", selection::kRed}, {"T1014", selection::kRed}}},
        {"negative codes", [](auto& r) { r.referringCode = -1; r.supposedDiagCode = -5; }, true, true,
         {{"T1012", selection::kRed}, {"T1014", selection::kRed}}},
        {"codes 2, the last entry", [](auto& r) { r.physicianCode = 2; r.finalDiagCode = 2; }, true, true, {}},
    };
    int i = 0;
    for (const Case& c : cases) {
        // A new identifier for each row, so that files written for an earlier one cannot make a
        // missing file look present.
        examstore::ExamRecord r = Exam(i++);
        c.change(r);
        Table({r});
        s.MessageOnlyCriticalError = c.quiet ? 1 : 0;
        if (c.files) {
            // Zero-length files are there.
            testkit::WriteBytes(Work() / "IXO" / (r.ExamId + ".ixo"), "");
            testkit::WriteBytes(Work() / "BMP" / ("m" + r.ExamId + ".bmp"), "");
            testkit::WriteBytes(Work() / "RTF" / (r.ExamId + ".rtf"), "");
        }
        std::vector<selection::WarningLine> expected;
        for (const auto& [key, colour] : c.findings) expected.push_back({line(r, key), colour});
        const auto lines = selection::ПроверитьСнимок(ctx, s, st, 0);
        ASSERT_EQ(lines.size(), expected.size()) << c.what;
        for (std::size_t k = 0; k < lines.size(); ++k) {
            EXPECT_EQ(lines[k].text, expected[k].text) << c.what;
            EXPECT_EQ(lines[k].colour, expected[k].colour) << c.what;
        }
    }
}

// The identifier becomes part of file names, so one with path separators is refused before a file
// is looked up. That gives one red line and none of the missing-file lines.
TEST_F(Intake, AnIdentifierThatCannotNameAFileIsRedAndNoPathIsBuilt) {
    PickLists(1);
    examstore::ExamRecord r = Exam(1);
    r.ExamId = "..\\..\\lumbra.ini0000";
    Table({r});
    testkit::WriteBytes(Work() / "lumbra.ini0000.ixo", "");
    const auto lines = selection::ПроверитьСнимок(ctx, s, st, 0);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].colour, selection::kRed);
    EXPECT_NE(lines[0].text.find("Bad examination identifier"), std::string::npos) << lines[0].text;
}

// Runs first without and then with a finding. The box gets the heading either way; the log must
// hold the same text as the box, but in the station's code page instead of UTF-8.
TEST_F(Intake, TheWholeCheckFillsTheBoxTheFlagAndTheLog) {
    PickLists(1);
    examstore::ExamRecord sound = Exam(0), bad = Exam(1);
    bad.physicianCode = 7;
    // Cyrillic letters, so that the log in code page 1251 and the text in the box differ in bytes
    // and the conversion is really tested.
    bad.surname = "Петров";
    for (const auto& r : {sound, bad}) {
        testkit::WriteBytes(Work() / "IXO" / (r.ExamId + ".ixo"), "i");
        testkit::WriteBytes(Work() / "BMP" / ("m" + r.ExamId + ".bmp"), "b");
        testkit::WriteBytes(Work() / "RTF" / (r.ExamId + ".rtf"), "r");
    }
    // An existing log must be replaced: text left from it would break the comparison with the box.
    testkit::WriteBytes(App() / "Error" / "archive1.log", "an older list");
    ctx.codePage = platform::CodePage::Cp1251;
    s.MessageOnlyCriticalError = 0;
    for (const bool withFinding : {false, true}) {
        Table(withFinding ? std::vector{sound, bad} : std::vector{sound});
        boxes.Clear();
        std::string box;
        selection::АнализСпискаСнимков(ctx, s, st, [&](const std::string& l, std::uint32_t) { box += l; });
        EXPECT_EQ(st.ArcWarningFlag, withFinding);
        const std::string heading = "Errors & Warning (file 'archive1.log'):\r\n\r\n";
        EXPECT_EQ(box, withFinding ? heading + "Exam " + bad.imageNumber + ": " + bad.surname + " T1009\r\n" : heading);
        EXPECT_EQ(Shown(), std::vector<std::string>{withFinding ? "S1001 S1002 S1003" : "S1036 S1003"});
        const fs::path log = App() / "Error" / "archive1.log";
        EXPECT_EQ(platform::FromAnsi(testkit::ReadBytes(log), ctx.codePage), box);
        // The log names patients, so neither the group nor others may have any access bit.
        EXPECT_EQ(fs::status(log).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
    }
}

// Exam(1) stands at index 1 and 2, and the first one wins. Blanks and a carriage return around the
// sought identifier are ignored, case is not; -1 means not found.
TEST_F(Intake, FindsTheFirstIdentifierWithItsCase) {
    std::vector<examstore::ExamRecord> exams = {Exam(0), Exam(1), Exam(1)};
    exams[0].ExamId = "001A025030400000000";
    Table(exams);
    EXPECT_EQ(selection::НайтиИндексВМассивеСнимков(st, exams[1].ExamId), 1);
    EXPECT_EQ(selection::НайтиИндексВМассивеСнимков(st, " " + exams[1].ExamId + "\r"), 1);
    EXPECT_EQ(selection::НайтиИндексВМассивеСнимков(st, "001a025030400000000"), -1);
    EXPECT_EQ(selection::НайтиИндексВМассивеСнимков(st, "nothing"), -1);
    EXPECT_EQ(selection::ПроверкаФайла((Work() / "Exams").string() + "/none"), 0);
}

TEST_F(Intake, QuickSaveReplacesTheListWholeWithItsChecksum) {
    ctx.ErrorText = "Error ";
    ctx.RebootText = " Reboot ";
    std::vector<std::string> records = {examstore_test::BookRecord(0), examstore_test::BookRecord(1)};
    testkit::WriteBytes(List(), examstore_test::ListBytes(2, records));
    ASSERT_EQ(selection::ЗагрузитьСписокСнимков(ctx, st), StepEnd::Continue);
    const std::string old = testkit::ReadBytes(List());
    st.ArcExamList[1].analysisResult = 4;

    s.UserMode = 2;  // the physician
    // Mode 2 writes nothing and still returns Continue, so the result does not tell a caller
    // whether a file was written.
    EXPECT_EQ(selection::СохранитьФайлСнимковБыстро(ctx, s, st), StepEnd::Continue);
    selection::СохранитьКопиюФайлаСнимков(ctx, s);
    EXPECT_EQ(testkit::ReadBytes(List()), old);
    EXPECT_FALSE(fs::exists(Work() / "exams.tmp"));
    EXPECT_FALSE(fs::exists(Work() / "SaveExams" / "exams.dat"));

    s.UserMode = 1;
    ASSERT_EQ(selection::СохранитьФайлСнимковБыстро(ctx, s, st), StepEnd::Continue);
    const std::string saved = testkit::ReadBytes(List());
    ASSERT_EQ(saved.size(), 284u + 2 * 1116u);
    EXPECT_EQ(testkit::ReadBytes(Work() / "exams.tmp"), saved);
    // Byte 1060 of the second record, after the 284-byte header and the first record.
    EXPECT_EQ(saved[1116 + 284 + 1060], 4);
    std::int64_t sum = 0;
    // Counts the record bytes as unsigned, since char may be signed and bytes above 127 would then
    // subtract. The header, which holds the sum modulo 29999 at offset 4, stays out of it.
    for (std::size_t i = 284; i < saved.size(); ++i) sum += static_cast<unsigned char>(saved[i]);
    EXPECT_EQ(examstore_test::GetI32(saved, 4), sum % 29999);
    selection::СохранитьКопиюФайлаСнимков(ctx, s);
    EXPECT_EQ(testkit::ReadBytes(Work() / "SaveExams" / "exams.dat"), saved);

    // A save that cannot finish leaves the list as it was.
    st.ArcExamList[0].analysisResult = 5;
    fs::permissions(Work() / "Exams", fs::perms::owner_read | fs::perms::owner_exec);
    // Root passes the permission bits, so the save would succeed there and the check is left out.
    const bool root = ::geteuid() == 0;
    if (!root) {
        EXPECT_EQ(selection::СохранитьФайлСнимковБыстро(ctx, s, st), StepEnd::EndProgram);
        EXPECT_EQ(testkit::ReadBytes(List()), saved);
    }
    fs::permissions(Work() / "Exams", fs::perms::owner_all);
    // A folder in the way of the list: no rename can replace it, the old list is untouched.
    const fs::path elsewhere = Work() / "Exams" / "kept.dat";
    fs::rename(List(), elsewhere);
    // The rename that ends a save cannot put a file over a folder, so this failure happens for
    // root too.
    fs::create_directories(List() / "inside");
    EXPECT_EQ(selection::СохранитьФайлСнимковБыстро(ctx, s, st), StepEnd::EndProgram);
    EXPECT_EQ(Shown().back(), ctx.ErrorText + "1008" + ctx.RebootText);
    EXPECT_EQ(testkit::ReadBytes(elsewhere), saved);
}

}  // namespace
}  // namespace selection_test
