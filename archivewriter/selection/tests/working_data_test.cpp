// The working data after archiving on a real work folder: the renumbered new list, the
// deletion of one label's files, and the roll back.
#include <gtest/gtest.h>

#include <algorithm>

#include "archivewriter/selection/working_data_after_archiving.h"
#include "archivewriter/common/writer_settings.h"
#include "index_fixture.h"
#include "workstation/examstore/exam_list_header.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"

namespace {

using namespace selection;
using namespace selection_test;
using testkit::ReadBytes;
using testkit::WriteBytes;

std::vector<std::string> Numbers(const std::vector<examstore::ExamRecord>& exams) {
    std::vector<std::string> n;
    for (const auto& e : exams) n.push_back(e.imageNumber);
    return n;
}

// The records are those of DiscExam with only the image number replaced, so they differ in ExamId
// even where the numbers are alike.
std::vector<examstore::ExamRecord> WithNumbers(const std::vector<std::string>& numbers) {
    std::vector<examstore::ExamRecord> exams;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        exams.push_back(DiscExam(int(i)));
        exams.back().imageNumber = numbers[i];
    }
    return exams;
}

TEST(RenumberStayingExams, NumbersFollowThePositions) {
    struct Case {
        const char* what;
        std::int32_t size;
        std::vector<std::string> before, after;
    };
    // In the first case 006a stands second and becomes "002 ", losing its letter; 006b follows it
    // and keeps both that number and its b. 007 stands fourth and becomes "004 ", so 003 is left
    // out. Size 3 means three digits and a letter or space, size 4 means four digits and no
    // letter: "004a" becomes "0002".
    const std::vector<Case> cases = {
        {"a group of suffixed numbers leaves a gap", 3, {"005 ", "006a", "006b", "007 "}, {"001 ", "002 ", "002b", "004 "}},
        {"the first loses its letter", 3, {"009c", "010 "}, {"001 ", "002 "}},
        {"four digits", 4, {"0007", "0012", "0013"}, {"0001", "0002", "0003"}},
        // A list numbered in the other width is renumbered in one width, never mixed.
        {"four-digit numbers in the three-digit style", 3, {"0003", "0004", "0005"}, {"001 ", "002 ", "003 "}},
        {"three-digit numbers in the four-digit style", 4, {"003 ", "004a", "005 "}, {"0001", "0002", "0003"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        auto exams = WithNumbers(k.before);
        RenumberStayingExams(exams, k.size);
        EXPECT_EQ(Numbers(exams), k.after);
    }
}

struct WorkFolder {
    // `work` is initialised from `dir`, so `dir` has to be declared before it.
    testkit::TempDir dir;
    std::string work = (dir / "work").string();
    core::AppContext ctx;
    archivewriter::WriterSettings writer;
    NewExamListCall call;

    WorkFolder() {
        for (const char* sub : {"Exams", "SaveExams", "IXO", "BMP", "RTF", "WAV"}) fs::create_directories(dir / "work" / sub);
        fs::create_directories(dir / "app" / "Error");
        // This is a plain marker text and not a valid list, so a test can tell by its bytes where
        // the old list has gone.
        WriteBytes(dir / "work/Exams/exams.dat", "the old list");
        ctx.AppPath = (dir / "app").string();
        ctx.WorkPath = work;
        writer.CreateLogFile = 1;
        call.workPath = work;
    }
    fs::path At(std::string_view rel) const { return dir / "work" / rel; }
    std::string ArchiveLog() const {
        // A missing log reads as empty, so a check that some text is absent also holds when
        // nothing was logged at all.
        const fs::path log = dir / "app" / "Error" / "archive.log";
        return fs::exists(log) ? ReadBytes(log) : std::string();
    }
};

// The list file as the workstation reads it: count, checksum and the records' numbers.
struct ListRead {
    // The -1 values remain when the file is too short to hold a header, which keeps that case
    // apart from a valid list of 0 records.
    std::int32_t count = -1, checksum = -1;
    std::vector<std::string> numbers;
    bool zeroRest = false;
};
// Expects a 284-byte header, of which bytes 8 to 283 must be zero, and then 1116 bytes for each
// record; four records make 4748 bytes. The checksum is checked in here, so each test that reads a
// list with matching length checks it too.
ListRead ReadList(const fs::path& file) {
    const std::string bytes = ReadBytes(file);
    ListRead l;
    if (bytes.size() < 284) return l;
    const examstore::ExamListHeader h = examstore::ExamListHeaderFromBytes(bytes, platform::CodePage::Cp1251);
    l.count = h.recordCount;
    l.checksum = h.checksum;
    l.zeroRest = bytes.substr(8, 276) == std::string(276, '\0');
    // A length that does not fit the count ends the reading with `numbers` empty, so the loops
    // below cannot run past the data.
    if (bytes.size() != 284 + 1116 * std::size_t(l.count)) return l;
    std::int64_t sum = 0;
    // The bytes are added as unsigned values, since Cyrillic letters in code page 1251 lie above
    // 127 and would count as negative where char is signed. A sum of 30000 gives checksum 1, and a
    // list without records gives 0.
    for (std::size_t i = 284; i < bytes.size(); ++i) sum += std::uint8_t(bytes[i]);
    EXPECT_EQ(l.checksum, sum % 29999);
    for (std::int32_t i = 0; i < l.count; ++i)
        l.numbers.push_back(
            examstore::ExamRecordFromBytes(std::string_view(bytes).substr(284 + 1116 * std::size_t(i)), platform::CodePage::Cp1251)
                .imageNumber);
    return l;
}

TEST(NewExamList, OldListIsKeptAndTheStayingExamsWrittenRenumbered) {
    for (int keep : {0, 1}) {
        SCOPED_TRACE(keep ? "numbers kept" : "renumbered");
        WorkFolder w;
        // With 1 the numbers are expected back untouched, with 0 they follow the positions as in
        // the renumbering test above.
        w.call.numberArcSave = keep;
        w.call.numberSize = 3;
        w.call.stayExams = WithNumbers({"005 ", "006a", "006b", "007 "});
        EXPECT_EQ(СозданиеНовыхExams(w.call), 1);
        EXPECT_EQ(ReadBytes(w.At("Exams/examsold.dat")), "the old list");
        const ListRead list = ReadList(w.At("Exams/exams.dat"));
        EXPECT_EQ(list.count, 4);
        EXPECT_TRUE(list.zeroRest);
        const std::vector<std::string> kept{"005 ", "006a", "006b", "007 "}, renumbered{"001 ", "002 ", "002b", "004 "};
        EXPECT_EQ(list.numbers, keep ? kept : renumbered);
    }
}

TEST(NewExamList, NoExamStayingLeavesAnEmptyListAndRemovesTheOtherCopies) {
    WorkFolder w;
    // Two further copies of the list, one in the work folder itself and one in SaveExams; both
    // must be gone when no examination stays.
    WriteBytes(w.At("exams.tmp"), "t");
    WriteBytes(w.At("SaveExams/exams.dat"), "s");
    EXPECT_EQ(СозданиеНовыхExams(w.call), 1);
    // A missing list reads as lost data to the workstation: an empty one stays.
    const ListRead list = ReadList(w.At("Exams/exams.dat"));
    EXPECT_EQ(list.count, 0);
    // 284 bytes is the header alone, with no record after it.
    EXPECT_EQ(fs::file_size(w.At("Exams/exams.dat")), 284u);
    EXPECT_FALSE(fs::exists(w.At("exams.tmp")));
    EXPECT_FALSE(fs::exists(w.At("SaveExams/exams.dat")));
    EXPECT_EQ(ReadBytes(w.At("Exams/examsold.dat")), "the old list");
}

TEST(NewExamList, FailuresReturnMinusOneAndLoseNoList) {
    {
        SCOPED_TRACE("the old list cannot be kept");
        WorkFolder w;
        // With no exams.dat there is nothing to keep as examsold.dat, so the call must stop before
        // it writes a new list.
        fs::remove(w.At("Exams/exams.dat"));
        EXPECT_EQ(СозданиеНовыхExams(w.call), -1);
        EXPECT_FALSE(fs::exists(w.At("Exams/exams.dat")));
    }
    {
        SCOPED_TRACE("the new list cannot be written");
        WorkFolder w;
        w.call.stayExams = WithNumbers({"001 "});
        // A list marked read-only is not replaced.
        platform::SetAttributes(w.At("Exams/exams.dat").string(), platform::kAttrReadOnly);
        EXPECT_EQ(СозданиеНовыхExams(w.call), -1);
        // The old list had already been kept when writing failed, so its text is expected under
        // both names.
        EXPECT_EQ(ReadBytes(w.At("Exams/examsold.dat")), "the old list");
        EXPECT_EQ(ReadBytes(w.At("Exams/exams.dat")), "the old list");
    }
}

// Creates the folders as well, because a backup root starts out empty. The picture's name has an
// "m" before the identifier. The Physdat file is a fifth one that the deletion must leave alone.
void PutExamFiles(const fs::path& root, const std::string& id) {
    for (const char* sub : {"IXO", "BMP", "RTF", "WAV", "Physdat"}) fs::create_directories(root / sub);
    WriteBytes(root / "IXO" / (id + ".ixo"), "i");
    WriteBytes(root / "BMP" / ("m" + id + ".bmp"), "b");
    WriteBytes(root / "RTF" / (id + ".rtf"), "r");
    WriteBytes(root / "WAV" / (id + ".wav"), "w");
    WriteBytes(root / "Physdat" / (id + ".psd"), "p");
}

// False means that all four files are gone; true means only that at least one is left. The Physdat
// file is not looked at.
bool AnyOfTheFour(const fs::path& root, const std::string& id) {
    return fs::exists(root / "IXO" / (id + ".ixo")) || fs::exists(root / "BMP" / ("m" + id + ".bmp")) ||
           fs::exists(root / "RTF" / (id + ".rtf")) || fs::exists(root / "WAV" / (id + ".wav"));
}

TEST(DeleteArchivedFiles, OnlyTheLabelsExaminationsLoseTheirFourFiles) {
    struct Case {
        const char* what;
        int incBackup, useBackup;
        bool backupCleaned;
    };
    // The backup is cleaned only when incBackup and useBackup are both 1. In the other cases its
    // files are put there all the same, so the test can see that they were left alone.
    for (const Case& k : {Case{"work folder only", 0, 1, false}, Case{"backup too", 1, 1, true},
                          Case{"IncBackupAfterArc without UseBackup", 1, 0, false}}) {
        SCOPED_TRACE(k.what);
        WorkFolder w;
        const fs::path backup = w.dir / "backup";
        const std::string archived = "0012026121500000001", archived2 = "0012026121500000002",
                          staying = "0012026121500000003";
        for (const auto& id : {archived, archived2, staying}) {
            PutExamFiles(w.At(""), id);
            PutExamFiles(backup, id);
        }
        fs::remove(w.At("WAV/" + archived2 + ".wav"));  // a missing file is passed over
        w.writer.UseBackup = k.useBackup;
        w.writer.BackupPath = k.useBackup ? backup.string() : "";
        УдалениеСтарыхДанных({&w.ctx, &w.writer, {archived, archived2}, k.incBackup, nullptr});
        // The missing sound file must not be reported as a failed deletion.
        EXPECT_EQ(w.ArchiveLog().find("not deleted"), std::string::npos);
        EXPECT_FALSE(AnyOfTheFour(w.At(""), archived));
        EXPECT_FALSE(AnyOfTheFour(w.At(""), archived2));
        EXPECT_TRUE(fs::exists(w.At("Physdat/" + archived + ".psd")));
        EXPECT_TRUE(AnyOfTheFour(w.At(""), staying));
        // The archived examination's files remain in the backup exactly when the case says it was
        // not cleaned.
        EXPECT_EQ(AnyOfTheFour(backup, archived), !k.backupCleaned);
        EXPECT_TRUE(AnyOfTheFour(backup, staying));
    }
}

TEST(DeleteArchivedFiles, FileThatWillNotGoIsLoggedAndStays) {
    WorkFolder w;
    const std::string id = "0012026121500000001";
    PutExamFiles(w.At(""), id);
    // Another program holds the report open.
    const int fd = platform::OpenFileFd((w.At("RTF") / (id + ".rtf")).string(), platform::OpenMode::Read);
    ASSERT_GE(fd, 0);
    // The descriptor stays open during this call and is closed only afterwards; closed earlier,
    // the report would be deleted like the others.
    УдалениеСтарыхДанных({&w.ctx, &w.writer, {id}, 0, nullptr});
    ::close(fd);
    const std::string log = w.ArchiveLog();
    EXPECT_NE(log.find(id + ".rtf"), std::string::npos) << log;
    // Only the file that stayed is named in the log, and the failure does not stop the deletion of
    // the examination's other files.
    EXPECT_EQ(log.find(id + ".ixo"), std::string::npos);
    EXPECT_TRUE(fs::exists(w.At("RTF") / (id + ".rtf")));
    EXPECT_FALSE(fs::exists(w.At("IXO") / (id + ".ixo")));
    EXPECT_FALSE(fs::exists(w.At("WAV") / (id + ".wav")));
}

TEST(DeleteArchivedFiles, IdentifierThatWouldLeadOutOfTheFolderTouchesNothing) {
    WorkFolder w;
    // From work/IXO, the name "../../victim" with .ixo added leads to this very file, two folders
    // up.
    WriteBytes(w.dir / "victim.ixo", "x");
    УдалениеСтарыхДанных({&w.ctx, &w.writer, {"../../victim"}, 0, nullptr});
    EXPECT_TRUE(fs::exists(w.dir / "victim.ixo"));
}

TEST(RollBack, OnlyTheListThisRunKeptIsPutBack) {
    struct Case {
        const char* what;
        bool runMadeOldList, oldListThere, readOnlyList;
        const char* listAfter;
        // False in the last case only, where the new list is not created and the run is pictured
        // as stopped halfway.
        bool newListWritten = true;
    };
    for (const Case& k : {Case{"after the new list", true, true, false, "the old list"},
                          Case{"over a list marked read-only", true, true, true, "the old list"},
                          Case{"the run never reached its last phase", false, true, false, "list of 2"},
                          Case{"no old list", true, false, false, "list of 2"},
                          // examsold.dat is then a second name of exams.dat itself.
                          Case{"the new list never replaced the old one", true, true, false, "the old list", false}}) {
        SCOPED_TRACE(k.what);
        WorkFolder w;
        const std::string id = "0012026121500000001";
        PutExamFiles(w.At(""), id);
        w.call.stayExams = WithNumbers({"001 ", "002 "});
        if (k.newListWritten)
            ASSERT_EQ(СозданиеНовыхExams(w.call), 1);
        else
            fs::create_hard_link(w.At("Exams/exams.dat"), w.At("Exams/examsold.dat"));
        if (!k.oldListThere) fs::remove(w.At("Exams/examsold.dat"));
        // The mark is set after the new list is written, because СозданиеНовыхExams itself fails
        // on a read-only list.
        if (k.readOnlyList) platform::SetAttributes(w.At("Exams/exams.dat").string(), platform::kAttrReadOnly);
        int cleared = 0;
        bool changing = true;
        EXPECT_EQ(ВосстановитьВсе({w.work, k.runMadeOldList, nullptr, &changing, [&] { ++cleared; }}), RollBackEnd::Done);
        const std::string list = ReadBytes(w.At("Exams/exams.dat"));
        // "list of 2" is a marker and not the file's content: the new list is binary, so its
        // record count is compared instead. The string_view makes this a comparison of characters,
        // not of pointers.
        if (std::string_view(k.listAfter) == "list of 2")
            EXPECT_EQ(ReadList(w.At("Exams/exams.dat")).count, 2);
        else
            EXPECT_EQ(list, k.listAfter);
        // examsold.dat may remain only if this run did not make it; in that case it is an earlier
        // run's list and is not put back.
        EXPECT_FALSE(fs::exists(w.At("Exams/examsold.dat")) && k.runMadeOldList);
        EXPECT_EQ(cleared, 1);
        // Nothing was deleted before the disc was safe: every file is still in place.
        EXPECT_TRUE(AnyOfTheFour(w.At(""), id));
        EXPECT_TRUE(fs::exists(w.At("IXO/" + id + ".ixo")));
    }
}

TEST(RollBack, FailedCopyKeepsTheOldListAndEndsTheProgram) {
    WorkFolder w;
    ASSERT_EQ(СозданиеНовыхExams(w.call), 1);
    fs::remove(w.At("Exams/exams.dat"));
    // A folder with something in it takes the place of exams.dat, so the old list cannot be copied
    // there.
    fs::create_directories(w.At("Exams/exams.dat/in the way"));
    platform::ui::ScriptedMessageBoxes boxes;
    bool changing = true;
    int cleared = 0;
    EXPECT_EQ(ВосстановитьВсе({w.work, true, &boxes, &changing, [&] { ++cleared; }}), RollBackEnd::EndProgram);
    // After the failure the flag is cleared, the clearing callback is not called and one message
    // is shown. examsold.dat must survive, as it is then the only copy of the old list.
    EXPECT_FALSE(changing);
    EXPECT_EQ(cleared, 0);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "Critical error 2001. Connect with developers");
    EXPECT_EQ(ReadBytes(w.At("Exams/examsold.dat")), "the old list");
}

}  // namespace
