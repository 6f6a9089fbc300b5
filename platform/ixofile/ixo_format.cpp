/*
 * Reads, checks and writes Ixo files, which are a header of variable length followed by 16-bit
 * pixels up to the end of the file. OpenAndReadHeader validates a file and leaves the header's
 * length, which is also the offset of the first pixel. The readers then take the pixels whole,
 * band by band in order, or as bands placed directly in the caller's image; reduced files are
 * enlarged to full size on the way. Writing hands header and pixels to WriteFileAtomic. Functions
 * that can fail return false and describe the failure in an Error.
 */
#include "platform/ixofile/ixo_format.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <bit>
#include <cstring>

#include "platform/ixofile/ixo_team.h"
#include "platform/sys/files.h"

namespace platform::ixo {

// The copies below and the reads into pixel buffers move bytes unswapped, so a big-endian build
// has to stop here.
static_assert(std::endian::native == std::endian::little, "pixels are kept in the file's byte order");

std::uint32_t GetU32(std::string_view bytes, std::size_t at) {
    // A field beyond the end reads as 0, the value that the header check accepts as unspecified.
    if (at + 4 > bytes.size()) return 0;
    // Unsigned bytes prevent sign extension; the bytes 00 08 00 00 give 2048.
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

void PutU32(std::string& bytes, std::size_t at, std::uint32_t value) {
    // Writing beyond the end lengthens the string and fills the gap with zeros.
    if (bytes.size() < at + 4) bytes.resize(at + 4, '\0');
    for (int i = 0; i < 4; ++i) bytes[at + i] = char((value >> (8 * i)) & 0xFF);
}

void SetLayoutFields(std::string& header, bool reduced) {
    const std::uint32_t side = reduced ? kReducedSide : kSide;
    // The header must have its final size beforehand: these letters go into existing bytes, and
    // the length is stored at offset 8.
    header[0] = 'I';
    header[1] = 'X';
    header[2] = 'O';
    PutU32(header, 4, std::uint32_t(kFixedFields));
    PutU32(header, 8, std::uint32_t(header.size()));
    PutU32(header, 16, side);
    PutU32(header, 20, side);
    PutU32(header, 24, 16);
    // Two bytes for each sample of a row: 4096 for a side of 2048, 2048 for the reduced side.
    PutU32(header, 28, side * 2);
}

std::string NewHeader() {
    std::string header(kNewHeader, '\0');
    SetLayoutFields(header, false);
    return header;
}

void PixelsToBytes(std::span<const std::uint16_t> pixels, std::uint8_t* bytes) {
    std::memcpy(bytes, pixels.data(), pixels.size_bytes());
}

// The destination span sets the amount, so bytes must hold at least pixels.size_bytes().
void BytesToPixels(const std::uint8_t* bytes, std::span<std::uint16_t> pixels) {
    std::memcpy(pixels.data(), bytes, pixels.size_bytes());
}

namespace {

// The result is false in each case, so that a caller can record the error and leave in one return
// statement.
bool Fail(Error& err, std::int32_t code, std::string text) {
    err.code = code;
    err.text = std::move(text);
    return false;
}

bool ReadExact(int fd, void* to, std::size_t n) {
    auto* p = static_cast<char*>(to);
    // read may deliver less than was asked, so the loop goes on until n bytes have arrived. An
    // interrupted call is repeated, while end of file counts as failure; n = 0 succeeds without a
    // read.
    while (n > 0) {
        const ssize_t got = ::read(fd, p, n);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        p += got;
        n -= std::size_t(got);
    }
    return true;
}

// Owns a descriptor and closes it on every way out of a function. Copying is forbidden because two
// owners would close the same number twice. A negative value is allowed, so the result of a failed
// open can be wrapped first and tested later.
class Fd {
  public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

// Each reduced pixel covers a 2 × 2 block of the full image.
void EnlargeRows(const std::uint16_t* small, int smallRows, std::uint16_t* full) {
    // Small pixel 5 of row 3 fills columns 10 and 11 of rows 6 and 7. The second row is a copy of
    // the first, kSide × 2 bytes long.
    for (int y = 0; y < smallRows; ++y) {
        const std::uint16_t* src = small + std::size_t(y) * kReducedSide;
        std::uint16_t* row0 = full + std::size_t(2 * y) * kSide;
        for (int x = 0; x < kReducedSide; ++x) row0[2 * x] = row0[2 * x + 1] = src[x];
        std::memcpy(row0 + kSide, row0, kSide * 2);
    }
}

void Enlarge(const std::vector<std::uint16_t>& small, std::vector<std::uint16_t>& full) {
    full.resize(kPixelCount);
    EnlargeRows(small.data(), kReducedSide, full.data());
}

bool WritableBits(const std::filesystem::path& p) {
    struct stat st {};
    if (::stat(p.c_str(), &st) != 0) return true;  // absent: the folder decides
    // One write bit, whether for owner, group or others, is enough. This tests the mode only, not
    // whether the current process has access.
    return (st.st_mode & 0222) != 0;
}

}  // namespace

namespace {

// Opens an Ixo file and reads and checks its header, leaving the descriptor at its pixels;
// `stamp`, when asked for, is the file's as it was opened.
bool OpenAndReadHeader(const std::filesystem::path& file, Fd& fd, std::string& header, bool& reduced,
                       Error& err, FileStamp* stamp = nullptr) {
    if (fd.get() < 0) return Fail(err, kErrOpen, "Cannot open file " + file.string());
    struct stat st {};
    // The open descriptor is examined rather than the path, so the answer concerns the file being
    // read even if the name now leads elsewhere.
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return Fail(err, kErrOpen, "Not a file: " + file.string());
    // Taken before the first read, so that a later comparison covers the whole reading.
    if (stamp) *stamp = FileStamp::Of(st);
    const std::size_t size = std::size_t(st.st_size);

    std::string fixed(kFixedFields, '\0');
    const std::size_t firstRead = std::min(size, kFixedFields);
    // The letters are tested before the length, so a short file counts as truncated only if it
    // begins like an Ixo file.
    if (!ReadExact(fd.get(), fixed.data(), firstRead) || firstRead < 3 || fixed.compare(0, 3, "IXO") != 0)
        return Fail(err, kErrNotIxo, "Not an IXO file: " + file.string());
    if (firstRead < kFixedFields) return Fail(err, kErrTruncated, "File is truncated: " + file.string());

    // Zero is accepted as unspecified: a size of 0 × 0 means full size, and 0 bits means 16.
    const std::uint32_t w = GetU32(fixed, 16), h = GetU32(fixed, 20), bits = GetU32(fixed, 24);
    reduced = false;
    if (w == kReducedSide && h == kReducedSide) {
        reduced = true;
    } else if (!((w == kSide && h == kSide) || (w == 0 && h == 0))) {
        return Fail(err, kErrFormat, "Unsupported image size " + std::to_string(w) + "x" + std::to_string(h));
    }
    if (bits != 16 && bits != 0)
        return Fail(err, kErrFormat, "Unsupported sample width " + std::to_string(bits));

    const std::size_t pixelBytes = reduced ? kReducedPixelBytes : kPixelBytes;
    if (size < pixelBytes + kMinHeader)
        return Fail(err, kErrTruncated, "File is shorter than its pixels: " + file.string());
    // The header's length comes from the file size, not from the field at offset 8. A full-size
    // file of 8389632 bytes, less 8388608 for pixels, leaves 1024 bytes of header.
    const std::size_t headerLen = size - pixelBytes;
    if (headerLen > kMaxHeader) return Fail(err, kErrFormat, "Header too long: " + file.string());

    header = std::move(fixed);
    header.resize(headerLen);
    // The fixed part is already in place, and this read continues where the first one ended, so
    // the descriptor stops at the first pixel. The subtraction relies on kMinHeader being no
    // smaller than kFixedFields.
    if (!ReadExact(fd.get(), header.data() + kFixedFields, headerLen - kFixedFields))
        return Fail(err, kErrTruncated, "Short read: " + file.string());
    return true;
}

}  // namespace

bool ReadIxoFile(const std::filesystem::path& file, bool withPixels, IxoImage& out, Error& err) {
    Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    std::string header;
    bool reduced = false;
    if (!OpenAndReadHeader(file, fd, header, reduced, err)) return false;

    // The pixels go straight into the caller's buffer: a buffer kept from an earlier image
    // is neither given back nor cleared first.
    const std::size_t pixelBytes = reduced ? kReducedPixelBytes : kPixelBytes;
    // A failed read may leave these pixels partly overwritten, while out.header and out.reduced
    // change only on success.
    std::vector<std::uint16_t>& pixels = out.pixels;
    if (withPixels) {
        if (reduced) {
            std::vector<std::uint16_t> raw(pixelBytes / 2);
            if (!ReadExact(fd.get(), raw.data(), pixelBytes))
                return Fail(err, kErrTruncated, "Short read: " + file.string());
            Enlarge(raw, pixels);
        } else {
            pixels.resize(pixelBytes / 2);
            if (!ReadExact(fd.get(), pixels.data(), pixelBytes))
                return Fail(err, kErrTruncated, "Short read: " + file.string());
        }
    } else {
        pixels.clear();
    }
    out.header = std::move(header);
    out.reduced = reduced;
    return true;
}

namespace {

// Reads image rows firstRow … firstRow + bandRows − 1 of the pixels that begin at byte
// `pixelsAt` into `band` (room for the full-size rows), enlarging those of a reduced image.
bool ReadBand(const Fd& fd, std::size_t pixelsAt, bool reduced, int firstRow, int bandRows, std::uint16_t* band) {
    const int side = reduced ? kReducedSide : kSide;
    const int rows = reduced ? bandRows / 2 : bandRows;
    // For a reduced file, firstRow = 64 and bandRows = 32 mean 16 stored rows from row 32, which
    // begin 32 × 1024 × 2 = 65536 bytes after pixelsAt.
    const std::size_t at = pixelsAt + std::size_t(reduced ? firstRow / 2 : firstRow) * side * 2;
    // Each thread has its own scratch rows, so bands of a reduced file can be enlarged at the same
    // time.
    thread_local std::vector<std::uint16_t> small;
    std::uint16_t* to = band;
    if (reduced) {
        small.resize(std::size_t(rows) * side);
        to = small.data();
    }
    // The offset goes with each read, so bands can be fetched in any order through one descriptor.
    if (!platform::ReadAllAt(fd.get(), to, std::size_t(rows) * side * 2, std::int64_t(at))) return false;
    if (reduced) EnlargeRows(small.data(), rows, band);
    return true;
}

// Bands have to fill the image exactly. As 2048 is a power of two, each divisor from 2 up is even,
// which lets ReadBand halve the height for reduced files.
bool GoodBandHeight(int bandRows) { return bandRows >= 2 && kSide % bandRows == 0; }

}  // namespace

bool ReadIxoBands(const std::filesystem::path& file, int bandRows, const BandVisit& visit, Error& err) {
    if (!GoodBandHeight(bandRows)) return Fail(err, kErrFormat, "Unsupported band height");
    Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    std::string header;
    bool reduced = false;
    if (!OpenAndReadHeader(file, fd, header, reduced, err)) return false;
    // One buffer a thread, small enough to stay in the processor's cache between the read
    // and the visit.
    thread_local std::vector<std::uint16_t> band;
    band.resize(std::size_t(bandRows) * kSide);
    for (int row = 0; row < kSide; row += bandRows) {
        if (!ReadBand(fd, header.size(), reduced, row, bandRows, band.data()))
            return Fail(err, kErrTruncated, "Short read: " + file.string());
        // Bands arrive from top to bottom, and the next one overwrites this buffer, so a visitor
        // must copy what it wants to keep. If a later band fails, the earlier ones have already
        // been visited.
        visit(row, band.data());
    }
    return true;
}

namespace {

// The banded read into out.pixels; `runBands(bands, work)` calls work(0) … work(bands − 1).
// With `stamp`, a file whose stamp changed while it was read fails.
template <class RunBands>
bool ReadBandsInPlace(const std::filesystem::path& file, int bandRows, const BandVisit& inPlace,
                      IxoImage& out, Error& err, FileStamp* stamp, RunBands runBands) {
    if (!GoodBandHeight(bandRows)) return Fail(err, kErrFormat, "Unsupported band height");
    Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    std::string header;
    bool reduced = false;
    if (!OpenAndReadHeader(file, fd, header, reduced, err, stamp)) return false;
    // As ReadIxoFile: into the caller's buffer, neither given back nor cleared first.
    out.pixels.resize(kPixelCount);
    // The flag is atomic so that runBands may call the work from several threads. Each call fills
    // its own rows of out.pixels, so the bands need no lock between them.
    std::atomic<bool> failed{false};
    const bool whole = runBands(kSide / bandRows, [&](int b) {
        if (failed.load(std::memory_order_relaxed)) return;  // the rest is not worth reading
        const int row = b * bandRows;
        std::uint16_t* band = out.pixels.data() + std::size_t(row) * kSide;
        if (!ReadBand(fd, header.size(), reduced, row, bandRows, band)) {
            failed.store(true, std::memory_order_relaxed);
            return;
        }
        // The band is processed as soon as it is read, perhaps before its neighbours exist, so
        // inPlace must confine itself to the rows it is given.
        inPlace(row, band);
    });
    // A read error is reported ahead of an incomplete run, since it is the more exact cause.
    if (failed.load()) return Fail(err, kErrTruncated, "Short read: " + file.string());
    if (!whole) return Fail(err, kErrOpen, "Read stopped: " + file.string());
    struct stat after {};
    // Compared after the last band, on the same descriptor, so a change during any of the reads is
    // noticed.
    if (stamp && (::fstat(fd.get(), &after) != 0 || FileStamp::Of(after) != *stamp))
        return Fail(err, kErrTruncated, "File changed while read: " + file.string());
    // The header moves out only now because the bands use header.size() as their pixel offset.
    out.header = std::move(header);
    out.reduced = reduced;
    return true;
}

}  // namespace

bool ReadIxoFile(const std::filesystem::path& file, int bandRows, const BandVisit& inPlace, IxoImage& out,
                 Error& err) {
    // No stamp is passed, so changes during the read go unchecked, and the constant true means
    // that this variant cannot report a stopped read.
    return ReadBandsInPlace(file, bandRows, inPlace, out, err, nullptr,
                            [](int bands, const std::function<void(int)>& work) {
                                ForEachBand(bands, work);
                                return true;
                            });
}

bool WriteIxoFile(const std::filesystem::path& file, std::string_view header,
                  std::span<const std::uint16_t> pixels, bool reduced, Error& err,
                  platform::Durability durability) {
    // The caller supplies pixels already in the stored size: with reduced set, a full-size image
    // is refused, not shrunk.
    const std::size_t pixelBytes = reduced ? kReducedPixelBytes : kPixelBytes;
    if (pixels.size_bytes() != pixelBytes || header.size() < kMinHeader || header.compare(0, 3, "IXO") != 0)
        return Fail(err, kErrArgument, "Image to write is malformed");
    // Read-only in the Windows sense (no write bit on the file or its folder) also stops a
    // process that the kernel would let through.
    if (!WritableBits(file) || !WritableBits(file.parent_path().empty() ? "." : file.parent_path()))
        return Fail(err, kErrWrite, "File is read-only: " + file.string());

    // The file's byte order is the machine's on little-endian hosts: the pixels are written
    // from where they are, without an 8 MB copy.
    std::string converted;
    std::string_view pixelPart(reinterpret_cast<const char*>(pixels.data()), pixelBytes);
    if constexpr (std::endian::native != std::endian::little) {
        converted.resize(pixelBytes);
        PixelsToBytes(pixels, reinterpret_cast<std::uint8_t*>(converted.data()));
        pixelPart = converted;
    }
    // Both parts are views into the caller's memory, written one after the other without a gap,
    // because the reader finds the pixels by counting back from the end of the file.
    const std::string_view parts[] = {header, pixelPart};
    if (!platform::WriteFileAtomic(file.string(), parts, durability))
        return Fail(err, kErrWrite, "Cannot write file " + file.string());
    return true;
}

}  // namespace platform::ixo
