/*
 * Rebuilds an image file from the pixel block at its end, keeping the old header when it can still
 * be read. The result is first written to a scratch file and read back, and only then written over
 * the found file. A failure before that last write leaves the found file as it was.
 */
#include "workstation/display/preview_rebuild.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "platform/ixofile/ixo_format.h"
#include "platform/sys/paths.h"

namespace display {

namespace ixo = platform::ixo;

RebuildResult RebuildImageFile(const std::string& found, const std::string& scratch) {
    const std::filesystem::path file = platform::ResolvePath(found);
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) return RebuildResult::ReadFailed;
    if (size < ixo::kPixelBytes) return RebuildResult::TooShort;
    // The pixels are taken as the last kPixelBytes of the file; whatever precedes them is treated
    // as header.
    const auto offset = size - ixo::kPixelBytes;

    std::vector<std::uint8_t> bytes(ixo::kPixelBytes);
    std::string oldHeader(std::min<std::uintmax_t>(offset, ixo::kMaxHeader), '\0');
    {
        // The stream lives in its own block so that it is closed before the file is written again.
        std::ifstream in(file, std::ios::binary);
        if (!in) return RebuildResult::ReadFailed;
        if (!oldHeader.empty() && !in.read(oldHeader.data(), std::streamsize(oldHeader.size())))
            return RebuildResult::ReadFailed;
        in.seekg(std::streamoff(offset));
        if (!in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size())) ||
            in.gcount() != std::streamsize(bytes.size()))
            return RebuildResult::ReadFailed;
    }
    std::vector<std::uint16_t> pixels(ixo::kPixelCount);
    ixo::BytesToPixels(bytes.data(), pixels);

    // Named values of a header that still reads are kept (rotation, blinds, patient text).
    std::string header = ixo::NewHeader();
    ixo::IxoImage old;
    ixo::Error err;
    // The old header is used only if it was not cut at kMaxHeader, the file still parses and the
    // image is not a reduced one; otherwise the new header stands.
    if (offset >= ixo::kMinHeader && offset == oldHeader.size() && ixo::ReadIxoFile(file, false, old, err) &&
        !old.reduced) {
        header = old.header;
        ixo::SetLayoutFields(header, false);
    }

    const std::filesystem::path temp = platform::ResolvePath(scratch);
    // Errors of these two calls are not examined, as an unusable scratch path shows up in the
    // write that follows.
    std::filesystem::create_directories(temp.parent_path(), ec);
    std::filesystem::remove(temp, ec);
    if (!ixo::WriteIxoFile(temp, header, pixels, false, err)) return RebuildResult::WriteFailed;
    ixo::IxoImage check;
    // Reading the copy back proves that header and pixels form a readable file before the original
    // is replaced.
    if (!ixo::ReadIxoFile(temp, false, check, err)) return RebuildResult::WriteFailed;
    if (!ixo::WriteIxoFile(file, header, pixels, false, err)) return RebuildResult::WriteFailed;
    return RebuildResult::Rebuilt;
}

}  // namespace display
