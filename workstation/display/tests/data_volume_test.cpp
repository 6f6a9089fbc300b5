#include "workstation/display/data_volume.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "testkit/temp_dir.h"

namespace display {
namespace {

TEST(DataVolume, EntriesAndDotEntriesCountWithTheClusterSize) {
    testkit::TempDir dir;
    std::filesystem::create_directories(dir / "IXO" / "sub");
    for (const char* name : {"a", "b", "c"}) testkit::WriteBytes(dir / "IXO" / name, std::string(1000, 'x'));
    std::int64_t total = -1;
    ВычислитьОбъемДанныхВКаталоге((dir / "IXO").string(), 8192, total);
    EXPECT_EQ(total, 3000 + 6 * 8192);  // three files, the sub-folder and the two dot entries
    ВычислитьОбъемДанныхВКаталоге((dir / "Missing").string(), 8192, total);
    EXPECT_EQ(total, 0);
}

TEST(DataVolume, AFolderOfThousandsCountsEveryFileOnceAndLinksAsWhatTheyLeadTo) {
    testkit::TempDir dir;
    std::filesystem::create_directories(dir / "IXO");
    std::int64_t bytes = 0;
    constexpr int kFiles = 4321;  // enough for the lookups to be split
    for (int i = 0; i < kFiles; ++i) {
        testkit::WriteBytes(dir / "IXO" / (std::to_string(i) + ".ixo"), std::string(std::size_t(i % 97), 'x'));
        bytes += i % 97;
    }
    std::filesystem::create_symlink(dir / "IXO" / "96.ixo", dir / "IXO" / "link.ixo");
    std::filesystem::create_symlink(dir / "gone", dir / "IXO" / "dangling.ixo");
    std::int64_t total = -1;
    ВычислитьОбъемДанныхВКаталоге((dir / "IXO").string(), 4096, total);
    EXPECT_EQ(total, bytes + 96 + std::int64_t(kFiles + 2 + 2) * 4096);
}

// The count begun ahead gives what a count at the time of Total() gives, whether the files
// changed before or after the thread counted them: entries added and removed in a folder
// untouched for long, a folder just made, and a file grown in place in a folder counted at
// the end.
TEST(DataVolume, ACountBegunAheadSeesTheChangesMadeMeanwhile) {
    namespace fs = std::filesystem;
    testkit::TempDir dir;
    for (const char* sub : {"IXO", "BMP", "Exams"}) fs::create_directories(dir / sub);
    for (int i = 0; i < 1500; ++i) testkit::WriteBytes(dir / "IXO" / (std::to_string(i) + ".ixo"), "IXO");
    testkit::WriteBytes(dir / "Exams" / "exams.dat", std::string(100, 'x'));
    fs::last_write_time(dir / "IXO", fs::file_time_type::clock::now() - std::chrono::hours(1));
    auto fresh = [&] {
        std::int64_t sum = 0;
        for (const char* sub : {"IXO", "BMP", "Exams"}) {
            std::int64_t total = 0;
            ВычислитьОбъемДанныхВКаталоге((dir / sub).string(), 4096, total);
            sum += total;
        }
        return sum;
    };
    const std::int64_t before = fresh();
    for (const bool waitForTheThread : {false, true}) {
        DataVolumeAhead ahead({(dir / "IXO").string(), (dir / "BMP").string()}, {(dir / "Exams").string()}, 4096);
        if (waitForTheThread) std::this_thread::sleep_for(std::chrono::milliseconds(200));
        testkit::WriteBytes(dir / "IXO" / "new.ixo", std::string(5000, 'x'));
        fs::remove(dir / "IXO" / "7.ixo");
        testkit::WriteBytes(dir / "BMP" / "new.bmp", std::string(300, 'x'));
        testkit::WriteBytes(dir / "Exams" / "exams.dat", std::string(2000, 'x'));
        const std::int64_t expected = fresh();
        EXPECT_EQ(ahead.Total(), expected) << waitForTheThread;
        EXPECT_NE(expected, before);
        fs::remove(dir / "IXO" / "new.ixo");
        testkit::WriteBytes(dir / "IXO" / "7.ixo", "IXO");
        fs::remove(dir / "BMP" / "new.bmp");
        testkit::WriteBytes(dir / "Exams" / "exams.dat", std::string(100, 'x'));
        fs::last_write_time(dir / "IXO", fs::file_time_type::clock::now() - std::chrono::hours(1));
    }
}

TEST(DataVolume, WarningsNearAndOverTheLimit) {
    const VolumeLimits limits{1000000000, 900000000};
    struct Row {
        std::int64_t volume;
        bool near, over, red;
    };
    bool given = false;
    for (const Row r : {Row{800000000, false, false, false}, Row{980000000, true, false, true},
                        Row{1000000001, true, true, true}, Row{1000000002, true, false, true}}) {
        const VolumeWarnings w = JudgeVolume(r.volume, limits, given);
        EXPECT_EQ(w.nearLimit, r.near) << r.volume;
        EXPECT_EQ(w.overCritical, r.over) << r.volume;
        EXPECT_EQ(w.overWarning, r.red) << r.volume;
    }
    EXPECT_TRUE(given);
}

}  // namespace
}  // namespace display
