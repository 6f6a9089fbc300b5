// The copy of the shown picture to the clipboard and the crop that burns the label, the
// side markers and the blinds into the image file for good.
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <vector>

#include "core/event_log.h"
#include "core/settings_access.h"
#include "platform/ixofile/ixo_calls.h"
#include "platform/sys/clock.h"
#include "platform/sys/paths.h"
#include "workstation/examstore/exam_id.h"
#include "workstation/examstore/store_messages.h"
#include "workstation/exposure/organ_image_params.h"
#include "workstation/imagetools/crop_burn.h"
#include "workstation/imagetools/crop_file.h"
#include "workstation/imagetools/image_tools.h"
#include "workstation/imagetools/main_window_texts.h"

namespace imagetools {

namespace {

// Ties the wait cursor to a scope, so the early return after a failed write restores the former
// cursor too.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

// Month, day and time are padded to two digits, so month 3 becomes 03 and keys with four-digit
// years sort by time as plain text.
std::string CropLogKey(const platform::LocalTime& t) {
    char key[40];
    std::snprintf(key, sizeof key, "%d.%02d.%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return key;
}

// Two empty paths do not count as the same file, so having no image open can never pass as a
// match.
bool SameFile(const std::string& a, const std::string& b) {
    return !a.empty() && !b.empty() && platform::ResolvePath(a) == platform::ResolvePath(b);
}

}  // namespace

// The picture goes through a bitmap file that is written and then loaded back. The clipboard is
// cleared only after both have worked, so a failure leaves its former content in place.
void ImageTools::Command_CopyImage_Click() {
    const std::string path = ctx_.AppPath + "\\Temp\\tmpf2.bmp";
    QImage picture;
    if (!СоздатьКартинкуДляДокумента(path) ||
        !picture.load(QString::fromStdString(platform::ResolvePath(path).string()))) {
        core::LogError(ctx_, "copy picture not written", path);
        Warn(MainWindowText(ctx_, "PictureNotWritten", "The picture file could not be written: ") + path);
        return;
    }
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setImage(picture);
}

// Returns the text to show the user, or an empty string when the crop may go ahead.
std::string ImageTools::CropRefusal() const {
    if (settings_.ReadOnlyMode != 0 || settings_.ReplaceHeaderOff != 0 || links_.ArchiveData())
        return MainWindowText(
            ctx_, "CropNotAllowed",
            "Images cannot be changed on this station or with these data; the image was not cut.");
    if (links_.ExamLockedByOther())
        return MainWindowText(ctx_, "CropLockedElsewhere",
                              "Another station holds this examination; the image was not cut.");
    const std::string id = links_.SelectedExamId();
    // The crop takes its pixels from the open image but builds the target path from the selected
    // examination. This check ties the two together; without it one examination's pixels could be
    // written into another's file. The id is checked before it becomes part of a path.
    if (!examstore::CheckExamId(id) ||
        !SameFile(ctx_.WorkPath + "\\IXO\\" + id + ".ixo", links_.CurImagePath()))
        return MainWindowText(ctx_, "CropOtherExam",
                              "The selected examination is not the one shown; the image was not cut.");
    return {};
}

std::function<std::int32_t(std::int32_t, std::int32_t)> ImageTools::LabelReds() const {
    // The picture as shown, with the label drawn over it off the screen.
    QImage shown = c_.Picture_Main->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    {
        // The inner block ends the painter before the image is copied into the lambda.
        QPainter p(&shown);
        t_.Lbl_Text->render(&p, t_.Lbl_Text->pos());
    }
    // The lambda owns its copy of the image, so it stays usable after the label is hidden. Points
    // outside the picture give -1, which no real red value (0 to 255) can be.
    return [shown](std::int32_t x, std::int32_t y) -> std::int32_t {
        if (x < 0 || y < 0 || x >= shown.width() || y >= shown.height()) return -1;
        return qRed(shown.pixel(x, y));
    };
}

// Refusals and the question come first, then the label, markers and blinds are worked into a copy
// of the pixels in memory, and the image file is rewritten only after its header has been read and
// accepted.
void ImageTools::Command_Crop_Click() {
    const std::string warning =
        MainWindowText(ctx_, "String1063", "Switch off controls of transformation of image!");
    if (core::IniGetInt(ctx_, "TEST", "SaveReplace", 0) == 0 &&
        (c_.Check_BigResolution->isChecked() || c_.Check_HFFrame->isChecked())) {
        Warn(warning);
        return;
    }
    if (const std::string refusal = CropRefusal(); !refusal.empty()) {
        Warn(refusal);
        return;
    }
    const std::string question =
        MainWindowText(ctx_, "String1064", "You are sure, what want to cut part of the image?");
    // The second button, No, is the default, and any answer other than Yes leaves the image alone.
    if (examstore::ShowBox(ctx_, question, platform::ui::MsgIcon::Warning, platform::ui::MsgButtons::YesNo,
                           platform::ui::MsgDefault::Second) !=
        platform::ui::MsgResult::Yes)
        return;

    std::vector<std::uint8_t> pixels(kIxoPixelBytes, 0);
    // A failed copy does not stop the crop here, because the header checks and the header repair
    // below do not need the pixels. `copied` is tested before the rewrite, so the zero-filled
    // buffer never reaches the file.
    const bool copied = platform::IxoCopyIxoBits(pixels, 2048, 2048) >= 1;
    // Must run before the lines below uncheck the text box and clear `textLabelPlaced_`, since it
    // needs the label's position and its drawn image.
    if (textLabelPlaced_ && t_.Lbl_Text->isVisible())
        BurnTextLabel(pixels, t_.Lbl_Text->x(), t_.Lbl_Text->y(), LabelReds());
    c_.Check_Text->setChecked(false);
    c_.Picture_Main->unsetCursor();
    textLabelPlaced_ = false;
    // isHidden tells whether the marker itself was hidden, so it still counts as set when only a
    // parent widget is off the screen. The saved states are used again after the rewrite.
    const SideMarker L{!c_.Lbl_Pict_LM->isHidden(), c_.Lbl_Pict_LM->x(), c_.Lbl_Pict_LM->y()};
    const SideMarker R{!c_.Lbl_Pict_RM->isHidden(), c_.Lbl_Pict_RM->x(), c_.Lbl_Pict_RM->y()};
    const std::uint8_t cut = CutColorByte(settings_.CutColor);
    BurnSideMarkers(pixels, L, R, cut);
    const display::BlindPositions& b = display_.state().blinds;
    FillOutsideBlinds(pixels, b.BlindLeftX, b.BlindTopY, b.BlindRightX, b.BlindBottomY, cut);

    const std::string path = ctx_.WorkPath + "\\IXO\\" + links_.SelectedExamId() + ".ixo";
    std::string header;
    switch (ReadImageHeader(path, header)) {
        case HeaderRead::FileMissing:
            Warn("Error 100100: File is not saved");
            return;
        case HeaderRead::NoHeader:
            Warn("Error 100101: File is not saved");
            return;
        case HeaderRead::Read:
            break;
    }
    // The version is the header's tenth byte; a header of nine bytes or fewer is passed on with
    // version 0.
    const HeaderVersion version =
        CheckHeaderVersion(header.size(), std::uint8_t(header.size() > 9 ? header[9] : 0));
    // A header that does not fit is only repaired, to version 4 or 2, and the edited pixels are
    // dropped, so the user has to start the crop again. The image is reopened even if the repair
    // failed, because pure.ixo was opened in the meantime.
    if (version != HeaderVersion::Fits) {
        const bool to4 = version == HeaderVersion::RepairTo4;
        Warn(to4 ? "Error 100102: Header is bad" : "Error 1001021: Header is bad");
        platform::IxoOpenFile(ctx_.AppPath + "\\pure.ixo", 1);
        if (!PatchHeaderVersion(path, to4 ? 4 : 2)) core::LogError(ctx_, "header version not repaired", path);
        ReopenCroppedImage(path);
        return;
    }
    // Without the image's own pixels there is nothing to write back.
    if (!copied) {
        Warn(MainWindowText(ctx_, "CropNoImage", "The image is not loaded; the image was not cut."));
        return;
    }
    {
        WaitCursor wait;
        if (!RewriteImageFile(path, header, pixels)) {
            core::LogError(ctx_, "image file not rewritten", path);
            Warn(MainWindowText(ctx_, "CropNotWritten",
                                "The image file could not be written; the image is kept as it was."));
            return;
        }
        ReopenCroppedImage(path);
    }
    if (settings_.WriteLogFileReplaceHeader == 1)
        core::WriteErrorEntry(ctx_, "Crop", CropLogKey(ctx_.clock->Now()), path, "IxoUpdate1.log");
    // Markers that were set are now part of the pixels, so their labels are hidden to keep them
    // from showing twice, and the palette frame comes back.
    if (L.visible || R.visible) {
        c_.Lbl_Pict_LM->hide();
        c_.Lbl_Pict_RM->hide();
        c_.Frame_Palette->setEnabled(true);
        c_.Frame_Palette->show();
        RestoreAfterMarkers();
        display_.Picture_Main_Paint();
    }
}

// Shared by the finished crop and the header repair. The file is opened first so that the later
// steps meet the image as it now is on disk, and its stored rotation goes back to 0.
void ImageTools::ReopenCroppedImage(const std::string& path) {
    platform::IxoOpenFile(path, settings_.SaveEditMaxMin);
    exposure::StoreImageRotation(path, 0);
    display_.СохранитьШторки();
    display_.Image_Min_MouseUp();
    display_.Image_Max_MouseUp();
}

}  // namespace imagetools
