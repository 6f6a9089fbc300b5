/*
 * Reads, judges and rewrites the image file around its fixed-size block of pixels. The header's
 * length is stored nowhere here but follows from the file size, so a file of 8,389,632 bytes has
 * 1024 header bytes. The version check works on numbers alone; the caller reads the header first
 * and decides whether to patch.
 */
#include "workstation/imagetools/crop_file.h"

#include <unistd.h>

#include "platform/sys/files.h"
#include "workstation/imagetools/crop_burn.h"

namespace imagetools {

HeaderRead ReadImageHeader(const std::string& path, std::string& header) {
    header.clear();
    const std::optional<std::int64_t> size = platform::FileSize(path);
    if (!size || platform::IsFolder(path)) return HeaderRead::FileMissing;
    const std::int64_t headerSize = *size - std::int64_t(kIxoPixelBytes);
    if (headerSize <= 0) return HeaderRead::NoHeader;
    const int fd = platform::OpenFileFd(path, platform::OpenMode::Read);
    if (fd < 0) return HeaderRead::NoHeader;
    header.resize(std::size_t(headerSize));
    std::size_t done = 0;
    // One read may deliver fewer bytes than asked, so it goes on until the header is full; end of
    // file or an error stops it, and a partial header is discarded.
    while (done < header.size()) {
        const ssize_t n = ::read(fd, header.data() + done, header.size() - done);
        if (n <= 0) break;
        done += std::size_t(n);
    }
    ::close(fd);
    if (done != header.size()) {
        header.clear();
        return HeaderRead::NoHeader;
    }
    return HeaderRead::Read;
}

HeaderVersion CheckHeaderVersion(std::size_t headerSize, std::uint8_t version) {
    if (version == 2 && headerSize >= 1024 && headerSize < 1536) return HeaderVersion::RepairTo4;
    if (version == 4 && headerSize < 1024) return HeaderVersion::RepairTo2;
    return HeaderVersion::Fits;
}

bool PatchHeaderVersion(const std::string& path, std::uint8_t version) {
    const int fd = platform::OpenFileFd(path, platform::OpenMode::ReadWriteExisting);
    if (fd < 0) return false;
    bool ok = ::pwrite(fd, &version, 1, 9) == 1 && ::fsync(fd) == 0;
    // close stands first in the expression so that it runs even after a failed write.
    ok = ::close(fd) == 0 && ok;
    return ok;
}

bool RewriteImageFile(const std::string& path, std::string_view header,
                      std::span<const std::uint8_t> pixels) {
    // Pixels of another length would shift the header's end for the next reader.
    if (header.empty() || pixels.size() != kIxoPixelBytes) return false;
    const std::string_view parts[] = {header,
                                      {reinterpret_cast<const char*>(pixels.data()), pixels.size()}};
    return platform::WriteFileAtomic(path, parts);
}

}  // namespace imagetools
