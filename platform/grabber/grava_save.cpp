// The save of a grabbed frame and the post-grab filters.
#include <algorithm>
#include <system_error>

#include "platform/bitmap/save_image.h"
#include "platform/grabber/frame_synthesis.h"
#include "platform/grabber/grava.h"
#include "platform/ixofile/ixo_format.h"
#include "platform/ixofile/ixo_render.h"
#include "platform/ixofile/ixo_tags.h"
#include "platform/sys/paths.h"

namespace platform::grabber {

namespace {

namespace fs = std::filesystem;
using namespace platform::ixo;

// There is one counter for each 16-bit pixel value, 0 to 65535, so a value is its own index into
// the histogram.
constexpr std::size_t kHistogramSize = 65536;
constexpr std::string_view kGrabberSection = "Grabber";

// Without a zero, find gives npos and min falls back to the full size; "a.ixo" followed by a zero
// and leftovers gives "a.ixo".
std::string CutZero(std::string_view s) { return std::string(s.substr(0, std::min(s.find('\0'), s.size()))); }

// Each accepted value divides the frame side evenly: 2048 gives previews of 2048, 1024, 512 or 256
// pixels.
bool ValidReduction(std::int32_t k) { return k == 1 || k == 2 || k == 4 || k == 8; }

// The window of the saved image: the lowest and highest value the histogram holds, or of
// the whole frame when the rectangle holds nothing.
ViewValues WindowOf(std::span<const std::int32_t> histogram, const std::vector<std::uint16_t>& image,
                    std::int32_t resolution) {
    // -1 marks that no value was found yet. The scan goes upwards, so low is set once and high
    // moves on with every filled counter.
    std::int32_t low = -1, high = -1;
    for (std::size_t v = 0; v < kHistogramSize; ++v) {
        if (histogram[v] <= 0) continue;
        if (low < 0) low = std::int32_t(v);
        high = std::int32_t(v);
    }
    if (low < 0) {
        const auto [mn, mx] = std::minmax_element(image.begin(), image.end());
        low = *mn;
        high = *mx;
    }
    // The window stays at least one step wide: an image of only 700 gets 700 to 701, and one of
    // only 65535 gets 65534 to 65535, which keeps both ends within 16 bits.
    if (high <= low) {
        if (low < 65535)
            high = low + 1;
        else
            low = high - 1;
    }
    return ViewValues{low, high, (low + high) / 2, resolution};
}

}  // namespace

std::int32_t Grava::IxoSaveGrabbed(std::string_view imagePath, std::string_view previewPath,
                                   std::int32_t reduction, std::int32_t /*square*/,
                                   std::span<std::int32_t> histogram, std::int32_t /*threshold*/,
                                   std::int32_t /*histMode*/, std::int32_t /*histThreshold*/,
                                   std::int32_t /*histEmission*/, GrabRect& histRect, std::int32_t resolution,
                                   std::int32_t mask, std::int32_t /*reserved*/, const GrabRect& /*source*/,
                                   std::int32_t width, std::int32_t height, Durability durability) {
    // The kept view points into the frame buffers this call may refill, so it goes first. A call
    // that fails later therefore leaves LastSaved empty.
    lastSaved_.reset();
    const std::string image = CutZero(imagePath), preview = CutZero(previewPath);
    if (width != kSide || height != kSide) return Fail("Frames are 2048 x 2048");
    if (!ValidReduction(reduction))
        return Fail("Preview reduction " + std::to_string(reduction) + " refused");
    // WindowOf reads all 65536 counters and CalcHistogram gets a bare pointer without a length, so
    // the size has to be settled here. The refusals up to the file names come before any file is
    // written.
    if (histogram.size() < kHistogramSize) return Fail("Histogram buffer too small");
    if (image.empty() || preview.empty()) return Fail("No file name for the image or its preview");

    Error err;
    std::error_code ec;
    const fs::path demo = ResolvePath(appPath_ + "/chudo.ixo");
    const std::vector<std::uint16_t>* raw = &frame_;
    // The error-code overload doesn't throw: a path that can't be examined counts as no
    // demonstration frame, and the grabbed one is used.
    if (fs::is_regular_file(demo, ec)) {
        IxoImage demoFrame;
        // The kept buffer is lent to the reader and taken back before the result is tested, so the
        // early return on a failed read doesn't lose it.
        demoFrame.pixels = std::move(demoFrame_);
        const bool read = ReadIxoFile(demo, true, demoFrame, err);
        demoFrame_ = std::move(demoFrame.pixels);
        if (!read) return Fail("Can't read the frame chudo.ixo: " + err.text);
        raw = &demoFrame_;
    } else if (frame_.empty()) {
        return Fail("No frame was grabbed");
    }

    // The raw frame is working data: whoever keeps it copies it, and the copy is flushed.
    if (!WriteIxoFile(ResolvePath(appPath_ + "/Pure.ixo"), NewHeader(), *raw, false, err, Durability::Cached))
        return Fail("Can't write Pure.ixo: " + err.text);

    // A mask without turns or mirror leaves the frame as it is: no copy of it.
    const std::vector<std::uint16_t>* turned = raw;
    // kMaskAllOff outranks the geometry bits. Otherwise a quarter turn or the mirror fills
    // geometry_, while raw stays as it was read.
    if (!(mask & kMaskAllOff) && (QuarterTurnsOfMask(mask) != 0 || (mask & kMaskFlipHor))) {
        ApplyMaskGeometry(*raw, mask, geometry_);
        turned = &geometry_;
    }
    const std::vector<std::uint16_t>& pixels = *turned;
    // Counting runs on the turned pixels, so the rectangle is in coordinates of the saved image,
    // not of the raw frame.
    CalcHistogram(pixels.data(), histRect.left, histRect.top, histRect.width, histRect.height,
                  histogram.data());
    const ViewValues view = WindowOf(histogram, pixels, resolution);

    const std::string blank = NewHeader();
    TagStore tags = TagStore::Parse(blank).value_or(TagStore{});
    WriteView(tags, view);
    tags.SetNumber(kGrabberSection, "Mask", mask);
    std::string header = tags.WriteInto(blank);
    if (!WriteIxoFile(ResolvePath(image), header, pixels, false, err, durability))
        return Fail("Can't write " + image + ": " + err.text);

    WindowLut lut;
    lut.Build(view.low, view.high);
    const std::int32_t side = kSide / reduction;
    // A reduction of 4 gives a side of 512 and 262144 bytes, one per preview pixel. Shrinking a
    // vector keeps its room for the next save.
    preview_.resize(std::size_t(side) * std::size_t(side));
    RenderView(pixels.data(), reduction, lut, preview_.data());
    if (SaveImage(preview, side, side, preview_, 0, durability) != 1) return Fail("Can't write " + preview);
    // Set only after both files are written. The pixels are a view into frame_, demoFrame_ or
    // geometry_, not a copy, which is why calls that change those buffers must drop it.
    lastSaved_ = SavedImage{image, std::move(header), pixels, histRect};
    return 1;
}

std::int32_t Grava::IxoPostGrabProc(std::string_view imagePath, std::string_view /*previewPath*/,
                                    std::int32_t /*reduction*/, std::int32_t code) {
    // Writing the code word changes the header in the file, so a kept copy of the old header would
    // no longer match it.
    lastSaved_.reset();
    const std::string image = CutZero(imagePath);
    const fs::path file = ResolvePath(image);
    IxoImage ixo;
    Error err;
    if (!ReadIxoFile(file, true, ixo, err)) return Fail("Can't open " + image + ": " + err.text);
    for (int i = 0; i < 4; ++i) {
        // The code word holds four filter numbers, one per byte, lowest first: 1540 = 4 + 6 * 256
        // gives 4, 6, 0, 0. The 0xFF also cuts off the sign bits that shifting a negative code
        // brings in.
        const std::int32_t filter = (code >> (8 * i)) & 0xFF;
        if (filter == 4 && !fourier_) return Fail("Fourier filter without its parameters");
        if ((filter == 6 || filter == 7) && !aab_) return Fail("AAB filter without its parameters");
    }
    // Tested only after the read, so an unreadable image fails even when no filter is asked for.
    if (code == 0) return 1;
    if (ixo.reduced) return Fail("Filters need the full image: " + image);
    auto tags = TagStore::Parse(ixo.header);
    if (!tags) return Fail("Header values of " + image + " in an unknown layout");
    tags->SetNumber(kGrabberSection, "PostGrab", code);
    if (!WriteIxoFile(file, tags->WriteInto(ixo.header), ixo.pixels, false, err))
        return Fail("Can't write " + image + ": " + err.text);
    return 1;
}

}  // namespace platform::grabber
