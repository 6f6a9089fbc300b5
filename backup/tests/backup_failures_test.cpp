// A backup location that fills up or takes no files, and a backup that lacks images its list
// names: the previous files stay whole and the operator is told why.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

#include "backup/tests/backup_fixture.h"
#include "testkit/ini_lines.h"
#include "testkit/read_only_folder.h"
#include "workstation/examstore/exam_list_header.h"
#include "workstation/examstore/exam_record.h"

namespace backup::testing {
namespace {

bool Run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

// A small backup location: a tmpfs mounted over the folder where this process may mount,
// else a cap on the size of any file this process writes.
class SmallTarget {
  public:
    explicit SmallTarget(const fs::path& folder) : folder_(folder) {
        mounted_ = ::geteuid() == 0 && Run("mount -t tmpfs -o size=16m tmpfs '" + folder.string() + "'");
    }
    ~SmallTarget() {
        if (mounted_) Run("umount '" + folder_.string() + "'");
        if (capped_) {
            ::setrlimit(RLIMIT_FSIZE, &old_);
            std::signal(SIGXFSZ, oldHandler_);
        }
    }
    // On the tmpfs a filler (part of the location, it stays) leaves `room` bytes; with the
    // cap no file above half of `room` can be written.
    void LeaveRoom(std::int64_t room) {
        if (mounted_) {
            struct statvfs v {};
            ::statvfs(folder_.c_str(), &v);
            const std::int64_t free = std::int64_t(v.f_bfree) * std::int64_t(v.f_frsize);
            testkit::WriteBytes(folder_ / "filler.bin", std::string(std::size_t(free - room), 'f'));
            return;
        }
        capped_ = true;
        ::getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit cap = old_;
        cap.rlim_cur = rlim_t(room / 2);
        ::setrlimit(RLIMIT_FSIZE, &cap);
    }

  private:
    fs::path folder_;
    bool mounted_ = false, capped_ = false;
    struct rlimit old_ {};
    void (*oldHandler_)(int) = nullptr;
};

using FailureTest = BackupFixture;

// With the shipped IgnoreCopyError = 1 the run goes on past a failed file; the end then
// keeps the previous backup instead of swapping in an incomplete one.
TEST_F(FailureTest, ATargetThatFillsUpPartWayKeepsThePreviousBackupWhole) {
    const std::int64_t image = std::int64_t(fs::file_size(Work() / "IXO/0010000000000000000.ixo"));
    Set("BACKUP", "IgnoreCopyError", "1");
    std::string shown;
    {
        SmallTarget target(Basic());
        WriteWorkData(Basic(), "older");
        ASSERT_TRUE(Start());
        // Room for the small files and one image: the second image does not fit.
        target.LeaveRoom(image + 256 * 1024);
        const TreeContents before = ReadTree(Basic());
        RunToEnd(OpenBackupWindow(0));
        ASSERT_EQ(Shown().size(), 1u);
        shown = Shown()[0];
        EXPECT_EQ(ReadTree(Basic()), before) << "the previous backup is byte-identical";
        EXPECT_FALSE(fs::exists(Basic() / ".staging"));
        EXPECT_FALSE(fs::exists(App() / "backup.journal"));
    }
    EXPECT_NE(shown.find(" files were not copied (see backup.log): the target disk is full ("), std::string::npos)
        << shown;
    EXPECT_NE(shown.find("Nothing was replaced; the previous files are kept."), std::string::npos) << shown;
    const testkit::IniLines log = testkit::ReadIniLines(App() / "Error/backup.log");
    EXPECT_NE(testkit::IniValue(log, "SWAP", "not done").find("the target disk is full"), std::string::npos);
    EXPECT_NE(testkit::IniValue(log, "COPY_ERROR", "Reason 1").find("the target disk is full"), std::string::npos);
    EXPECT_EQ(Get("BACKUP", "CurMonth"), "<missing>");
}

TEST_F(FailureTest, AReadOnlyLocationIsNamedAsSuchAtStart) {
    WriteWorkData(Basic(), "older");
    testkit::ReadOnlyFolder readOnly(Basic());
    if (!readOnly.Made()) GTEST_SKIP() << "no read-only folder can be made here";
    EXPECT_FALSE(Start());
    EXPECT_EQ(Shown(), std::vector<std::string>{"The backup folder " + Basic().string() + " is read-only."});
}

// A list of examinations with a taken image each, as the exam store writes it.
std::string ListWithImages(const std::vector<std::string>& ids) {
    examstore::ExamListHeader h = examstore::NewExamListHeader();
    h.recordCount = std::int32_t(ids.size());
    std::string bytes = examstore::ExamListHeaderToBytes(h, platform::CodePage::Cp1251);
    for (const std::string& id : ids) {
        examstore::ExamRecord r = examstore::BlankExamRecord();
        r.ExamId = id;
        r.imageTaken = 1;
        bytes += examstore::ExamRecordToBytes(r, platform::CodePage::Cp1251);
    }
    return bytes;
}

TEST_F(FailureTest, ARestoreOfABackupWithoutSomeOfItsImagesAsksFirst) {
    WriteWorkData(Basic(), "older");
    // The backup's list names three images; one of them never reached the backup.
    testkit::WriteBytes(Basic() / "Exams/exams.dat",
                        ListWithImages({"0010000000000000000", "0010000000000000007", "0010000000000000001"}));
    const TreeContents work = ReadTree(Work());

    ASSERT_TRUE(Start());
    boxes.Answer(platform::ui::MsgResult::No);
    RunToEnd(OpenBackupWindow(1));
    ASSERT_EQ(boxes.shown().size(), 1u);
    const auto& asked = boxes.shown()[0];
    EXPECT_EQ(asked.defaultButton, platform::ui::MsgDefault::Second);
    EXPECT_EQ(asked.text,
              "This backup is not complete: 1 images named in its list are missing:\nIXO\\0010000000000000007.ixo\n\n"
              "Restore it all the same?");
    EXPECT_EQ(ReadTree(Work()), work) << "refused: the working data stay as they were";

    // Confirmed, the restore goes on to its usual question and runs.
    boxes.Clear();
    ASSERT_TRUE(Start());
    boxes.Answer(platform::ui::MsgResult::Yes);
    boxes.Answer(platform::ui::MsgResult::Yes);
    RunToEnd(OpenBackupWindow(1));
    EXPECT_EQ(Shown().size(), 3u);
    EXPECT_EQ(Shown().back(), "Success!");
    EXPECT_EQ(testkit::ReadBytes(Work() / "Dat/lab.dat"), "lab older");

    // A backup that holds every image it names is restored with the usual question only.
    boxes.Clear();
    WriteWorkData(Basic(), "older");
    ASSERT_TRUE(Start());
    boxes.Answer(platform::ui::MsgResult::No);
    RunToEnd(OpenBackupWindow(1));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_NE(boxes.shown()[0].text.find("will be replaced"), std::string::npos);
}

}  // namespace
}  // namespace backup::testing
