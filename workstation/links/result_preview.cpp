#include "workstation/links/result_preview.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "core/file_helpers.h"
#include "platform/bitmap/save_image.h"
#include "platform/bitmap/side_work.h"
#include "platform/ixofile/ixo_format.h"
#include "platform/ixofile/ixo_render.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"

namespace links {

namespace {

constexpr std::int32_t kSide = 512;
constexpr int kReduction = 4;
// 128 KB of pixels: stays in the cache from the read to the reduction, and the first band,
// read before the compression can start, is short.
constexpr int kBandRows = 32;
constexpr int kBands = platform::ixo::kSide / kBandRows;
constexpr std::size_t kPathBuffer = 256;

// Bands read side by side: one reader alone is slower than the compression over the image's
// empty top rows, which would then wait for each band in turn.
constexpr int kReaders = 3;

// Which bands of the image are reduced into the picture, and whether the image's header
// has been found good, told from the reading threads to the compressing one.
class BandProgress {
  public:
    explicit BandProgress(bool headerChecked) : checked_(headerChecked) {}
    void Reduced(int band) {
        Set([&] { bits_.fetch_or(std::uint64_t(1) << band, std::memory_order_release); });
    }
    void HeaderGood() {
        Set([&] { checked_.store(true, std::memory_order_release); });
    }
    void GiveUp() {
        Set([&] { givenUp_.store(true, std::memory_order_release); });
    }
    bool GivenUp() const { return givenUp_.load(std::memory_order_acquire); }
    // Returns once the picture's top `rows` rows are in place, and for the whole picture once
    // the header is found good too; false when that never will be.
    bool RowsMade(int rows) {
        const int bands = (rows * kReduction + kBandRows - 1) / kBandRows;
        const std::uint64_t needed = bands >= 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << bands) - 1;
        const bool whole = rows >= kSide;
        const auto ready = [&] {
            return ((bits_.load(std::memory_order_acquire) & needed) == needed &&
                    (!whole || checked_.load(std::memory_order_acquire))) ||
                   GivenUp();
        };
        if (!ready()) {
            std::unique_lock hold(lock_);
            changed_.wait(hold, ready);
        }
        return !GivenUp();
    }

  private:
    static_assert(kBands <= 64);
    template <class Change>
    void Set(Change change) {
        {
            std::lock_guard hold(lock_);
            change();
        }
        changed_.notify_all();
    }
    std::atomic<std::uint64_t> bits_ = 0;
    std::atomic<bool> checked_;
    std::atomic<bool> givenUp_ = false;
    std::mutex lock_;
    std::condition_variable changed_;
};

// The full-size image's pixels (from byte `pixelsAt` of `fd`) pass through the processor's
// cache a band at a time, read and reduced there on a few helper threads, never held
// whole, while this thread compresses the picture's rows as they come: the picture is
// encoded in the time the reading takes anyway. The header before the pixels is checked on
// a helper meanwhile; the picture is written only once it is found good.
std::int32_t ReadAndSaveTogether(int fd, std::size_t pixelsAt, const std::string& imagePath,
                                 const platform::ixo::WindowLut& lut, std::vector<std::uint8_t>& picture,
                                 const std::string& path, platform::StagedAside& temporary) {
    BandProgress progress(false);
    std::atomic<int> nextBand = 0;  // bands are taken from the top, as the compression needs them
    // One band buffer a reader and one for this thread, kept by the calling thread for the
    // next preview.
    constexpr std::size_t kBandPixels = std::size_t(kBandRows) * platform::ixo::kSide;
    thread_local std::vector<std::uint16_t> buffers(kBandPixels * (kReaders + 1));
    std::uint16_t* const bandsAt = buffers.data();  // the readers' own thread_local would be another
    const auto readBand = [&](int b, std::uint16_t* band) {
        constexpr std::size_t bandBytes = kBandPixels * 2;
        if (!platform::ReadAllAt(fd, band, bandBytes, std::int64_t(pixelsAt + std::size_t(b) * bandBytes))) {
            progress.GiveUp();
            return false;
        }
        platform::ixo::RenderViewBand(band, b * kBandRows, kBandRows, kReduction, lut, picture.data());
        progress.Reduced(b);
        return true;
    };
    const auto readBands = [&](int reader) {
        std::uint16_t* const band = bandsAt + kBandPixels * std::size_t(reader);
        for (int b = nextBand++; b < kBands && !progress.GivenUp() && readBand(b, band); b = nextBand++) {
        }
    };
    // The same checks as an opening of the image, on the file now at its path: a full-size
    // image whose header ends where these pixels begin.
    const auto checkHeader = [&] {
        platform::ixo::IxoImage header;
        platform::ixo::Error err;
        if (platform::ixo::ReadIxoFile(platform::ResolvePath(imagePath), false, header, err) && !header.reduced &&
            header.header.size() == pixelsAt)
            progress.HeaderGood();
        else
            progress.GiveUp();
    };
    // The first band is this thread's own: the compression starts on it without waiting for
    // a helper to wake.
    const int first = nextBand++;
    // Joined before the picture's buffer is used again, also when the compression gave up.
    // The header is needed only for the picture's last row.
    std::vector<platform::bitmap::SideTask> readers;
    readers.emplace_back([&] {
        readBands(0);
        checkHeader();
    });
    for (int r = 1; r < kReaders; ++r) readers.emplace_back([&readBands, r] { readBands(r); });
    readBand(first, bandsAt + kBandPixels * std::size_t(kReaders));
    const auto made = [&](int rows) { return progress.RowsMade(rows); };
    return platform::SaveGreyImageAsMade([&] { return temporary.File(); }, path, kSide, kSide, picture, made) == 1
               ? 1
               : -1;
}

// The same for an image stored reduced, which the library enlarges a band at a time.
std::int32_t ReadReducedAndSaveTogether(const std::filesystem::path& image, const platform::ixo::WindowLut& lut,
                                        std::vector<std::uint8_t>& picture, const std::string& path,
                                        platform::StagedAside& temporary) {
    BandProgress progress(true);
    platform::bitmap::SideTask reader([&] {
        platform::ixo::Error err;
        const auto reduce = [&](int firstRow, const std::uint16_t* rows) {
            platform::ixo::RenderViewBand(rows, firstRow, kBandRows, kReduction, lut, picture.data());
            progress.Reduced(firstRow / kBandRows);
        };
        if (!platform::ixo::ReadIxoBands(image, kBandRows, reduce, err)) progress.GiveUp();
    });
    const auto made = [&](int rows) { return progress.RowsMade(rows); };
    return platform::SaveGreyImageAsMade([&] { return temporary.File(); }, path, kSide, kSide, picture, made) == 1
               ? 1
               : -1;
}

}  // namespace

std::int32_t CreatePreview(const std::string& imagePath, PreviewWindow w, const std::string& path) {
    if (path.size() >= kPathBuffer) return -1;
    // The picture's temporary is made while the image is opened and read.
    platform::StagedAside temporary(path);
    // Read on its own, not through the image library's current image: the file, its
    // attributes and the image on screen stay as they are. It is held open for reading
    // throughout, so no other program writes it meanwhile. The curve and the picture are
    // kept for the next preview: fresh ones cost more in page faults and clearing than the
    // rendering itself.
    const int fd = platform::OpenFileFd(imagePath, platform::OpenMode::Read);
    if (fd < 0) return -1;
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    thread_local platform::ixo::WindowLut lut;
    thread_local std::vector<std::uint8_t> picture(std::size_t(kSide) * kSide);
    if (w.high > w.low) {
        if (!lut.Matches(w.low, w.high)) lut.Build(w.low, w.high);
        // The pixels are the file's last bytes: those of a full-size image are read from the
        // start, while its header is checked.
        struct stat st {};
        if (::fstat(fd, &st) != 0) return -1;
        const auto size = std::size_t(st.st_size);
        if (size >= platform::ixo::kPixelBytes + platform::ixo::kMinHeader &&
            size - platform::ixo::kPixelBytes <= platform::ixo::kMaxHeader)
            return ReadAndSaveTogether(fd, size - platform::ixo::kPixelBytes, imagePath, lut, picture, path, temporary);
    }
    const std::filesystem::path image = platform::ResolvePath(imagePath);
    platform::ixo::IxoImage header;
    platform::ixo::Error err;
    if (!platform::ixo::ReadIxoFile(image, false, header, err)) return -1;
    if (w.high > w.low) return header.reduced ? ReadReducedAndSaveTogether(image, lut, picture, path, temporary) : -1;
    // The image's own window needs all of its pixels before the first is rendered.
    thread_local platform::ixo::IxoImage whole;
    if (!platform::ixo::ReadIxoFile(image, true, whole, err)) return -1;
    const auto [lo, hi] = std::minmax_element(whole.pixels.begin(), whole.pixels.end());
    w.low = *lo;
    w.high = std::max<std::int32_t>(*hi, *lo + 1);
    if (!lut.Matches(w.low, w.high)) lut.Build(w.low, w.high);
    platform::ixo::RenderView(whole.pixels.data(), kReduction, lut, picture.data());
    platform::StagedFile* file = temporary.File();
    return file && platform::WriteGreyImage(*file, path, kSide, kSide, picture) == 1 && file->Install() ? 1 : -1;
}

}  // namespace links
