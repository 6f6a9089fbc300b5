// The burning tool as the workstation and the archive writer meet it: a separate process in
// the program folder, started with a switch and a letter, answering through its files.
// xorriso builds the image; the test reads it back with xorriso on its own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "answer_markers.h"
#include "platform/sys/paths.h"
#include "testkit/run_tool.h"
#include "testkit/screen_shot.h"
#include "testkit/window_check.h"
#include "core/apply_language.h"
#include "core/language.h"
#include "testkit/temp_dir.h"
#include "tools/pyrel/burn_job.h"
#include "tools/pyrel/form_pyrel.h"

namespace pyrel_test {
namespace {

namespace fs = std::filesystem;

// Qt allows one QApplication per process, so the first caller creates it and later tests share it.
// It keeps referring to argc and argv for as long as it lives, hence the statics; it is never
// deleted.
void EnsureQApplication() {
    static int argc = 1;
    static char name[] = "pyrel_tests";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
}

// A program folder with the tool, a staging folder C:\MedDisk on the default drive folders
// beside it and the request for it.
struct ToolFolder {
    // minTracksMs goes into Pyrel.ini. Tests that have to catch the tracks phase while it runs
    // pass a value above 0.
    explicit ToolFolder(const std::string& lang = "Eng", int minTracksMs = 0) {
        fs::create_directories(App() / "Lang");
        // The tool takes the folder of its own executable as the program folder, so this copy
        // finds the ini files and the request of this ToolFolder and leaves its answers there.
        fs::copy_file(fs::path(XR_BINARY_DIR) / "bin" / "Pyrel", App() / "Pyrel");
        for (const char* f : {"Form_Pyrel.Rus", "Form_Pyrel.Eng"})
            fs::copy_file(fs::path(XR_SOURCE_LANG) / f, App() / "Lang" / f);
        testkit::WriteBytes(App() / "lumbra.ini", "[MAIN]\r\nLang=" + lang + "\r\n");
        testkit::WriteBytes(App() / "Pyrel.ini", "[Pyrel]\r\nMinTracksMs=" + std::to_string(minTracksMs) + "\r\n");
        const fs::path day = Staging() / "TARVIX" / "001" / "20240305";
        fs::create_directories(day);
        std::string big(300000, '\0');
        for (std::size_t i = 0; i < big.size(); ++i) big[i] = char(i * 7 + i / 255);
        testkit::WriteBytes(day / "10153012", big);
        testkit::WriteBytes(day / "10153012.gif", "GIF89a");
        testkit::WriteBytes(Staging() / "in.dat", "[MD]\r\nCnt=1\r\n");
        testkit::WriteBytes(Staging() / "DICOMDIR", "DICM");
        // A good request is there from the start; its C:\MedDisk is the folder that Staging()
        // names. Tests of bad requests overwrite or remove it.
        Request("<?xml version=\"1.0\"?>\r\n<WriteRq RootDir=\"C:\\MedDisk\" VolumeLabel=\"MEDICALDISC\" Speed=\"0\"/>\r\n");
    }
    fs::path App() const { return dir.path() / "app"; }
    fs::path Drive(char letter) const { return dir.path() / "drives" / std::string(1, letter); }
    fs::path Staging() const { return Drive('C') / "MedDisk"; }
    void Request(const std::string& xml) const { testkit::WriteBytes(App() / "WriteRq.xml", xml); }
    // A missing answer reads as empty text, in which no marker is found, so the caller's check
    // fails with a message instead of an exception.
    std::string Answer(const char* name) const {
        return fs::exists(App() / name) ? testkit::ReadBytes(App() / name) : std::string();
    }

    // Starts the tool; `fileLimit` bytes as its largest file when above 0.
    pid_t Start(const std::string& argument, rlim_t fileLimit = 0) const {
        const std::string exe = (App() / "Pyrel").string();
        const pid_t child = fork();
        if (child == 0) {
            // Set in the child alone, so the test process keeps its own limits; the limit stays in
            // force across execl. The tool ignores SIGXFSZ, so a write beyond the limit fails with
            // an error and the tool can still answer.
            if (fileLimit > 0) {
                rlimit limit{fileLimit, fileLimit};
                setrlimit(RLIMIT_FSIZE, &limit);
            }
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
            execl(exe.c_str(), exe.c_str(), argument.c_str(), nullptr);
            // Reached only when execl fails. The child is then still a copy of the test process,
            // and _exit ends it without running the test's exit handlers or flushing its buffers.
            // The 127 reaches the caller through Wait.
            _exit(127);
        }
        // The caller has to pass the process id to Wait, which collects the exit code and leaves
        // no zombie behind.
        return child;
    }
    // Its exit code; -1 when it did not end normally (a crash, a signal).
    static int Wait(pid_t child) {
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    int Run(const std::string& argument, rlim_t fileLimit = 0) const { return Wait(Start(argument, fileLimit)); }

    testkit::TempDir dir;
};

// The image extracted by xorriso into a fresh folder.
fs::path Extract(const fs::path& image, const fs::path& into) {
    // The target path is returned even when xorriso fails; the failure is recorded, and the
    // comparison that follows reports what is missing.
    const auto run = testkit::RunTool({"xorriso", "-osirrox", "on", "-indev", image.string(), "-extract", "/", into.string()});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return into;
}

std::string VolumeIdByXorriso(const fs::path& image) {
    const auto run = testkit::RunTool({"xorriso", "-indev", image.string(), "-pvd_info"});
    const std::size_t at = run.output.find("Volume Id    : ");
    if (at == std::string::npos) return "?";
    // The marker is 15 characters long with its blanks, so the value starts at at + 15 and runs to
    // the end of the line.
    const std::size_t end = run.output.find('\n', at);
    return run.output.substr(at + 15, end - at - 15);
}

TEST(PyrelTool, MediumAndBurnAnswersPassTheSuccessRuleOfTheirReaders) {
    ToolFolder t("Eng", 1500);
    ASSERT_EQ(t.Run("/mE"), 0);
    const std::string media = t.Answer("MediaInfo.xml");
    // The fallbacks all lead to failure: without a Result the text is "x", which is no number,
    // which gives -1, which is below 0.
    EXPECT_GE(AsNumber(MarkerValue(media, "Result", 5).value_or("x")).value_or(-1), 0) << media;
    EXPECT_EQ(MarkerValue(media, "Writeable", 64).value_or(""), "Yes");
    EXPECT_EQ(MarkerValue(media, "Track Number", 64, false).value_or(""), "");
    EXPECT_EQ(MarkerValue(media, "SessionNumber", 64).value_or(""), "");

    // Polled as the burn timer polls, through a working copy, while the tool writes.
    const pid_t tool = t.Start("/wE");
    // The flags gather what the polls saw. One bad reading sets unreadable for good, so a
    // half-written answer cannot be hidden by a later complete one.
    bool tracksSeen = false, finished = false, unreadable = false;
    // 600 polls of 50 ms give the burn at least 30 seconds, after which the loop ends even if the
    // tool has not finished.
    for (int i = 0; i < 600 && !finished; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::error_code ec;
        // A failed copy, for instance before the tool has written its first answer, is skipped and
        // does not count as unreadable. The error code keeps it from throwing.
        if (!fs::copy_file(t.App() / "WriteMedia.xml", t.App() / "WriteMedia1.xml", fs::copy_options::overwrite_existing, ec))
            continue;
        const BurnState s = ReadBurnState(testkit::ReadBytes(t.App() / "WriteMedia1.xml"));
        unreadable |= !s.read || s.result != 0;
        const int p = ProgressOf(s.state);
        // "Writing tracks" has 14 characters and so passes the length check. ProgressOf turns
        // "45%" into 45, inside the range of 11 to 82.
        tracksSeen |= s.phase.size() > 10 && p >= 11 && p <= 82;
        // "Process finished" begins with no digits, so ProgressOf gives 0 for it; 0 and 100 both
        // count as the end.
        finished = s.state == "Process finished" && (p == 0 || p == 100);
        if (finished) {
            EXPECT_TRUE(tracksSeen) << "finished before a tracks phase was seen";
        }
    }
    // Waited for whether or not the end was seen, so the answers and the image below are read
    // after the process is gone.
    EXPECT_EQ(ToolFolder::Wait(tool), 0);
    EXPECT_TRUE(finished && tracksSeen);
    EXPECT_FALSE(unreadable);
    const std::string verify = t.Answer("Verify.xml");
    EXPECT_GE(AsNumber(MarkerValue(verify, "Result", 5).value_or("x")).value_or(-1), 0) << verify;
    // The fallback is the failure text itself, so a missing Message fails like a bad one.
    EXPECT_NE(MarkerValue(verify, "Message", 64).value_or("Verification failed"), "Verification failed");

    const fs::path image = t.Drive('E') / "MEDICALDISC.iso";
    ASSERT_TRUE(fs::exists(image));
    std::string why;
    EXPECT_TRUE(pyrel::SameTree(t.Staging(), Extract(image, t.dir.path() / "back"), why)) << why;
    EXPECT_EQ(VolumeIdByXorriso(image), "MEDICALDISC");
    // Nothing but the image in the burner's folder.
    for (const auto& e : fs::directory_iterator(t.Drive('E'))) EXPECT_EQ(e.path(), image);
    EXPECT_NE(t.Answer("Pyrel.log").find("verified"), std::string::npos);
}

TEST(PyrelTool, FailedBurnsAnswerWithANegativeResult) {
    struct Case {
        const char* name;
        // The word "none" is no request either: it tells the loop to remove the file.
        std::string request;  // "" keeps the good one
        // The last row allows 100000 bytes a file, while the staged 10153012 alone has 300000. The
        // image cannot be completed, but the small answer files still fit.
        rlim_t fileLimit = 0;
    } cases[] = {
        {"truncated request", "<?xml version=\"1.0\"?>\r\n<WriteRq RootDir=\"C:\\Med"},
        {"no RootDir", "<WriteRq VolumeLabel=\"MEDICALDISC\" Speed=\"0\"/>"},
        {"RootDir that does not resolve", "<WriteRq RootDir=\"C:\\NoSuchFolder\" VolumeLabel=\"X\" Speed=\"0\"/>"},
        {"no request file", "none"},
        {"disk full", "", 100000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToolFolder t;
        if (c.request == "none")
            fs::remove(t.App() / "WriteRq.xml");
        else if (!c.request.empty())
            t.Request(c.request);
        EXPECT_EQ(t.Run("/wE", c.fileLimit), 1) << "ended, not crashed";
        const BurnState s = ReadBurnState(t.Answer("WriteMedia.xml"));
        EXPECT_TRUE(s.read) << t.Answer("WriteMedia.xml");
        // A failed burn answers in the same readable form and with the same final state as a good
        // one; only the negative Result tells a polling reader that it failed.
        EXPECT_LT(s.result, 0);
        EXPECT_FALSE(s.message.empty());
        EXPECT_EQ(s.state, "Process finished");
        EXPECT_FALSE(fs::exists(t.App() / "Verify.xml"));
        // ToolFolder creates drive C only, so E may not exist, and iterating over a missing folder
        // would throw.
        if (fs::exists(t.Drive('E'))) {
            for (const auto& e : fs::directory_iterator(t.Drive('E'))) ADD_FAILURE() << "left behind: " << e.path();
        }
    }
}

TEST(PyrelTool, SimulatorAnswersFromItsScript) {
    ToolFolder t;
    // Replaces the whole Pyrel.ini of the constructor, MinTracksMs included. Step1 holds its
    // fields between bars, while Step2 is the text of an answer broken off after its Result.
    testkit::WriteBytes(t.App() / "Pyrel.ini",
                        "[Simulator]\r\nEnabled=1\r\nStepMs=0\r\nWriteable=No\r\nTrackNumber=1\r\nSessionNumber=2\r\n"
                        "Step1=Writing tracks|45%|0|Writing\r\nStep2=raw:<WriteMedia Result=\"0\r\n"
                        "VerifyResult=0\r\nVerifyMessage=Verification failed\r\n");
    ASSERT_EQ(t.Run("/mF"), 0);
    const std::string media = t.Answer("MediaInfo.xml");
    EXPECT_EQ(MarkerValue(media, "Writeable", 64).value_or(""), "No");
    EXPECT_EQ(MarkerValue(media, "Track Number", 64, false).value_or(""), "1");
    EXPECT_EQ(MarkerValue(media, "SessionNumber", 64).value_or(""), "2");
    // The run ends as failed but still leaves a Verify.xml, unlike the failed burns above, which
    // must not write one.
    EXPECT_EQ(t.Run("/wF"), 1);
    // The broken answer has no Message, which is enough for ReadBurnState to leave read false
    // although its Result begins with a digit.
    EXPECT_FALSE(ReadBurnState(t.Answer("WriteMedia.xml")).read) << "the scripted truncated answer";
    EXPECT_EQ(MarkerValue(t.Answer("Verify.xml"), "Message", 64).value_or(""), "Verification failed");
    EXPECT_FALSE(fs::exists(t.Drive('F') / "MEDICALDISC.iso")) << "the simulator burns nothing";
}

// The window of a medical disc's burn, run in this process: it shows the phases and ends
// with the result and an enabled close button; the image is the staging tree.
TEST(PyrelWindow, BurnsTheMedicalDiscAndSaysHowItEnded) {
    // Has to come before the first widget, since Qt ends the program when a QWidget is made
    // without a QApplication.
    EnsureQApplication();
    for (const bool good : {true, false}) {
        ToolFolder t;
        if (!good) t.Request("<WriteRq VolumeLabel=\"X\"/>");
        // The burn runs inside this process, so the drive letters have to be mapped here. Declared
        // before the job and the window, the map outlives both.
        platform::ScopedDriveMap drives(platform::DriveMap(t.dir.path() / "drives"));
        core::AppContext ctx;
        ctx.AppPath = t.App().string();
        ctx.LangCode = "Eng";
        pyrel::BurnJob job(t.App(), {pyrel::Command::Burn, 'E'}, platform::CodePage::Cp1252);
        // The window goes on using this ctx and job, so they are declared first and destroyed
        // after it. Changes to ctx below show up in its texts.
        pyrel::Form_Pyrel w(ctx, job);
        w.show();
        // No events have been handled since show(), so the burn cannot have been reported as ended
        // yet.
        EXPECT_FALSE(w.Command_Close->isEnabled());
        // qWaitFor handles events while it waits, which lets the window's timer follow the burn;
        // it gives up after 60 seconds.
        EXPECT_TRUE(QTest::qWaitFor([&] { return w.Command_Close->isEnabled(); }, 60000));
        EXPECT_EQ(w.Command_Close->text(), "Close");
        for (const std::string lang : {"Rus", "Eng"}) {
            ctx.LangCode = lang;
            // Language and code page change together, because the texts of Form_Pyrel.Rus and
            // Form_Pyrel.Eng are looked up with both set in ctx.
            ctx.codePage = platform::CodePageForLang(lang);
            core::ApplyLanguage(ctx, w);
            const auto faults = testkit::WindowFaults(w, [&](const std::string& section, const std::string& key) {
                return core::LangText(ctx, "Form_Pyrel", section, key);
            });
            EXPECT_TRUE(faults.empty()) << lang << ": " << testkit::Lines(faults);
        }
        ctx.LangCode = "Eng";
        ctx.codePage = platform::CodePage::Cp1252;
        w.Timer_Burn_Timer();  // the end as the window shows it, in English again
        if (good) {
            EXPECT_EQ(w.Label_Result->text(), "The disc was written and checked.");
            EXPECT_EQ(w.ProgressBar1->value(), 100);
            std::string why;
            EXPECT_TRUE(pyrel::SameTree(t.Staging(), Extract(t.Drive('E') / "MEDICALDISC.iso", t.dir.path() / "back"), why))
                << why;
        } else {
            EXPECT_EQ(w.Label_Phase->text(), "The disc was not written.");
            // The sentence before the colon comes from the language file; the reason after it
            // comes from the request reader and stays in English, as the Russian check below shows
            // too.
            EXPECT_EQ(w.Label_Result->text(), "The burn request could not be read: the request names no RootDir");
            // The failure is said in the station's language, as every other text of the window.
            ctx.LangCode = "Rus";
            ctx.codePage = platform::CodePage::Cp1251;
            // Called directly, the timer routine fills the labels again from the finished job in
            // the language now set; no second burn is needed.
            w.Timer_Burn_Timer();
            EXPECT_EQ(w.Label_Phase->text().toStdString(), "Диск не записан.");
            EXPECT_EQ(w.Label_Result->text().toStdString(),
                      "Не удалось прочитать запрос на запись: the request names no RootDir");
        }
    }
}

// Not a test: the tool's window during and after a burn, in both languages, for a person to
// look at. Run under a 1600 × 1200 × 24 screen with --gtest_also_run_disabled_tests
// --gtest_filter='*Screenshots*'; pictures go to $XR_SCREENSHOT_DIR.
TEST(PyrelWindow, DISABLED_Screenshots) {
    EnsureQApplication();
    for (const std::string lang : {"Rus", "Eng"}) {
        // 3000 goes in as MinTracksMs, so that the tracks phase lasts long enough to be
        // photographed.
        ToolFolder t(lang, 3000);
        platform::ScopedDriveMap drives(platform::DriveMap(t.dir.path() / "drives"));
        core::AppContext ctx;
        ctx.AppPath = t.App().string();
        ctx.LangCode = lang;
        ctx.codePage = platform::CodePageForLang(lang);
        pyrel::BurnJob job(t.App(), {pyrel::Command::Burn, 'E'}, ctx.codePage);
        pyrel::Form_Pyrel w(ctx, job);
        w.move(560, 500);
        w.show();
        // The first picture needs the burn in its tracks phase; waiting through qWaitFor also lets
        // the window paint itself before the shot.
        EXPECT_TRUE(QTest::qWaitFor([&] { return job.Progress().phase == "Writing tracks"; }, 10000));
        EXPECT_TRUE(testkit::ShootScreen("pyrel_burning", lang));
        // An enabled close button marks the end of the burn, so the second picture shows the final
        // result.
        EXPECT_TRUE(QTest::qWaitFor([&] { return w.Command_Close->isEnabled(); }, 60000));
        EXPECT_TRUE(testkit::ShootScreen("pyrel_done", lang));
    }
}

}  // namespace
}  // namespace pyrel_test
