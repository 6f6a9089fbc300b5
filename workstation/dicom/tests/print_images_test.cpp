// The print module's image: the cut-out of the view, the film's readable forms of the
// attributes, and what the module gets when the image cannot be supplied.
#include <gtest/gtest.h>

#include <map>

#include "dicom_station.h"
#include "platform/ixofile/ixo_calls.h"
#include "workstation/dicom/print_images.h"

namespace dicom_test {
namespace {

// The print module's image as the workstation fills it.
struct PrintImage final : platform::dicom::DataSetTarget {
    // A tag set twice keeps its last value here, which lets a test see that the film's form came
    // after the data set's.
    std::map<std::uint32_t, std::string> tags;
    std::vector<std::uint8_t> pixels;
    // Tells a call with no bytes from no call at all, which an empty pixels could not.
    bool gotPixels = false;
    std::int32_t SetTagValue(std::string_view text, std::uint32_t tag, std::int16_t) override {
        tags[tag] = std::string(text);
        return 0;
    }
    std::int32_t SetImageData(const std::uint8_t* p, std::int64_t bytes, std::int32_t, std::int32_t,
                              std::int16_t) override {
        // The bytes are copied, so the checks do not depend on how long the caller's buffer lives.
        pixels.assign(p, p + bytes);
        gotPixels = true;
        return 0;
    }
};

TEST(PrintImages, CutOutOfTheViewClippedToTheImage) {
    struct Case {
        const char* what;
        // The blinds are left, top, right, bottom on a 1024-pixel view of a 2048-pixel image, so
        // they are doubled: 100..900 gives x 200 and width 1600. At full resolution the vertical
        // offset counts from the bottom: 200 gives y = 2048 - 1024 - 200 = 824. At x 1500 only
        // 2048 - 1500 = 548 columns are left.
        dicom::PrintView view;
        int x, y, w, h;  // w 0: no area
    } cases[] = {
        {"normal view", {{100, 50, 900, 1000}, false, 0, 0}, 200, 100, 1600, 1900},
        {"whole view takes the whole image", {{0, 0, 1024, 1024}, false, 0, 0}, 0, 0, 2048, 2048},
        {"full resolution panned", {{0, 0, 1024, 1024}, true, 300, 200}, 300, 824, 1024, 1024},
        {"full resolution at the bottom", {{0, 0, 1024, 1024}, true, 300, 0}, 300, 1024, 1024, 1024},
        {"beyond the right edge", {{0, 0, 1024, 1024}, true, 1500, 200}, 1500, 824, 548, 1024},
        {"blinds closed", {{500, 0, 500, 1024}, false, 0, 0}, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto area = dicom::PrintCropArea(c.view);
        // Blinds with no width between them give no area at all, so the result must be tested
        // before it is read.
        if (c.w == 0) {
            EXPECT_FALSE(area);
            continue;
        }
        ASSERT_TRUE(area);
        EXPECT_EQ(area->x, c.x);
        EXPECT_EQ(area->y, c.y);
        EXPECT_EQ(area->width, c.w);
        EXPECT_EQ(area->height, c.h);
    }
    // Pixel by pixel: each sample of the cut-out is the image's at its place.
    std::vector<std::uint8_t> image(2048 * 2048 * 2);
    for (std::size_t i = 0; i < image.size(); i += 2) {
        // The multiplier scatters the values, so a cut-out shifted by a row or a sample would not
        // match by chance. The bytes are stored low one first.
        const std::uint16_t v = std::uint16_t((i / 2) * 2654435761u >> 16);
        image[i] = std::uint8_t(v & 0xFF);
        image[i + 1] = std::uint8_t(v >> 8);
    }
    // The area ends exactly in the lower right corner, 2040 + 8 and 2045 + 3 both being 2048, so
    // an overrun by one would leave the image.
    const dicom::CropArea a{2040, 2045, 8, 3};
    const auto cut = dicom::CropPixels(image, a);
    ASSERT_EQ(cut.size(), 8u * 3 * 2);
    // A row of the cut-out is 8 samples or 16 bytes, a row of the image 4096 bytes.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 16; ++c)
            ASSERT_EQ(cut[std::size_t(r * 16 + c)], image[std::size_t((2045 + r) * 4096 + 2040 * 2 + c)]);
}

TEST(PrintImages, FilmFormsOfNameDatesTimesAndExposure) {
    // The month comes first in the arguments and the day first in the result. A blank month or day
    // becomes 01, but without a year there is no date.
    EXPECT_EQ(dicom::JoinDateDot("03", "05", "1950"), "05.03.1950");
    EXPECT_EQ(dicom::JoinDateDot(" ", "  ", "1950"), "01.01.1950");
    EXPECT_EQ(dicom::JoinDateDot("03", "05", "    "), "");
    for (const bool noDose : {false, true}) {
        DicomStation st;
        if (noDose) st.Set("DICOM", "NoWriteDose", "1");
        const int i = st.AddExam("0012025030814100700");
        // An empty second name must not leave a space at the end of the joined name.
        st.Exam(i).secondName = "";
        st.Exam(i).diagDate = "09032025";
        // Hours and minutes without seconds; the film's form adds 00 for them.
        st.Exam(i).diagTime = "1130";
        PrintImage film;
        dicom::SetDICOM_TagPrint(st.files.env(), film, i, 3);
        EXPECT_EQ(film.tags[0x00100010], "Petrov Ivan");
        EXPECT_EQ(film.tags[0x00100030], "07.03.1970");
        EXPECT_EQ(film.tags[0x00080020], "08.03.2025");
        EXPECT_EQ(film.tags[0x00080030], "14:10:00");
        EXPECT_EQ(film.tags[0x00320034], "09.03.2025");
        EXPECT_EQ(film.tags[0x00320035], "11:30:00");
        EXPECT_EQ(film.tags[0x00080023], "08.03.2025");
        // The content time shows 7 seconds where the study time above shows none, so the two must
        // not be filled from one value.
        EXPECT_EQ(film.tags[0x00080033], "14:10:07");
        // Counted before the value is read, because operator[] on the map would itself insert the
        // missing tag.
        EXPECT_EQ(film.tags.count(0x00181152), noDose ? 0u : 1u);
        if (!noDose) {
            EXPECT_EQ(film.tags[0x00181152], "12.5");
        }
    }
}

TEST(PrintImages, SuppliedFromTheFileOrNotAtAll) {
    DicomStation st;
    const int i = st.AddExam("0012025030814100700", 2000, 14000);
    dicom::DicomEnv& env = st.files.env();
    std::vector<std::int16_t> ready;
    const auto imageReady = [&](std::int16_t n) { ready.push_back(n); };

    // The list view is shown: the whole image from its file, with the examination's attributes.
    env.imageOnScreen = [] { return false; };
    PrintImage film;
    // 1 means supplied, and imageReady receives the number passed in, here 3.
    EXPECT_EQ(dicom::SupplyPrintImage(env, st.files.imageBuffer(), film, 3, {}, imageReady), 1);
    EXPECT_EQ(ready, std::vector<std::int16_t>{3});
    EXPECT_EQ(film.pixels.size(), 2048u * 2048 * 2);
    EXPECT_EQ(film.tags[0x00100030], "07.03.1970");  // the film's form replaced the data set's

    // No image file: nothing for the module, no ImageReady.
    std::filesystem::remove(st.Work() / "IXO" / (st.Exam(i).ExamId + ".ixo"));
    PrintImage none;
    // The call before this one supplied the same examination, and its pixels must not be handed
    // out again now that the file is gone. ready still holds just the 3.
    EXPECT_EQ(dicom::SupplyPrintImage(env, st.files.imageBuffer(), none, 4, {}, imageReady), -2);
    EXPECT_FALSE(none.gotPixels);
    EXPECT_EQ(ready, std::vector<std::int16_t>{3});

    // On screen with the blinds closed: the warning, nothing sent.
    env.imageOnScreen = [] { return true; };
    PrintImage closed;
    dicom::PrintView shut;
    // Left and right are both 500, so the area is empty. The image file is still missing, and the
    // result -3 instead of -2 shows that the screen's path was taken.
    shut.blinds = {500, 0, 500, 1024};
    EXPECT_EQ(dicom::SupplyPrintImage(env, st.files.imageBuffer(), closed, 5, shut, imageReady), -3);
    EXPECT_FALSE(closed.gotPixels);
    // The area is checked before any attribute is set, so the module's image stays untouched.
    EXPECT_TRUE(closed.tags.empty());
    EXPECT_EQ(ready, std::vector<std::int16_t>{3});
    EXPECT_EQ(st.boxes.shown().back().text, "Crop is not impossible! Change coordinates");
}

}  // namespace
}  // namespace dicom_test
