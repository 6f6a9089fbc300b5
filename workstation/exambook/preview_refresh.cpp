// RefreshPreview: both reduced pictures of the selected examination made again from the
// current image with the display window, so that they follow a window change, a capture or
// a repaired image.
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <utility>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/control_text.h"
#include "core/event_log.h"
#include "core/file_helpers.h"
#include "platform/bitmap/save_image.h"
#include "platform/bitmap/side_work.h"
#include "platform/ixofile/ixo_calls.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "platform/sys/temp_files.h"
#include "workstation/exambook/exam_book.h"
#include "workstation/examstore/store_paths.h"

namespace exambook {

namespace {

// The backup copy replaces the one there; a failure is logged and changes nothing else.
void BackupCopy(const core::AppContext& ctx, const std::string& from, const std::string& to) {
    if (platform::PathExists(to)) platform::SetAttributes(to, platform::kAttrArchive);
    if (!platform::CopyFileTo(from, to, false)) core::LogError(ctx, "RefreshPreview: backup copy failed", to);
}

// The picture of a grey BMP as the frame would read it back from the file just written,
// made from the same pixels (bottom row first) without reading it, in the form a pixmap
// keeps, so that handing it over copies nothing. Every refresh makes one: each grey byte
// v becomes 0xFFvvvvvv, sixteen at a time.
QImage FramePicture(const std::vector<std::uint8_t>& bottomUp, int side) {
    QImage picture(side, side, QImage::Format_RGB32);
    for (int j = 0; j < side; ++j) {
        const std::uint8_t* from = bottomUp.data() + std::size_t(side - 1 - j) * std::size_t(side);
        QRgb* to = reinterpret_cast<QRgb*>(picture.scanLine(j));
        int i = 0;
#if defined(__SSE2__)
        const __m128i opaque = _mm_set1_epi32(int(0xFF000000u));
        for (; i + 16 <= side; i += 16) {
            const __m128i grey = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
            const __m128i low = _mm_unpacklo_epi8(grey, grey), high = _mm_unpackhi_epi8(grey, grey);
            auto* out = reinterpret_cast<__m128i*>(to + i);
            _mm_storeu_si128(out, _mm_or_si128(_mm_unpacklo_epi16(low, low), opaque));
            _mm_storeu_si128(out + 1, _mm_or_si128(_mm_unpackhi_epi16(low, low), opaque));
            _mm_storeu_si128(out + 2, _mm_or_si128(_mm_unpacklo_epi16(high, high), opaque));
            _mm_storeu_si128(out + 3, _mm_or_si128(_mm_unpackhi_epi16(high, high), opaque));
        }
#endif
        for (; i < side; ++i) to[i] = qRgb(from[i], from[i], from[i]);
    }
    return picture;
}

// The pictures' pixels, kept from one refresh to the next on the thread that refreshes: the
// restore makes thousands, and fresh ones would be cleared and faulted in at each. Every
// pixel is rendered before it is used.
std::vector<std::vector<std::uint8_t>>& SparePixels() {
    thread_local std::vector<std::vector<std::uint8_t>> spare;
    return spare;
}

std::vector<std::uint8_t> KeptPixels(std::size_t size) {
    auto& spare = SparePixels();
    for (auto it = spare.begin(); it != spare.end(); ++it)
        if (it->size() == size) {
            std::vector<std::uint8_t> kept = std::move(*it);
            spare.erase(it);
            return kept;
        }
    return std::vector<std::uint8_t>(size, 0);
}

void KeepPixels(std::vector<std::uint8_t>&& pixels) {
    if (SparePixels().size() < 4) SparePixels().push_back(std::move(pixels));
}

// A replaced file's blocks are freed behind the work: a rename does not wait for that.
void LetGo(platform::ReplacedFile old) {
    platform::bitmap::RunAside([old = std::make_shared<platform::ReplacedFile>(std::move(old))] {});
}

// One thread tells another, once, whether its part of a preview came: on every way out of
// that part (TellOnExit), so that a waiter never waits for a part that threw.
class Told {
  public:
    void Tell(bool came) {
        state_.store(came ? kCame : kNotCame, std::memory_order_release);
        state_.notify_one();
    }
    bool Wait() const {
        state_.wait(kWaiting, std::memory_order_acquire);
        return Came();
    }
    bool Came() const { return state_.load(std::memory_order_acquire) == kCame; }

  private:
    static constexpr int kWaiting = 0, kCame = 1, kNotCame = 2;
    std::atomic<int> state_ = kWaiting;
};

struct TellOnExit {
    explicit TellOnExit(Told& t) : told(t) {}
    ~TellOnExit() { told.Tell(came); }
    Told& told;
    bool came = false;
};

// The small preview, compressed, written and put in place on a helper thread while the
// calling one renders the large one and makes this one's temporary (its month folder may
// have to be made first): the two files are independent, and the image library (its
// current image) is used only by the caller.
struct SmallPreview {
    std::string folder, name, otherType, backupFolder, backup;
    std::vector<std::uint8_t> pixels = KeptPixels(256 * 256);
    std::optional<platform::StagedFile> file;
    Told fileMade;
    platform::ReplacedFile replaced;
    bool saved = false;

    // On the calling thread; `fileMade` is told by the caller on every way out.
    void MakeTemporary() {
        // A missing month folder is made.
        std::error_code ec;
        std::filesystem::create_directories(platform::ResolvePath(folder), ec);
        if (!backup.empty()) std::filesystem::create_directories(platform::ResolvePath(backupFolder), ec);
        file.emplace(name);
    }

    void Save() {
        const auto temporary = [this]() -> platform::StagedFile* { return fileMade.Wait() ? &*file : nullptr; };
        saved = platform::WriteGreyImage(temporary, name, 256, 256, pixels, platform::Durability::Cached) == 1 &&
                file->Install(platform::Durability::Cached, replaced);
    }
};

// The large preview, written and put in place on another helper, and the frame's picture
// from the same pixels.
struct LargePreview {
    std::string name;
    std::vector<std::uint8_t> pixels = KeptPixels(512 * 512);
    platform::ReplacedFile replaced;
    QImage shown;
    bool saved = false;

    void Save() {
        platform::StagedFile file(name);
        saved = platform::WriteGreyImage(file, name, 512, 512, pixels, platform::Durability::Cached) == 1 &&
                file.Install(platform::Durability::Cached, replaced);
        if (saved) shown = FramePicture(pixels, 512);
    }
};

}  // namespace

// A refresh's previews on their helpers, and what is done once they end.
struct OwedPreviews {
    std::string examId;
    SmallPreview small;
    LargePreview large;
    // Declared after what they use, so ended before it goes.
    platform::bitmap::SideTask smallWork, largeWork;
    bool otherTypeThere = false;
    std::string largeBackup;
    QPointer<QLabel> frame;

    // Ended on the refreshing thread, which keeps the pixels.
    ~OwedPreviews() {
        smallWork.Wait();
        largeWork.Wait();
        KeepPixels(std::move(small.pixels));
        KeepPixels(std::move(large.pixels));
    }

    void Finish(const core::AppContext& ctx) {
        smallWork.Wait();
        largeWork.Wait();
        // Neither rename waited for the old file's blocks to be freed: they go afterwards.
        for (platform::ReplacedFile* old : {&small.replaced, &large.replaced})
            if (old->Held()) LetGo(std::move(*old));
        // The small preview's outcome, reported and backed up before anything of the large one.
        if (!small.name.empty()) {
            // Only one type of small preview stays: the other goes once the new one is in place.
            if (small.saved && otherTypeThere) core::DeleteFileForce(small.otherType);
            if (!small.saved)
                core::LogError(ctx, "RefreshPreview: small preview not written", small.name);
            else if (!small.backup.empty())
                BackupCopy(ctx, small.name, small.backup);
        }
        if (large.name.empty()) return;
        if (!large.saved) {
            core::LogError(ctx, "RefreshPreview: preview not written", large.name);
            return;
        }
        if (!largeBackup.empty()) BackupCopy(ctx, large.name, largeBackup);
        if (frame) frame->setPixmap(QPixmap::fromImage(std::move(large.shown)));
    }
};

ExamBook::PreviewsBehind::PreviewsBehind(ExamBook& book) : book_(book), was_(book.previewsBehind_) {
    book_.previewsBehind_ = true;
}

ExamBook::PreviewsBehind::~PreviewsBehind() {
    book_.FinishPreviews();
    book_.previewsBehind_ = was_;
}

void ExamBook::FinishPreviewsOf(std::string_view examId) {
    if (owedPreviews_ && owedPreviews_->examId == core::TrimAtControl(examId)) FinishPreviews();
}

void ExamBook::FinishPreviews() {
    if (const std::shared_ptr<OwedPreviews> owed = std::exchange(owedPreviews_, nullptr)) owed->Finish(ctx_);
}

void ExamBook::RefreshPreview(display::DisplayWindow& w) {
    // The refresh before may have written the very file this one replaces.
    FinishPreviews();
    // Archive data, a read-only station and an examination another station holds keep
    // their pictures as they are.
    if (store_.ArchiveMode || s_.ReadOnlyMode == 1 || ExamLockedElsewhere) return;
    ExamListView* list = panel_.ListView_Exam;
    const int row = list ? list->CurrentRow() : -1;
    if (row < 0) return;
    const std::string id = core::TrimAtControl(list->Text(row, 11));
    if (id.empty()) return;
    if (BookViewShown()) {
        // No picture is on screen: the image is opened again first.
        if (core::FileExists(CurImagePath) != 1) return;
        std::int32_t mode = 0;
        if (s_.ReplaceHeaderOff == 0) {
            platform::SetAttributes(CurImagePath, platform::kAttrArchive);
            mode = s_.SaveEditMaxMin;
        }
        if (platform::IxoOpenFile(CurImagePath, mode) < 1) return;
    }
    const bool backup = s_.UseBackup == 1 && !store_.TempArchiveMode;
    using examstore::ExamFilePath;

    auto owed = std::make_shared<OwedPreviews>();
    owed->examId = id;
    SmallPreview& small = owed->small;
    std::optional<TellOnExit> smallFileTold;
    if (s_.ExtendedArc == 1 && platform::IxoMakeBmpBits(small.pixels, 2048, 2048, 8, 1, w.DisplayMin, w.DisplayMax,
                                                         w.DisplayMid, w.ImageResolution) > 0) {
        const std::string month = "\\BMPS\\" + (id.size() >= 9 ? id.substr(3, 6) : std::string());
        const std::string ext = core::SmallPreviewType(s_);
        small.folder = ctx_.BigExamsPath + month;
        small.name = ExamFilePath(small.folder, id, "s", "." + ext);
        small.otherType = ExamFilePath(small.folder, id, "s", ext == "gif" ? ".bmp" : ".gif");
        if (backup) {
            small.backupFolder = s_.BackupPath + month;
            small.backup = ExamFilePath(small.backupFolder, id, "s", "." + ext);
        }
        smallFileTold.emplace(small.fileMade);
        owed->smallWork = platform::bitmap::SideTask([&small] { small.Save(); });
    }

    // The large preview, rendered by this thread while the helper compresses the small one,
    // then written and put in place by another. A preview is made again from its image at any
    // time: each replaces the old one whole (a temporary renamed), without waiting for the
    // disk.
    LargePreview& large = owed->large;
    if (platform::IxoMakeBmpBits(large.pixels, 2048, 2048, 4, 1, w.DisplayMin, w.DisplayMax, w.DisplayMid,
                                 w.ImageResolution) >= 1) {
        large.name = ExamFilePath(ctx_.WorkPath + "\\BMP", id, "m", ".bmp");
        if (backup) owed->largeBackup = ExamFilePath(s_.BackupPath + "\\BMP", id, "m", ".bmp");
        owed->frame = panel_.Image_Frame;
        owed->largeWork = platform::bitmap::SideTask([&large] { large.Save(); });
    }
    if (smallFileTold) {
        small.MakeTemporary();
        smallFileTold->came = true;
        smallFileTold.reset();
    }
    // Whether the other type is there is looked up meanwhile (a name that is not there costs
    // a listing of the month folder).
    if (!small.name.empty())
        owed->otherTypeThere = !small.otherType.empty() && platform::PathExists(small.otherType);
    if (previewsBehind_ && !backup)
        owedPreviews_ = std::move(owed);
    else
        owed->Finish(ctx_);
}

}  // namespace exambook
