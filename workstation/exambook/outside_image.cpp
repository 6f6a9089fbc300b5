#include "workstation/exambook/outside_image.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <filesystem>
#include <memory>

#include "platform/sys/paths.h"

namespace exambook {

namespace {

constexpr long kFirstTagByte = 128;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

std::int64_t SizeOf(std::FILE* f) {
    if (std::fseek(f, 0, SEEK_END) != 0) return -1;
    return std::ftell(f);
}

void Put32(std::string& out, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + std::size_t(i)] = char((v >> (8 * i)) & 0xFF);
}

// x.5 values go to the even neighbour, as the original arithmetic did.
std::size_t HalfToEven(double v) { return std::size_t(std::max(0.0, std::nearbyint(v))); }

}  // namespace

namespace {

// The first of `starts` positions of `data` where the 4 tag bytes begin (the 3 bytes after
// the last position must be readable), or nullptr. Sixteen positions are compared a step,
// each of the 4 bytes against its own shifted load.
const std::uint8_t* FindTag(const std::uint8_t* data, std::size_t starts, const std::array<std::uint8_t, 4>& tag) {
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i t0 = _mm_set1_epi8(char(tag[0])), t1 = _mm_set1_epi8(char(tag[1])),
                  t2 = _mm_set1_epi8(char(tag[2])), t3 = _mm_set1_epi8(char(tag[3]));
    auto at = [data](std::size_t k) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + k)); };
    for (; i + 16 <= starts; i += 16) {
        const __m128i hit = _mm_and_si128(_mm_and_si128(_mm_cmpeq_epi8(at(i), t0), _mm_cmpeq_epi8(at(i + 1), t1)),
                                          _mm_and_si128(_mm_cmpeq_epi8(at(i + 2), t2), _mm_cmpeq_epi8(at(i + 3), t3)));
        if (const int mask = _mm_movemask_epi8(hit)) return data + i + std::size_t(__builtin_ctz(unsigned(mask)));
    }
#endif
    for (; i < starts; ++i)
        if (std::memcmp(data + i, tag.data(), 4) == 0) return data + i;
    return nullptr;
}

}  // namespace

std::int32_t FindTagsValue(std::FILE* file, const std::array<std::uint8_t, 4>& tag) {
    const std::int64_t size = SizeOf(file);
    if (size < kFirstTagByte + 10) return -1;
    const std::int64_t last = size - 10;  // the last position a tag may start at
    if (std::fseek(file, kFirstTagByte, SEEK_SET) != 0) return -1;
    // The file is read once, front to back; the 9 bytes after the last position searched
    // stay in the buffer for the next read, so that a tag across two reads is found.
    constexpr std::size_t kBlock = 1 << 16;
    std::vector<std::uint8_t> buffer(kBlock + 9);
    std::uint8_t* const data = buffer.data();
    std::int64_t base = kFirstTagByte;  // the file position of data[0]
    std::size_t have = 0;
    for (;;) {
        const std::size_t want = std::size_t(std::min<std::int64_t>(kBlock, size - base - std::int64_t(have)));
        if (want == 0 || std::fread(data + have, 1, want, file) != want) return -1;
        have += want;
        // Positions whose value bytes are all here, up to the last one allowed.
        const std::size_t starts = std::size_t(std::min<std::int64_t>(std::int64_t(have) - 9, last - base + 1));
        if (const std::uint8_t* p = FindTag(data, starts, tag)) return std::int32_t(p[8]) + 256 * std::int32_t(p[9]);
        if (base + std::int64_t(starts) > last) return -1;
        std::memmove(data, data + starts, have - starts);
        base += std::int64_t(starts);
        have -= starts;
    }
}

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
    const std::int32_t width = FindTagsValue(f.get(), kColumnsTag);
    if (width < 0) return OutsideRead::Bad;
    const std::int32_t height = FindTagsValue(f.get(), kRowsTag);
    if (height < 0) return OutsideRead::Bad;
    if (width > std::int32_t(kOutsideSide) || height > std::int32_t(kOutsideSide)) return OutsideRead::TooLarge;
    const std::int64_t size = SizeOf(f.get());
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
