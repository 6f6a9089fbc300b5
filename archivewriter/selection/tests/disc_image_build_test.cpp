// The disc image build on one and two temporary drives: the tree with sizes and read-only
// bits, the cleaning of an earlier image, the checks that end the program, the label file,
// the logs, and an ISO made of the finished tree by xorriso.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <iostream>

#include "archive_station.h"
#include "archivewriter/selection/disc_image_build.h"
#include "archivewriter/selection/disc_index_file.h"
#include "platform/sys/files.h"
#include "platform/sys/ini.h"
#include "platform/sys/volume.h"
#include "testkit/run_tool.h"

namespace selection_test {
namespace {

// The two ids differ in the last digit, which fixes their order in every sorted list here. Both
// are 19 characters long, the length the tests read back from the start of each record in
// exams.dat.
const std::string kFull = "1002025030814100711";
const std::string kReduced = "1002025030814100712";

// Each call makes its own env and build object, so whatever Finish needs from a preceding Build
// has to live in the station or on its drives. A member kept in the build object would be lost
// between the two.
selection::BuildEnd Build(ArchiveStation& s) {
    auto env = s.Env();
    selection::DiscImageBuild build(env);
    return build.КопированиеДанныхСПроверкой();
}

void Finish(ArchiveStation& s) {
    auto env = s.Env();
    selection::DiscImageBuild build(env);
    build.Конец();
}

// Gives one string per file in the form TreeOf returns: path, size and, for a read-only file, "
// ro". Two files stay without the mark even in read-only mode, bigexams.mdb and IxoView.exe. The
// sizes hold only for a disc with exactly kFull and kReduced on it; exams.dat, for one, is 284 + 2
// * 1116 = 2516 bytes.
std::vector<std::string> ExpectedTree(bool readOnly) {
    const std::string ro = readOnly ? " ro" : "";
    std::vector<std::string> t{
        "Dat/diag.dat 24" + ro,
        "Dat/lab.dat 44" + ro,
        "Exams/C01.ico 766" + ro,
        "Exams/bigexams.mdb 5000",
        "Exams/engorgan.ini 37" + ro,
        "Exams/exams.dat " + std::to_string(284 + 2 * 1116) + ro,
        "Exams/label.dat 11" + ro,
        "IXO/" + kFull + ".ixo " + std::to_string(8388608 + 1024) + ro,
        "IXO/" + kReduced + ".ixo " + std::to_string(2097152 + 1024) + ro,
        "IXO/IxoView.exe 3000",
        "BMP/m" + kFull + ".bmp 263222" + ro,
        "BMP/m" + kReduced + ".bmp 263222" + ro,
        "RTF/" + kFull + ".rtf " + std::to_string(17 + 19 + 1) + ro,
        "RTF/" + kReduced + ".rtf " + std::to_string(17 + 19 + 1) + ro,
    };
    // The vectors are compared element by element, so the order must be that of TreeOf. Byte order
    // puts capitals first: Exams/C01.ico comes before Exams/bigexams.mdb.
    std::sort(t.begin(), t.end());
    return t;
}

TEST(DiscImageBuild, TheTreeOnOneAndTwoDrives) {
    for (const bool dual : {false, true}) {
        for (const bool readOnly : {false, true}) {
            SCOPED_TRACE(std::string(dual ? "two drives" : "one drive") + (readOnly ? ", read-only" : ""));
            ArchiveStation s;  // English: organ.ini stays off the disc
            if (dual) s.UseTwoDrives();
            s.settings.TempDataReadOnly = readOnly ? 1 : 0;
            // The order of these two calls matters: the records are expected in exams.dat in the
            // same order, kFull first.
            s.AddExam(kFull, true);
            s.AddExam(kReduced);
            ASSERT_EQ(Build(s), selection::BuildEnd::GoOn);
            // Finish writes label.dat, which is part of the expected tree, so the drives can be
            // compared only after it.
            Finish(s);
            EXPECT_EQ(TreeOf(s.Drive('F')), ExpectedTree(readOnly));
            // With one drive set up, nothing at all may land on G; with two, both trees must be
            // the same down to sizes and marks.
            EXPECT_EQ(TreeOf(s.Drive('G')), dual ? ExpectedTree(readOnly) : std::vector<std::string>{});
            EXPECT_EQ(testkit::ReadBytes(s.Drive('F') / "Exams" / "label.dat"), "ARC000123  ");
            EXPECT_TRUE(s.boxes.shown().empty());
            EXPECT_FALSE(s.state.ArcWarningFlag);
            // A run without warnings still leaves the heading and a blank line, with the same text
            // in the window and in the file.
            EXPECT_EQ(s.window.warnings.PlainText(), "Errors & Warning (file 'archive2.log'):\r\n\r\n");
            EXPECT_EQ(testkit::ReadBytes(s.App() / "Error" / "archive2.log"),
                      "Errors & Warning (file 'archive2.log'):\r\n\r\n");
            struct stat st {};
            ASSERT_EQ(::stat((s.App() / "Error" / "archive2.log").c_str(), &st), 0);
            // The mask drops the file type bits from st_mode. What remains must be read and write
            // for the owner and nothing for anybody else.
            EXPECT_EQ(st.st_mode & 0777, 0600u);
            // The 2 is not the number of examinations: the Russian station below expects the same
            // maximum with none added. Only timed mode ties the maximum to the examinations.
            EXPECT_EQ(s.window.max, 2);
            EXPECT_EQ(s.window.value, 0);
            EXPECT_TRUE(s.window.beginDisabled);
            EXPECT_EQ(s.window.done, (std::vector<std::pair<int, std::string>>{{5, "Copied"}, {4, "Finished"}}));
            // The disc's own list holds the two records after a header of the count, the byte
            // sum of the records modulo 29999 and zeros.
            const std::string list = testkit::ReadBytes(s.Drive('F') / "Exams" / "exams.dat");
            std::uint32_t sum = 0;
            // Starts behind the 284 header bytes, as the sum covers the records only. The cast is
            // needed because char may be signed, and bytes from 0x80 up would then be subtracted.
            for (std::size_t i = 284; i < list.size(); ++i) sum = (sum + std::uint8_t(list[i])) % 29999;
            // The explicit length keeps the three zero bytes; without it the string would end
            // after the 2. The header is then 4 bytes of count, 4 of sum with the lowest byte
            // first, and 276 zeros, together 284.
            std::string header = std::string("\x02\0\0\0", 4);
            for (int i = 0; i < 4; ++i) header.push_back(char((sum >> (8 * i)) & 0xFF));
            // If the sum happened to be zero, the next check could not tell a stored sum from the
            // zeros that fill the header.
            EXPECT_NE(sum, 0u);
            EXPECT_EQ(list.substr(0, 284), header + std::string(276, '\0'));
            EXPECT_EQ(list.substr(284, 19), kFull);
            // The second record begins at byte 284 + 1116 = 1400, so this also proves the length
            // of the first one.
            EXPECT_EQ(list.substr(284 + 1116, 19), kReduced);
        }
    }
}

TEST(DiscImageBuild, RussianStationsPutTheirCatalogueOnTheDisc) {
    ArchiveStation s("Rus");
    ASSERT_EQ(Build(s), selection::BuildEnd::GoOn);
    EXPECT_TRUE(fs::exists(s.Drive('F') / "Exams" / "organ.ini"));
    EXPECT_TRUE(fs::exists(s.Drive('F') / "Exams" / "engorgan.ini"));
    EXPECT_EQ(s.window.max, 2);
    // No examination was added, so the list is a bare header: count 0, sum 0 and the filling
    // zeros. The build still goes on and still writes the file.
    EXPECT_EQ(testkit::ReadBytes(s.Drive('F') / "Exams" / "exams.dat"), std::string(284, '\0'));
}

TEST(DiscImageBuild, AnEarlierImageIsCleaned) {
    ArchiveStation s;
    s.UseTwoDrives();
    for (char d : {'F', 'G'}) {
        for (const char* f : {"Exams", "IXO", "BMP", "RTF", "Dat"}) fs::create_directories(s.Drive(d) / f);
        // Most leftovers carry "old" in their names, so that one search through the tree finds any
        // that survive. The names without it that the build itself could write or that lie in the
        // root, label.dat and in.dat, are checked one by one below.
        for (const char* f : {"Exams/label.dat", "Exams/old.ini", "Exams/X.ico", "Exams/old.mdb", "IXO/old.ixo",
                              "BMP/mold.bmp", "RTF/old.rtf", "Dat/old.dat", "in.dat"}) {
            testkit::WriteBytes(s.Drive(d) / f, "left");
            fs::permissions(s.Drive(d) / f, fs::perms::owner_read);  // read-only leftovers
        }
        // A root file that the cleaning must leave alone, unlike in.dat beside it.
        testkit::WriteBytes(s.Drive(d) / "Autorun.inf", "kept");
    }
    s.AddExam(kReduced);
    ASSERT_EQ(Build(s), selection::BuildEnd::GoOn);
    for (char d : {'F', 'G'}) {
        const std::vector<std::string> tree = TreeOf(s.Drive(d));
        for (const std::string& line : tree) EXPECT_EQ(line.find("old"), std::string::npos) << line;
        EXPECT_FALSE(fs::exists(s.Drive(d) / "in.dat"));
        // Finish has not run in this test, so a label.dat found here could only be the old one.
        EXPECT_FALSE(fs::exists(s.Drive(d) / "Exams" / "label.dat"));
        EXPECT_EQ(testkit::ReadBytes(s.Drive(d) / "Autorun.inf"), "kept");
    }
}

TEST(DiscImageBuild, AFileThatCannotBeDeletedEndsTheBuild) {
    for (const bool heldOpen : {true, false}) {
        SCOPED_TRACE(heldOpen ? "held open by another program" : "in a folder without write bits");
        // Root is not bound by permission bits, so the deletion would succeed and the case would
        // prove nothing. Only this round is skipped; the one with the open file runs for every
        // user.
        if (!heldOpen && ::geteuid() == 0) {
            std::cout << "skipped: root deletes files in folders without write bits\n";
            continue;
        }
        ArchiveStation s;
        fs::create_directories(s.Drive('F') / "BMP");
        const fs::path left = s.Drive('F') / "BMP" / "mold.bmp";
        testkit::WriteBytes(left, "left");
        // The value -1 means that nothing was opened, and the close after the build depends on it.
        // On POSIX systems an open descriptor does not prevent unlinking, so the refusal expected
        // here has to come from the program's own file handling.
        int fd = -1;
        if (heldOpen)
            fd = platform::OpenFileFd(left.string(), platform::OpenMode::Read);
        else
            fs::permissions(s.Drive('F') / "BMP", fs::perms::owner_read | fs::perms::owner_exec);
        testkit::WriteBytes(s.App() / "Error" / "archive2.log", "previous");
        s.AddExam(kReduced);
        EXPECT_EQ(Build(s), selection::BuildEnd::EndProgram);
        // The descriptor must stay open for the whole build, since closing it earlier would free
        // the file for deletion.
        if (fd >= 0) ::close(fd);
        ASSERT_EQ(s.boxes.shown().size(), 1u);
        EXPECT_EQ(s.boxes.shown()[0].text, "Error - (code 103451: F:\\BMP).  Call the service engineer ");
        // The build ends during cleaning, before the warnings log is started afresh, so the text
        // of the previous run survives. The message box names the folder that failed, not the
        // file.
        EXPECT_EQ(testkit::ReadBytes(s.App() / "Error" / "archive2.log"), "previous");
        EXPECT_FALSE(fs::exists(s.Drive('F') / "Exams" / "exams.dat"));
        EXPECT_TRUE(fs::exists(left));
    }
}

TEST(DiscImageBuild, CatalogueAndListFailuresCleanBothImagesAndEnd) {
    struct Case {
        const char* what;
        // Runs after the folders and the examination are in place and just before Build. Each
        // fault puts a directory where the build wants to write a file, which blocks the copy
        // whatever the user's rights are.
        std::function<void(ArchiveStation&)> fault;
        std::string box;
    };
    const std::vector<Case> cases{
        {"a dictionary that does not arrive on the second drive",
         [](ArchiveStation& s) { fs::create_directories(s.Drive('G') / "Dat" / "lab.dat" / "x"); },
         "Files cannot be copied (Code 0102)"},
        {"an icon that does not arrive",
         [](ArchiveStation& s) { fs::create_directories(s.Drive('F') / "Exams" / "C01.ico"); },
         "Files cannot be copied (Code 0103)"},
        {"the disc's list cannot be written",
         [](ArchiveStation& s) { fs::create_directories(s.Drive('G') / "Exams" / "exams.dat" / "x"); },
         "Files cannot be copied (Code 0104)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ArchiveStation s;
        s.UseTwoDrives();
        for (char d : {'F', 'G'})
            for (const char* f : {"Exams", "IXO", "BMP", "RTF", "Dat"}) fs::create_directories(s.Drive(d) / f);
        s.AddExam(kReduced);
        c.fault(s);
        EXPECT_EQ(Build(s), selection::BuildEnd::EndProgram);
        ASSERT_EQ(s.boxes.shown().size(), 1u);
        EXPECT_EQ(s.boxes.shown()[0].text, c.box);
        // rfind with position 0 only tests how the line begins, so size and mark do not matter.
        // IxoView.exe is the one file that may outlast the cleaning, on either drive.
        for (char d : {'F', 'G'})
            for (const std::string& line : TreeOf(s.Drive(d)))
                EXPECT_EQ(line.rfind("IXO/IxoView.exe", 0), 0u) << d << " " << line;
        EXPECT_FALSE(fs::exists(s.Drive('F') / "IXO" / (kReduced + ".ixo")));
        // The third fault strikes on G only, yet F must end without a list too: a failure on one
        // drive clears both.
        EXPECT_FALSE(fs::exists(s.Drive('F') / "Exams" / "exams.dat"));
        EXPECT_FALSE(fs::exists(s.App() / "Error" / "archive2.log"));
    }
}

TEST(DiscImageBuild, TheSecondDrivesDateQuestion) {
    for (const auto answer : {platform::ui::MsgResult::Yes, platform::ui::MsgResult::No}) {
        ArchiveStation s;
        s.UseTwoDrives();
        s.settings.ArcDiskCheck = 0;
        fs::create_directories(s.Drive('G') / "Exams");
        testkit::WriteBytes(s.Drive('G') / "Exams" / "date.dat", "01.02.2025");
        testkit::WriteBytes(s.Drive('G') / "Exams" / "exams.dat", "earlier disc");
        // The answer is queued before Build, because the question comes up in the middle of that
        // call.
        s.boxes.Answer(answer);
        const selection::BuildEnd end = Build(s);
        ASSERT_GE(s.boxes.shown().size(), 1u);
        EXPECT_EQ(s.boxes.shown()[0].text, "G: 01.02.2025 was written on this drive. Stop?");
        // The question is whether to stop, so Yes ends the program and No carries on. After Yes
        // the second drive must still hold its earlier list, which shows that the question comes
        // before the cleaning.
        if (answer == platform::ui::MsgResult::Yes) {
            EXPECT_EQ(end, selection::BuildEnd::EndProgram);
            EXPECT_EQ(testkit::ReadBytes(s.Drive('G') / "Exams" / "exams.dat"), "earlier disc");
        } else {
            EXPECT_EQ(end, selection::BuildEnd::GoOn);
        }
    }
}

TEST(DiscImageBuild, LogsAndWarnings) {
    for (const int createLog : {1, 0}) {
        SCOPED_TRACE(createLog);
        ArchiveStation s;
        s.settings.CreateLogFile = createLog;
        // An older log that must not outlive the build in either round: it is replaced when
        // logging is on and removed when logging is off.
        testkit::WriteBytes(s.App() / "Error" / "archive.log", "[OLD]\r\nkey=1\r\n");
        s.AddExam(kReduced);
        // A missing report is only a warning. The build goes on, raises ArcWarningFlag and writes
        // one line about the frame.
        fs::remove(s.Work() / "RTF" / (kReduced + ".rtf"));
        fs::remove(s.Work() / "BibExams" / "bigexams.mdb");  // absent: skipped without a line
        ASSERT_EQ(Build(s), selection::BuildEnd::GoOn);
        EXPECT_TRUE(s.state.ArcWarningFlag);
        EXPECT_EQ(testkit::ReadBytes(s.App() / "Error" / "archive2.log"),
                  "Errors & Warning (file 'archive2.log'):\r\n\r\nFrame 0012: Petrov                         - "
                  "report is missing\r\n");
        const fs::path log = s.App() / "Error" / "archive.log";
        if (createLog == 0) {
            EXPECT_FALSE(fs::exists(log));
            continue;
        }
        const std::string text = testkit::ReadBytes(log);
        EXPECT_EQ(text.find("[OLD]"), std::string::npos);
        // The start time is compared in full, while for the end only the key is required.
        for (const char* s1 : {"[ARCHIVATION]\r\nDate=2025.03.08", "[CREATE_CATALOG]\r\nbegin=10:07:42.005\r\nend=",
                               "[CLEAR_CATALOG]", "[COPY]", "Copy File Name=" , "[COPY_IMAGES]", "[COPY_BD]"})
            EXPECT_NE(text.find(s1), std::string::npos) << s1;
    }
}

TEST(DiscImageBuild, TheLabelFileIsAlwaysElevenBytes) {
    struct Case {
        std::string caption, bytes;
    };
    // Covers padding, cutting and an empty caption. Nine characters get two spaces, thirteen lose
    // their last two ("ARC0000012345" becomes "ARC00000123"), and an empty caption gives eleven
    // spaces.
    for (const Case& c : std::vector<Case>{{"ARC000001", "ARC000001  "}, {"ARC0000012345", "ARC00000123"}, {"", std::string(11, ' ')}}) {
        ArchiveStation s;
        s.UseTwoDrives();
        s.settings.WriteVolumeLabel = 1;
        s.window.label = c.caption;
        for (char d : {'F', 'G'}) {
            fs::create_directories(s.Drive(d) / "Exams");
            // This text is 26 bytes long and read-only. Writing 11 bytes over it without
            // truncating would leave a tail, and a plain open for writing would be refused to an
            // ordinary user.
            testkit::WriteBytes(s.Drive(d) / "Exams" / "label.dat", "survivor of an earlier run");
            fs::permissions(s.Drive(d) / "Exams" / "label.dat", fs::perms::owner_read);
        }
        // Build is left out on purpose for the check: its cleaning would remove the old label.dat
        // before Finish met it.
        Finish(s);
        for (char d : {'F', 'G'}) {
            EXPECT_EQ(testkit::ReadBytes(s.Drive(d) / "Exams" / "label.dat"), c.bytes);
            // Starts with a text no case uses, so the empty caption passes only if the label was
            // really read. The volume label takes the caption uncut, unlike label.dat.
            std::string label = "none";
            EXPECT_TRUE(platform::GetVolumeLabel(std::string(1, d) + ":", label));
            EXPECT_EQ(label, c.caption);
        }
    }
}

TEST(DiscImageBuild, TimedModeProgress) {
    ArchiveStation s;
    s.settings.UseTimer = 1;
    s.settings.TimeLimit = 600;
    // Counting from 10 to 19 keeps the suffix at two digits and so each id at 19 characters.
    for (int i = 0; i < 10; ++i) s.AddExam("10020250308141007" + std::to_string(10 + i));
    ASSERT_EQ(Build(s), selection::BuildEnd::GoOn);
    // Ten examinations give a maximum of 10 + 1, and the bar stops at 10, one short of it. One
    // shape is recorded per examination.
    EXPECT_EQ(s.window.max, 11);
    EXPECT_EQ(s.window.value, 10);
    EXPECT_EQ(s.window.shapes.size(), 10u);
    EXPECT_EQ(s.window.shapes[0], 0x00FF00u);
    EXPECT_EQ(s.window.shapes[1], 0x00FFFFu);
}

TEST(DiscImageBuild, AnIsoOfTheFinishedImageHoldsTheTree) {
    ArchiveStation s;
    s.settings.TempDataReadOnly = 1;
    for (const std::string& name : selection::DiscViewerFiles()) testkit::WriteBytes(s.App() / name, name);
    s.AddExam(kFull, true);
    s.AddExam(kReduced);
    ASSERT_EQ(Build(s), selection::BuildEnd::GoOn);
    auto env = s.Env();
    // Has to follow Build, whose cleaning deletes in.dat from the root.
    selection::NewMedDisk(env);
    Finish(s);
    const fs::path iso = s.dir / "disc.iso";
    const testkit::ToolRun made = testkit::RunTool(
        {"xorriso", "-outdev", iso.string(), "-joliet", "on", "-map", s.Drive('F').string(), "/", "-commit"});
    ASSERT_EQ(made.exitCode, 0) << made.output;
    const testkit::ToolRun listed =
        testkit::RunTool({"xorriso", "-indev", iso.string(), "-find", "/", "-type", "f", "-exec", "lsdl"});
    ASSERT_EQ(listed.exitCode, 0) << listed.output;
    for (const std::string& line : TreeOf(s.Drive('F'))) {
        const std::string name = line.substr(0, line.find(' '));
        // Cuts the second field out of "path size ro". For "Exams/C01.ico 766 ro" that is 766.
        // Without a mark the second find returns npos, the length becomes huge and substr stops at
        // the end of the line. A file name with a space would break this.
        const std::string size = line.substr(line.find(' ') + 1, line.find(' ', line.find(' ') + 1) - line.find(' ') - 1);
        // The quotes and the leading slash make this a match of the whole path, so a file of the
        // same name in another folder does not count.
        const auto at = listed.output.find("'/" + name + "'");
        ASSERT_NE(at, std::string::npos) << name;
        // Takes the text from the last line break up to the name. If there is no break, npos + 1
        // wraps to 0 and the row starts at the beginning of the output.
        const std::string row = listed.output.substr(listed.output.rfind('\n', at) + 1, at - listed.output.rfind('\n', at) - 1);
        // The spaces on both sides keep 44 from matching inside 440 or 1044.
        EXPECT_NE(row.find(" " + size + " "), std::string::npos) << row;
    }
}

}  // namespace
}  // namespace selection_test
