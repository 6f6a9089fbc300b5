#include "platform/filecopy/filecopy.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <functional>

#include "platform/sys/files.h"
#include "testkit/temp_dir.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using testkit::ReadBytes;
using testkit::WriteBytes;

std::array<std::uint8_t, 256> Buffer(const fs::path& p) {
    std::array<std::uint8_t, 256> b{};
    std::string s = p.string();
    std::copy(s.begin(), s.end(), b.begin());
    return b;
}

// Nothing but the target itself may be left in the folder.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A clock that moves on by a step each time it is asked, as a slow copy would see it.
class StepClock final : public Clock {
  public:
    explicit StepClock(std::int64_t step) : step_(step) {}
    LocalTime Now() const override { return {}; }
    LocalTime UtcNow() const override { return {}; }
    std::int64_t MonotonicMs() const override { return now_ += step_; }
    void Sleep(int) override {}

  private:
    std::int64_t step_;
    mutable std::int64_t now_ = 0;
};

// Runs `copies` in a child whose file-size limit stands in for a full disk (writes past
// 1 MB fail with EFBIG); true when it answered true.
bool WithAFullDisk(const std::function<bool()>& copies) {
    pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit {1 << 20, 1 << 20};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::_exit(copies() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct FileCopyTest : ::testing::Test {
    testkit::TempDir tmp;
    void TearDown() override {
        FfSetCopyClock(nullptr);
        FfSetCopyTimeout(0);
    }
};

TEST_F(FileCopyTest, CopiesWholeFilesWithTimeAndReplacesOnlyWhenWhole) {
    std::string big(3 * (1 << 20) + 17, 'x');
    for (std::size_t i = 0; i < big.size(); i += 4093) big[i] = char(i);
    WriteBytes(tmp / "a.ixo", big);
    fs::last_write_time(tmp / "a.ixo", fs::file_time_type::clock::now() - std::chrono::hours(30));
    fs::create_directories(tmp / "t");
    WriteBytes(tmp / "t/a.ixo", "old");

    auto src = Buffer(tmp / "a.ixo"), dst = Buffer(tmp / "t/a.ixo");
    EXPECT_EQ(FfSetCopyTimeout(30000), 1);
    EXPECT_EQ(FfCopyEx(src.data(), dst.data(), 0), kFfCopied);
    EXPECT_EQ(ReadBytes(tmp / "t/a.ixo"), big);
    EXPECT_EQ(fs::last_write_time(tmp / "t/a.ixo"), fs::last_write_time(tmp / "a.ixo"));
    EXPECT_EQ(Names(tmp / "t"), std::vector<std::string>{"a.ixo"});

    // A name that is not there yet gets the same whole copy.
    EXPECT_EQ(CopyFileChunked((tmp / "a.ixo").string(), (tmp / "t/b.ixo").string()), kFfCopied);
    EXPECT_EQ(ReadBytes(tmp / "t/b.ixo"), big);
    EXPECT_EQ(fs::last_write_time(tmp / "t/b.ixo"), fs::last_write_time(tmp / "a.ixo"));
    EXPECT_EQ(fs::status(tmp / "t/b.ixo").permissions(), fs::status(tmp / "a.ixo").permissions());
    EXPECT_EQ(Names(tmp / "t"), (std::vector<std::string>{"a.ixo", "b.ixo"}));

    // An empty file is a copy too.
    WriteBytes(tmp / "e.rtf", "");
    EXPECT_EQ(CopyFileChunked((tmp / "e.rtf").string(), (tmp / "t/e.rtf").string()), kFfCopied);
    EXPECT_TRUE(fs::exists(tmp / "t/e.rtf"));
}

TEST_F(FileCopyTest, FailuresLeaveTheOldTargetAndNoTemporary) {
    WriteBytes(tmp / "a.dat", std::string(5 * (1 << 20), 'n'));
    fs::create_directories(tmp / "t");
    WriteBytes(tmp / "t/a.dat", "old");

    // Held open for writing by another program: the copy does not read a half-written file.
    int writer = OpenFileFd((tmp / "a.dat").string(), OpenMode::ReadWriteExisting);
    ASSERT_GE(writer, 0);
    EXPECT_EQ(CopyFileChunked((tmp / "a.dat").string(), (tmp / "t/a.dat").string()), kFfSourceUnreadable);
    ::close(writer);

    // Past the time-out after the first chunk.
    StepClock slow(20000);
    FfSetCopyClock(&slow);
    FfSetCopyTimeout(30000);
    EXPECT_EQ(CopyFileChunked((tmp / "a.dat").string(), (tmp / "t/a.dat").string()), kFfTimedOut);
    EXPECT_EQ(CopyFileChunked((tmp / "a.dat").string(), (tmp / "t/new.dat").string()), kFfTimedOut);
    FfSetCopyClock(nullptr);

    struct Case {
        fs::path source, target;
        std::int32_t result;
    } cases[] = {
        {tmp / "missing.dat", tmp / "t/a.dat", kFfSourceUnreadable},
        {tmp / "t", tmp / "t/a.dat", kFfSourceUnreadable},  // a folder
        {tmp / "a.dat", tmp / "no/such/a.dat", kFfTargetNotCreated},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CopyFileChunked(c.source.string(), c.target.string()), c.result) << c.source;
    EXPECT_EQ(ReadBytes(tmp / "t/a.dat"), "old");
    EXPECT_EQ(Names(tmp / "t"), std::vector<std::string>{"a.dat"});

    // A buffer without its 0 byte.
    std::array<std::uint8_t, 256> full;
    full.fill('a');
    auto dst = Buffer(tmp / "t/a.dat");
    EXPECT_EQ(FfCopyEx(full.data(), dst.data(), 0), kFfPathTooLong);
}

TEST_F(FileCopyTest, AFullDiskFailsTheCopyAndKeepsTheOldTarget) {
    WriteBytes(tmp / "a.ixo", std::string(4 * (1 << 20), 'i'));
    fs::create_directories(tmp / "t");
    WriteBytes(tmp / "t/a.ixo", "old");
    EXPECT_TRUE(WithAFullDisk([&] {
        std::int32_t over = CopyFileChunked((tmp / "a.ixo").string(), (tmp / "t/a.ixo").string());
        std::int32_t fresh = CopyFileChunked((tmp / "a.ixo").string(), (tmp / "t/b.ixo").string());
        return over == kFfWriteFailed && fresh == kFfWriteFailed;
    }));
    EXPECT_EQ(ReadBytes(tmp / "t/a.ixo"), "old");
    EXPECT_EQ(Names(tmp / "t"), std::vector<std::string>{"a.ixo"});
}

TEST_F(FileCopyTest, IntoStagingAWholeCopyKeepsItsNameAndAFailedOneLeavesNothing) {
    std::string big(2 * (1 << 20) + 5, 's');
    for (std::size_t i = 0; i < big.size(); i += 4093) big[i] = char(i);
    WriteBytes(tmp / "a.gif", big);
    fs::last_write_time(tmp / "a.gif", fs::file_time_type::clock::now() - std::chrono::hours(30));
    fs::permissions(tmp / "a.gif", fs::perms(0640));
    fs::create_directories(tmp / "s");

    std::int64_t bytes = 0;
    EXPECT_EQ(CopyFileIntoStaging((tmp / "a.gif").string(), tmp / "s/a.gif", &bytes), kFfCopied);
    EXPECT_EQ(bytes, std::int64_t(big.size()));
    EXPECT_EQ(ReadBytes(tmp / "s/a.gif"), big);
    EXPECT_EQ(fs::last_write_time(tmp / "s/a.gif"), fs::last_write_time(tmp / "a.gif"));
    EXPECT_EQ(fs::status(tmp / "s/a.gif").permissions(), fs::perms(0640));

    // A name there already (a set copied twice into one staging) is replaced whole.
    WriteBytes(tmp / "s/old.gif", "old");
    EXPECT_EQ(CopyFileIntoStaging((tmp / "a.gif").string(), tmp / "s/old.gif"), kFfCopied);
    EXPECT_EQ(ReadBytes(tmp / "s/old.gif"), big);
    EXPECT_EQ(Names(tmp / "s"), (std::vector<std::string>{"a.gif", "old.gif"}));

    // Past the time-out after the first chunk, and a source that cannot be read: the name
    // made for the copy goes again, nothing half-written stays in the staging.
    StepClock slow(20000);
    FfSetCopyClock(&slow);
    FfSetCopyTimeout(30000);
    EXPECT_EQ(CopyFileIntoStaging((tmp / "a.gif").string(), tmp / "s/late.gif", &bytes), kFfTimedOut);
    EXPECT_EQ(bytes, 0);
    FfSetCopyClock(nullptr);
    EXPECT_EQ(CopyFileIntoStaging((tmp / "missing.gif").string(), tmp / "s/missing.gif"), kFfSourceUnreadable);
    EXPECT_EQ(CopyFileIntoStaging((tmp / "a.gif").string(), tmp / "no/such/a.gif"), kFfTargetNotCreated);
    EXPECT_EQ(Names(tmp / "s"), (std::vector<std::string>{"a.gif", "old.gif"}));

    // A full disk in the middle of the copy.
    EXPECT_TRUE(WithAFullDisk(
        [&] { return CopyFileIntoStaging((tmp / "a.gif").string(), tmp / "s/full.gif") == kFfWriteFailed; }));
    EXPECT_EQ(Names(tmp / "s"), (std::vector<std::string>{"a.gif", "old.gif"}));
}

}  // namespace
}  // namespace platform
