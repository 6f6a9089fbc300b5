// The whole run with the real burning tool beside it, in its no-drive mode: the four phases,
// the burn the auto-advance starts after the commit, the disc image the tool wrote read back
// as the archive disc, and the archived examinations' work files going only once that burn
// was verified.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <thread>

#include "archivewriter/archiving/commit_journal.h"
#include "archivewriter/archiving/run_commit.h"
#include "archivewriter/archiving/tests/run_station.h"
#include "platform/ixofile/ixo_calls.h"
#include "platform/sys/temp_files.h"
#include "testkit/run_tool.h"

namespace archivewriter::testing {
namespace {

class RunAndBurn : public RunStation {
  public:
    RunAndBurn() {
        fs::copy_file(fs::path(XR_BINARY_DIR) / "bin" / "Pyrel", App() / "Pyrel");
        testkit::WriteBytes(App() / "Pyrel.ini", "[Pyrel]\r\nMinTracksMs=1000\r\n");
        Set("Archive", "UseBurn", "1");
    }

    // Ticks of the burn timer, half a second apart on the station's clock, with real pauses
    // so the tool goes on; false when the burn did not end.
    bool BurnToEnd(Form_Arh& f) {
        for (int tick = 0; f.Timer_WriteCD->isActive() && tick < 400; ++tick) {
            clock_.AdvanceMs(500);
            f.Timer_WriteCD_Timer();
            if (tick > 10) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return !f.Timer_WriteCD->isActive();
    }

    // Every file under a folder by its path inside it, with its bytes.
    static std::map<std::string, std::string> Tree(const fs::path& root) {
        std::map<std::string, std::string> files;
        for (const auto& e : fs::recursive_directory_iterator(root))
            if (e.is_regular_file()) files[fs::relative(e.path(), root).generic_string()] = testkit::ReadBytes(e.path());
        return files;
    }
};

TEST_F(RunAndBurn, TheVerifiedDiscHoldsExactlyTheArchivedExaminationsAndOnlyThenTheirFilesGo) {
    AddExams(3);
    AddExams(1, false);
    auto f = Open();
    f->BurnPollWait = [](int) { std::this_thread::sleep_for(std::chrono::milliseconds(100)); };
    for (int press = 0; press < 5 && f->Phase() != Form_Arh::RunPhase::Committed; ++press) Press(*f);
    ASSERT_EQ(f->Phase(), Form_Arh::RunPhase::Committed) << ::testing::PrintToString(Shown());
    ASSERT_TRUE(f->BurnPending);
    const std::vector<std::string> archived{Id(1), Id(2), Id(3)};
    for (const auto& id : archived) EXPECT_TRUE(WorkFilesOf(id)) << "before the burn " << id;

    // The auto-advance starts the burn on its 61st tick.
    const std::string label = Trim(f->Label_LabelVol->text().toStdString());
    ASSERT_EQ(label.size(), 11u);
    for (int tick = 0; tick < 61; ++tick) f->Timer_Auto_Timer();
    ASSERT_TRUE(f->Timer_WriteCD->isActive()) << ::testing::PrintToString(Shown());
    ASSERT_TRUE(BurnToEnd(*f));
    EXPECT_EQ(Shown().back(), "Recording finished");  // an English station

    // The disc as a reader finds it: labelled, the image tree byte for byte.
    const fs::path iso = Drive("L") / (label + ".iso");
    ASSERT_TRUE(fs::exists(iso));
    const std::string pvd = testkit::RunTool({"xorriso", "-indev", iso.string(), "-pvd_info"}).output;
    EXPECT_NE(pvd.find("Volume Id    : " + label + "\n"), std::string::npos) << pvd;
    const fs::path disc = Drive("R");
    fs::create_directories(disc);
    const auto extract = testkit::RunTool({"xorriso", "-osirrox", "on", "-indev", iso.string(), "-extract", "/",
                                           disc.string()});
    ASSERT_EQ(extract.exitCode, 0) << extract.output;
    const auto onDisc = Tree(disc), image = Tree(Image());
    EXPECT_EQ(onDisc.size(), image.size());
    EXPECT_TRUE(onDisc == image) << "the disc differs from the image tree";
    EXPECT_EQ(WorkstationList("R:"), archived) << "the disc's list holds exactly the ticked examinations";
    for (const auto& id : archived) EXPECT_GE(platform::IxoOpenFile((disc / "IXO" / (id + ".ixo")).string(), 0), 1) << id;

    // The verified burn let the work files go; the examination left behind keeps its own.
    for (const auto& id : archived) EXPECT_TRUE(NoWorkFilesOf(id)) << id;
    EXPECT_TRUE(WorkFilesOf(Id(4)));
    EXPECT_EQ(IndexIds(), archived);
    EXPECT_EQ(DatabaseRows(), 3);
    EXPECT_EQ(WorkstationList(), std::vector<std::string>{Id(4)});

    // Exit finishes the run: nothing waits for the next start.
    f->Command_Exit_Click();
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(ReadCommitJournal(w->ctx).has_value()) << "nothing waits";
    f.reset();
    boxes.Clear();
    auto again = Open();
    EXPECT_EQ(WorkstationList(), std::vector<std::string>{Id(4)});
    EXPECT_EQ(IndexIds(), archived);
}

// The hidden temporary a write killed half way leaves: made by a process that has ended.
fs::path DeadProcessTemporary(const fs::path& target, std::size_t bytes) {
    fs::create_directories(target.parent_path());
    int fds[2];
    if (::pipe(fds) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        std::string temp;
        const int fd = platform::CreateTempBeside(target, temp);
        const std::string data(bytes, 'x');
        if (fd < 0 || ::write(fd, data.data(), data.size()) != ssize_t(data.size())) ::_exit(1);
        (void)!::write(fds[1], temp.data(), temp.size());
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string temp;
    char buf[512];
    for (ssize_t got; (got = ::read(fds[0], buf, sizeof buf)) > 0;) temp.append(buf, std::size_t(got));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return status == 0 ? fs::path(temp) : fs::path();
}

// What a reader of the burned disc finds: every path on it.
std::string IsoListing(const fs::path& iso) {
    return testkit::RunTool({"xorriso", "-indev", iso.string(), "-find", "/"}).output;
}

// A 6 MB temporary of a killed write on the image drive never reaches the disc: left before
// the start, the start removes it and the disc is burned without it; appearing after the
// copy, the burn refuses the image and names it, and the next start removes it.
TEST_F(RunAndBurn, ATemporaryOfAKilledWriteOnTheImageNeverReachesTheBurnedDisc) {
    struct Case {
        const char* name;
        bool beforeStart;
    };
    for (const Case& c : {Case{"left before the start", true}, Case{"appearing after the copy", false}}) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Image());
        fs::create_directories(Image());
        fs::remove_all(Drive("L"));
        fs::remove_all(App() / "SaveConfig");
        exams.clear();
        for (const char* sub : {"IXO", "BMP", "RTF", "Exams", "BibExams", "SaveBibExams"}) fs::remove_all(Work() / sub);
        for (const char* sub : {"IXO", "BMP", "RTF", "Exams"}) fs::create_directories(Work() / sub);
        AddExams(2);
        clock_.AdvanceMs(600000);  // a label of its own
        boxes.Clear();
        const fs::path target = Image() / "IXO" / (Id(1) + ".ixo");
        fs::path temp;
        if (c.beforeStart) {
            temp = DeadProcessTemporary(target, 6u << 20);
            ASSERT_FALSE(temp.empty());
        }
        auto f = Open();
        if (c.beforeStart) {
            EXPECT_FALSE(fs::exists(temp)) << "the start removes it";
        }
        f->BurnPollWait = [](int) { std::this_thread::sleep_for(std::chrono::milliseconds(100)); };
        f->RunStepHook = [&](const std::string& step) {
            if (!c.beforeStart && step == "Comm4End") temp = DeadProcessTemporary(target, 6u << 20);
        };
        for (int press = 0; press < 5 && f->Phase() != Form_Arh::RunPhase::Committed; ++press) Press(*f);
        ASSERT_EQ(f->Phase(), Form_Arh::RunPhase::Committed) << ::testing::PrintToString(Shown());
        const std::string label = Trim(f->Label_LabelVol->text().toStdString());
        for (int tick = 0; tick < 61; ++tick) f->Timer_Auto_Timer();
        BurnToEnd(*f);
        const fs::path iso = Drive("L") / (label + ".iso");
        if (c.beforeStart) {
            ASSERT_TRUE(fs::exists(iso)) << ::testing::PrintToString(Shown());
            const std::string listing = IsoListing(iso);
            EXPECT_NE(listing.find(Id(1) + ".ixo"), std::string::npos) << listing;
            EXPECT_EQ(listing.find(".~"), std::string::npos) << listing;
            EXPECT_EQ(listing.find(temp.filename().string()), std::string::npos) << listing;
        } else {
            ASSERT_FALSE(temp.empty());
            EXPECT_FALSE(fs::exists(iso) && IsoListing(iso).find(".~") != std::string::npos);
            EXPECT_FALSE(fs::exists(iso)) << "nothing is burned";
            const std::vector<std::string> shown = Shown();
            EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&](const std::string& t) {
                return t.find(temp.filename().string()) != std::string::npos;
            })) << ::testing::PrintToString(shown);
            EXPECT_TRUE(WorkFilesOf(Id(1))) << "the files wait for a disc";
            f->Command_Exit_Click();
            f.reset();
            boxes.Clear();
            ASSERT_EQ(Start(), WriterStartResult::Running) << ::testing::PrintToString(Shown());
            EXPECT_FALSE(fs::exists(temp)) << "the next start removes it";
            EXPECT_TRUE(TemporariesInImage(w->settings).empty());
        }
        f.reset();
        w.reset();
    }
}

}  // namespace
}  // namespace archivewriter::testing
