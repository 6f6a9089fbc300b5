/*
 * Volume labels are written and read back through drive letters mapped into a temporary folder,
 * and paths that are no existing root are refused.
 */
#include "platform/sys/volume.h"

#include <gtest/gtest.h>

#include "platform/sys/paths.h"
#include "testkit/temp_dir.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

TEST(VolumeTest, LabelsOfRootsOnly) {
    testkit::TempDir tmp;
    ScopedDriveMap map{DriveMap(tmp / "drives")};
    fs::create_directories(tmp / "drives/F/Exams");

    // The preset text shows that success overwrites the buffer even when the label is empty.
    std::string label = "SYS";
    EXPECT_TRUE(GetVolumeLabel("F:\\", label));
    EXPECT_EQ(label, "");  // no label yet

    EXPECT_TRUE(SetVolumeLabel("F:", "ARC_0007"));
    label = "Not found";
    EXPECT_TRUE(GetVolumeLabel("f:", label));
    EXPECT_EQ(label, "ARC_0007");

    // The first two name a folder that exists but is no root; the last two have the form of a root
    // but no folder behind them.
    struct Case {
        const char* root;
    } failing[] = {{"F:\\Exams"}, {"F:\\Exams\\"}, {"G:\\"}, {"\\\\srv\\share"}};
    for (const Case& c : failing) {
        label = "Not found";
        EXPECT_FALSE(GetVolumeLabel(c.root, label)) << c.root;
        EXPECT_EQ(label, "Not found") << c.root;  // failure leaves the buffer as preset
        EXPECT_FALSE(SetVolumeLabel(c.root, "X")) << c.root;
    }
    // A refused call must not leave a label file behind either.
    EXPECT_FALSE(fs::exists(tmp / "drives/F/Exams/.volume-label"));
}

}  // namespace
}  // namespace platform
