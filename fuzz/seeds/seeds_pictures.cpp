// Seeds of the picture readers: loupe bitmaps as our bitmap writer makes them, the right
// one and the two the zoomed loupe refuses.
#include <vector>

#include "fuzz/seeds/seed_writers.h"
#include "platform/bitmap/bmp_encode.h"

namespace fuzz_seeds {

void WritePictureSeeds(Seeds& seeds) {
    std::vector<std::uint8_t> loupe(256 * 256);
    for (std::size_t i = 0; i < loupe.size(); ++i) loupe[i] = std::uint8_t(i * 7);
    seeds.Add("loupe_bitmap", "loupe.bmp", platform::bitmap::EncodeGreyBmp(256, 256, loupe));
    std::vector<std::uint8_t> big(512 * 512, 90);
    seeds.Add("loupe_bitmap", "big.bmp", platform::bitmap::EncodeGreyBmp(512, 512, big));
    std::vector<std::uint8_t> colour(16 * 16 * 3, 30);
    seeds.Add("loupe_bitmap", "colour.bmp", platform::bitmap::EncodeBgrBmp(16, 16, colour));
    // The archive viewer's legacy pictures: grey ones of odd widths, and a colour one.
    std::vector<std::uint8_t> odd(1000 * 600, 40);
    seeds.Add("legacy_grey_bitmap", "grey1000x600.bmp", platform::bitmap::EncodeGreyBmp(1000, 600, odd));
    seeds.Add("legacy_grey_bitmap", "grey3x5.bmp", platform::bitmap::EncodeGreyBmp(3, 5, std::vector<std::uint8_t>(15, 9)));
    seeds.Add("legacy_grey_bitmap", "colour.bmp", platform::bitmap::EncodeBgrBmp(16, 16, colour));
}

}  // namespace fuzz_seeds
