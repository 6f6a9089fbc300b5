// Outside image files of any content, read as the book's Open... reads them, as DICOM and
// as ACR-NEMA: a file read gives the whole temporary image behind its fixed header. The
// attribute scan gives what a byte-by-byte reading of the file gives, in the block search
// of every instruction set and across the edge of two read blocks.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fuzz/targets/fuzz_station.h"
#include "workstation/exambook/outside_image.h"

namespace {

std::int32_t ReferenceValue(std::string_view bytes, const exambook::AttributeTag& tag) {
    for (std::size_t p = std::size_t(exambook::kFirstTagByte); p + 10 <= bytes.size(); ++p)
        if (std::memcmp(bytes.data() + p, tag.data(), 4) == 0)
            return std::uint8_t(bytes[p + 8]) | std::uint8_t(bytes[p + 9]) << 8;
    return -1;
}

void CheckScan(const std::string& path, std::string_view bytes) {
    fuzz::FuzzStation::Write(path, bytes);
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) std::abort();
    const exambook::AttributeTag tags[] = {exambook::kColumnsTag, exambook::kRowsTag};
    std::int32_t values[2];
    exambook::FindTagsValues(f, tags, values);
    std::fclose(f);
    for (int t = 0; t < 2; ++t)
        if (values[t] != ReferenceValue(bytes, tags[t])) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzStation& st = fuzz::Station();
    const std::string path = (st.App() / "outside.dcm").string();
    fuzz::FuzzStation::Write(path, fuzz::AsText(data, size));
    for (bool acr : {false, true}) {
        std::string image;
        if (exambook::ReadOutsideImage(path, acr, image) != exambook::OutsideRead::Ok) continue;
        if (image.size() != exambook::kOutsideFileSize ||
            image.compare(0, exambook::kOutsideHeaderSize, exambook::OutsideImageHeader()) != 0)
            std::abort();
    }

    // The input as a block: the first tag of every search length, the tail bytes readable.
    if (size >= 3) {
        const std::size_t starts = size - 3;
        for (const exambook::TagScanIsa isa : exambook::TagScanIsas()) {
            const std::uint8_t* plain = exambook::FindTagIn(data, starts, exambook::kColumnsTag,
                                                            exambook::TagScanIsa::kPlain);
            if (exambook::FindTagIn(data, starts, exambook::kColumnsTag, isa) != plain) std::abort();
        }
    }
    // The input as a file, and with its middle on the first block edge.
    const std::string_view bytes = fuzz::AsText(data, size);
    CheckScan(path, bytes);
    std::string across(exambook::kTagScanBlock - size / 2, '\0');
    across += bytes;
    CheckScan(path, across);
    return 0;
}
