// The main window's load and unload on a station in a temporary folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "core/file_helpers.h"
#include "core/settings_access.h"
#include "platform/sys/ini.h"
#include "platform/sys/temp_files.h"
#include "workstation/shell/exposure_services_impl.h"
#include "ws_station.h"

namespace shell_test {
namespace {

using Steps = std::vector<std::string>;

// Runs the load and hands the window back whichever way it ended, so a test of a refused load can
// still read its trace. The check does not stop the test; on failure it prints the boxes shown.
std::unique_ptr<shell::Form_Main> Load(WsStation& st, shell::LoadEnd expected = shell::LoadEnd::Shown) {
    auto w = std::make_unique<shell::Form_Main>(st.ws);
    EXPECT_EQ(w->Form_Load(), expected) << st.Shown();
    return w;
}

// The names the window records in Trace(), in order, up to the data folders. Capture station and
// physician console share them; a load of archive data lacks the last one. The tests compare whole
// traces, so a step added, renamed or moved in the load has to change here too.
const Steps kHead = {"TestComputerTimer",
                     "УдалитьLogFiles",
                     "Form_Menuc",
                     "ПодготовитьКонтролы",
                     "Caption",
                     "ПодготовитьНачальныеЗначенияПеременных",
                     "ПодготовитьПалитру",
                     "Form_Archive",
                     "ArchiveData",
                     "TempStorage",
                     "CreateProgramFolders",
                     "CreateDataFolders"};
// Steps that a capture station runs between kHead and kMiddle and the physician console leaves
// out.
const Steps kCaptureDuties = {"ПодготовитьОрганыПроекцииИконкиВWorkPath",
                              "SortIntoMonthFolders",
                              "RequestLists",
                              "PurgeOldOriginals",
                              "CameraPower",
                              "AuthorizedLists",
                              "ЗарезервироватьТекущийExamsDat"};
// Steps common to both roles again. What follows them differs: Form_Capture and Form5 on a capture
// station, Form5 alone on the physician console.
const Steps kMiddle = {"Texts",
                       "CatalogueTables",
                       "ListPreparation",
                       "ЗагрузитьСпискиЗаново",
                       "TabsByRole",
                       "Show",
                       "ЗагрузитьСписокСнимков",
                       "SelectLastRow",
                       "Timers",
                       "ЗафиксироватьПользователя",
                       "Storage",
                       "PrintModule",
                       "DarkFrameSchedule"};

// Appends the parts in the order given, which is the order expected of the load. For the capture
// station that makes 12 + 7 + 13 + 2 = 34 names, for the physician console 12 + 13 + 1 = 26.
Steps Join(std::initializer_list<Steps> parts) {
    Steps all;
    for (const Steps& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

TEST(MainWindowLoad, CaptureStationRunsItsStepsInOrderAndSelectsTheLastExam) {
    WsStation st;
    st.WriteList(3);
    auto w = Load(st);
    EXPECT_EQ(w->Trace(), Join({kHead, kCaptureDuties, kMiddle, {"Form_Capture", "Form5"}}));
    EXPECT_EQ(st.ws.store.ExamCount, 3);
    // Indexes count from zero, so the last of three examinations is 2.
    EXPECT_EQ(st.ws.store.CurExamIndex, 2);
    EXPECT_EQ(st.ws.store.ShownExamId, st.ws.store.ExamList[2].ExamId);
    EXPECT_EQ(w->ListView_Exam->RowCount(), 3);
    EXPECT_EQ(w->SSTab1->currentIndex(), 0);
    EXPECT_EQ(w->SSTab2->currentIndex(), 1);
    EXPECT_TRUE(w->isVisible());
    // The file's ending follows the console's number: t01 here, t02 for the physician console
    // below.
    EXPECT_TRUE(fs::exists(st.Work() / "OnPhys.t01"));
    EXPECT_TRUE(fs::exists(st.App() / "SaveConfig" / "exams_.dat"));
    EXPECT_EQ(st.ends, 0);
}

// The list is read while the window is built; the book shows the list file as the load
// finds it, whether another station replaced it or it was written in place meanwhile.
TEST(MainWindowLoad, TheBookShowsTheListFileAsTheLoadFindsIt) {
    enum class Change { None, Replaced, InPlace };
    for (Change change : {Change::None, Change::Replaced, Change::InPlace}) {
        SCOPED_TRACE(int(change));
        WsStation st;
        st.WriteList(3);
        const fs::path list = st.Work() / "Exams" / "exams.dat";
        // Long enough for the file's times to tell a later change.
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        // Built here and not through Load, because the change to the file has to fall between the
        // constructor, which starts the reading, and Form_Load.
        auto w = std::make_unique<shell::Form_Main>(st.ws);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the read is done by now
        const auto renamed = [](examstore::ExamRecord& r, int i) { r.surname = "Changed" + std::to_string(i); };
        if (change == Change::Replaced) st.WriteList(3, renamed);
        if (change == Change::InPlace) {
            // The same file, of the same size: only the last surname differs.
            std::string bytes = testkit::ReadBytes(list);
            // Both names are eight bytes long, so the file keeps its size and every other byte its
            // place.
            const std::size_t at = bytes.find("Patient2");
            ASSERT_NE(at, std::string::npos);
            bytes.replace(at, 8, "Changed2");
            // Opened without O_TRUNC and written over from offset 0: the file keeps its inode and
            // is at no moment shorter. Neither identity nor size betrays the change, which leaves
            // the file's times and its content to tell it.
            const int fd = ::open(list.c_str(), O_WRONLY);
            ASSERT_GE(fd, 0);
            ASSERT_EQ(::pwrite(fd, bytes.data(), bytes.size(), 0), ssize_t(bytes.size()));
            ::close(fd);
        }
        ASSERT_EQ(w->Form_Load(), shell::LoadEnd::Shown) << st.Shown();
        ASSERT_EQ(w->ListView_Exam->RowCount(), 3);
        const std::string surname = change == Change::None ? "Patient2" : "Changed2";
        // Compares the first eight characters, as the cell or the field may hold more after the
        // surname.
        EXPECT_EQ(w->ListView_Exam->Text(2, 2).substr(0, surname.size()), surname);
        EXPECT_EQ(st.ws.store.ExamList[2].surname.substr(0, surname.size()), surname);
    }
}

TEST(MainWindowLoad, PhysicianConsoleSkipsTheCaptureDuties) {
    WsStation st;
    st.WriteList(2);
    st.ws.settings.ConsoleNum = 2;
    st.ws.settings.ConsoleCur = 2;
    st.ws.settings.UserMode = 2;
    auto w = Load(st);
    EXPECT_EQ(w->Trace(), Join({kHead, kMiddle, {"Form5"}}));
    EXPECT_EQ(st.ws.store.CurExamIndex, 1);
    EXPECT_EQ(w->SSTab1->currentIndex(), 1);
    EXPECT_EQ(w->SSTab2->currentIndex(), 2);
    // isHidden() tells of the widget's own state, whatever its parents do, so the check does not
    // depend on which tab is in front.
    EXPECT_TRUE(w->Command_MedicalDisc->isHidden());
    EXPECT_FALSE(w->Frame_XRayMess->isHidden());
    EXPECT_TRUE(fs::exists(st.Work() / "OnPhys.t02"));
    EXPECT_FALSE(fs::exists(st.App() / "SaveConfig" / "exams_.dat"));
}

TEST(MainWindowLoad, MissingArchiveOrTemporaryDataEndThroughTheUnload) {
    struct Case {
        shell::DataChoice choice;
        const char* key;
        const char* text;
    } cases[] = {
        {{.ArchiveMode = true, .ArcDrive = ""}, "String1077", "Archival data is not found."},
        {{.TempArchiveMode = true, .ArcDrive = ""}, "String1078", " \"Tempary\" Drive is invalid."},
    };
    for (const Case& c : cases) {
        WsStation st;
        st.WriteList(1);
        // Copied because the archive's path lies in this station's temporary folder, which does
        // not exist yet when the table is written.
        shell::DataChoice choice = c.choice;
        if (choice.ArchiveMode) choice.ArcDrive = (st.dir.path() / "arc").string();
        // Neither this folder nor the archive's is created, and that is what makes each load end.
        // The choice decides which of the two messages comes.
        st.ws.settings.TempDrive = (st.dir.path() / "tmpdrive").string();
        // Backups are switched on so that the missing backup_t.rtf below means something: with the
        // same setting, the unload of working data writes that file.
        st.ws.settings.UseBackup = 1;
        st.ws.examList = std::make_unique<ChosenData>(st.ws, choice);
        auto w = Load(st, shell::LoadEnd::Ended);
        ASSERT_FALSE(st.boxes.shown().empty()) << c.key;
        EXPECT_EQ(st.boxes.shown().front().text, c.text);
        EXPECT_EQ(st.boxes.shown().front().icon, platform::ui::MsgIcon::Critical);
        EXPECT_EQ(st.ends, 1) << c.key;
        // The trace must end with the release: a load that gives up still goes through the unload,
        // once.
        EXPECT_EQ(w->Trace().back(), "Release") << c.key;  // no list was loaded, nothing saved
        EXPECT_FALSE(fs::exists(st.Work() / "RTF" / "backup_t.rtf")) << "archive data have no backup";
        // The built-in text is written into the window's language file.
        EXPECT_EQ(core::IniFileGetStr(st.ws.ctx, "Messages", c.key, "",
                                      (st.App() / "Lang" / "Form_Main.Eng").string()),
                  std::string(c.text).substr(c.text[0] == ' ' ? 1 : 0));  // read back trimmed
    }
}

TEST(MainWindowLoad, ArchiveDataUseTheArchiveAndMakeNoStorage) {
    WsStation st;
    fs::path arc = st.dir.path() / "arc";
    for (const char* sub : {"Exams", "Dat", "IXO"}) fs::create_directories(arc / sub);
    // The length 7 is given because the literal holds zero bytes; without it the string would stop
    // after its first byte. With the 17 spaces the file has 24 bytes.
    testkit::WriteBytes(arc / "Dat" / "depin.dat",
                        std::string("\x01\x00\x00\x00\x01!?", 7) + std::string(17, ' '));
    // Storage is asked for in the settings, so its absence below comes from the archive data and
    // not from a station that had none configured.
    platform::WriteProfileString(st.ws.ctx.MainIniPath, "DICOM", "StorageCSUUse", "1", st.ws.ctx.codePage);
    {
        // A second station serves as a writer only: its work path is turned to the archive before
        // WriteList. It is gone before the load, while the archive stays, as it lies in the first
        // station's folder.
        WsStation source;  // an archive with one examination
        source.ws.ctx.WorkPath = arc.string();
        source.WriteList(1);
    }
    st.ws.settings.UseBackup = 1;
    st.ws.examList =
        std::make_unique<ChosenData>(st.ws, shell::DataChoice{.ArchiveMode = true, .ArcDrive = arc.string()});
    auto w = Load(st);
    EXPECT_EQ(st.ws.ctx.WorkPath, arc.string());
    // The load itself turns off the backup switched on above.
    EXPECT_EQ(st.ws.settings.UseBackup, 0);
    Steps trace = w->Trace();
    // Looks for the absent steps by name instead of comparing the whole trace, so the order of the
    // others is not checked here.
    for (const char* absent :
         {"CreateDataFolders", "ЗарезервироватьТекущийExamsDat", "Storage", "Form_Capture"})
        EXPECT_EQ(std::count(trace.begin(), trace.end(), absent), 0) << absent;
    EXPECT_TRUE(w->objPrintOBJ != nullptr);
    EXPECT_EQ(w->objStorageCSU, nullptr);
    EXPECT_FALSE(w->Timer_TestPath->isActive());
}

// A temporary beside `target` as a write of this computer leaves it, made by this process
// (alive) or renamed to the id of a process that has ended.
fs::path TemporaryOfAWrite(const fs::path& target, bool makerEnded) {
    std::string path;
    const int fd = platform::CreateTempBeside(target, path);
    EXPECT_GE(fd, 0);
    ::close(fd);
    if (!makerEnded) return path;
    // Gives the id of a process that has surely ended: the child leaves at once and waitpid
    // collects it, so it does not linger as a zombie that would still answer to its id. _exit
    // keeps the child from running the test program's exit handlers and flushing its buffers a
    // second time.
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    // The id is matched with its hyphens, and the last match is taken, so equal digits in a
    // folder's name stay as they are. With this process 4120 and the child 4135, "-4120-" becomes
    // "-4135-". If the name did not hold the id, replace would throw std::out_of_range and the
    // test would fail.
    const std::string own = "-" + std::to_string(::getpid()) + "-";
    std::string ended = path;
    ended.replace(ended.rfind(own), own.size(), "-" + std::to_string(child) + "-");
    fs::rename(path, ended);
    return ended;
}

TEST(MainWindowLoad, TemporariesOfEndedWritesAreRemovedFromTheFoldersOfTheDataShown) {
    for (const bool archive : {false, true}) {
        SCOPED_TRACE(archive ? "archive data" : "working data");
        WsStation st;
        st.WriteList(2);
        const fs::path arc = st.dir.path() / "arc";
        if (archive) {
            for (const char* sub : {"Exams", "Dat", "IXO"}) fs::create_directories(arc / sub);
            testkit::WriteBytes(arc / "Dat" / "depin.dat",
                                std::string("\x01\x00\x00\x00\x01!?", 7) + std::string(17, ' '));
            WsStation source;
            source.ws.ctx.WorkPath = arc.string();
            source.WriteList(1);
            st.ws.examList = std::make_unique<ChosenData>(
                st.ws, shell::DataChoice{.ArchiveMode = true, .ArcDrive = arc.string()});
        }
        // The temporaries are laid in the working folders in both rounds, before the load. With
        // archive data shown these folders are not the ones in use, and the leftovers must stay.
        for (const char* sub : {"IXO", "Physdat"}) fs::create_directories(st.Work() / sub);
        const fs::path endedInIxo = TemporaryOfAWrite(st.Work() / "IXO" / "a.ixo", true);
        const fs::path endedInPhysdat = TemporaryOfAWrite(st.Work() / "Physdat" / "a.psd", true);
        // The language folder belongs to the program and not to the data, so its leftover is
        // removed in both rounds.
        const fs::path endedInLang = TemporaryOfAWrite(st.App() / "Lang" / "Form_Main.Rus", true);
        // Made by this process, which is still running: a write that may be under way, so the file
        // must survive both rounds.
        const fs::path running = TemporaryOfAWrite(st.Work() / "IXO" / "b.ixo", false);
        auto w = Load(st);
        // The data folders are cleaned only while the working data are shown.
        EXPECT_EQ(fs::exists(endedInIxo), archive);
        EXPECT_EQ(fs::exists(endedInPhysdat), archive);
        EXPECT_FALSE(fs::exists(endedInLang));
        EXPECT_TRUE(fs::exists(running));
    }
}

TEST(MainWindowLoad, TimersFollowRoleAndStation) {
    // The message timer runs where there are two consoles. The waiting timer also needs user mode
    // 2 and refresh '1': the assistant, mode 3, has the refresh but not the timer. The path timer
    // runs in all five cases, unlike in a load of archive data.
    struct Case {
        const char* name;
        int consoleNum, consoleCur, userMode;
        char refresh;
        bool message, waitMessage, testPath;
    } cases[] = {
        {"single capture station", 1, 1, 1, '0', false, false, true},
        {"capture station of two", 2, 1, 3, '0', true, false, true},
        {"physician console", 2, 2, 2, '1', true, true, true},
        {"physician without refresh", 2, 2, 2, '0', true, false, true},
        {"assistant console", 2, 2, 3, '1', true, false, true},
    };
    for (const Case& c : cases) {
        WsStation st;
        st.WriteList(1);
        st.ws.settings.ConsoleNum = c.consoleNum;
        st.ws.settings.ConsoleCur = c.consoleCur;
        st.ws.settings.UserMode = c.userMode;
        st.ws.settings.RefreshTimer = c.refresh;
        auto w = Load(st);
        EXPECT_EQ(w->Timer_Message->isActive(), c.message) << c.name;
        EXPECT_EQ(w->Timer_ОжиданиеПослания->isActive(), c.waitMessage) << c.name;
        EXPECT_EQ(w->Timer_TestPath->isActive(), c.testPath) << c.name;
        EXPECT_FALSE(w->Timer_DICOM->isActive()) << c.name;
        EXPECT_FALSE(w->Timer_Joystic->isActive()) << c.name;
        EXPECT_EQ(w->Timer_Message->interval(), 1000);
    }
}

TEST(MainWindowLoad, ModalDialogPausesTheMessageTimer) {
    WsStation st;
    st.WriteList(1);
    // A single station does not run the message timer, so there would be nothing to pause.
    st.ws.settings.ConsoleNum = 2;
    auto w = Load(st);
    ASSERT_TRUE(w->Timer_Message->isActive());
    QDialog dialog;
    bool pausedWhileOpen = false;
    // Fires inside the dialog's own event loop, the one moment when the pause can be seen, and
    // then closes the dialog so that ShowModal returns. With the dialog as its context, the call
    // is dropped if the dialog is destroyed first.
    QTimer::singleShot(0, &dialog, [&] {
        pausedWhileOpen = !w->Timer_Message->isActive();
        dialog.accept();
    });
    w->ShowModal(dialog);
    EXPECT_TRUE(pausedWhileOpen);
    EXPECT_TRUE(w->Timer_Message->isActive());
}

TEST(MainWindowLoad, DarkFramesAndJoystick) {
    struct Joystick : shell::ExposureServicesImpl {
        using ExposureServicesImpl::ExposureServicesImpl;
        // Answers for the device with a position set by the test. A return of 0 means that it was
        // read, and 167 here plays the joystick that is not there. The second axis stays at 30000,
        // so the first alone decides between the cases.
        std::int32_t joyGetPosEx(std::int32_t& x, std::int32_t& y) override {
            x = pos;
            y = 30000;
            return present ? 0 : 167;
        }
        bool present = true;
        std::int32_t pos = 30000;
    };
    // 30000 is accepted while 20000 and 40000 are refused, one on either side, so both limits of
    // the calibration check are exercised. A refused or missing joystick leaves its timer stopped.
    struct Case {
        bool present;
        std::int32_t pos;
        bool timer;
        const char* text;
    } cases[] = {
        {true, 30000, true, ""},
        {false, 0, false, "Joystick is not found"},
        {true, 20000, false, "Joystick is not calibrated. Calibrate or disconnect joystick!"},
        {true, 40000, false, "Joystick is not calibrated. Calibrate or disconnect joystick!"},
    };
    for (const Case& c : cases) {
        WsStation st;
        st.WriteList(1);
        st.ws.settings.UseJoysticks = 1;
        platform::WriteProfileString(st.ws.ctx.MainIniPath, "Device", "AutoFon", "1", st.ws.ctx.codePage);
        auto joystick = std::make_unique<Joystick>(st.ws);
        joystick->present = c.present;
        joystick->pos = c.pos;
        // Replaced before the load, which is when the joystick is asked. Its state is set first,
        // since the pointer is given away here.
        st.ws.exposure = std::move(joystick);
        auto w = Load(st);  // the workstation goes on in every case
        EXPECT_EQ(w->Timer_Joystic->isActive(), c.timer) << c.pos;
        EXPECT_EQ(st.Shown(), c.text);
        // The dark frame schedule comes from AutoFon and must not suffer from a joystick that
        // failed.
        EXPECT_TRUE(st.ws.values.DarkFrameDue);
        EXPECT_TRUE(w->Timer_Fon->isActive());
    }
}

TEST(MainWindowUnload, SavesInOrderAndLeavesNothingLocked) {
    WsStation st;
    st.WriteList(3);
    st.ws.settings.ConsoleNum = 2;
    st.ws.settings.UseBackup = 1;
    st.ws.settings.BackupPath = (st.dir.path() / "backup").string();
    // The backup folders are made beforehand, so the copies have somewhere to go.
    for (const char* sub : {"Dat", "Exams", "SaveExams", "BibExams", "SaveBibExams"})
        fs::create_directories(st.dir.path() / "backup" / sub);
    auto w = Load(st);
    // Read while the window is still open; the file planted below under this name stands for the
    // mark of the examination in use, and the unload has to remove it.
    std::string id = st.ws.store.ShownExamId;
    testkit::WriteBytes(st.Work() / (id + ".t01"), "");
    testkit::WriteBytes(st.Work() / "left.tmp", "x");
    st.boxes.Clear();
    // No question is expected. Should one come, it gets its answer, and the check of Shown() at
    // the end reports it.
    st.boxes.Answer(platform::ui::MsgResult::Yes);
    // Closes the window as a user would, so the way from the close event to the unload is tested
    // too. The next test calls Form_Unload directly.
    w->close();

    Steps trace = w->Trace();
    // Cuts off the steps of the load. If "Unload" was not recorded the rest is empty, and the
    // comparison fails.
    Steps unload(std::find(trace.begin(), trace.end(), "Unload"), trace.end());
    EXPECT_EQ(unload, (Steps{"Unload", "CameraOff", "СохранитьОчиститьПротокол",
                             "ИзменитьФайлСнимковПоPhysDat", "СохранитьФайлСнимковБыстро",
                             "СохранитьДлиныЛиста", "УдалитьTMPфайлы", "ОтпуститьПользователя",
                             "BackupCopies", "TemplateCopies", "Release", "BackupQuestion"}));
    EXPECT_EQ(st.ends, 1);
    EXPECT_TRUE(fs::exists(st.Work() / "Exams" / "exams.dat"));
    EXPECT_TRUE(fs::exists(st.Work() / "SaveExams" / "exams.dat"));
    EXPECT_TRUE(fs::exists(st.Work() / "RTF" / "backup_t.rtf"));
    EXPECT_TRUE(fs::exists(st.dir.path() / "backup" / "Exams" / "exams.dat"));
    EXPECT_FALSE(fs::exists(st.Work() / "OnPhys.t01"));
    EXPECT_FALSE(fs::exists(st.Work() / (id + ".t01")));
    EXPECT_FALSE(fs::exists(st.Work() / "left.tmp"));
    // The station must give up its hold on the single instance, or a new start would find it still
    // taken.
    EXPECT_FALSE(st.ws.instance.Held());
    // Saturday 8 March with the default weekly period: no backup is due, so no question.
    EXPECT_EQ(st.Shown(), "");
}

TEST(MainWindowUnload, BackupQuestionStartsTheToolOrReportsItMissing) {
    for (bool toolPresent : {true, false}) {
        // The day decides: on this Friday the question comes, on the Saturday of the test above it
        // does not.
        WsStation st({2025, 3, 7, 18, 0, 0, 0});  // a Friday
        st.WriteList(1);
        st.ws.settings.UseBackup = 1;
        st.ws.settings.BackupPath = (st.dir.path() / "backup").string();
        fs::create_directories(st.dir.path() / "backup");
        if (toolPresent) {
            // The tool is an executable file named backup in the program's folder; the backup
            // folder of the settings is a different path. Starts are noted in `started`, which is
            // what the test counts.
            testkit::WriteBytes(st.App() / "backup", "#!/bin/sh\n");
            fs::permissions(st.App() / "backup", fs::perms::owner_all);
        }
        auto w = Load(st);
        st.boxes.Clear();
        st.boxes.Answer(platform::ui::MsgResult::Yes);
        w->Form_Unload();
        // Stops here if no box came, since the next line reads the first one. The same holds for
        // the count of two before the second box is read.
        ASSERT_FALSE(st.boxes.shown().empty());
        EXPECT_EQ(st.boxes.shown()[0].text, "Run BACKUP?");
        if (toolPresent) {
            EXPECT_EQ(st.started.size(), 1u);
            EXPECT_EQ(st.boxes.shown().size(), 1u);
        } else {
            EXPECT_TRUE(st.started.empty());
            ASSERT_EQ(st.boxes.shown().size(), 2u);
            EXPECT_EQ(st.boxes.shown()[1].icon, platform::ui::MsgIcon::Critical);
        }
        // A missing tool is reported and no more: the program ends once in both cases.
        EXPECT_EQ(st.ends, 1);
    }
}

}  // namespace
}  // namespace shell_test
