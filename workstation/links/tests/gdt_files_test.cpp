// The import and synchronisation files against a second process playing the practice
// system, a read-only folder and a full disk.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

#include "gdt_check.h"
#include "workstation/examstore/tests/child_process.h"
#include "workstation/links/gdt_exposure_record.h"
#include "workstation/links/gdt_files.h"
#include "workstation/links/gdt_sync_record.h"

extern char** environ;

namespace links_test {
namespace {

template <class F>
bool Eventually(F done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// The practice system as a process of its own: a shell that takes every import.gdt it
// finds (appending it to `taken` and removing it) until `stop` appears, or only once `go`
// appears when asked to wait for it.
class PracticeSystem {
  public:
    PracticeSystem(const fs::path& import, bool waitForGo) : import_(import) {
        const std::string loop =
            std::string(waitForGo ? "until [ -e go ]; do sleep 0.005; done; " : "") +
            "while [ ! -e stop ]; do if [ -e import.gdt ]; then cat import.gdt >> ../taken && rm -f import.gdt; fi; "
            "done";
        const std::string dir = import.string();
        std::vector<std::string> args{"/bin/sh", "-c", "cd \"$0\" && " + loop, dir};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        started_ = ::posix_spawn(&pid_, "/bin/sh", nullptr, nullptr, argv.data(), environ) == 0;
    }
    ~PracticeSystem() { Stop(); }
    void Go() const { testkit::WriteBytes(import_ / "go", ""); }
    void Stop() {
        if (!started_) return;
        testkit::WriteBytes(import_ / "stop", "");
        int status = 0;
        ::waitpid(pid_, &status, 0);
        started_ = false;
        fs::remove(import_ / "stop");
        fs::remove(import_ / "go");
    }
    std::string Taken() const { return testkit::ReadBytes(import_.parent_path() / "taken"); }
    bool started() const { return started_; }

  private:
    fs::path import_;
    pid_t pid_ = -1;
    bool started_ = false;
};

// The wait before the name counts as taken: the practice system is let go and the clock
// moves on once it has taken the file.
class TakenDuringTheWait final : public platform::Clock {
  public:
    TakenDuringTheWait(platform::ManualClock& base, PracticeSystem& practice, fs::path file)
        : base_(base), practice_(practice), file_(std::move(file)) {}
    platform::LocalTime Now() const override { return base_.Now(); }
    platform::LocalTime UtcNow() const override { return base_.UtcNow(); }
    std::int64_t MonotonicMs() const override { return base_.MonotonicMs(); }
    void Sleep(int ms) override {
        waits.push_back(ms);
        practice_.Go();
        EXPECT_TRUE(Eventually([&] { return !fs::exists(file_); }));
        base_.Sleep(ms);
    }
    std::vector<int> waits;

  private:
    platform::ManualClock& base_;
    PracticeSystem& practice_;
    fs::path file_;
};

class GdtFiles : public GdtFixture {
  protected:
    bool Write(const std::string& bytes) { return links::WriteGdtImportFile(ctx, s, bytes, clock.Now()); }
    std::string Bytes() const { return testkit::ReadBytes(Import() / "import.gdt"); }
    const std::string record = Record({{"8000", "6310"}, {"8100", ""}, {"9218", "01.00"}, {"3000", "7"}});
};

TEST_F(GdtFiles, ImportFileByWhatStandsUnderItsName) {
    // Absent: written at once, without the wait.
    ASSERT_TRUE(Write(record));
    EXPECT_EQ(Bytes(), record);
    EXPECT_EQ(clock.MonotonicMs(), 0);

    // Still there after the one wait of 330 ms: a unique name of 19 digits beside it.
    const platform::LocalTime stamp = clock.Now();
    ASSERT_TRUE(Write("second"));
    EXPECT_EQ(clock.MonotonicMs(), 330);
    EXPECT_EQ(ImportNames(), (std::vector<std::string>{"import.gdt", "import0120250507140309125.gdt"}));
    EXPECT_EQ(Bytes(), record);
    EXPECT_EQ(testkit::ReadBytes(Import() / "import0120250507140309125.gdt"), "second");
    // A record stamped the same millisecond is refused, never written over it.
    EXPECT_FALSE(links::WriteGdtImportFile(ctx, s, "third", stamp));
    EXPECT_EQ(Shown(), "GDT import has error!");
    EXPECT_EQ(testkit::ReadBytes(Import() / "import0120250507140309125.gdt"), "second");

    // AnswerType 1 replaces it, read at the record.
    Ini("AnswerType", "1");
    ASSERT_TRUE(Write("fourth"));
    EXPECT_EQ(Bytes(), "fourth");

    // An empty one is a record not taken yet either.
    Ini("AnswerType", "0");
    fs::remove_all(Import());
    fs::create_directories(Import());
    testkit::WriteBytes(Import() / "import.gdt", "");
    ASSERT_TRUE(Write(record));
    EXPECT_EQ(ImportNames(), (std::vector<std::string>{"import.gdt", "import0120250507140310115.gdt"}));
    EXPECT_EQ(Bytes(), "");
}

TEST_F(GdtFiles, ThePracticeSystemTakesTheOldFileDuringTheWait) {
    testkit::WriteBytes(Import() / "import.gdt", "old record");
    PracticeSystem practice(Import(), true);
    ASSERT_TRUE(practice.started());
    TakenDuringTheWait waiting(clock, practice, Import() / "import.gdt");
    ctx.clock = &waiting;
    ASSERT_TRUE(Write(record));
    practice.Stop();
    EXPECT_EQ(waiting.waits, std::vector<int>{330});
    EXPECT_EQ(practice.Taken().substr(0, 10), "old record");
    // The new record went under import.gdt, unless the practice system took it too, whole.
    const std::string left = fs::exists(Import() / "import.gdt") ? Bytes() : practice.Taken().substr(10);
    EXPECT_EQ(left, record);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(GdtFiles, ThePracticeSystemNeverReadsHalfARecord) {
    // Records written back to back while the other process takes them as they come; the wait
    // lasts until it has taken the last one.
    PracticeSystem practice(Import(), false);
    ASSERT_TRUE(practice.started());
    struct UntilTaken final : platform::Clock {
        platform::ManualClock& base;
        fs::path file;
        UntilTaken(platform::ManualClock& b, fs::path f) : base(b), file(std::move(f)) {}
        platform::LocalTime Now() const override { return base.Now(); }
        platform::LocalTime UtcNow() const override { return base.UtcNow(); }
        std::int64_t MonotonicMs() const override { return base.MonotonicMs(); }
        void Sleep(int ms) override {
            Eventually([&] { return !fs::exists(file); });
            base.Sleep(ms);
        }
    } untilTaken(clock, Import() / "import.gdt");
    ctx.clock = &untilTaken;
    std::string all;
    for (int i = 0; i < 20; ++i) {
        store.ExamList[0].historyNumber = std::to_string(1000 + i);
        clock.AdvanceMs(1);
        links::GdtStation st = Station();
        const std::string bytes = links::GdtRecordText(
            links::GdtExposureRecord(st, store.ExamList[0], links::GdtLayout::Coded), ctx.codePage);
        ASSERT_TRUE(links::WriteGdtImportFile(ctx, s, bytes, clock.Now())) << Shown();
        all += bytes;
    }
    ASSERT_TRUE(Eventually([&] { return !fs::exists(Import() / "import.gdt"); }));
    practice.Stop();
    EXPECT_EQ(practice.Taken(), all);
    EXPECT_TRUE(ImportNames().empty()) << ImportNames().front();  // no temporary left either
}

TEST_F(GdtFiles, MissingReadOnlyOrFullFolderLosesTheRecordWithItsMessage) {
    // Missing folder.
    fs::remove_all(Import());
    EXPECT_FALSE(Write(record));
    EXPECT_EQ(Shown(), "GDT import has error!");
    EXPECT_FALSE(fs::exists(Import()));

    // Read-only folder and full disk, in a child without root's rights.
    fs::create_directories(dir / "request" / "ro");
    fs::create_directories(Import());
    examstore_test::OpenForEveryone(dir.path());
    fs::permissions(dir / "request" / "ro", fs::perms(0555));
    const auto attempt = [&](examstore_test::ChildLimits limits, const std::string& folder) {
        return examstore_test::RunInChild(limits, [&, folder] {
            boxes.Clear();
            s.RequestPath = (dir / "request" / folder).string();
            const bool ok = links::WriteGdtImportFile(ctx, s, record + std::string(4000, 'x'), clock.Now());
            return std::string(ok ? "written" : "refused") + "|" + Shown();
        });
    };
    s.RequestPath = (dir / "request").string();
    EXPECT_EQ(attempt({true, 0}, "ro"), "refused|GDT import has error!");
    EXPECT_TRUE(fs::is_empty(dir / "request" / "ro"));
    EXPECT_EQ(attempt({true, 1024}, ""), "refused|GDT import has error!");
    EXPECT_TRUE(ImportNames().empty()) << "a partial file stayed: " << ImportNames().front();
}

TEST_F(GdtFiles, SyncFileIsReplacedWhole) {
    const fs::path folder = dir / "syng";
    fs::create_directories(folder);
    ASSERT_TRUE(links::WriteGdtSyncFile(ctx, folder.string(), "first"));
    ASSERT_TRUE(links::WriteGdtSyncFile(ctx, folder.string(), "second"));
    EXPECT_EQ(testkit::ReadBytes(folder / "Tarvix.gdt"), "second");
    // A read-only one is replaced as well, as a forced delete would.
    fs::permissions(folder / "Tarvix.gdt", fs::perms(0444));
    ASSERT_TRUE(links::WriteGdtSyncFile(ctx, folder.string(), "third"));
    EXPECT_EQ(testkit::ReadBytes(folder / "Tarvix.gdt"), "third");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1);

    fs::remove_all(folder);
    EXPECT_FALSE(links::WriteGdtSyncFile(ctx, folder.string(), "fourth"));
    EXPECT_EQ(Shown(), "GDT syng has error!");
}

}  // namespace
}  // namespace links_test
