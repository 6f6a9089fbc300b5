#include "clinicday/tests/image_header.h"

#include <cstdlib>

#include "clinicday/single_byte_text.h"
#include "testkit/temp_dir.h"

namespace clinicday {

namespace {

constexpr std::size_t kPixelBytes = std::size_t(2048) * 2048 * 2;

std::string Field(const std::string& block, std::size_t first, std::size_t last) {
    if (block.size() < first) return "";
    std::string f = block.substr(first - 1, last - first + 1);
    const auto end = f.find_last_not_of(std::string(" \0", 2));
    return f.substr(0, end == std::string::npos ? 0 : end + 1);
}

}  // namespace

std::optional<ImageExamBlock> ReadImageExamBlock(const fs::path& image, const std::string& lang) {
    if (!fs::exists(image)) return std::nullopt;
    const std::string bytes = testkit::ReadBytes(image);
    if (bytes.size() < 40 + kPixelBytes || bytes.compare(32, 4, "ITAG") != 0) return std::nullopt;
    const auto* u = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t length = u[36] | u[37] << 8 | u[38] << 16 | std::size_t(u[39]) << 24;
    if (40 + length > bytes.size() - kPixelBytes) return std::nullopt;
    for (std::size_t at = 40; at + 6 <= 40 + length;) {
        const std::size_t section = u[at + 1], key = u[at + 2], value = u[at + 4] | std::size_t(u[at + 5]) << 8;
        if (at + 6 + section + key + value > 40 + length) return std::nullopt;
        if (u[at] == 2 && bytes.compare(at + 6, section + key, "OtherPatExam") == 0 && section == 5) {
            ImageExamBlock b;
            b.block = bytes.substr(at + 6 + section + key, value);
            b.kv = std::atol(Field(b.block, 6, 9).c_str());
            const long mas = std::atol(Field(b.block, 10, 13).c_str());
            b.mas = Field(b.block, 14, 14) == "1" ? double(mas) / 10 : double(mas);
            b.surname = SingleByteToUtf8(Field(b.block, 19, 48), lang);
            b.name = SingleByteToUtf8(Field(b.block, 49, 78), lang);
            b.additionalData = SingleByteToUtf8(Field(b.block, 152, 161), lang);
            return b;
        }
        at += 6 + section + key + value;
    }
    return std::nullopt;
}

std::string WithoutPositions(std::string block, std::size_t first, std::size_t last) {
    for (std::size_t i = first - 1; i < last && i < block.size(); ++i) block[i] = ' ';
    return block;
}

std::string ImagePixels(const fs::path& image) {
    const std::string bytes = fs::exists(image) ? testkit::ReadBytes(image) : "";
    return bytes.size() < kPixelBytes ? "" : bytes.substr(bytes.size() - kPixelBytes);
}

}  // namespace clinicday
