// A legacy store's grey picture as the image viewer reads it, and a colour picture's header
// as the bitmap viewer reads it: any bytes give a result, the view changes only for a placed
// picture, and a placed or fitted picture has a size the window can hold.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "archiveviewer/viewers/bitmap_fit.h"
#include "archiveviewer/viewers/legacy_bitmap.h"
#include "fuzz/targets/fuzz_station.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::AsText(data, size);
    std::vector<std::uint8_t> view(viewers::kViewBytes, 7);
    const viewers::GreyBitmapRead r = viewers::PlaceGreyBitmap(bytes, view);
    if (r != viewers::GreyBitmapRead::Placed) {
        for (std::uint8_t v : view)
            if (v != 7) std::abort();
    }
    if (const auto s = viewers::BitmapHeaderSize(bytes)) {
        if (s->width <= 0 || s->height <= 0) std::abort();
        const viewers::PictureRect fit = viewers::FitAtZoom1(*s);
        if (fit.width > 512 || fit.height > 512 || fit.left < 0 || fit.top < 0) std::abort();
    }
    return 0;
}
