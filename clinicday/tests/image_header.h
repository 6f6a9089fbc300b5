#pragma once
// The examination block an image file carries in its header (section "Other", key "PatExam"),
// read by the header's own layout rather than by the image library: from byte 32 "ITAG", the
// entries' length, then entries of kind, section length, key length, 0, value length (16
// bits) and the section, key and value bytes.
#include <filesystem>
#include <optional>
#include <string>

namespace clinicday {

namespace fs = std::filesystem;

// The block's fields a clinic relies on, in UTF-8; `block` the whole text as stored.
struct ImageExamBlock {
    std::string block;  // single-byte, as the header holds it
    std::string surname, name, additionalData;
    long kv = 0;
    double mas = 0;  // in mAs, also when the block keeps tenths
};
// Nothing when the file has no readable block.
std::optional<ImageExamBlock> ReadImageExamBlock(const fs::path& image, const std::string& lang);

// The block with the positions from `first` to `last` (counted from 1, as the block's layout
// counts them) blanked: what must stay when only those change.
std::string WithoutPositions(std::string block, std::size_t first, std::size_t last);

// The frame's pixels: the last 2048 x 2048 16-bit values of the file, whatever its header.
std::string ImagePixels(const fs::path& image);

}  // namespace clinicday
