// The archive writer's start-up on an installed program folder: the refusals, the offers
// and what the start leaves for the windows.
#include "archivewriter/archiving/writer_startup.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "archivewriter/archiving/run_commit.h"
#include "archivewriter/archiving/tests/writer_station.h"
#include "core/backup_swap.h"
#include "core/startup.h"
#include "core/transliteration.h"
#include "platform/sys/temp_files.h"
#include "platform/sys/instance_lock.h"
#include "platform/sys/volume.h"

namespace archivewriter::testing {
namespace {

using platform::ui::MsgResult;

// Each test gets a new fixture object and with it a newly laid out folder, so settings written by
// one test do not reach the next. Start() replaces w with a new program object first, so a start
// is steered through Set, the hooks and the files, not through fields of w set beforehand.
class WriterStartup : public WriterStation {};

TEST_F(WriterStartup, AnInstalledFolderStartsAndShowsTheLogin) {
    ASSERT_EQ(Start(), WriterStartResult::Running) << ::testing::PrintToString(Shown());
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(logins, 1);
    for (const char* folder : {"Temp", "Lang", "SaveConfig", "Error"}) EXPECT_TRUE(fs::is_directory(App() / folder));
    EXPECT_EQ(w->ctx.LangCode, "Rus");
    EXPECT_EQ(w->ctx.WorkPath, "D:");
    EXPECT_EQ(w->settings.TempDrive, "F:");
    // Only the length is compared. In UTF-8 the six Cyrillic letters take two bytes each and the
    // two spaces one each, so the text must come to 14 bytes; losing the trailing spaces would
    // give 12.
    EXPECT_EQ(w->ctx.ErrorText.size(), std::string("Ошибка  ").size()) << "eight characters of the Russian file";
    EXPECT_EQ(w->blindTags[3].text, "Blind3");
    // Index 5 is the last character of "Blind3", so the byte form of the name has to agree with
    // its text.
    EXPECT_EQ(w->blindTags[3].bytes[5], '3');
    EXPECT_TRUE(w->instance.Held());
}

// A workstation of this program folder running in another process: its lock is held until
// that process ends, however it ends.
class WorkstationRunningElsewhere : public WriterStartup {
  public:
    // Forks a child that takes the workstation's lock and then sleeps. The pipe carries one byte
    // back once the child has tried the lock, so a start made after this method returns cannot run
    // ahead of the holder.
    void StartHolder() {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        holder = fork();
        if (holder == 0) {
            close(ready[0]);
            core::AppContext ctx;
            ctx.AppPath = App().string();
            platform::InstanceLock lock;
            // The title is free to choose here: WorkstationRunning only asks whether the held lock
            // has a title at all.
            const bool held = lock.Acquire(platform::ResolvePath(core::DefaultInstanceLockFile(ctx)).string(), "Lumbra");
            char c = held ? 'H' : 'X';
            (void)!write(ready[1], &c, 1);
            // The child must not return into the test runner, where it would go on with the tests
            // and remove the shared temporary folder. pause() comes back after a handled signal,
            // hence the loop; SIGKILL ends it.
            for (;;) pause();
        }
        // With the parent's copy of the write end closed, a child that dies before writing makes
        // read return 0 and fails the check; with it open, read would wait for ever.
        close(ready[1]);
        char c = 0;
        ASSERT_EQ(read(ready[0], &c, 1), 1);
        close(ready[0]);
        ASSERT_EQ(c, 'H');
    }
    // Runs before the base class takes the folder away, so the holder is gone by then. The test
    // for a positive number matters: kill with -1 would signal every process this user may signal.
    ~WorkstationRunningElsewhere() override {
        if (holder > 0) {
            kill(holder, SIGKILL);
            waitpid(holder, nullptr, 0);
        }
    }
    // -1 means that no child is to be ended, either because none was started or because the test
    // has reaped it already.
    pid_t holder = -1;
};

TEST_F(WorkstationRunningElsewhere, TheStartIsRefusedInEitherLanguageUntilTheWorkstationEnds) {
    fs::create_directories(App() / "Temp");
    StartHolder();
    struct Case {
        const char* lang;
        const char* message;
    };
    // Both refusals happen while the same holder lives. The language is read from the ini file at
    // each start, and the refusal comes before the login hook, so logins stays 0 through both
    // rounds.
    for (const Case c : {Case{"Rus", "Выгрузите главную программу!"}, Case{"Eng", "Unload Tarvix software!"}}) {
        SCOPED_TRACE(c.lang);
        boxes.Clear();
        Set("MAIN", "Lang", c.lang);
        EXPECT_EQ(Start(), WriterStartResult::Ended);
        EXPECT_EQ(Shown(), std::vector<std::string>{c.message});
        EXPECT_EQ(boxes.shown()[0].icon, platform::ui::MsgIcon::Warning);
        EXPECT_EQ(logins, 0);
    }
    // SIGKILL leaves the holder no chance to release anything, so the start below succeeds only if
    // the lock goes with its process.
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    // The number has been reaped and the system may give it to another process, so the destructor
    // must not signal it again.
    holder = -1;
    boxes.Clear();
    EXPECT_EQ(Start(), WriterStartResult::Running) << ::testing::PrintToString(Shown());
    EXPECT_EQ(logins, 1);
}

TEST_F(WriterStartup, ASecondArchiveWriterIsRefused) {
    ASSERT_EQ(Start(), WriterStartResult::Running);
    // The first writer's lock lives in its program object. Start() assigns a new object to w,
    // which would destroy the first one and free the lock, so it is kept alive here under another
    // owner.
    auto first = std::move(w);
    boxes.Clear();
    EXPECT_EQ(Start(), WriterStartResult::Ended);
    EXPECT_EQ(Shown(), std::vector<std::string>{"Архиватор уже запущен!"});
    // Still the one login of the first start; the refused one adds none.
    EXPECT_EQ(logins, 1);
    first.reset();  // the first one ends: the next start runs
    boxes.Clear();
    EXPECT_EQ(Start(), WriterStartResult::Running);
}

// Sets up a backup stopped between checking its staged copy and swapping it in: the old list is in
// place, the new one lies under .staging, and the journal says Checked. The start has to bring the
// staged list into place and then drop the journal, so that the swap is not repeated by the next
// start.
TEST_F(WriterStartup, ABackupKilledDuringItsSwapIsFinishedBeforeTheStartGoesOn) {
    const fs::path root = Drive("G") / "Backup";
    fs::create_directories(root / "Exams");
    fs::create_directories(root / ".staging/Exams");
    testkit::WriteBytes(root / "Exams/exams.dat", "old list");
    testkit::WriteBytes(root / ".staging/Exams/exams.dat", "checked new list");
    core::AppContext tool;
    tool.AppPath = App().string();
    ASSERT_TRUE(core::WriteSwapJournal(tool, {core::SwapPhase::Checked, {{"G:\\Backup", ".previous"}}}));
    ASSERT_EQ(Start(), WriterStartResult::Running);
    EXPECT_EQ(testkit::ReadBytes(root / "Exams/exams.dat"), "checked new list");
    EXPECT_FALSE(core::ReadSwapJournal(tool));
}

// The hidden temporaries beside `folder`'s files, by name.
std::vector<std::string> TemporariesIn(const fs::path& folder) {
    std::vector<std::string> names;
    // Looks at this one folder and not below it, so D: and its subfolders are counted apart. The
    // folder must exist, as the iterator throws otherwise.
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().find(".~") != std::string::npos) names.push_back(e.path().filename().string());
    return names;
}

TEST_F(WriterStartup, WhatKilledWritesLeftGoesAndTheImageCheckNamesALiveOne) {
    // Writes killed half way, each in a process of its own that has ended since; the one on
    // the disc image is 6 MB, as an image's would be.
    const std::vector<fs::path> targets{Drive("F") / "IXO" / "1002007030314100001.ixo",
                                        Drive("F") / "Exams" / "exams.dat",
                                        App() / "Temp" / "tmpf1.bmp",
                                        App() / "Error" / "archive.log",
                                        App() / "SaveConfig" / "commit.ini",
                                        Drive("D") / "BibExams" / "bigexams.dat",
                                        Drive("D") / "bigexams.tmp",
                                        Drive("D") / "Exams" / "exams.dat"};
    // One child for each target, because a temporary counts as left over only when the process
    // that made it has ended. The child is waited for, so it is surely gone before the start
    // looks.
    for (const fs::path& target : targets) {
        fs::create_directories(target.parent_path());
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::string temp;
            const int fd = platform::CreateTempBeside(target, temp);
            const std::string bytes(target.extension() == ".ixo" ? 6u << 20 : 100u, 'x');
            // _exit skips destructors and exit handlers, so the child neither tidies its temporary
            // nor touches the parent's folder. The exit code 0 tells the parent that the file was
            // made and written in full, 6291456 bytes for the .ixo and 100 for the others.
            _exit(fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size()) ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_EQ(status, 0);
        ASSERT_EQ(TemporariesIn(target.parent_path()).size(), 1u) << target;
    }
    // A write of a process that still runs (this one) is left alone.
    std::string live;
    fs::create_directories(Drive("F") / "BMP");
    // Lies on the same image drive as two of the leftovers, so the cleaning must tell them apart
    // by the owner and not by the place. The descriptor stays open to the end of the test.
    const int fd = platform::CreateTempBeside(Drive("F") / "BMP" / "m1.bmp", live);
    ASSERT_GE(fd, 0);

    ASSERT_EQ(Start(), WriterStartResult::Running) << ::testing::PrintToString(Shown());
    for (const fs::path& target : targets) EXPECT_TRUE(TemporariesIn(target.parent_path()).empty()) << target;
    EXPECT_TRUE(fs::exists(live));
    // The image check and the burn refuse an image that still holds one.
    const std::vector<std::string> found = TemporariesInImage(w->settings);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NE(found[0].find(fs::path(live).filename().string()), std::string::npos) << found[0];
    // The tree check has to put the same line first, ahead of whatever else it finds in this
    // image.
    EXPECT_EQ(ImageTreeProblems(w->ctx, w->settings, {}).front(), found[0]);
    ::close(fd);
}

TEST_F(WriterStartup, TheBackupIsOfferedOnlyWhenSwitchedOn) {
    Set("MAIN", "Lang", "Eng");
    Set("BACKUP", "BackupPath", "G:");
    struct Case {
        const char* useBackup;
        MsgResult answer;
        WriterStartResult result;
        std::vector<std::string> shown;
    };
    const std::string question = "To execute  previously Backup?";
    // The first value has a leading space and still reads as 1, so the question comes. "x" is no
    // number and becomes 0, just like "0", so nothing is asked and the Yes in those rows is not
    // used.
    const Case cases[] = {
        {" 1", MsgResult::Yes, WriterStartResult::Ended, {question}},
        {"1", MsgResult::No, WriterStartResult::Running, {question}},
        {"x", MsgResult::Yes, WriterStartResult::Running, {}},
        {"0", MsgResult::Yes, WriterStartResult::Running, {}},
    };
    // Yes starts the backup tool of the program folder (there is no Start menu to send the
    // operator to).
    std::vector<std::vector<std::string>> started;
    // Stands in for the real start and records the command line. BackupChosen takes a number above
    // 0 as success, so 4242 keeps the failure message away.
    hooks.startProgram = [&](const std::vector<std::string>& argv) {
        started.push_back(argv);
        return 4242;
    };
    // BackupChosen looks the program up before it calls the hook, so an executable file must be
    // there even though it is not run. The request for backup.exe is met by the file named backup.
    testkit::WriteBytes(App() / "backup", "#!/bin/sh\n");
    fs::permissions(App() / "backup", fs::perms::owner_all);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.useBackup);
        boxes.Clear();
        started.clear();
        Set("BACKUP", "UseBackup", c.useBackup);
        // An answer is queued only where a question is expected; one left unused could otherwise
        // answer a later box.
        if (!c.shown.empty()) boxes.Answer(c.answer);
        EXPECT_EQ(Start(), c.result);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(started.size(), c.answer == MsgResult::Yes && !c.shown.empty() ? 1u : 0u);
        if (!started.empty()) {
            EXPECT_EQ(started[0], std::vector<std::string>{App().string() + "\\backup.exe"});
        }
        Fresh();  // drops the lock of a start that ran
    }

    // Without the tool in the program folder the operator is told so.
    fs::remove(App() / "backup");
    // The lookup now finds nothing, so the hook is not called and a second message follows the
    // question. The start still ends, since the operator has chosen the backup.
    boxes.Clear();
    Set("BACKUP", "UseBackup", "1");
    boxes.Answer(MsgResult::Yes);
    EXPECT_EQ(Start(), WriterStartResult::Ended);
    EXPECT_EQ(Shown(), (std::vector<std::string>{question, "The backup tool could not be started: " +
                                                              App().string() + "\\backup.exe"}));
    EXPECT_TRUE(started.empty());
}

// Yes starts the backup tool of the program folder as a program of its own: it comes up on the same
// program folder as far as its login window (its run lock is taken just before the login
// opens) while the archive writer's start has ended.
TEST_F(WriterStartup, YesToTheBackupStartsTheInstalledBackupToolBesideIt) {
    // No startProgram hook is set here, so the copied binary is run as a real process.
    fs::copy_file(fs::path(XR_BINARY_DIR) / "bin" / "backup", App() / "backup");
    Set("BACKUP", "UseBackup", "1");
    Set("BACKUP", "BackupPath", "E:");
    boxes.Answer(MsgResult::Yes);
    ASSERT_EQ(Start(), WriterStartResult::Ended) << ::testing::PrintToString(Shown());
    // The exe links under /proc hold resolved paths, so a symbolic link in the temporary folder's
    // path would keep an unresolved one from matching.
    const fs::path program = fs::canonical(App() / "backup");
    // The process whose program is the folder's backup tool.
    const auto running = [&]() -> pid_t {
        // Entries without a readable exe link are skipped through ec. The self entry leads to the
        // test program and does not match, so stol only sees process numbers.
        for (const auto& e : fs::directory_iterator("/proc")) {
            std::error_code ec;
            const fs::path exe = fs::read_symlink(e.path() / "exe", ec);
            if (!ec && exe == program) return pid_t(std::stol(e.path().filename().string()));
        }
        return -1;
    };
    const std::string lock = platform::ResolvePath(core::BackupLockPath(w->ctx)).string();
    pid_t pid = -1;
    bool loginUp = false;
    // Waits at most 300 times 50 ms, 15 seconds, and stops as soon as the process runs and its
    // lock carries the title "backup".
    for (int wait = 0; wait < 300 && !loginUp; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        pid = running();
        loginUp = pid > 0 && platform::ReadHeldLockTitle(lock) == std::optional<std::string>("backup");
    }
    EXPECT_GT(pid, 0) << "the backup tool runs";
    EXPECT_TRUE(loginUp) << "the backup tool came up to its login";
    if (pid > 0) {
        ::kill(pid, SIGKILL);
        // At most 100 times 20 ms, 2 seconds, for the killed tool to vanish before the folder is
        // removed. WNOHANG keeps waitpid from blocking.
        for (int wait = 0; wait < 100 && running() == pid; ++wait) {
            ::waitpid(pid, nullptr, WNOHANG);  // reaped when it is this process's child
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
}

TEST_F(WriterStartup, OnlyADicomArchiveOfOneChecksItsFolder) {
    Set("MAIN", "Lang", "Eng");
    struct Case {
        const char* use;
        const char* path;
        const char* message;  // nullptr: the start runs
    };
    // "2" counts as off, so its empty path is not looked at. With "1" the empty path and Q:, which
    // has no folder among the station's drives, are refused, while G: exists and passes.
    for (const Case c : {Case{"2", "", nullptr}, Case{"1", "", "DICOM Server is not found!"},
                         Case{"1", "Q:\\Dicom", "DICOM Server is not found!"}, Case{"1", "G:", nullptr}}) {
        SCOPED_TRACE(std::string(c.use) + " " + c.path);
        boxes.Clear();
        Set("DICOM", "UseDICOMArchive", c.use);
        Set("DICOM", "ServerDICOMPath", c.path);
        Set("DICOM", "DICOMViewer", "1");
        const auto r = Start();
        if (c.message) {
            EXPECT_EQ(r, WriterStartResult::Ended);
            EXPECT_EQ(Shown(), std::vector<std::string>{c.message});
        } else {
            EXPECT_EQ(r, WriterStartResult::Running) << ::testing::PrintToString(Shown());
            // The setting is stored as 0 or 1, so the "2" of the first case arrives as 0.
            EXPECT_EQ(w->settings.UseDICOMArchive, std::string(c.use) == "1" ? 1 : 0);
            EXPECT_EQ(w->settings.DICOMViewer, 1);
        }
    }
}

TEST_F(WriterStartup, TheViewerOnEveryDiscComesOffItsCapacity) {
    Set("Archive", "MaxSize", "4700000000");
    std::ofstream(App() / "IxoView.exe").close();
    // Only the file's size matters, so an empty file is stretched to it.
    fs::resize_file(App() / "IxoView.exe", 1500000);
    ASSERT_EQ(Start(), WriterStartResult::Running);
    // 4700000000 less 1500000. Both numbers are above the 32-bit range, so the capacity must be
    // held in a wider type.
    EXPECT_EQ(w->settings.MaxSize, 4698500000);

    // These limits fit each other until the viewer is counted: 1200000 less 500000 leaves 700000,
    // which is below 800000.
    Set("Archive", "MaxSize", "1200000");
    Set("Archive", "MinSize", "800000");
    fs::resize_file(App() / "IxoView.exe", 500000);
    boxes.Clear();
    EXPECT_EQ(Start(), WriterStartResult::Ended);
    EXPECT_EQ(Shown(), std::vector<std::string>{"Invalid value of key \"MinSize\" in section [Archive] of \"Lumbra.Ini\"."});
}

TEST_F(WriterStartup, LanguageFilesBesideTheProgramMoveIntoLang) {
    // Makes room in Lang, as the move does not replace a file that is there.
    fs::remove(App() / "Lang" / "Form_Arh.Rus");
    testkit::WriteBytes(App() / "Form_Arh.Rus", "[Form]\r\nTitle=moved\r\n");
    testkit::WriteBytes(App() / "Form_Arh.Eng", "[Form]\r\nTitle=other language\r\n");
    ASSERT_EQ(Start(), WriterStartResult::Running);
    EXPECT_EQ(testkit::ReadBytes(App() / "Lang" / "Form_Arh.Rus"), "[Form]\r\nTitle=moved\r\n");
    EXPECT_FALSE(fs::exists(App() / "Form_Arh.Rus"));
    // The search pattern ends in the language of this start, Rus, so the English file is not
    // touched.
    EXPECT_TRUE(fs::exists(App() / "Form_Arh.Eng"));
}

// The move fails because Lang has the name already, so each pass finds the same file again.
// Neither copy may change or disappear.
TEST_F(WriterStartup, AFileLangHoldsAlreadyStaysBesideTheProgram) {
    const std::string kept = testkit::ReadBytes(App() / "Lang" / "Form_UserArh.Rus");
    testkit::WriteBytes(App() / "Form_UserArh.Rus", "[Form]\r\nTitle=written by hand\r\n");
    ASSERT_EQ(Start(), WriterStartResult::Running);  // the 30 passes end the loop
    EXPECT_EQ(testkit::ReadBytes(App() / "Lang" / "Form_UserArh.Rus"), kept);
    EXPECT_TRUE(fs::exists(App() / "Form_UserArh.Rus"));
}

// The missing files are reported one box each, in this order, and none of them stops the login.
TEST_F(WriterStartup, MissingWindowFilesAreReportedAndTheStartGoesOn) {
    Set("MAIN", "Lang", "Eng");
    fs::remove(App() / "Lang" / "Form_Arh.Eng");
    fs::remove(App() / "Lang" / "Form_UserArh.Eng");
    EXPECT_EQ(Start(), WriterStartResult::Running);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"File Form_Arh.Eng is not found", "File Form_UserArh.Eng is not found"}));
    EXPECT_EQ(logins, 1);
}

// The same label is harmless with WriteLabel 0 and ends the start with 1, so the switch alone
// decides whether the drive is looked at.
TEST_F(WriterStartup, ALabelledImageDriveEndsTheStartWhenLabelsAreWritten) {
    ASSERT_TRUE(platform::SetVolumeLabel("F:\\", "ARC_0007"));
    Set("Archive", "WriteLabel", "0");
    EXPECT_EQ(Start(), WriterStartResult::Running);
    Fresh();
    Set("Archive", "WriteLabel", "1");
    EXPECT_EQ(Start(), WriterStartResult::Ended);
    EXPECT_EQ(Shown(), std::vector<std::string>{"Label of volume of archive disk is ARC_0007. Check disk and delete label."});
}

TEST_F(WriterStartup, TheTransliterationTableFollowsItsValueRules) {
    // No start runs here, so the folder, the language and the code page that the table reader
    // needs are set by hand.
    w->ctx.AppPath = App().string();
    w->ctx.LangCode = "Rus";
    w->ctx.codePage = platform::CodePage::Cp1251;
    LoadTransliterationArchival(w->ctx);
    EXPECT_FALSE(w->ctx.Transliteration.TranslitEnabled) << "no Rus.eng: off";

    // The file is written in the code page set above, since its bytes are read back by it.
    testkit::WriteBytes(App() / "Rus.eng",
                        platform::ToAnsi("[Lang]\r\n000=Ж\r\n001=Шx\r\n002=Щ=SHCHABC\r\n100=Ъ\r\n", platform::CodePage::Cp1251));
    LoadTransliterationArchival(w->ctx);
    const auto& t = w->ctx.Transliteration;
    EXPECT_TRUE(t.TranslitEnabled);
    EXPECT_EQ(t.TranslitSource[0], "Ж");
    EXPECT_EQ(t.TranslitTarget[0], "    ") << "one character: no replacement";
    EXPECT_EQ(t.TranslitSource[1], "Ш");
    EXPECT_EQ(t.TranslitTarget[1], "    ") << "the second character is never used";
    EXPECT_EQ(t.TranslitTarget[2], "SHCH") << "characters 3 to 6";
    // Key 100 fills slot 35, so the key's number must not be taken for the index.
    EXPECT_EQ(t.TranslitSource[35], "Ъ");
    // Щ becomes SHCH, Ъ and Ж have blank replacements and drop out, and the small а has no row and
    // stays as it is.
    EXPECT_EQ(core::TransliterateText(w->ctx, "ЩЪЖа"), "SHCHа");
}

}  // namespace
}  // namespace archivewriter::testing
