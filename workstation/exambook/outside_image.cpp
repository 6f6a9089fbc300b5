#include "workstation/exambook/outside_image.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "platform/sys/paths.h"

namespace exambook {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

void Put32(std::string& out, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + std::size_t(i)] = char((v >> (8 * i)) & 0xFF);
}

// x.5 values go to the even neighbour.
std::size_t HalfToEven(double v) { return std::size_t(std::max(0.0, std::nearbyint(v))); }

}  // namespace

std::string OutsideImageHeader() {
    std::string h(kOutsideHeaderSize, '\0');
    h.replace(0, 3, "IXO");
    Put32(h, 4, 32);
    Put32(h, 8, kOutsideHeaderSize);
    Put32(h, 12, 0);
    Put32(h, 16, kOutsideSide);
    Put32(h, 20, kOutsideSide);
    Put32(h, 24, 16);
    Put32(h, 28, kOutsideSide * 2);
    return h;
}

std::size_t OutsideLeftByte(std::size_t width) { return HalfToEven((4095.0 - 2.0 * double(width)) / 2.0); }

std::size_t OutsideTopRow(std::size_t height) { return HalfToEven((2047.0 - double(height)) / 2.0); }

std::uint16_t AcrValue(std::uint16_t v) { return std::uint16_t(std::nearbyint((65535.0 - double(v)) / 2.0)); }

OutsideRead ReadOutsideImage(const std::string& path, bool acr, std::string& image) {
    std::unique_ptr<std::FILE, FileCloser> f(std::fopen(platform::ResolvePath(path).c_str(), "rb"));
    if (!f) return OutsideRead::NotFound;
    // Both sizes in one read of the file: each is the first occurrence of its own tag.
    const AttributeTag tags[] = {kColumnsTag, kRowsTag};
    std::int32_t sizes[2];
    FindTagsValues(f.get(), tags, sizes);
    const std::int32_t width = sizes[0], height = sizes[1];
    if (width < 0 || height < 0) return OutsideRead::Bad;
    if (width > std::int32_t(kOutsideSide) || height > std::int32_t(kOutsideSide)) return OutsideRead::TooLarge;
    const std::int64_t size = SizeOfFile(f.get());
    const std::int64_t bytes = std::int64_t(width) * height * 2;
    if (width == 0 || height == 0 || bytes > size - kFirstTagByte) return OutsideRead::Bad;
    if (std::fseek(f.get(), long(size - bytes), SEEK_SET) != 0) return OutsideRead::Bad;

    // The rows are read straight into their place in the area; full rows lie end to end.
    std::string out = OutsideImageHeader();
    out.resize(kOutsideFileSize, '\0');
    const std::size_t rowBytes = std::size_t(width) * 2, left = OutsideLeftByte(std::size_t(width)),
                      top = OutsideTopRow(std::size_t(height));
    char* area = out.data() + kOutsideHeaderSize;
    if (rowBytes == kOutsideSide * 2) {
        if (std::fread(area + top * rowBytes, 1, std::size_t(bytes), f.get()) != std::size_t(bytes))
            return OutsideRead::Bad;
    } else {
        for (std::size_t r = 0; r < std::size_t(height); ++r)
            if (std::fread(area + (r + top) * kOutsideSide * 2 + left, 1, rowBytes, f.get()) != rowBytes)
                return OutsideRead::Bad;
    }
    if (acr) {
        for (std::size_t i = 0; i < kOutsideSide * kOutsideSide; ++i) {
            auto* p = reinterpret_cast<std::uint8_t*>(area + 2 * i);
            const std::uint16_t v = AcrValue(std::uint16_t(p[0] | (p[1] << 8)));
            p[0] = std::uint8_t(v & 0xFF);
            p[1] = std::uint8_t(v >> 8);
        }
    }
    image.swap(out);
    return OutsideRead::Ok;
}

bool WriteOutsideImageFile(const std::string& path, const std::string& image) {
    // The bytes go over the old file's in place: a file cut short and written again, or a
    // new one renamed over it, would be pushed to the disk at once by the file system. A
    // failed write leaves no file.
    const std::filesystem::path file = platform::ResolvePath(path);
    struct stat st;
    if (::lstat(file.c_str(), &st) == 0 && (!S_ISREG(st.st_mode) || !(st.st_mode & S_IWUSR))) {
        // A read-only file, or no plain file: a new one takes its place, as a writable image.
        std::error_code ec;
        std::filesystem::remove(file, ec);
    }
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = true;
    for (std::size_t done = 0; ok && done < image.size();) {
        const ssize_t n = ::write(fd, image.data() + done, image.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += std::size_t(n);
    }
    ok = ok && ::ftruncate(fd, off_t(image.size())) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok) ::unlink(file.c_str());
    return ok;
}

}  // namespace exambook
