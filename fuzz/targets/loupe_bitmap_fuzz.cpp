// The loupe's bitmap as the zoomed loupe picture reads it: any bytes give a code, and a
// picture only with all its 256 × 256 pixels.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fuzz/targets/fuzz_station.h"
#include "workstation/imagetools/loupe_bitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> pixels;
    const std::int32_t code = imagetools::ParseLoupeBitmap(fuzz::AsText(data, size), pixels);
    if ((code == 1) != (pixels.size() == 256u * 256u)) std::abort();
    if (code != 1 && code != 1016 && code != 1017) std::abort();
    return 0;
}
