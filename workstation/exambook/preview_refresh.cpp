// RefreshPreview: both reduced pictures of the selected examination made again from the
// current image with the display window, so that they follow a window change, a capture or
// a repaired image.
#include <QImage>
#include <QPixmap>
#include <cstring>
#include <filesystem>
#include <future>
#include <memory>
#include <vector>

#include "core/control_text.h"
#include "core/event_log.h"
#include "core/file_helpers.h"
#include "platform/bitmap/save_image.h"
#include "platform/ixofile/ixo_calls.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "workstation/exambook/exam_book.h"
#include "workstation/examstore/store_paths.h"

namespace exambook {

namespace {

// A preview is made again from its image at any time: it replaces the old one whole (a
// temporary file renamed), without waiting for the disk.
constexpr platform::Durability kPreviewWrite = platform::Durability::Cached;

// The backup copy replaces the one there; a failure is logged and changes nothing else.
void BackupCopy(const core::AppContext& ctx, const std::string& from, const std::string& to) {
    if (platform::PathExists(to)) platform::SetAttributes(to, platform::kAttrArchive);
    if (!platform::CopyFileTo(from, to, false)) core::LogError(ctx, "RefreshPreview: backup copy failed", to);
}

// The picture of a grey BMP as the frame would read it back from the file just written,
// made from the same pixels (bottom row first) without reading it.
QImage GreyPicture(const std::vector<std::uint8_t>& bottomUp, int side) {
    QImage picture(side, side, QImage::Format_Indexed8);
    QList<QRgb> grey(256);
    for (int i = 0; i < 256; ++i) grey[i] = qRgb(i, i, i);
    picture.setColorTable(grey);
    for (int j = 0; j < side; ++j)
        std::memcpy(picture.scanLine(j), bottomUp.data() + std::size_t(side - 1 - j) * std::size_t(side),
                    std::size_t(side));
    return picture;
}

}  // namespace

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
    using examstore::ExamFilePath;

    // The small preview is encoded and written on a helper thread while this one renders and
    // writes the large one: the two files are independent, and the image library (its
    // current image) is used only here.
    std::string smallName, smallBackup;
    std::future<bool> smallWritten;
    if (s_.ExtendedArc == 1) {
        auto small = std::make_shared<std::vector<std::uint8_t>>(256 * 256, 0);
        if (platform::IxoMakeBmpBits(*small, 2048, 2048, 8, 1, w.DisplayMin, w.DisplayMax, w.DisplayMid,
                                     w.ImageResolution) > 0) {
            const std::string month = "\\BMPS\\" + (id.size() >= 9 ? id.substr(3, 6) : std::string());
            std::error_code ec;
            std::filesystem::create_directories(platform::ResolvePath(ctx_.BigExamsPath + month), ec);
            const std::string ext = core::SmallPreviewType(s_);
            smallName = ExamFilePath(ctx_.BigExamsPath + month, id, "s", "." + ext);
            const std::string otherType = ExamFilePath(ctx_.BigExamsPath + month, id, "s", ext == "gif" ? ".bmp" : ".gif");
            if (backup) {
                std::filesystem::create_directories(platform::ResolvePath(s_.BackupPath + month), ec);
                smallBackup = ExamFilePath(s_.BackupPath + month, id, "s", "." + ext);
            }
            smallWritten = std::async(std::launch::async, [name = smallName, otherType, small] {
                if (platform::SaveImage(name, 256, 256, *small, 0, kPreviewWrite) < 1) return false;
                // Only one type of small preview stays.
                core::DeleteFileForce(otherType);
                return true;
            });
        }
    }
    // The small preview's outcome, reported (and backed up) before anything of the large one.
    auto finishSmall = [&] {
        if (!smallWritten.valid()) return;
        if (!smallWritten.get())
            core::LogError(ctx_, "RefreshPreview: small preview not written", smallName);
        else if (backup)
            BackupCopy(ctx_, smallName, smallBackup);
    };

    std::vector<std::uint8_t> preview(512 * 512, 0);
    if (platform::IxoMakeBmpBits(preview, 2048, 2048, 4, 1, w.DisplayMin, w.DisplayMax, w.DisplayMid,
                                 w.ImageResolution) < 1) {
        finishSmall();
        return;
    }
    const std::string name = ExamFilePath(ctx_.WorkPath + "\\BMP", id, "m", ".bmp");
    // The save replaces the old preview only once the new one is complete.
    const bool saved = platform::SaveImage(name, 512, 512, preview, 0, kPreviewWrite) >= 1;
    finishSmall();
    if (!saved) {
        core::LogError(ctx_, "RefreshPreview: preview not written", name);
        return;
    }
    if (backup) BackupCopy(ctx_, name, ExamFilePath(s_.BackupPath + "\\BMP", id, "m", ".bmp"));
    if (panel_.Image_Frame) panel_.Image_Frame->setPixmap(QPixmap::fromImage(GreyPicture(preview, 512)));
}

}  // namespace exambook
