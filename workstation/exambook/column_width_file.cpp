/*
 * Converts column widths to and from a bare run of two-byte values, low byte first. Reading gives
 * the caller all the widths it asked for or none, and writing goes through a temporary file, so
 * the target is touched only after the new content has been written whole.
 */
#include "workstation/exambook/column_width_file.h"

#include <unistd.h>

#include "core/file_helpers.h"
#include "platform/helper/ff_calls.h"
#include "platform/sys/files.h"
#include "platform/sys/numtext.h"

namespace exambook {

std::optional<std::vector<std::int16_t>> ReadColumnWidthFile(std::string_view path, int count) {
    int fd = platform::OpenFileFd(path, platform::OpenMode::Read);
    if (fd < 0) return std::nullopt;
    std::string bytes(std::size_t(count) * 2, '\0');
    ssize_t n = ::pread(fd, bytes.data(), bytes.size(), 0);
    ::close(fd);
    // A longer file passes, since only the first count * 2 bytes are asked for.
    if (n != ssize_t(bytes.size())) return std::nullopt;
    std::vector<std::int16_t> out;
    for (int i = 0; i < count; ++i) {
        auto lo = static_cast<unsigned char>(bytes[std::size_t(2 * i)]);
        auto hi = static_cast<unsigned char>(bytes[std::size_t(2 * i + 1)]);
        // Bytes 2C 01 give 0x2C + 0x01 * 256 = 300; FF FF gives 65535, which the cast turns back
        // into -1.
        out.push_back(static_cast<std::int16_t>(lo | (hi << 8)));
    }
    return out;
}

bool WriteColumnWidthFile(std::string_view tmpPath, std::string_view path,
                          const std::vector<std::int16_t>& widths, bool copyOver) {
    std::string bytes;
    for (std::int16_t w : widths) {
        auto u = static_cast<std::uint16_t>(w);
        bytes.push_back(char(u & 0xFF));
        bytes.push_back(char(u >> 8));
    }
    core::DeleteFileForce(tmpPath);
    int h = core::CreateFileWrite(tmpPath);
    if (h < 1) return false;
    bool whole = platform::FfWrite(h, bytes.data(), std::int32_t(bytes.size())) == std::int32_t(bytes.size());
    platform::FfClose(h);
    if (!whole) return false;
    // The copy replaces the old file in one rename, so a failure never leaves the list
    // without widths.
    if (!platform::CopyFileTo(tmpPath, path, false)) return false;
    if (!copyOver) core::DeleteFileForce(tmpPath);
    return true;
}

std::vector<std::int16_t> RoundWidths(const std::vector<double>& widths) {
    std::vector<std::int16_t> out;
    // Halves go to the even neighbour: 70.5 becomes 70 and 71.5 becomes 72.
    for (double w : widths) out.push_back(static_cast<std::int16_t>(platform::RoundHalfEven(w)));
    return out;
}

}  // namespace exambook
