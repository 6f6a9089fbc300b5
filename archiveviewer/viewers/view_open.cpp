/*
 * Turns a histogram or its upper limit into slider positions in thousands, halves the view into a
 * display picture and reads a legacy caption's ending. The functions share no state;
 * DocumentPicture does not check the view's size, so its caller must pass the full view.
 */
#include "archiveviewer/viewers/view_open.h"

#include "archiveviewer/viewers/legacy_bitmap.h"
#include "platform/sys/numtext.h"

namespace viewers {

int SliderValueOf(std::int32_t maxHist) {
    if (maxHist > 32000) return 32;
    return int(platform::RoundHalfEven(double(maxHist) / 1000));
}

int SliderBandOf(std::span<const std::int32_t> histogram) {
    double share = 0;
    int level = 0;
    // With 100000 pixels in bin 40000 and 70000 in bin 39999 the shares are 0.031 and 0.022; their
    // sum passes 0.05, so the level is 39999, then cut to 32000.
    for (int bin = int(histogram.size()) - 1; bin >= 0 && share < 0.05; --bin) {
        share += double(histogram[std::size_t(bin)]) / 1800 / 1800;
        level = bin;
    }
    if (share < 0.05) level = 0;  // every bin together stays below the share
    if (level > 32000) level = 32000;
    return int(platform::RoundHalfEven(double(level) / 1000));
}

std::vector<std::uint8_t> DocumentPicture(std::span<const std::uint8_t> v, const GreyTable& table) {
    std::vector<std::uint8_t> picture(512u * 512u);
    for (std::size_t j = 0; j < 512; ++j) {
        const std::uint8_t* lower = v.data() + 2 * j * kViewSide;
        const std::uint8_t* upper = lower + kViewSide;
        for (std::size_t i = 0; i < 512; ++i) {
            // Four bytes add up to at most 1020, so the table index stays within 255.
            const int s = lower[2 * i] + lower[2 * i + 1] + upper[2 * i] + upper[2 * i + 1];
            picture[j * 512 + i] = table[std::size_t(s / 4)];
        }
    }
    return picture;
}

bool IsLegacyCaption(const std::string& caption) {
    return caption.size() >= 4 && caption.compare(caption.size() - 4, 3, "UXF") == 0;
}

int LegacyStoreNumber(const std::string& caption) {
    const char last = caption.empty() ? 0 : caption.back();
    return last >= '0' && last <= '9' ? last - '0' : 1;
}

}  // namespace viewers
