// Halving and scaling the values of an examination's image file on disk.
#include "workstation/acquisition/image_value_rewrite.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "acquisition_fixture.h"
#include "platform/ixofile/ixo_calls.h"
#include "platform/ixofile/ixo_format.h"
#include "platform/ixofile/ixo_library.h"
#include "workstation/exposure/organ_image_params.h"

using namespace acquisition;
namespace ixo = platform::ixo;
namespace fs = std::filesystem;

namespace {

constexpr const char* kId = "AAA2024031409300000";

// The library is reset before and after each test because it remembers the opened file between
// calls, and that must not reach the next test.
class ValueRewriteFile : public acquisition::testing::Station {
  protected:
    ValueRewriteFile() {
        ixo::ResetIxoLibrary();
        fs::create_directories(App() / "IXO");
        path = ExamImagePath(ctx, kId);
    }
    ~ValueRewriteFile() override { ixo::ResetIxoLibrary(); }

    // An image whose pixel i has the value values[i % n], with the window stored.
    void WriteImage(std::vector<std::uint16_t> values, std::string header = ixo::NewHeader()) {
        std::vector<std::uint16_t> px(ixo::kPixelCount);
        for (std::size_t i = 0; i < px.size(); ++i) px[i] = values[i % values.size()];
        ixo::Error err;
        ASSERT_TRUE(ixo::WriteIxoFile(path, header, px, false, err)) << err.text;
        // IxoSetGravaPrm takes no path and works on the file opened last, so the open has to come
        // first.
        ASSERT_EQ(platform::IxoOpenFile(path, 1), 1);
        ASSERT_EQ(platform::IxoSetGravaPrm(30000, 40000, 7, 5400), 1);
        ASSERT_EQ(exposure::StoreImageRotation(path, 1), 1);
    }
    ixo::IxoImage Read() {
        ixo::IxoImage image;
        ixo::Error err;
        EXPECT_TRUE(ixo::ReadIxoFile(path, true, image, err)) << err.text;
        return image;
    }
    // Opens the file again to read the window from it, which lets a test compare the stored window
    // with the one held by the caller.
    display::DisplayWindow StoredWindow() {
        display::DisplayWindow w{};
        platform::IxoOpenFile(path, 0);
        platform::IxoGetGravaPrm(w.DisplayMin, w.DisplayMax, w.DisplayMid, w.ImageResolution);
        return w;
    }

    std::string path;
};

}  // namespace

TEST_F(ValueRewriteFile, HalvingRewritesPixelsAndWindowAndKeepsRotation) {
    // An old header: 1024 bytes whose length field says 512.
    std::string header = ixo::NewHeader();
    // The length field at offset 8 is made to disagree with the real header size. The rewrite must
    // still find the pixels, keep all 1024 bytes and correct the field.
    ixo::PutU32(header, 8, 512);
    WriteImage({65535, 1, 3, 5, 7, 1000}, header);
    // The copy already contains a window, so a rewrite that also stored the halved one here would
    // change its bytes.
    testkit::WriteBytes(App() / "pure.ixo", testkit::ReadBytes(path));
    const std::string pureBefore = testkit::ReadBytes(App() / "pure.ixo");

    display::DisplayWindow w{30000, 40000, 7, 5400};
    // The window is passed by reference and halved together with the pixels; the same numbers are
    // then expected in the file.
    ASSERT_TRUE(HalveImageValues(ctx, kId, w));
    EXPECT_EQ(std::make_pair(w.DisplayMin, w.DisplayMax), std::make_pair(15000, 20000));

    const ixo::IxoImage image = Read();
    // Halves go to the even neighbour: 1 gives 0.5 and so 0, 3 gives 1.5 and so 2, 5 gives 2.5 and
    // so 2, 7 gives 3.5 and so 4.
    const std::uint16_t expected[] = {32768, 0, 2, 2, 4, 500};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(image.pixels[i], expected[i % 6]) << i;
    EXPECT_EQ(image.header.size(), 1024u);
    EXPECT_EQ(ixo::GetU32(image.header, 8), 1024u);
    const display::DisplayWindow stored = StoredWindow();
    EXPECT_EQ(std::make_pair(stored.DisplayMin, stored.DisplayMax), std::make_pair(15000, 20000));
    // Starts at -1 so that a read that delivers nothing cannot look like the rotation stored by
    // WriteImage.
    std::int32_t rotation = -1;
    EXPECT_EQ(platform::IxoGetDword(path, "Preprocessing", "Rotate", rotation), 1);
    EXPECT_EQ(rotation, 1);
    // The parking image is never given the window.
    EXPECT_EQ(testkit::ReadBytes(App() / "pure.ixo"), pureBefore);
}

TEST_F(ValueRewriteFile, ScalingByTheOrganFactor) {
    // Dividing by 4 takes 10 to 2.5 and so 2, and 14 to 3.5 and so 4. Multiplying 30000 by 3
    // passes 16 bits and stops at 65535; both window edges would end there too, so the lower one
    // is held at 65534.
    struct Case {
        const char* organ;
        std::uint16_t in, out;
        int min, max;
    } cases[] = {
        {"[Preprocessing]\r\nKoeffDiv=4\r\n", 10, 2, 7500, 10000},
        {"[Preprocessing]\r\nKoeffDiv=4\r\n", 14, 4, 7500, 10000},
        {"[Preprocessing]\r\nKoeffMult=3\r\n", 30000, 65535, 65534, 65535},
    };
    for (const auto& c : cases) {
        testkit::WriteBytes(Organ("OrganAuto01_01.ini"), c.organ);
        // One value fills the whole image, so the pixel checked below can be any of them.
        WriteImage({c.in});
        display::DisplayWindow w{30000, 40000, 7, 5400};
        // The two ones select OrganAuto01_01.ini, the file written at the top of the loop.
        ASSERT_TRUE(ScaleImageValues(ctx, kId, 1, 1, w)) << c.organ;
        EXPECT_EQ(Read().pixels[100], c.out) << c.organ;
        EXPECT_EQ(std::make_pair(w.DisplayMin, w.DisplayMax), std::make_pair(c.min, c.max)) << c.organ;
        EXPECT_EQ(StoredWindow().DisplayMax, c.max);
    }
}

TEST_F(ValueRewriteFile, FailuresLeaveFileAndWindowAlone) {
    // One window goes through all the failing calls and is compared once at the end, so a change
    // made by any of them would show.
    display::DisplayWindow w{30000, 40000, 7, 5400};
    // No file at all.
    EXPECT_FALSE(HalveImageValues(ctx, kId, w));
    // No factor: KoeffDiv 0, KoeffMult 1.
    testkit::WriteBytes(Organ("OrganAuto01_01.ini"), "[Preprocessing]\r\nKoeffDiv=0\r\nKoeffMult=1\r\n");
    WriteImage({1000});
    // Taken after the window and rotation are stored, so the later comparisons cover the header as
    // well as the pixels.
    const std::string before = testkit::ReadBytes(path);
    EXPECT_FALSE(ScaleImageValues(ctx, kId, 1, 1, w));
    EXPECT_EQ(testkit::ReadBytes(path), before);
    // A file that cannot be replaced.
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    EXPECT_FALSE(HalveImageValues(ctx, kId, w));
    ::chmod(path.c_str(), 0644);
    EXPECT_EQ(testkit::ReadBytes(path), before);
    // A file no longer than its pixels has no header: nothing to rewrite.
    testkit::WriteBytes(path, before.substr(0, ixo::kPixelBytes));
    // With exactly kPixelBytes in the file nothing is left over for a header, so the call refuses
    // and the size stays the same.
    EXPECT_FALSE(HalveImageValues(ctx, kId, w));
    EXPECT_EQ(testkit::ReadBytes(path).size(), ixo::kPixelBytes);
    EXPECT_EQ(std::make_pair(w.DisplayMin, w.DisplayMax), std::make_pair(30000, 40000));
}
