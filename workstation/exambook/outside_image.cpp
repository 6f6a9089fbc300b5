#include "workstation/exambook/outside_image.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include "platform/ixofile/ixo_calls.h"
#include "platform/sys/files.h"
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

std::uint16_t AcrValue(std::uint16_t v) {
    // (65535 − v) / 2: an odd difference ends in a half, which goes to the even neighbour.
    const unsigned d = 65535u - v, half = d >> 1;
    return std::uint16_t(half + (d & half & 1u));
}

namespace {

constexpr std::size_t kAreaRowBytes = kOutsideSide * 2;

// An outside file whose image size is known and fits: the rows of the area it fills.
class OutsideSource {
  public:
    OutsideRead Open(const std::string& path, bool acr) {
        file_.reset(std::fopen(platform::ResolvePath(path).c_str(), "rb"));
        if (!file_) return OutsideRead::NotFound;
        // Both sizes in one read of the file: each is the first occurrence of its own tag.
        const AttributeTag tags[] = {kColumnsTag, kRowsTag};
        std::int32_t sizes[2];
        FindTagsValues(file_.get(), tags, sizes);
        const std::int32_t width = sizes[0], height = sizes[1];
        if (width < 0 || height < 0) return OutsideRead::Bad;
        if (width > std::int32_t(kOutsideSide) || height > std::int32_t(kOutsideSide)) return OutsideRead::TooLarge;
        const std::int64_t size = SizeOfFile(file_.get());
        const std::int64_t bytes = std::int64_t(width) * height * 2;
        if (width == 0 || height == 0 || bytes > size - kFirstTagByte) return OutsideRead::Bad;
        pixelsAt_ = size - bytes;
        rowBytes_ = std::size_t(width) * 2;
        height_ = std::size_t(height);
        left_ = OutsideLeftByte(std::size_t(width));
        top_ = OutsideTopRow(std::size_t(height));
        acr_ = acr;
        return OutsideRead::Ok;
    }

    // Area rows first … first + count − 1 at `to`: the source rows in their places, 0 around
    // them, all of it converted for an ACR file. False when the file ends early. Calls for
    // different rows may run at the same time.
    bool MakeRows(std::size_t first, std::size_t count, char* to) const {
        const std::size_t from = std::clamp(top_, first, first + count),
                          until = std::clamp(top_ + height_, first, first + count);
        std::memset(to, 0, (from - first) * kAreaRowBytes);
        std::memset(to + (until - first) * kAreaRowBytes, 0, (first + count - until) * kAreaRowBytes);
        if (until > from) {
            const std::size_t rows = until - from;
            const std::int64_t at = pixelsAt_ + std::int64_t((from - top_) * rowBytes_);
            char* place = to + (from - first) * kAreaRowBytes;
            if (rowBytes_ == kAreaRowBytes) {
                if (!ReadAt(place, rows * rowBytes_, at)) return false;
            } else {
                // Narrower rows lie end to end in the file: one read, then each to its place.
                thread_local std::vector<char> source;
                source.resize(rows * rowBytes_);
                if (!ReadAt(source.data(), source.size(), at)) return false;
                for (std::size_t r = 0; r < rows; ++r) {
                    char* row = place + r * kAreaRowBytes;
                    std::memset(row, 0, left_);
                    std::memcpy(row + left_, source.data() + r * rowBytes_, rowBytes_);
                    std::memset(row + left_ + rowBytes_, 0, kAreaRowBytes - left_ - rowBytes_);
                }
            }
        }
        if (acr_) {
            auto* p = reinterpret_cast<std::uint8_t*>(to);
            for (std::size_t i = 0; i < count * kAreaRowBytes; i += 2) {
                const std::uint16_t v = AcrValue(std::uint16_t(p[i] | (p[i + 1] << 8)));
                p[i] = std::uint8_t(v & 0xFF);
                p[i + 1] = std::uint8_t(v >> 8);
            }
        }
        return true;
    }

  private:
    bool ReadAt(char* to, std::size_t n, std::int64_t at) const {
        return platform::ReadAllAt(::fileno(file_.get()), to, n, at);
    }

    std::unique_ptr<std::FILE, FileCloser> file_;
    std::int64_t pixelsAt_ = 0;
    std::size_t rowBytes_ = 0, height_ = 0, left_ = 0, top_ = 0;
    bool acr_ = false;
};

}  // namespace

OutsideRead ReadOutsideImage(const std::string& path, bool acr, std::string& image) {
    OutsideSource source;
    if (const OutsideRead r = source.Open(path, acr); r != OutsideRead::Ok) return r;
    std::string out = OutsideImageHeader();
    out.resize(kOutsideFileSize);
    constexpr std::size_t kBand = 64;  // rows a read
    for (std::size_t row = 0; row < kOutsideSide; row += kBand)
        if (!source.MakeRows(row, kBand, out.data() + kOutsideHeaderSize + row * kAreaRowBytes)) return OutsideRead::Bad;
    image.swap(out);
    return OutsideRead::Ok;
}

OutsideRead OpenOutsideImage(const std::string& path, bool acr, const std::string& target, std::string_view header,
                             std::int32_t mode) {
    OutsideSource source;
    if (const OutsideRead r = source.Open(path, acr); r != OutsideRead::Ok) return r;
    bool made = false;
    const auto make = [&](int first, int count, std::uint16_t* rows) {
        return source.MakeRows(std::size_t(first), std::size_t(count), reinterpret_cast<char*>(rows));
    };
    const auto write = [&](std::span<const std::uint16_t> pixels) {
        made = true;
        return WriteOutsideImageFile(
            target, header, std::string_view(reinterpret_cast<const char*>(pixels.data()), pixels.size_bytes()));
    };
    if (platform::IxoOpenMade(target, header, mode, make, write) == 1) return OutsideRead::Ok;
    return made ? OutsideRead::NotWritten : OutsideRead::Bad;
}

bool WriteOutsideImageFile(const std::string& path, std::string_view header, std::string_view area) {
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
    const std::size_t total = header.size() + area.size();
    bool ok = true;
    for (std::size_t done = 0; ok && done < total;) {
        // What is left of the header, then of the area.
        iovec parts[2];
        int n = 0;
        if (done < header.size()) parts[n++] = {const_cast<char*>(header.data() + done), header.size() - done};
        const std::size_t inArea = done > header.size() ? done - header.size() : 0;
        parts[n++] = {const_cast<char*>(area.data() + inArea), area.size() - inArea};
        const ssize_t got = ::writev(fd, parts, n);
        if (got < 0 && errno == EINTR) continue;
        ok = got > 0;
        if (ok) done += std::size_t(got);
    }
    ok = ok && ::ftruncate(fd, off_t(total)) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok) ::unlink(file.c_str());
    return ok;
}

}  // namespace exambook
