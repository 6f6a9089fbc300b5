#include "platform/bitmap/save_image.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/bitmap/bmp_encode.h"
#include "platform/bitmap/gif_encode.h"
#include "platform/bitmap/side_work.h"
#include "platform/sys/files.h"

namespace platform {

namespace {

// The name ends at the first zero byte, as in the library's C string.
std::string_view FileOf(std::string_view path) { return path.substr(0, std::min(path.find('\0'), path.size())); }

bool EndsWithGif(std::string_view path) {
    path = FileOf(path);
    if (path.size() < 4) return false;
    const std::string_view ext = path.substr(path.size() - 4);
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; };
    return ext[0] == '.' && lower(ext[1]) == 'g' && lower(ext[2]) == 'i' && lower(ext[3]) == 'f';
}

bool ArgumentsFit(std::int32_t width, std::int32_t height, std::span<const std::uint8_t> pixels, std::int32_t mode) {
    if (width <= 0 || height <= 0 || width > 65535 || height > 65535 || (mode != 0 && mode != 1)) return false;
    const std::size_t bytesPerPixel = mode == 1 ? 3 : 1;
    return pixels.size() >= std::size_t(width) * std::size_t(height) * bytesPerPixel;
}

// One buffer a thread for every GIF: a full-resolution one is several megabytes.
std::string& GifBuffer() {
    thread_local std::string gif;
    gif.clear();
    return gif;
}

// How often the writer of a picture still being compressed looks for bytes to write: a
// 512 × 512 GIF's piece takes several times as long to compress.
constexpr auto kLookForBytesEvery = std::chrono::microseconds(100);

// A grey BMP whose rows need no padding is written from where its pixels lie.
bool WriteGreyBmp(StagedFile& file, std::int32_t width, std::int32_t height, std::span<const std::uint8_t> pixels,
                  Durability durability) {
    if (width % 4 != 0) return file.Write(bitmap::EncodeGreyBmp(width, height, pixels), durability);
    const std::string head = bitmap::GreyBmpHead(width, height);
    const std::string_view parts[] = {
        head, {reinterpret_cast<const char*>(pixels.data()), std::size_t(width) * std::size_t(height)}};
    return file.Write(parts, durability);
}

}  // namespace

std::int32_t SaveImage(std::string_view path, std::int32_t width, std::int32_t height,
                       std::span<const std::uint8_t> pixels, std::int32_t mode, Durability durability) {
    if (!ArgumentsFit(width, height, pixels, mode)) return 0;
    if (mode == 0) {
        StagedFile file(FileOf(path));
        return WriteGreyImage(file, path, width, height, pixels, durability) == 1 && file.Install(durability) ? 1 : 0;
    }
    if (!EndsWithGif(path))
        return WriteFileAtomic(FileOf(path), bitmap::EncodeBgrBmp(width, height, pixels), durability) ? 1 : 0;
    std::string& gif = GifBuffer();
    return bitmap::AppendBgrGif(gif, width, height, pixels) && WriteFileAtomic(FileOf(path), gif, durability) ? 1 : 0;
}

std::int32_t WriteGreyImage(StagedFile& file, std::string_view path, std::int32_t width, std::int32_t height,
                            std::span<const std::uint8_t> pixels, Durability durability) {
    return WriteGreyImage([&file] { return &file; }, path, width, height, pixels, durability);
}

std::int32_t WriteGreyImage(const std::function<StagedFile*()>& file, std::string_view path, std::int32_t width,
                            std::int32_t height, std::span<const std::uint8_t> pixels, Durability durability) {
    if (!ArgumentsFit(width, height, pixels, 0)) return 0;
    if (!EndsWithGif(path)) {
        StagedFile* into = file();
        return into && WriteGreyBmp(*into, width, height, pixels, durability) ? 1 : 0;
    }
    std::string& gif = GifBuffer();
    if (!bitmap::AppendGreyGif(gif, width, height, pixels)) return 0;
    StagedFile* into = file();
    return into && into->Write(gif, durability) ? 1 : 0;
}

std::int32_t SaveGreyImageAsMade(std::string_view path, std::int32_t width, std::int32_t height,
                                 std::span<const std::uint8_t> pixels, const std::function<bool(int)>& made,
                                 Durability durability) {
    // The temporary is made on the side, on the thread that writes it, while the rows come in.
    std::optional<StagedFile> own;
    return SaveGreyImageAsMade([&] { return &own.emplace(FileOf(path)); }, path, width, height, pixels, made,
                               durability);
}

std::int32_t SaveGreyImageAsMade(const std::function<StagedFile*()>& temporary, std::string_view path,
                                 std::int32_t width, std::int32_t height, std::span<const std::uint8_t> pixels,
                                 const std::function<bool(int)>& made, Durability durability) {
    if (!ArgumentsFit(width, height, pixels, 0)) return 0;
    std::string& bytes = GifBuffer();
    if (!EndsWithGif(path)) {
        StagedFile* file = nullptr;
        {
            std::jthread stage([&] { file = temporary(); });
            if (!made(height)) return 0;
        }
        return file && WriteGreyBmp(*file, width, height, pixels, durability) && file->Install(durability) ? 1 : 0;
    }
    // A kept helper thread writes the GIF's bytes into the temporary as they are compressed,
    // so that the sync at the end finds them on their way to the disk already; a thread
    // started for it would cost this one more than waking a kept one. The helper looks for
    // new bytes every little while instead of being woken for each piece: a wake-up costs the
    // compressing thread about as much as compressing a few rows. The last bytes this thread
    // writes itself once the helper is between two pieces: waiting for it to write them
    // would cost more.
    struct {
        std::mutex lock;
        std::condition_variable grew, between;
        std::size_t final = 0;    // bytes of `bytes` that are final
        std::size_t written = 0;  // of those, in the temporary
        bool busy = true;         // the helper is getting the temporary or writing a piece
        bool ended = false;       // the helper writes no more
    } shared;
    StagedFile* file = nullptr;
    bool added = false;
    bitmap::SideTask writer([&] {
        StagedFile* const into = temporary();
        std::unique_lock hold(shared.lock);
        file = into;
        added = into != nullptr;
        for (;;) {
            shared.busy = false;
            shared.between.notify_one();
            while (!shared.grew.wait_for(hold, kLookForBytesEvery,
                                         [&] { return shared.final > shared.written || shared.ended; })) {
            }
            if (shared.ended) return;
            const std::size_t from = shared.written, to = shared.final;
            shared.busy = true;
            hold.unlock();
            const bool ok = added && file->Add(std::string_view(bytes).substr(from, to - from));
            hold.lock();
            added = ok;
            shared.written = to;
        }
    });
    bool whole = false;
    {
        // The helper is stopped on every way out, also when the compression throws.
        struct Ending {
            std::function<void()> stop;
            ~Ending() { stop(); }
        } ending{[&] {
            std::unique_lock hold(shared.lock);
            shared.between.wait(hold, [&] { return !shared.busy; });
            shared.ended = true;
            shared.grew.notify_one();
        }};
        whole = bitmap::AppendGreyGifAsMade(bytes, width, height, pixels, made, [&](std::size_t n) {
            std::lock_guard hold(shared.lock);
            shared.final = n;
        });
    }
    // The temporary is this thread's from here on.
    bool ok = whole && added;
    if (ok && shared.written < bytes.size()) ok = file->Add(std::string_view(bytes).substr(shared.written));
    return ok && file->Written(durability) && file->Install(durability) ? 1 : 0;
}

struct StagedAside::Making {
    std::optional<StagedFile> file;
    bitmap::SideTask task;
};

StagedAside::StagedAside(std::string path) : making_(std::make_unique<Making>()) {
    making_->task = bitmap::SideTask([m = making_.get(), path = std::move(path)] { m->file.emplace(path); });
}

StagedAside::~StagedAside() { making_->task.Wait(); }

StagedFile* StagedAside::File() {
    making_->task.Wait();
    return making_->file ? &*making_->file : nullptr;
}

}  // namespace platform
