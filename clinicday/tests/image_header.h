#pragma once
// What an image file's header holds, read by the header's own layout rather than by the image
// library: from byte 32 "ITAG", the entries' length, then entries of kind, section length, key
// length, 0, value length (16 bits) and the section, key and value bytes; the 2048 x 2048
// 16-bit frame last.
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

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

// The inner edges of the four blinds in the 1024 x 1024 view.
struct Blinds {
    int left = 0, top = 0, right = 0, bottom = 0;
};
// [Blinds] Blind1..4 (whole numbers of four bytes); nothing when the file holds no such values.
std::optional<Blinds> ImageBlinds(const fs::path& image);
// Columns and rows of the 2048 x 2048 image inside the blinds (each edge at twice its place
// in the view), clipped to the image.
std::pair<int, int> CutOutSize(const Blinds& b);

// The frame's pixels: the last 2048 x 2048 16-bit values of the file, whatever its header.
std::string ImagePixels(const fs::path& image);

}  // namespace clinicday
