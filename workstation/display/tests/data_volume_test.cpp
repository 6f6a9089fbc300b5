/*
 * Checks that a folder's volume is the bytes of its files plus one cluster for each entry, the
 * sub-folder and the two dot entries included, and that JudgeVolume turns a volume into the right
 * warnings.
 */
#include "workstation/display/data_volume.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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
    // A missing folder overwrites the former total with 0.
    ВычислитьОбъемДанныхВКаталоге((dir / "Missing").string(), 8192, total);
    EXPECT_EQ(total, 0);
}

TEST(DataVolume, AFolderOfThousandsCountsEveryFileOnceAndLinksAsWhatTheyLeadTo) {
    testkit::TempDir dir;
    std::filesystem::create_directories(dir / "IXO");
    std::int64_t bytes = 0;
    constexpr int kFiles = 4321;
    for (int i = 0; i < kFiles; ++i) {
        testkit::WriteBytes(dir / "IXO" / (std::to_string(i) + ".ixo"), std::string(std::size_t(i % 97), 'x'));
        bytes += i % 97;
    }
    // This link adds the 96 bytes of its target once more; the dangling one adds no bytes but
    // still takes a cluster.
    std::filesystem::create_symlink(dir / "IXO" / "96.ixo", dir / "IXO" / "link.ixo");
    std::filesystem::create_symlink(dir / "gone", dir / "IXO" / "dangling.ixo");
    std::int64_t total = -1;
    ВычислитьОбъемДанныхВКаталоге((dir / "IXO").string(), 4096, total);
    EXPECT_EQ(total, bytes + 96 + std::int64_t(kFiles + 2 + 2) * 4096);
}

TEST(DataVolume, WarningsNearAndOverTheLimit) {
    const VolumeLimits limits{1000000000, 900000000};
    struct Row {
        std::int64_t volume;
        bool near, over, red;
    };
    bool given = false;
    // The rows share `given` and have to run in this order: the third gives the critical warning
    // and sets the flag, so the fourth, though larger, does not repeat it.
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
