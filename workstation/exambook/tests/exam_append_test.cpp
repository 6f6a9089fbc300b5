/*
 * Exercises the ways in which image files become exams: appending a chosen file or a catalogue,
 * restoring one file or the whole IXO folder, and rebuilding a separate list beside a catalogue's
 * images. The patient comes from the text block in the file's header. Identity depends on the path
 * taken: an append draws identifier and number from the station's clock and counter, a restore
 * keeps the identifier in the file name. AppendBook joins these operations to one store, scripted
 * file dialogs and counting hooks. Restores also write a step log, which the tests read to tell a
 * skipped file from a finished one. The last test covers rereading the list file itself.
 */
#include "workstation/exambook/exam_append.h"
#include "workstation/exambook/book_restore.h"
#include "workstation/exambook/list_rebuild.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <tuple>
#include <sstream>

#include "core/control_text.h"
#include "platform/ixofile/ixo_format.h"
#include "platform/ixofile/ixo_library.h"
#include "platform/ixofile/phantom.h"
#include "platform/sys/codepage.h"
#include "platform/sys/paths.h"
#include "workstation/examstore/exam_header_block.h"
#include "workstation/examstore/match_keys.h"
#include "workstation/exambook/tests/book_station.h"

namespace exambook_test {
namespace {

using examstore::ExamRecord;

// Binary mode keeps CRLF pairs and zero bytes as they are, which the size and offset checks need.
// A file that cannot be opened gives an empty string rather than an error.
std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A book of two exams on station 1 with an outside folder of image files to bring in.
struct AppendBook {
    AppendBook() : st(work.path(), 1, 1) {
        // The image library's state belongs to the process, not to this object, so it is reset
        // here and again in the destructor to keep one test's state out of the next.
        platform::ixo::ResetIxoLibrary();
        MakeWorkFolder(work.path());
        // The patients' Cyrillic texts are stored as single bytes, so the code page must be set
        // before the first list or block is written.
        st.ctx.codePage = platform::CodePage::Cp1251;
        st.s.ExamNumberSize = 3;
        st.Add(Exam(1, "First"));
        st.Add(Exam(2, "Second"));
        st.Save();
        st.Load();
        // An appended exam counts on from here and gets 003 with a trailing space.
        st.store.LastExamNumber = "002 ";
        fs::create_directories(outside.path() / "images");
        exambook::AppendHooks hooks;
        // Holds and releases are counted apart, so a test can see that the picture is let go again
        // after success, refusal and cancel alike.
        hooks.holdMainPicture = [this] {
            ++holds;
            return true;
        };
        hooks.releaseMainPicture = [this] { ++releases; };
        hooks.СоздатьНачальныйПротокол = [this](const std::string& id) { reports.push_back(id); };
        hooks.captionCounts = [] { return examstore::BlockLimits{2, 2, 0}; };
        append = std::make_unique<exambook::ExamAppend>(st.ctx, st.s, st.store, *st.book, dialogs, hooks);
    }
    ~AppendBook() { platform::ixo::ResetIxoLibrary(); }

    // An image file whose header carries `block` as the station's unload writes it; none
    // when `block` is null.
    std::string Image(const std::string& name, const std::string* block, std::uint32_t seed = 1) {
        const fs::path file = outside.path() / "images" / name;
        platform::ixo::Error err;
        // EXPECT rather than ASSERT: a failed ASSERT returns without a value, which does not
        // compile in a function that returns a string.
        EXPECT_TRUE(platform::ixo::WriteIxoFile(file, platform::ixo::NewHeader(),
                                                platform::ixo::MakeChestPhantom(seed).pixels, false, err));
        if (block) {
            EXPECT_GT(examstore::WriteExamHeaderText(st.ctx, file.string(), *block), 0);
        }
        return file.string();
    }
    // The Path entry names the folder of images, while the catalogue file itself lies one level
    // above them.
    std::string Catalogue(const std::string& name) {
        const fs::path file = outside.path() / name;
        testkit::WriteBytes(file, "[Append]\r\nPath=" + (outside.path() / "images").string() + "\r\n");
        return file.string();
    }
    // ExamList is a table with spare places, so the last exam is at ExamCount - 1 and not at the
    // end of the array. The book must hold at least one exam.
    const ExamRecord& Last() const { return st.store.ExamList[std::size_t(st.store.ExamCount - 1)]; }
    std::string RestoreLog() const { return ReadText(fs::path(st.ctx.AppPath) / "Error" / "Restore.Log"); }

    testkit::TempDir work, outside;
    BookStation st;
    platform::ui::ScriptedFileDialogs dialogs;
    int holds = 0, releases = 0;
    std::vector<std::string> reports;
    // Declared last and so destroyed first, before the station, store and dialogs it was built on.
    std::unique_ptr<exambook::ExamAppend> append;
};

fs::path work_ixo(const AppendBook& b, const std::string& id) { return b.work.path() / "IXO" / (id + ".ixo"); }

// The identifier and the number 017 differ from what station 1 would give out, so a test can tell
// whether an exam's identity came from its file or from the station.
ExamRecord Patient() {
    ExamRecord r = examstore::BlankExamRecord();
    r.ExamId = "0052024110709151200";
    r.imageNumber = "017 ";
    r.surname = "Кузнецова";
    r.firstName = "Анна";
    r.secondName = "Павловна";
    r.birthDay = "09";
    r.birthMonth = "04";
    r.birthYear = "1948";
    r.sex = 2;
    r.organNumber = 2;
    r.projectionNumber = 1;
    r.kv = 81;
    r.mas = 160;
    r.occupation = "Учитель";
    r.contingent = 4;
    r.analysisResult = 3;
    return r;
}

TEST(ExamAppend, OneFileBecomesANewExamWithTheBlocksPatientUnderTheDialogsHold) {
    AppendBook b;
    const std::string block = examstore::BuildExamHeaderBlock(Patient());
    // The answer carries a zero byte and junk behind the name, like text left in a fixed buffer.
    // The name has to be cut at the zero, or the file would not be found.
    b.dialogs.Answer(b.Image("from_elsewhere.ixo", &block) + std::string("\0junk", 5));
    b.append->Menu_AppendFile_Click();

    ASSERT_EQ(b.st.store.ExamCount, 3);
    const ExamRecord& r = b.Last();
    // Identifier and date from this station's clock (25.03.2025 14:05:30.12), not the block's.
    EXPECT_EQ(r.ExamId, "0012025032514053012");
    // The identifier reads 001, 2025, 03, 25, 14053012. The record holds the same date turned
    // round to day, month, year, and the time with its hundredths.
    EXPECT_EQ(r.xrayDate, "25032025");
    EXPECT_EQ(r.xrayTime, "14053012");
    // The number follows the station's 002 and not the block's 017. With a number size of 3 the
    // fourth place stays a space.
    EXPECT_EQ(r.imageNumber, "003 ");
    EXPECT_EQ(b.st.store.LastExamNumber, "003 ");
    // UpperTrim levels case and padding, so just the letters are compared.
    EXPECT_EQ(examstore::UpperTrim(r.surname), "КУЗНЕЦОВА");
    EXPECT_EQ(examstore::UpperTrim(r.secondName), "ПАВЛОВНА");
    EXPECT_EQ(r.birthYear, "1948");
    EXPECT_EQ(r.sex, 2);
    EXPECT_EQ(r.kv, 81);
    EXPECT_EQ(r.analysisResult, 3);
    EXPECT_EQ(examstore::UpperTrim(r.occupation), "УЧИТЕЛЬ");
    // The initial report is requested once, under the new identifier and not the block's.
    EXPECT_EQ(b.reports, std::vector<std::string>{r.ExamId});
    EXPECT_TRUE(fs::exists(work_ixo(b, r.ExamId)));
    // The new row is the current exam, its previews made; the hold is released again.
    EXPECT_EQ(b.st.Cell(b.st.ListView_Exam->CurrentRow(), 11), r.ExamId);
    EXPECT_EQ(b.st.display->previews, 1);
    EXPECT_EQ(b.holds, 1);
    EXPECT_EQ(b.releases, 1);
    EXPECT_EQ(b.dialogs.filters(), std::vector<std::string>{"File IXO|*.ixo|Cataloque IXO|*.cat"});
}

TEST(ExamAppend, ACatalogueInAnyCaseAppendsEveryImageAndAMissingBlockGivesBlankPatient) {
    for (const char* name : {"set.cat", "SET.CAT"}) {
        SCOPED_TRACE(name);
        AppendBook b;
        const std::string first = examstore::BuildExamHeaderBlock(Patient());
        ExamRecord other = Patient();
        other.surname = "Smith";
        const std::string third = examstore::BuildExamHeaderBlock(other);
        b.Image("a.ixo", &first, 1);
        // The image without a block sits in the middle, so the test also shows that it does not
        // stop the file after it.
        b.Image("b.ixo", nullptr, 2);
        b.Image("c.ixo", &third, 3);
        b.dialogs.Answer(b.Catalogue(name));
        b.append->Menu_AppendFile_Click();

        ASSERT_EQ(b.st.store.ExamCount, 5);
        std::vector<std::string> ids, numbers, surnames;
        for (int i = 2; i < 5; ++i) {
            const ExamRecord& r = b.st.store.ExamList[std::size_t(i)];
            ids.push_back(r.ExamId);
            numbers.push_back(r.imageNumber);
            surnames.push_back(examstore::UpperTrim(r.surname));
            EXPECT_TRUE(fs::exists(work_ixo(b, r.ExamId))) << r.ExamId;
        }
        // The files arrive in one go, yet each needs an identifier of its own: the copy in the IXO
        // folder is named after it, and a repeat would point two exams at one image.
        EXPECT_NE(ids[0], ids[1]);
        EXPECT_NE(ids[1], ids[2]);
        // Numbers and surnames follow the file names a, b, c, and the image with the blank patient
        // uses up a number like the others.
        EXPECT_EQ(numbers, (std::vector<std::string>{"003 ", "004 ", "005 "}));
        EXPECT_EQ(surnames, (std::vector<std::string>{"КУЗНЕЦОВА", "", "SMITH"}));
        EXPECT_EQ(b.st.ListView_Exam->RowCount(), 5);
        EXPECT_EQ(b.reports.size(), 3u);
    }
}

TEST(ExamAppend, RefusesUnreadableFilesAndStopsAtAFullBook) {
    AppendBook b;
    const std::string block = examstore::BuildExamHeaderBlock(Patient());
    const std::string good = b.Image("good.ixo", &block);
    const std::string whole = ReadText(good);
    const fs::path truncated = b.outside.path() / "images" / "truncated.ixo";
    const fs::path magic = b.outside.path() / "images" / "magic.ixo";
    // Two kinds of damage: half the length leaves a good beginning without its data, while XXXX
    // over the first four bytes keeps the length but spoils the signature.
    testkit::WriteBytes(truncated, whole.substr(0, whole.size() / 2));
    testkit::WriteBytes(magic, "XXXX" + whole.substr(4));
    for (const fs::path& bad : {truncated, magic}) {
        // Shown() must hold this file's message alone, so the previous round's is dropped.
        b.st.boxes.Clear();
        b.dialogs.Answer(bad.string());
        b.append->Menu_AppendFile_Click();
        EXPECT_EQ(b.st.store.ExamCount, 2) << bad;
        EXPECT_EQ(b.st.Shown(), "Error of Appending of file " + bad.string());
    }
    EXPECT_TRUE(b.reports.empty());

    // Cancel appends nothing and still lets the picture go.
    b.append->Menu_AppendFile_Click();
    EXPECT_EQ(b.st.store.ExamCount, 2);
    // Two refused files and one cancel, the dialog having no answer queued, make three releases.
    EXPECT_EQ(b.releases, 3);

    // Raising the count alone fills the book, since the size of the array is its limit; one more
    // exam would have no element to go to.
    b.st.store.ExamCount = std::int32_t(b.st.store.ExamList.size());
    b.dialogs.Answer(good);
    b.append->Menu_AppendFile_Click();
    EXPECT_EQ(b.st.store.ExamCount, std::int32_t(b.st.store.ExamList.size()));
    EXPECT_TRUE(b.reports.empty());
}

TEST(ExamAppend, RestoreKeepsTheFilesIdentityAndColoursItsRowBlue) {
    AppendBook b;
    const std::string name = "0052024110709151200.ixo";
    const std::string block = examstore::BuildExamHeaderBlock(Patient());
    // The image goes straight into the IXO folder under its final name. The restore call is given
    // that bare name and not a path.
    fs::copy_file(b.Image("x.ixo", &block), b.work.path() / "IXO" / name);
    b.append->AppendRestoreIxoFile(name);

    ASSERT_EQ(b.st.store.ExamCount, 3);
    const ExamRecord& r = b.Last();
    EXPECT_EQ(r.ExamId, "0052024110709151200");
    // The name splits into 005, 2024, 11, 07 and 09151200, which gives the date 07112024 and the
    // time 09151200. The station's clock plays no part.
    EXPECT_EQ(r.xrayDate, "07112024");
    EXPECT_EQ(r.xrayTime, "09151200");
    EXPECT_EQ(r.imageNumber, "017 ");
    // The restored exam brings its own 017 and leaves the counter alone, so the next new exam
    // still gets 003.
    EXPECT_EQ(b.st.store.LastExamNumber, "002 ");
    const int row = b.st.ListView_Exam->CurrentRow();
    EXPECT_EQ(b.st.Cell(row, 11), r.ExamId);
    EXPECT_EQ(b.st.Foreground(row).color(), QColor(0, 0, 255));
    EXPECT_EQ(b.st.display->previews, 1);
    const std::string log = b.RestoreLog();
    // Each step must appear somewhere in the log; their order is not checked.
    for (const char* step : {"beginAppend 0052024110709151200.ixo", "IxoGetString=1", "BeginInsertImage",
                             "EndInsertImage", "endAppend 0052024110709151200.ixo"})
        EXPECT_NE(log.find(step), std::string::npos) << step;
}

TEST(ExamAppend, RestoreSkipsWrongNamesFilesWithoutABlockArchiveDataAndThePhysician) {
    AppendBook b;
    fs::copy_file(b.Image("plain.ixo", nullptr), b.work.path() / "IXO" / "0052024110709151201.ixo");
    // Three different reasons to skip: 18 digits, a letter in the last of 19 places, and a proper
    // name whose file has no block.
    for (const char* name : {"005202411070915120.ixo", "005202411070915120a.ixo", "0052024110709151201.ixo"}) {
        b.append->AppendRestoreIxoFile(name);
        EXPECT_EQ(b.st.store.ExamCount, 2) << name;
    }
    EXPECT_TRUE(b.st.boxes.shown().empty());
    // A skipped file shows the user no message, but its begin line is still logged, even for a
    // name that is no identifier.
    EXPECT_NE(b.RestoreLog().find("beginAppend 005202411070915120a.ixo"), std::string::npos);

    const std::string block = examstore::BuildExamHeaderBlock(Patient());
    fs::copy_file(b.Image("x.ixo", &block), b.work.path() / "IXO" / "0052024110709151200.ixo");
    // With the log removed, its absence at the end shows that the archive and physician calls
    // turned back before their first log line.
    fs::remove(fs::path(b.st.ctx.AppPath) / "Error" / "Restore.Log");
    b.st.store.ArchiveMode = true;
    b.append->AppendRestoreIxoFile("0052024110709151200.ixo");
    b.st.store.ArchiveMode = false;
    b.st.s.UserMode = 2;
    b.append->AppendRestoreIxoFile("0052024110709151200.ixo");
    EXPECT_EQ(b.st.store.ExamCount, 2);
    EXPECT_FALSE(fs::exists(fs::path(b.st.ctx.AppPath) / "Error" / "Restore.Log"));

    b.st.s.UserMode = 1;
    // A full table is reported in a message box, unlike the skips above, which stay silent.
    b.st.store.ExamCount = std::int32_t(b.st.store.ExamList.size());
    b.append->AppendRestoreIxoFile("0052024110709151200.ixo");
    EXPECT_EQ(b.st.Shown(), "Error of Appending of file 0052024110709151200.ixo");
}

// Restore database over the work folder's images: the dated copy of the list first, an
// image without a row comes back, a row without its exposure time is marked taken, a row
// with one and names that are no identifiers are left alone.
TEST(BookRestore, ImagesWithoutRowsComeBackAndRowsWithoutTimeAreMarked) {
    AppendBook b;
    // This exam's row says that no image was taken, though an image file will lie in the folder
    // under its identifier. That is the row which restore has to mark.
    ExamRecord unexposed = Exam(3, "Third");
    unexposed.imageTaken = 0;
    unexposed.xrayDate = "";
    unexposed.xrayTime = "";
    b.st.Add(unexposed);
    b.st.Save();
    b.st.Load();
    const int unexposedRow = b.st.book->FindRowById(unexposed.ExamId);
    // The index is used to read a cell on the next line, so a failed lookup must stop the test
    // here.
    ASSERT_GE(unexposedRow, 0);
    ASSERT_EQ(core::TrimAtControl(b.st.Cell(unexposedRow, 1)), "");
    const std::string block = examstore::BuildExamHeaderBlock(Patient());
    const fs::path ixo = b.work.path() / "IXO";
    // The second name has 18 digits and must be ignored although its block is good.
    for (const std::string name : {"0052024110709151200.ixo", "005202411070915120.ixo"})
        fs::copy_file(b.Image("x" + name, &block), ixo / name);
    // The same identifier again under another spelling of its name: still one row.
    fs::copy_file(ixo / "0052024110709151200.ixo", ixo / "0052024110709151200.IXO");
    // The first exam has both its image and its exposure time, so nothing about it may change; the
    // third has the image but no time. Neither file carries a block, because marking a row does
    // not need one.
    fs::copy_file(b.Image("first.ixo", nullptr), ixo / (b.st.store.ExamList[0].ExamId + ".ixo"));
    fs::copy_file(b.Image("third.ixo", nullptr), ixo / (unexposed.ExamId + ".ixo"));
    const fs::path list = b.work.path() / "Exams" / "exams.dat";
    // Read before the restore, since the dated copy must show the list as it was before the first
    // change.
    const std::string listBefore = ReadText(list);

    exambook::BookRestore restore(b.st.ctx, b.st.s, b.st.store, *b.st.book, *b.append);
    restore.Menu_RestoreCurDatFile_Click();

    // The copy's name takes the clock to the second: 25.03.2025 14:05:30 becomes 20250325140530,
    // without the hundredths.
    EXPECT_EQ(exambook::DatedListCopyPath(b.st.ctx, b.st.clock.Now()),
              b.st.ctx.AppPath + "\\SaveConfig\\exams20250325140530.dat");
    EXPECT_EQ(ReadText(fs::path(b.st.ctx.AppPath) / "SaveConfig" / "exams20250325140530.dat"), listBefore);
    // Three rows plus one brought back; the second spelling and the short name add none.
    ASSERT_EQ(b.st.store.ExamCount, 4);
    EXPECT_EQ(b.st.store.ExamList[std::size_t(exambook::FindExamIndex(b.st.store, unexposed.ExamId))].imageTaken, 1);
    const int row = b.st.book->FindRowById(unexposed.ExamId);
    EXPECT_EQ(b.st.Cell(row, 1), "25_14");  // day and hour from the identifier
    EXPECT_EQ(b.st.Foreground(row).color(), QColor(0, 0, 255));
    EXPECT_GE(b.st.book->FindRowById("0052024110709151200"), 0);
    const std::string log = b.RestoreLog();
    // A row that gets marked leaves an exist line with its identifier, an image that is brought
    // back leaves a begin and an end line.
    for (const std::string& step : {"exist" + unexposed.ExamId, std::string("begin0052024110709151200."),
                                     std::string("end0052024110709151200.")})
        EXPECT_NE(log.find(step), std::string::npos) << step;
    // The first and the last position are equal only if the text occurs once, so the .IXO spelling
    // did not start a second restore.
    EXPECT_EQ(log.find("begin0052024110709151200."), log.rfind("begin0052024110709151200.")) << "brought back once";
    EXPECT_EQ(log.find("exist" + b.st.store.ExamList[0].ExamId), std::string::npos);
    EXPECT_EQ(log.find("005202411070915120.ixo"), std::string::npos);
    // Saved, the book sorted by its first column.
    EXPECT_EQ(fs::file_size(list), 284u + 4 * 1116u);
    for (int r = 1; r < b.st.ListView_Exam->RowCount(); ++r)
        EXPECT_LE(b.st.Cell(r - 1, 0), b.st.Cell(r, 0)) << r;
    EXPECT_TRUE(b.st.boxes.shown().empty()) << b.st.Shown();
}

TEST(BookRestore, NothingForArchiveDataTemporaryDataOrThePhysicianAndNoCopyOfADamagedList) {
    const struct {
        const char* what;
        std::function<void(AppendBook&)> set;
        bool restores;
    } cases[] = {
        {"archive data", [](AppendBook& b) { b.st.store.ArchiveMode = true; }, false},
        {"temporary data", [](AppendBook& b) { b.st.store.TempArchiveMode = true; }, false},
        {"the physician", [](AppendBook& b) { b.st.s.UserMode = 2; }, false},
        {"a list one byte short",
         [](AppendBook& b) {
             const fs::path list = b.work.path() / "Exams" / "exams.dat";
             // The length no longer fits a header and whole records, so no dated copy is made. The
             // restore still goes on from the table in memory.
             fs::resize_file(list, fs::file_size(list) - 1);
         },
         true},
    };
    for (const auto& c : cases) {
        AppendBook b;
        const std::string block = examstore::BuildExamHeaderBlock(Patient());
        fs::copy_file(b.Image("x.ixo", &block), b.work.path() / "IXO" / "0052024110709151200.ixo");
        // Applied after the book is loaded, so the table holds two exams in each case, even where
        // the file has just been cut. A restore makes that three.
        c.set(b);
        exambook::BookRestore(b.st.ctx, b.st.s, b.st.store, *b.st.book, *b.append).Menu_RestoreCurDatFile_Click();
        EXPECT_TRUE(fs::is_empty(fs::path(b.st.ctx.AppPath) / "SaveConfig")) << c.what;
        EXPECT_EQ(b.st.store.ExamCount, c.restores ? 3 : 2) << c.what;
    }
}

// Restore Ext: exams_.dat beside the images of a catalogue's folder, from their blocks.
TEST(RestoreExt, FrameNumbersRunByTheBooksNumberSize) {
    const struct {
        std::int32_t size;
        std::vector<std::string> numbers;
    } cases[] = {
        {3, {"001 ", "002 ", "003 "}},
        {4, {"0001", "0002", "0003"}},
        {5, {"0001", "0002", "0003"}},
    };
    for (const auto& c : cases) {
        // An empty optional asks for the first number; after that each result is fed back as the
        // previous one.
        std::optional<std::string> n;
        for (const std::string& expected : c.numbers) {
            n = exambook::NextRebuiltNumber(n, c.size);
            EXPECT_EQ(*n, expected) << c.size;
        }
    }
    // Sizes 3 and 4 pass from the highest number back to 1. Size 5 still has four places and goes
    // through zero: 9999 is followed by 0000, and that by 0001.
    const std::tuple<std::string, std::int32_t, std::string> wraps[] = {
        {"999 ", 3, "001 "}, {"9999", 4, "0001"}, {"9999", 5, "0000"}, {"0000", 5, "0001"}};
    for (const auto& [previous, size, next] : wraps) EXPECT_EQ(exambook::NextRebuiltNumber(previous, size), next);
}

TEST(RestoreExt, RecordsFromTheBlocksByTheirRangesAndTheTailRule) {
    AppendBook b;
    const fs::path images = b.outside.path() / "images";
    // Writes an image with a changed patient and renames it to the wanted identifier. The
    // patient's own ExamId stays the same throughout, so records can be told apart below only
    // because the identifier comes from the file name.
    const auto Put = [&](const std::string& id, const std::function<void(ExamRecord&)>& set) {
        ExamRecord r = Patient();
        set(r);
        const std::string block = examstore::BuildExamHeaderBlock(r);
        fs::rename(b.Image("tmp.ixo", &block), images / (id + ".ixo"));
    };
    // Three values out of range in one record: each is cleared by itself, while surname and
    // contingent survive.
    Put("0052024110709151200", [](ExamRecord& r) { r.kv = 39; r.mas = 5010; r.birthYear = "1899"; });
    // 160 is too high and is cleared, while the 40 of the next record is kept, one above the
    // refused 39.
    Put("0052024110709151201", [](ExamRecord& r) { r.kv = 160; });
    // Without a frame number the fields at the end of the block are not taken: occupation,
    // contingent and analysis result come back empty although Patient() sets them.
    Put("0052024110709151202", [](ExamRecord& r) { r.kv = 40; r.imageNumber = "    "; });  // no tail
    Put("005202411070915120", [](ExamRecord&) {});  // 18 digits: not an image of a book
    fs::rename(b.Image("tmp.ixo", nullptr), images / "0052024110709151203.ixo");  // no block
    const std::string catalogue = b.outside.path() / "restore.CAT";
    testkit::WriteBytes(catalogue, "[Restore]\r\nPath=" + images.string() + "\r\n");
    b.dialogs.Answer(catalogue);
    const std::string listBefore = ReadText(b.work.path() / "Exams" / "exams.dat");
    exambook::RestoreExt(b.st.ctx, b.st.s, *b.st.book, b.dialogs, {}).Menu_RestoreDatFile_Click();

    EXPECT_EQ(b.dialogs.filters(), std::vector<std::string>{exambook::kRestoreExtFilter});
    // The catalogue and the station's own list must stay byte for byte; the result goes to
    // exams_.dat beside the images.
    EXPECT_EQ(ReadText(catalogue), "[Restore]\r\nPath=" + images.string() + "\r\n");
    EXPECT_EQ(ReadText(b.work.path() / "Exams" / "exams.dat"), listBefore);
    const std::string file = ReadText(images / "exams_.dat");
    // Five images lie in the folder, but the short name and the file without a block give no
    // record.
    ASSERT_EQ(file.size(), 284u + 3 * 1116u);
    // The count is a 32-bit 3, low byte first. The length is passed because the literal contains
    // zeros, which would otherwise end the string early.
    EXPECT_EQ(file.substr(0, 4), std::string("\x03\x00\x00\x00", 4));
    EXPECT_EQ(file.substr(4, 280), std::string(280, '\0'));
    std::map<std::string, ExamRecord> byId;
    for (int i = 0; i < 3; ++i) {
        // Record i starts at 284 + i * 1116: the third at 2516, ending at 3632, which is the size
        // of the file.
        const std::string bytes = file.substr(284 + std::size_t(i) * 1116, 1116);
        const ExamRecord r = examstore::ExamRecordFromBytes(bytes, b.st.ctx.codePage);
        // Numbers are given afresh in the order of the list, so the 017 from the blocks is not
        // used.
        EXPECT_EQ(r.imageNumber, (i == 0 ? "001 " : i == 1 ? "002 " : "003 "));
        EXPECT_EQ(bytes.substr(1108, 4), std::string(4, '\0')) << "a byte the table does not name";
        byId[r.ExamId] = r;
    }
    // at() throws for an identifier that is absent, where operator[] would quietly add an empty
    // record.
    const ExamRecord& low = byId.at("0052024110709151200");
    EXPECT_EQ(low.kv, 0);
    EXPECT_EQ(low.mas, 0);
    EXPECT_EQ(core::TrimAtControl(low.birthYear), "");
    EXPECT_EQ(low.xrayDate, "07112024");
    EXPECT_EQ(low.imageTaken, 1);
    EXPECT_EQ(core::TrimAtControl(low.surname), "Кузнецова");
    EXPECT_EQ(low.contingent, 4);
    EXPECT_EQ(byId.at("0052024110709151201").kv, 0);
    const ExamRecord& noTail = byId.at("0052024110709151202");
    EXPECT_EQ(noTail.kv, 40);
    EXPECT_EQ(noTail.contingent, 0);
    EXPECT_EQ(noTail.analysisResult, 0);
    EXPECT_EQ(core::TrimAtControl(noTail.occupation), "");

    // A folder without images gives a list of no records.
    fs::create_directories(b.outside.path() / "empty");
    // No images is a success and not a failure: the file is a header with a count of 0.
    EXPECT_TRUE(exambook::RebuildListFile(b.st.ctx, b.st.s, (b.outside.path() / "empty").string()));
    EXPECT_EQ(ReadText(b.outside.path() / "empty" / "exams_.dat"), std::string(284, '\0'));
}

// After rows arrived: the book's table follows the file; without a list file the program ends.
TEST(BookReread, TheTableFollowsTheFileAndAMissingListEndsTheProgram) {
    AppendBook b;
    b.st.Add(Exam(3, "Third"));
    b.st.Save();
    // Memory goes back to two exams while the file holds three, as after a save by another
    // station.
    b.st.store.ExamCount = 2;
    b.st.book->ОбновитьСписокСнимковПриСообщении();
    EXPECT_EQ(b.st.store.ExamCount, 3);
    EXPECT_EQ(b.st.win->ends, 0);
    fs::remove(b.work.path() / "Exams" / "exams.dat");
    b.st.book->ОбновитьСписокСнимковПриСообщении();
    // With the file gone the table keeps its three exams. One message is shown, and the test
    // window counts the request to end instead of leaving the process.
    EXPECT_EQ(b.st.store.ExamCount, 3);
    EXPECT_EQ(b.st.win->ends, 1);
    EXPECT_EQ(b.st.boxes.shown().size(), 1u);
}

}  // namespace
}  // namespace exambook_test
