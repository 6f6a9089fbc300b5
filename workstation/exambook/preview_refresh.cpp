// RefreshPreview: both reduced pictures of the selected examination made again from the
// current image with the display window, so that they follow a window change, a capture or
// a repaired image.
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <filesystem>
#include <vector>

#include "core/control_text.h"
#include "core/event_log.h"
#include "core/file_helpers.h"
#include "platform/bitmap/save_image.h"
#include "platform/ixofile/ixo_calls.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "workstation/display/display_lut.h"
#include "workstation/exambook/exam_book.h"
#include "workstation/examstore/store_paths.h"

namespace exambook {

namespace {

// The backup copy replaces the one there; a failure is logged and changes nothing else.
void BackupCopy(const core::AppContext& ctx, const std::string& from, const std::string& to) {
    if (platform::PathExists(to)) platform::SetAttributes(to, platform::kAttrArchive);
    if (!platform::CopyFileTo(from, to, false)) core::LogError(ctx, "RefreshPreview: backup copy failed", to);
}

// The picture of a grey BMP of view levels (bottom row first) as the screen shows them.
QImage FramePicture(const std::vector<std::uint8_t>& bottomUp, int side, bool negative) {
    QImage picture(side, side, QImage::Format_RGB32);
    for (int j = 0; j < side; ++j) {
        const std::uint8_t* from = bottomUp.data() + std::size_t(side - 1 - j) * std::size_t(side);
        QRgb* to = reinterpret_cast<QRgb*>(picture.scanLine(j));
        for (int i = 0; i < side; ++i) {
            const int v = negative ? 255 - from[i] : from[i];
            to[i] = qRgb(v, v, v);
        }
    }
    return picture;
}

}  // namespace

bool ExamBook::ShownNegative(std::int32_t index) const {
    if (!display || index < 0 || index >= store_.ExamCount) return false;
    const examstore::ExamRecord& r = store_.ExamList[std::size_t(index)];
    return display->ShownNegative(r.organNumber, r.projectionNumber);
}

void ExamBook::RefreshPreview(display::DisplayWindow& w) {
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
    const bool negative = ShownNegative(FindExamIndex(store_, id));
    using examstore::ExamFilePath;
    // A preview is made again from its image at any time: each replaces the old one whole
    // (a temporary renamed), without waiting for the disk.
    constexpr auto kCached = platform::Durability::Cached;

    std::vector<std::uint8_t> pixels(256 * 256);
    if (s_.ExtendedArc == 1 && platform::IxoMakeBmpBits(pixels, 2048, 2048, 8, 1, w.DisplayMin, w.DisplayMax,
                                                         w.DisplayMid, w.ImageResolution) > 0) {
        const std::string month = "\\BMPS\\" + (id.size() >= 9 ? id.substr(3, 6) : std::string());
        const std::string ext = core::SmallPreviewType(s_);
        const std::string folder = ctx_.BigExamsPath + month;
        const std::string name = ExamFilePath(folder, id, "s", "." + ext);
        const std::string otherType = ExamFilePath(folder, id, "s", ext == "gif" ? ".bmp" : ".gif");
        // A missing month folder is made.
        std::error_code ec;
        std::filesystem::create_directories(platform::ResolvePath(folder), ec);
        // The small preview is a picture for people (strip, book, viewers, discs): it looks as
        // the screen shows the image.
        if (negative) display::TurnToNegative(pixels);
        if (platform::SaveImage(name, 256, 256, pixels, 0, kCached) != 1) {
            core::LogError(ctx_, "RefreshPreview: small preview not written", name);
        } else {
            // Only one type of small preview stays: the other goes once the new one is in place.
            if (platform::PathExists(otherType)) core::DeleteFileForce(otherType);
            if (backup) {
                std::filesystem::create_directories(platform::ResolvePath(s_.BackupPath + month), ec);
                BackupCopy(ctx_, name, ExamFilePath(s_.BackupPath + month, id, "s", "." + ext));
            }
        }
    }

    // The 512 preview keeps the view levels: the display shows it through its own table.
    pixels.assign(512 * 512, 0);
    if (platform::IxoMakeBmpBits(pixels, 2048, 2048, 4, 1, w.DisplayMin, w.DisplayMax, w.DisplayMid,
                                 w.ImageResolution) < 1)
        return;
    const std::string name = ExamFilePath(ctx_.WorkPath + "\\BMP", id, "m", ".bmp");
    if (platform::SaveImage(name, 512, 512, pixels, 0, kCached) != 1) {
        core::LogError(ctx_, "RefreshPreview: preview not written", name);
        return;
    }
    if (backup) BackupCopy(ctx_, name, ExamFilePath(s_.BackupPath + "\\BMP", id, "m", ".bmp"));
    if (panel_.Image_Frame) panel_.Image_Frame->setPixmap(QPixmap::fromImage(FramePicture(pixels, 512, negative)));
}

}  // namespace exambook
