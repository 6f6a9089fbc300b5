#pragma once
// The crop's image file: a header of (file size − 8,388,608) bytes, byte 9 its version,
// then the pixels. The file is replaced whole or not at all.
#include <cstdint>
#include <span>
#include <string>

namespace imagetools {

enum class HeaderRead {
    Read,
    FileMissing,  // "Error 100100"
    NoHeader,     // "Error 100101": no bytes before the pixels (or the header could not be read)
};
HeaderRead ReadImageHeader(const std::string& path, std::string& header);

enum class HeaderVersion {
    Fits,
    RepairTo4,  // version 2 with 1024 … 1535 header bytes ("Error 100102")
    RepairTo2,  // version 4 with fewer than 1024 ("Error 1001021")
};
HeaderVersion CheckHeaderVersion(std::size_t headerSize, std::uint8_t version);

// Byte 9 overwritten in place; false when the file could not be patched.
bool PatchHeaderVersion(const std::string& path, std::uint8_t version);

// Header and pixels into a temporary file beside the image, its length checked, then
// renamed over the image; on any failure the image stays as it was. False then.
bool RewriteImageFile(const std::string& path, std::string_view header, std::span<const std::uint8_t> pixels);

}  // namespace imagetools
