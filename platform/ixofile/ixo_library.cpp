#include "platform/ixofile/ixo_library.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <ctime>
#include <memory>

#include "platform/ixofile/ixo_filters.h"
#include "platform/ixofile/ixo_team.h"
#include "platform/sys/paths.h"

namespace platform::ixo {

namespace {

constexpr std::int32_t kDefaultLow = 1000;
constexpr std::int32_t kDefaultHigh = 16000;
// Rows an opening reads at a time: small enough to stay in the cache until their block means
// are taken.
constexpr int kOpenBandRows = 64;

// Room for an image, in pages of 2 MiB where the system gives them. An opening walks the
// 8 MiB it reads into while the current image holds as much again: in 4 KiB pages that is
// more than the processor keeps translated, and each miss costs a walk of the page tables.
void ReserveImage(std::vector<std::uint16_t>& pixels) {
    if (pixels.capacity() >= std::size_t(kPixelCount)) return;
    std::vector<std::uint16_t>().swap(pixels);
    pixels.reserve(kPixelCount);  // not touched yet, so the advice applies
    constexpr std::uintptr_t kHuge = std::uintptr_t(2) << 20;
    const auto from = (reinterpret_cast<std::uintptr_t>(pixels.data()) + kHuge - 1) & ~(kHuge - 1);
    const auto to = reinterpret_cast<std::uintptr_t>(pixels.data() + kPixelCount) & ~(kHuge - 1);
    if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);  // a hint only
}

std::filesystem::path Resolve(std::string_view path) {
    return platform::ResolvePath(path.substr(0, std::min(path.find('\0'), path.size())));
}

std::string CutZero(std::string_view s) { return std::string(s.substr(0, std::min(s.find('\0'), s.size()))); }

std::string Named(std::string_view call, std::string_view section, std::string_view key) {
    return std::string(call) + " [" + CutZero(section) + "] " + CutZero(key);
}

std::filesystem::path Canonical(const std::filesystem::path& p) {
    std::error_code ec;
    auto c = std::filesystem::weakly_canonical(p, ec);
    return ec ? p : c;
}

}  // namespace

IxoLibrary::IxoLibrary() = default;

std::int32_t IxoLibrary::Fail(std::int32_t code, std::string text) {
    error_.code = code;
    error_.text = std::move(text);
    return 0;
}

std::int32_t IxoLibrary::GetLastErr(std::int32_t& code, std::string& text) const {
    if (error_.code == kErrNone) return 0;
    code = error_.code;
    text = error_.text;
    return 1;
}

std::int32_t IxoLibrary::OpenFile(std::string_view path, std::int32_t mode) { return OpenResolved(Resolve(path), mode); }

std::int32_t IxoLibrary::OpenResolved(const std::filesystem::path& file, std::int32_t mode) {
    Clear();
    return OpenRead(file, mode);
}

std::int32_t IxoLibrary::OpenRead(const std::filesystem::path& file, std::int32_t mode) {
    PrepareBands();  // the helpers wake while the file is opened and its header read
    // The image is read into the spare buffer and the buffer of the image it replaces
    // becomes the next spare: opening one image after another allocates nothing.
    IxoImage image;
    image.pixels = std::move(spare_);
    ReserveImage(image.pixels);
    // The block means of each band are taken while it is still in the cache, so the reduced
    // views rendered next never read the whole image again. They are the current image's
    // until the read is whole; after a failure they are made again from its pixels.
    means_.Reserve();
    means_.SetComplete(false);
    auto takeMeans = [this](int row, const std::uint16_t* rows) { means_.AddRows(rows, row, kOpenBandRows); };
    if (!ReadIxoFile(file, kOpenBandRows, takeMeans, image, error_)) {
        spare_ = std::move(image.pixels);
        return 0;  // the previous image stays current
    }
    MakeCurrent(file, mode, std::move(image.pixels), image.header);
    means_.SetComplete(true);
    return 1;
}

std::int32_t IxoLibrary::OpenWritten(std::string_view path, std::string_view header,
                                     std::span<const std::uint16_t> pixels, std::int32_t mode) {
    Clear();
    if (pixels.size() != kPixelCount || header.size() < kMinHeader || header.compare(0, 3, "IXO") != 0)
        return Fail(kErrArgument, "Image in memory is malformed");
    std::vector<std::uint16_t> copy = std::move(spare_);
    ReserveImage(copy);
    copy.assign(pixels.begin(), pixels.end());
    MakeCurrent(Resolve(path), mode, std::move(copy), header);
    means_.SetComplete(false);
    return 1;
}

std::int32_t IxoLibrary::OpenMade(std::string_view path, std::string_view header, std::int32_t mode,
                                  const RowMaker& make, const ImageWriter& write) {
    Clear();
    if (header.size() < kMinHeader || header.compare(0, 3, "IXO") != 0)
        return Fail(kErrArgument, "Image in memory is malformed");
    // As an opening: into the spare buffer, the block means of each band taken while the
    // band is still in the cache; the means are the current image's again only on success.
    std::vector<std::uint16_t> pixels = std::move(spare_);
    ReserveImage(pixels);
    pixels.resize(kPixelCount);
    means_.Reserve();
    means_.SetComplete(false);
    std::atomic<bool> failed{false};
    ForEachBand(kSide / kOpenBandRows, [&](int b) {
        if (failed.load(std::memory_order_relaxed)) return;
        const int row = b * kOpenBandRows;
        std::uint16_t* band = pixels.data() + std::size_t(row) * kSide;
        if (!make(row, kOpenBandRows, band)) {
            failed.store(true, std::memory_order_relaxed);
            return;
        }
        means_.AddRows(band, row, kOpenBandRows);
    });
    const std::filesystem::path file = Resolve(path);
    if (failed.load()) {
        spare_ = std::move(pixels);
        return Fail(kErrOpen, "The image could not be made: " + file.string());
    }
    if (!write(pixels)) {
        spare_ = std::move(pixels);
        return Fail(kErrWrite, "Cannot write file " + file.string());
    }
    MakeCurrent(file, mode, std::move(pixels), header);
    means_.SetComplete(true);
    return 1;
}

void IxoLibrary::MakeCurrent(const std::filesystem::path& file, std::int32_t mode, std::vector<std::uint16_t> pixels,
                             std::string_view header) {
    Current next;
    next.file = Canonical(file);
    next.mode = mode;
    next.pixels = std::move(pixels);
    if (auto store = TagStore::Parse(header)) next.view = ReadView(*store);
    if (current_) spare_ = std::move(current_->pixels);
    current_ = std::move(next);
}

std::int32_t IxoLibrary::MakeBmpBits(std::span<std::uint8_t> buffer, std::int32_t width, std::int32_t height,
                                     std::int32_t k, std::int32_t /*curve: one curve for all*/,
                                     std::int32_t& low, std::int32_t& high, std::int32_t& mid,
                                     std::int32_t& resolution) {
    Clear();
    if (!current_) return Fail(kErrNoImage, "No image is open");
    if (width != kSide || height != kSide || (k != 1 && k != 2 && k != 4 && k != 8))
        return Fail(kErrArgument, "Unsupported render size");
    const std::size_t side = std::size_t(kSide / k);
    if (buffer.size() < side * side) return Fail(kErrArgument, "Render buffer too small");

    // The window passed in; when it is empty, the one stored with the image; else the
    // default. The values used go back to the caller.
    const auto& view = current_->view;
    if (high <= low) {
        if (view && view->high > view->low) {
            low = view->low;
            high = view->high;
            mid = view->mid;
        } else {
            low = kDefaultLow;
            high = kDefaultHigh;
        }
    }
    resolution = view ? view->resolution : 0;
    if (!lut_.Matches(low, high)) lut_.Build(low, high);
    if (k == 1) {
        RenderView(current_->pixels.data(), k, lut_, buffer.data());
        return 1;
    }
    if (!means_.Complete()) means_.Build(current_->pixels.data());  // the pixels changed since
    RenderView(means_, k, lut_, buffer.data());
    return 1;
}

std::int32_t IxoLibrary::GetGravaPrm(std::int32_t& low, std::int32_t& high, std::int32_t& mid,
                                     std::int32_t& resolution) {
    Clear();
    if (!current_) return Fail(kErrNoImage, "No image is open");
    if (!current_->view) return Fail(kErrNotFound, "The image has no view values");
    low = current_->view->low;
    high = current_->view->high;
    mid = current_->view->mid;
    resolution = current_->view->resolution;
    return 1;
}

std::int32_t IxoLibrary::SetGravaPrm(std::int32_t low, std::int32_t high, std::int32_t mid,
                                     std::int32_t resolution) {
    Clear();
    if (!current_) return Fail(kErrNoImage, "No image is open");
    const ViewValues v{low, high, mid, resolution};
    current_->view = v;
    if (current_->mode != 1) return 1;  // mode 0: for this opening only
    return RewriteTags(current_->file.string(), "SetGravaPrm", [&](TagStore& store) {
        WriteView(store, v);
        return true;
    });
}

bool IxoLibrary::IsCurrentFile(const std::filesystem::path& file) const {
    return current_ && Canonical(file) == current_->file;
}

std::optional<TagStore> IxoLibrary::ReadTags(const std::filesystem::path& file, IxoImage& image) {
    if (!ReadIxoFile(file, false, image, error_)) return std::nullopt;
    auto store = TagStore::Parse(image.header);
    if (!store) Fail(kErrTags, "Header values are in an unknown layout: " + file.string());
    return store;
}

template <class Change>
std::int32_t IxoLibrary::RewriteTags(std::string_view path, std::string_view what, Change change) {
    const std::filesystem::path file = Resolve(path);
    IxoImage image;
    std::string header;
    // The header with the change made; false when it cannot be made (the error is set).
    auto changed = [&] {
        auto store = TagStore::Parse(image.header);
        if (!store) {
            Fail(kErrTags, "Header values are in an unknown layout: " + file.string());
            return false;
        }
        if (!change(*store)) {
            Fail(kErrArgument, "Name or value too long");
            return false;
        }
        header = store->WriteInto(image.header);
        return true;
    };
    // The header alone first: a value written again unchanged (every row change writes the
    // exam's block) costs no read of the 8 MiB of pixels.
    if (!ReadIxoFile(file, false, image, error_) || !changed()) return 0;
    if (header == image.header) return 1;  // nothing to rewrite
    // Then the whole file, and the change made again on the header that goes with its pixels.
    if (!ReadIxoFile(file, true, image, error_) || !changed()) return 0;
    if (header == image.header) return 1;

    // The pixels are written back as the file holds them, whatever the current image shows.
    std::vector<std::uint16_t> pixels;
    if (image.reduced) {
        pixels.resize(kReducedSide * kReducedSide);
        ReduceHalf(image.pixels.data(), pixels.data());  // exact: the enlarged blocks are uniform
    } else {
        pixels = std::move(image.pixels);
    }
    if (!WriteIxoFile(file, header, pixels, image.reduced, error_)) return 0;
    LogRewrite(what, path);
    if (IsCurrentFile(file)) {
        if (auto now = TagStore::Parse(header)) current_->view = ReadView(*now);
    }
    return 1;
}

std::int32_t IxoLibrary::GetDword(std::string_view path, std::string_view section, std::string_view key,
                                  std::int32_t& value) {
    Clear();
    IxoImage image;
    auto store = ReadTags(Resolve(path), image);
    if (!store) return 0;
    const auto v = store->GetNumber(section, key);
    if (!v) return Fail(kErrNotFound, "Value not found");
    value = *v;
    return 1;
}

std::int32_t IxoLibrary::SetDword(std::string_view path, std::string_view section, std::string_view key,
                                  std::int32_t value) {
    Clear();
    return RewriteTags(path, Named("SetDword", section, key),
                       [&](TagStore& s) { return s.SetNumber(section, key, value); });
}

std::int32_t IxoLibrary::GetString(std::string_view path, std::string_view section, std::string_view key,
                                   char* buffer, std::int32_t& length) {
    Clear();
    if (!buffer || length <= 0) return Fail(kErrArgument, "No room for the text");
    IxoImage image;
    auto store = ReadTags(Resolve(path), image);
    if (!store) return 0;
    const auto text = store->GetText(section, key);
    if (!text) return Fail(kErrNotFound, "Value not found");
    const std::size_t n = std::min(text->size(), std::size_t(length - 1));
    std::copy_n(text->data(), n, buffer);
    buffer[n] = '\0';
    length = std::int32_t(n);
    return 1;
}

std::int32_t IxoLibrary::SetString(std::string_view path, std::string_view section, std::string_view key,
                                   std::string_view text) {
    Clear();
    return RewriteTags(path, Named("SetString", section, key),
                       [&](TagStore& s) { return s.SetText(section, key, text); });
}

std::int32_t IxoLibrary::Rotate(std::int32_t code) {
    Clear();
    if (!current_) return Fail(kErrNoImage, "No image is open");
    if (code <= 0) return Fail(kErrArgument, "Unknown rotation code");
    // Code n turns clockwise by n quarter turns: 1 = 90°, 2 = 180°, 3 = 270°.
    if (code % 4 == 0) return 1;
    ReserveImage(scratch_);
    scratch_.resize(kPixelCount);
    RotateQuarter(current_->pixels.data(), code % 4, scratch_.data());
    current_->pixels.swap(scratch_);
    means_.SetComplete(false);
    return 1;
}

std::int32_t IxoLibrary::CalcHist(std::span<std::int32_t> counts, std::int32_t left, std::int32_t top,
                                  std::int32_t width, std::int32_t height) {
    Clear();
    if (!current_) return Fail(kErrNoImage, "No image is open");
    if (counts.size() < 65536) return Fail(kErrArgument, "Histogram needs 65536 counters");
    CalcHistogram(current_->pixels.data(), left, top, width, height, counts.data());
    return 1;
}

std::int32_t IxoLibrary::CopyIxoBits(std::span<std::uint8_t> buffer, std::int32_t width,
                                     std::int32_t height) {
    Clear();
    if (!current_) return Fail(kErrNoImage, "No image is open");
    if (width != kSide || height != kSide || buffer.size() < kPixelBytes)
        return Fail(kErrArgument, "Copy buffer does not fit");
    PixelsToBytes(current_->pixels, buffer.data());
    return 1;
}

std::int32_t IxoLibrary::MakeHff(std::int32_t aperture, std::int32_t koefS, std::int32_t koefHF,
                                 std::int32_t shift) {
    Clear();
    if (!current_) return Fail(kErrNoImage, "No image is open");
    StructureFilter(current_->pixels.data(), aperture, koefS, koefHF, shift);
    means_.SetComplete(false);
    return 1;
}

IxoLibrary::Context* IxoLibrary::LoadedContext(std::int32_t context) {
    if (context < 0 || context > 1) {
        Fail(kErrArgument, "Unknown context " + std::to_string(context));
        return nullptr;
    }
    Context& c = contexts_[context];
    if (c.buffer.empty()) {
        Fail(kErrNoImage, "Context " + std::to_string(context) + " holds no image");
        return nullptr;
    }
    return &c;
}

std::int32_t IxoLibrary::LoadFileX(std::int32_t context, std::span<std::uint8_t> buffer,
                                   std::int32_t sizeOrBits, std::string_view path, std::int32_t /*mode*/) {
    Clear();
    if (context < 0 || context > 1) return Fail(kErrArgument, "Unknown context " + std::to_string(context));
    // Up to 32 the value is a sample width, above it the buffer's size in bytes.
    if (sizeOrBits <= 32 ? sizeOrBits != 16 : std::size_t(sizeOrBits) < kPixelBytes)
        return Fail(kErrArgument, "Buffer does not hold a 2048 x 2048 16-bit image");
    if (buffer.size() < kPixelBytes) return Fail(kErrArgument, "Buffer too small");
    IxoImage image;
    if (!ReadIxoFile(Resolve(path), true, image, error_)) return 0;
    Context& c = contexts_[context];
    c.buffer = buffer.first(kPixelBytes);
    PixelsToBytes(image.pixels, c.buffer.data());
    c.view.reset();
    if (auto store = TagStore::Parse(image.header)) c.view = ReadView(*store);
    c.header = std::move(image.header);
    c.reduced = image.reduced;
    return 1;
}

std::int32_t IxoLibrary::SaveFileX(std::int32_t context, std::string_view path) {
    Clear();
    Context* c = LoadedContext(context);
    if (!c) return 0;
    std::vector<std::uint16_t> pixels(kPixelCount);
    BytesToPixels(c->buffer.data(), pixels);
    std::string header = c->header;
    SetLayoutFields(header, false);
    return WriteIxoFile(Resolve(path), header, pixels, false, error_) ? 1 : 0;
}

std::int32_t IxoLibrary::MakeLffX(std::int32_t context, std::int32_t aperture, std::int32_t koeffS,
                                  std::int32_t passes) {
    Clear();
    Context* c = LoadedContext(context);
    if (!c) return 0;
    std::vector<std::uint16_t> pixels(kPixelCount);
    BytesToPixels(c->buffer.data(), pixels);
    LowFrequencyFilter(pixels.data(), aperture, koeffS, passes);
    PixelsToBytes(pixels, c->buffer.data());
    return 1;
}

std::int32_t IxoLibrary::CalcHistX(std::int32_t context, std::span<std::int32_t> counts, std::int32_t left,
                                   std::int32_t top, std::int32_t width, std::int32_t height) {
    Clear();
    Context* c = LoadedContext(context);
    if (!c) return 0;
    if (counts.size() < 65536) return Fail(kErrArgument, "Histogram needs 65536 counters");
    std::vector<std::uint16_t> pixels(kPixelCount);
    BytesToPixels(c->buffer.data(), pixels);
    CalcHistogram(pixels.data(), left, top, width, height, counts.data());
    return 1;
}

std::int32_t IxoLibrary::TuneBrigContX(std::int32_t context, std::int32_t brightness, float contrast) {
    Clear();
    Context* c = LoadedContext(context);
    if (!c) return 0;
    std::vector<std::uint16_t> pixels(kPixelCount);
    BytesToPixels(c->buffer.data(), pixels);
    TuneBrightnessContrast(pixels.data(), brightness, contrast);
    PixelsToBytes(pixels, c->buffer.data());
    return 1;
}

std::int32_t IxoLibrary::GetGravaPrmX(std::int32_t context, std::int32_t& low, std::int32_t& high,
                                      std::int32_t& mid, std::int32_t& resolution) {
    Clear();
    Context* c = LoadedContext(context);
    if (!c) return 0;
    if (!c->view) return Fail(kErrNotFound, "The image has no view values");
    low = c->view->low;
    high = c->view->high;
    mid = c->view->mid;
    resolution = c->view->resolution;
    return 1;
}

std::int32_t IxoLibrary::GetDimFromFile(std::string_view path, std::int32_t& width, std::int32_t& height,
                                        std::int32_t& bits) {
    Clear();
    IxoImage image;
    if (!ReadIxoFile(Resolve(path), false, image, error_)) return 0;
    // Reduced files load enlarged, so every file gives the full size.
    width = kSide;
    height = kSide;
    bits = 16;
    return 1;
}

std::int32_t IxoLibrary::Reduce(std::string_view path) {
    Clear();
    const std::filesystem::path file = Resolve(path);
    IxoImage image;
    if (!ReadIxoFile(file, true, image, error_)) return 0;
    if (image.reduced) return 1;
    std::vector<std::uint16_t> small(kReducedSide * kReducedSide);
    ReduceHalf(image.pixels.data(), small.data());
    SetLayoutFields(image.header, true);
    return WriteIxoFile(file, image.header, small, true, error_) ? 1 : 0;
}

std::int32_t IxoLibrary::OpenUpdateLog(std::string_view path) {
    Clear();
    const std::filesystem::path file = Resolve(path);
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(kErrLog, "Cannot open update log " + file.string());
    ::close(fd);
    updateLog_ = file;
    return 1;
}

void IxoLibrary::LogRewrite(std::string_view what, std::string_view path) {
    if (updateLog_.empty()) return;
    // Names the file and the call, never the value: header texts carry patient data.
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%04d.%02d.%02d %02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    std::string line = std::string(stamp) + " " + std::string(what) + " " + CutZero(path) + "\r\n";
    const int fd = ::open(updateLog_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return;
    [[maybe_unused]] const ssize_t n = ::write(fd, line.data(), line.size());
    ::close(fd);
}

namespace {
std::unique_ptr<IxoLibrary>& Instance() {
    static std::unique_ptr<IxoLibrary> lib = std::make_unique<IxoLibrary>();
    return lib;
}
}  // namespace

IxoLibrary& IxoLib() { return *Instance(); }
void ResetIxoLibrary() { Instance() = std::make_unique<IxoLibrary>(); }

}  // namespace platform::ixo
