// An image file's header with its named values. The input is the header; the pixels of a
// full image, or of a reduced one when the header's width says 1024, follow it on disk, so
// that every input is a file of a size the reader takes. Named values written back read
// again as they were; the band reader agrees with the whole read.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/targets/fuzz_station.h"
#include "platform/ixofile/ixo_format.h"
#include "platform/ixofile/ixo_tags.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace platform::ixo;
    const std::string_view in = fuzz::AsText(data, size);
    if (auto tags = TagStore::Parse(in)) {
        ReadView(*tags);
        std::string header(in);
        if (header.size() < kMinHeader) header.resize(kMinHeader, '\0');
        const std::string written = tags->WriteInto(header);
        auto again = TagStore::Parse(written);
        if (!again || again->WriteInto(written) != written) std::abort();
    }

    fuzz::FuzzStation& st = fuzz::Station();
    const fuzz::fs::path file = st.Work() / "IXO" / "image.ixo";
    const bool reduced = size >= 20 && GetU32(in, 16) == std::uint32_t(kReducedSide);
    std::string bytes(in);
    bytes.resize(size + (reduced ? kReducedPixelBytes : kPixelBytes), '\0');
    fuzz::FuzzStation::Write(file, bytes);
    IxoImage image;
    Error err;
    const bool whole = ReadIxoFile(file, true, image, err);
    // Read a band at a time, the same file gives the same pixels or the same refusal.
    bool same = true;
    const bool banded = ReadIxoBands(
        file, 64,
        [&](int first, const std::uint16_t* rows) {
            same = same && whole && std::equal(rows, rows + 64 * kSide, image.pixels.begin() + std::ptrdiff_t(first) * kSide);
        },
        err);
    if (banded != whole || !same) std::abort();
    ReadIxoFile(file, false, image, err);
    return 0;
}
