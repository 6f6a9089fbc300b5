// Opening the selected exam's image into the views, and the preview picture with the
// rebuild of a damaged image file.
#include <QApplication>
#include <filesystem>
#include <fstream>

#include "core/control_text.h"
#include "core/file_helpers.h"
#include "core/language.h"
#include "core/settings_access.h"
#include "platform/ixofile/ixo_calls.h"
#include "platform/sys/files.h"
#include "platform/sys/numtext.h"
#include "platform/sys/paths.h"
#include "workstation/display/main_display.h"
#include "workstation/display/wait_cursor.h"
#include "workstation/display/preview_rebuild.h"
#include "workstation/examstore/exam_header_block.h"

namespace display {

namespace {

void ShowEnable(QWidget* w, bool on) {
    w->setVisible(on);
    w->setEnabled(on);
}

}  // namespace

// Fills the buffer from the 2048 × 2048 image, with k as the reduction: 1 goes with the 2048
// buffer and 2 with the 1024 one. The caller must size the buffer beforehand.
bool MainDisplay::RenderInto(std::vector<std::uint8_t>& buffer, std::int32_t k) {
    auto& w = s_.window;
    const std::int32_t r = platform::IxoMakeBmpBits(buffer, 2048, 2048, k, 1, w.DisplayMin, w.DisplayMax,
                                                    w.DisplayMid, w.ImageResolution);
    // Applied after a failed render as well, so code that follows a render never meets a maximum
    // above 65000.
    if (w.DisplayMax > 65000) w.DisplayMax = 65000;
    return r >= 1;
}

bool MainDisplay::RenderShownView() {
    // The large buffer takes 4,194,304 bytes and is sized just before use; when it already has
    // that size, this costs nothing.
    if (s_.FullResolutionOn) s_.ViewBuffer2048.resize(2048 * 2048);
    return RenderInto(s_.FullResolutionOn ? s_.ViewBuffer2048 : s_.ViewBuffer1024, s_.FullResolutionOn ? 1 : 2);
}

// The rotation takes no buffer, so it acts on the image the library holds. It must therefore come
// before the render, or the view would show the image unturned.
void MainDisplay::SetOpeningRotation() {
    const auto* r = CurrentRecord();
    if (!r || !n_.ImageOrOrganRotation) return;
    const std::int32_t code = n_.ImageOrOrganRotation(ImagePath(), r->organNumber, r->projectionNumber);
    if (code > 0) platform::IxoRotate(code);
}

// Opens the file only for an exam that has a record, is not marked deleted in its state or by a
// del file, and has text in column 1. Everything else, and a failed open, ends in NotShownPath.
void MainDisplay::ОткрытьРастр1024() {
    const std::string id = SubItem(11);
    const bool marker = core::FileExists(ctx_.WorkPath + "\\del" + id + ".tmp") == 1;
    c_.Command_PrintPictureSpec->hide();
    c_.Command_ExportImageSpec->hide();
    auto* record = CurrentRecord();
    const std::string state = record ? core::TrimAtControl(record->imageState) : std::string();
    const bool taken = !core::TrimAtControl(SubItem(1)).empty();
    // One lookup serves both the opening and the failure path, which receives it by pointer and
    // can ask it about the file again.
    ImageFileLookup image(ImagePath());
    if (record && state != "Удал" && state != "Delt" && !marker && taken) {
        std::int32_t opened = 0;
        {
            // The inner block ends the wait cursor before either path below starts; ShownPath sets
            // its own.
            WaitCursor wait;
            const std::int32_t mode = OpenMode(image);
            TestBox("3.1. OpenRasrt SetFileAtt=" + std::to_string(mode));
            opened = platform::IxoOpenResolvedFile(image.Local(), mode);
            TestBox("OpenRasrt IXOOpenFile=" + std::to_string(opened));
        }
        if (opened >= 1) {
            ShownPath();
            return;
        }
    }
    NotShownPath(&image);
}

// The order matters: rotation, blinds and window come before the render, and the controls are
// enabled only once the render has succeeded. A failed render hands over to NotShownPath.
void MainDisplay::ShownPath() {
    WaitCursor wait;
    TestBox("Begin IxoMakeBmpBits");
    c_.Comd_2Image->setEnabled(settings_.AddMonitorOn == 1);
    SetOpeningRotation();
    УстановитьШторки();
    DisplayWindow& w = s_.window;
    // Tells OpeningWindow whether the library returned a window for this image or one has still to
    // be chosen.
    const bool stored =
        platform::IxoGetGravaPrm(w.DisplayMin, w.DisplayMax, w.DisplayMid, w.ImageResolution) >= 1;
    OpeningWindow(stored, w);
    if (!RenderInto(s_.ViewBuffer1024, 2)) {
        NotShownPath();
        return;
    }
    TestBox("End IxoMakeBmpBits");
    НарисоватьТонкуюГистограмму();
    for (QWidget* m : {static_cast<QWidget*>(c_.Image_Min), static_cast<QWidget*>(c_.Image_Max)})
        m->setEnabled(true);
    ShowStripMarkers(true);
    for (QWidget* m : {c_.Image_WinLevelMed, c_.Image_WinLevelMax, c_.Image_WinLevelMin}) m->setEnabled(true);
    TestBox("Paint Hist");
    c_.Label_InfoFrame->hide();
    c_.Label_InfoFrame->clear();
    c_.Command_OpenSmoolImage->hide();
    c_.SSTab1->setEnabled(true);
    if (n_.FrameOvLupEnabled) n_.FrameOvLupEnabled(true);
    if (n_.FrameServiseEnabled) n_.FrameServiseEnabled(true);
    if (n_.FrameXRayMessEnabled) n_.FrameXRayMessEnabled(true);
    Picture_Main_Paint();
    c_.Command_Crop->setEnabled(true);
    // Sending needs both a registered callback and its yes; without the callback the button is
    // disabled.
    c_.Command_ImageSendToServer->setEnabled(n_.StorageReady && n_.StorageReady());
    // When the setting is 1 the marker controls are not switched off here, only left in the state
    // they had.
    if (core::IniGetIntSave(ctx_, "VIEW", "HideRLMarker", 0) != 1) {
        c_.Command_Lbl_Pict_R->setEnabled(true);
        c_.Command_Lbl_Pict_L->setEnabled(true);
        c_.Check_Text->setEnabled(true);
    }
}

// Unlike ShownPath, this neither rotates nor reads a stored window; it renders with the window
// already in s_. The render's result is not used: the library is asked for its last error, and the
// picture is drawn either way.
void MainDisplay::ShowOutsideImage() {
    WaitCursor wait;
    УстановитьШторки();
    RenderInto(s_.ViewBuffer1024, 2);
    std::int32_t code = 0;
    std::string text;
    if (platform::IxoGetLastErr(code, text) == 1 && ctx_.messages)
        ctx_.messages->Show("Error=" + std::to_string(code) + ", " + text, "Lumbra", platform::ui::MsgIcon::Critical,
                            platform::ui::MsgButtons::Ok);
    НарисоватьТонкуюГистограмму();
    Picture_Main_Paint();
}

// Puts the whole display into its no-image state, then chooses the text and the tabs by the
// reason. The lookup pointer may be null, as after a failed render; the file is then checked on
// disk.
void MainDisplay::NotShownPath(ImageFileLookup* image) {
    TestBox("Image bad");
    s_.FineHistogramOwed = false;  // the grey strips below replace it
    s_.histStrip.fill(QColor(64, 64, 64));
    c_.Picture_Hist->setPixmap(QPixmap::fromImage(s_.histStrip));
    c_.Comd_2Image->setEnabled(false);
    for (QWidget* m :
         {c_.Image_Min, c_.Image_Max, c_.Image_WinLevelMin, c_.Image_WinLevelMax, c_.Image_WinLevelMed})
        ShowEnable(m, false);
    s_.StripMarkersWanted = false;
    for (QWidget* l : {c_.Line_MaxMed, c_.Line_MedMin, c_.Line_MaxMed1, c_.Line_MedMin1}) l->hide();
    // Only columns 1 to 19 are greyed; column 0 keeps its pixels.
    for (int y = 0; y < 1024; ++y)
        for (int x = 1; x <= 19; ++x) s_.winLevelBar.setPixel(x, y, qRgb(64, 64, 64));
    c_.Picture_WinLevel->setPixmap(QPixmap::fromImage(s_.winLevelBar));
    // With a single value in every byte, the paint method can fill the picture with one colour
    // instead of drawing it row by row.
    Fill(s_.ViewBuffer1024, 64);

    auto* record = CurrentRecord();
    const std::string percent = record ? core::TrimAtControl(record->gammaPercent) : std::string();
    // Reads the percentage as УстановитьЛифтГамма does, but asks for no organ default: a record
    // without a number gets gamma 1.0 and position 50.
    if (platform::IsNumeric(percent)) {
        double gamma =
            double(std::int32_t(platform::RoundHalfEven(platform::ParseNumber(percent).value_or(100))));
        double position = 50;
        ПересчитатьЛифтГамма(gamma, position);
        s_.view.ViewGamma = gamma;
        c_.FlatScrollBar_Gamma->setValue(int(platform::RoundHalfEven(position)));
    } else {
        s_.view.ViewGamma = 1.0;
        c_.FlatScrollBar_Gamma->setValue(50);
    }
    // The handler also writes the record, so an exam that had no percentage gets the one belonging
    // to position 50.
    FlatScrollBar_Gamma_Change();

    Picture_Main_Paint();
    c_.Label_InfoFrame->hide();
    c_.Label_InfoFrame->show();
    c_.Check_BigResolution->setChecked(false);
    c_.Check_BigResolution->setEnabled(false);
    c_.Check_Negat->setEnabled(false);
    c_.Command_Rotate->setEnabled(false);
    c_.Check_HFFrame->setEnabled(false);
    // Places the configured blinds on the screen only; nothing is saved to a header on this path.
    УстановитьШторкиИсходно();
    for (QWidget* w :
         {static_cast<QWidget*>(c_.Command_Crop), static_cast<QWidget*>(c_.Command_ImageSendToServer),
          static_cast<QWidget*>(c_.Command_Lbl_Pict_R), static_cast<QWidget*>(c_.Command_Lbl_Pict_L),
          static_cast<QWidget*>(c_.Check_Text)})
        w->setEnabled(false);

    const std::string id = SubItem(11);
    auto imageFileOpens = [&] {
        const std::string ixo = ctx_.WorkPath + "\\IXO\\" + id + ".ixo";
        // The lookup answers only if it was made for this exam's own .ixo path; for any other
        // path, or with no lookup, the disk is asked directly.
        if (!image || image->Stored() != ixo) return core::FileExists(ixo) == 1;
        return image->Present() && core::FileExists(image->Local().string()) == 1;
    };
    auto anyFile = [&] {
        return core::FileExists(ctx_.WorkPath + "\\BMP\\m" + id + ".bmp") == 1 || imageFileOpens();
    };
    auto info = [&](const std::string& text) { c_.Label_InfoFrame->setText(QString::fromStdString(text)); };
    const std::string state = record ? core::TrimAtControl(record->imageState) : std::string();
    const bool marker = core::FileExists(ctx_.WorkPath + "\\del" + id + ".tmp") == 1;
    // The first matching case wins: no exam selected, not yet taken, a state in the record, a del
    // file, and last an image that should have opened but did not. The record is known to exist in
    // all the later cases.
    if (store_.CurExamIndex < 0 || !record) {
        info(Caption("Caption1004"));
        c_.SSTab1->setEnabled(false);
        Message(core::LangText(ctx_, "Form_Main", "Messages", "String1050"), 1);
    } else if (core::TrimAtControl(SubItem(1)).empty()) {
        if (core::IniGetIntSave(ctx_, "VIEW", "XRayOrName", 0) != 0)
            info(SubItem(2) + "  " + SubItem(3) + "\r\n" + SubItem(12));
        else
            info(Caption("Caption1005"));
        c_.SSTab1->setEnabled(true);
        // Turning to tab 0 here also keeps the tab 1 case below from applying, provided the turn
        // is not undone by a handler.
        if (settings_.UserMode == 1 || settings_.UserMode == 3) {
            c_.SSTab1->setCurrentIndex(0);
            c_.Command_MedicalDisc->show();
        }
        if (c_.SSTab1->currentIndex() == 1) {
            c_.Command_MedicalDisc->hide();
            if (n_.FrameOvLupEnabled) n_.FrameOvLupEnabled(false);
            if (n_.FrameServiseEnabled) n_.FrameServiseEnabled(false);
            if (n_.FrameXRayMessEnabled) n_.FrameXRayMessEnabled(false);
        }
    } else if (!state.empty()) {
        // A "Delt" exam offers the small picture without looking for files; with another state the
        // button appears only if the preview or the image file is found.
        if (state == "Delt") {
            info(Caption("Caption1003"));
            c_.Command_OpenSmoolImage->show();
        } else {
            info(Caption("Caption1004"));
            c_.Command_OpenSmoolImage->setVisible(anyFile());
        }
        c_.SSTab1->setEnabled(false);
    } else if (marker) {
        // The state was empty to get here. Setting it lets the next opening recognise the deletion
        // from the record, even without the del file.
        record->imageState = "Delt";
        info(Caption("Caption1003"));
        c_.Command_OpenSmoolImage->show();
        c_.SSTab1->setEnabled(false);
    } else {
        info(Caption("Caption1004"));
        c_.Command_OpenSmoolImage->setVisible(anyFile());
        c_.SSTab1->setEnabled(false);
    }
}

// An exam not yet taken gets an even grey of 128 without calling the library; a failed render gets
// the same grey after a message.
void MainDisplay::ОткрытьРастр2048() {
    s_.ViewBuffer2048.resize(2048 * 2048);
    const bool taken = !core::TrimAtControl(SubItem(1)).empty();
    bool ok = true;
    if (taken)
        ok = RenderInto(s_.ViewBuffer2048, 1);
    else
        Fill(s_.ViewBuffer2048, 128);
    if (!ok) {
        Message(ctx_.ErrorText + "1021" + ctx_.AddressText, 1);
        Fill(s_.ViewBuffer2048, 128);
    }
    // Centres the 1024-pixel window in the 2048 view: (2048 - 1024) / 2 = 512.
    s_.PanLeft = s_.PanTop = 512;
    Picture_Main_Paint();
    УстановитьШторкиИсходно();
}

void MainDisplay::ОткрытьIXOИсходно() {
    // The render comes first because the reset below runs slider handlers that paint, and they
    // would otherwise show the old buffer.
    RenderInto(s_.ViewBuffer1024, 2);
    УстановитьНачальныеДанныеВыводаКартинки();
    Picture_Main_Paint();
}

// Renders the image the library already holds again, with the present window and into the buffer
// of the resolution in use. The histogram is redrawn only after a successful render.
void MainDisplay::ПереоткрытьIXO() {
    const bool taken = !core::TrimAtControl(SubItem(1)).empty();
    std::vector<std::uint8_t>& shown = s_.FullResolutionOn ? s_.ViewBuffer2048 : s_.ViewBuffer1024;
    if (s_.FullResolutionOn) shown.resize(2048 * 2048);
    if (!taken) {
        Fill(shown, 128);
        Picture_Main_Paint();
        return;
    }
    if (!RenderInto(shown, s_.FullResolutionOn ? 1 : 2)) {
        Message(ctx_.ErrorText + "10211" + ctx_.AddressText, 1);
        Fill(shown, 128);
        Picture_Main_Paint();
        return;
    }
    Picture_Main_Paint();
    НарисоватьТонкуюГистограмму();
}

void MainDisplay::ReleaseSmallPicture() {
    s_.ViewBuffer512.clear();
    // Clearing alone keeps the memory; this asks for the 262,144 bytes to be given back.
    s_.ViewBuffer512.shrink_to_fit();
    s_.SmallPictureShown = false;
}

// Shows the 512-pixel preview, then offers to rebuild the image file from its picture data. Each
// early return after that leaves the preview on the screen.
void MainDisplay::Command_OpenSmoolImage_Click() {
    s_.SmallPictureShown = true;
    c_.Check_BigResolution->setChecked(false);
    c_.Check_BigResolution->setEnabled(false);
    c_.Command_Rotate->setEnabled(false);
    c_.Label_InfoFrame->hide();
    c_.Check_HFFrame->setEnabled(false);
    // Zeros stand in for whatever cannot be read: with no preview file, or one shorter than 1078 +
    // 262,144 = 263,222 bytes, the rest of the picture stays 0.
    s_.ViewBuffer512.assign(512 * 512, 0);

    const std::string id = SubItem(11);
    const std::string bmp = ctx_.WorkPath + "\\BMP\\m" + id + ".bmp";
    if (core::FileExists(bmp) == 1) {
        std::ifstream in(platform::ResolvePath(bmp), std::ios::binary);
        in.seekg(1078);
        in.read(reinterpret_cast<char*>(s_.ViewBuffer512.data()), std::streamsize(s_.ViewBuffer512.size()));
    }
    Picture_Main_Paint();
    FlatScrollBar_Contrast_Change();
    c_.Command_OpenSmoolImage->hide();
    c_.SSTab1->setEnabled(false);

    const std::string ixoPath = ctx_.WorkPath + "\\IXO\\" + id + ".ixo";
    const std::string tmpPath = ctx_.WorkPath + "\\IXO\\" + id + ".tmp";
    const bool haveIxo = core::FileExists(ixoPath) == 1;
    // The .tmp copy is considered only when there is no .ixo, so it never takes the place of an
    // existing image file.
    const bool haveTmp = !haveIxo && core::FileExists(tmpPath) == 1;
    if (!haveIxo && !haveTmp) {
        Message("IXO file is bad!", 1);
        // The tab is turned before the two buttons are shown, because the tab handler can go back
        // to tab 0 and hide them.
        c_.SSTab1->setCurrentIndex(1);
        c_.Command_MedicalDisc->hide();
        c_.Command_PrintPictureSpec->show();
        c_.Command_ExportImageSpec->setIcon(c_.Command_ExportImage->icon());
        c_.Command_ExportImageSpec->show();
        return;
    }
    // The preview stays shown; the image file is never touched from a station that may not
    // write the exam.
    if (HeaderWritesBlocked() || !CurrentRecord()) return;
    std::error_code ec;
    const auto size = std::filesystem::file_size(platform::ResolvePath(haveIxo ? ixoPath : tmpPath), ec);
    // The picture data alone needs 2048 × 2048 × 2 = 8,388,608 bytes. The error is tested first,
    // since a failed size query returns the largest possible number, which would pass the size
    // test.
    if (ec || size < std::uintmax_t(2048 * 2048 * 2)) return;
    // The question is put only when a message service exists; without one the rebuild goes on
    // unasked.
    if (ctx_.messages && ctx_.messages->Show("Rebuild the image file from its picture data?", "",
                                             platform::ui::MsgIcon::Question,
                                             platform::ui::MsgButtons::YesNo) != platform::ui::MsgResult::Yes)
        return;
    // A leftover copy becomes the exam's image file first, so that the rebuild repairs
    // the file the exam names, not the copy.
    if (haveTmp && !platform::CopyFileTo(tmpPath, ixoPath, false)) return;
    const RebuildResult rebuilt = RebuildImageFile(ixoPath, ctx_.AppPath + "\\Temp\\repare.ixo");
    // Both results end the attempt before the header, the window or the blinds are written.
    if (rebuilt == RebuildResult::TooShort || rebuilt == RebuildResult::ReadFailed) return;

    const std::string text =
        examstore::ПолучитьСтрокуДанныхСнимкаДляЗаголовкаIXO(store_, store_.CurExamIndex);
    const std::int32_t opened = platform::IxoOpenFile(ixoPath, 1);
    examstore::WriteExamHeaderText(ctx_, ixoPath, text);
    // Uses the same 1000 to 16000 as the automatic window's fallback, with 12000 as the middle.
    platform::IxoSetGravaPrm(1000, 16000, 12000, s_.window.ImageResolution);
    СохранитьШторки();
    // Tested only after the header text, window and blinds have been written; a failed open leaves
    // the preview shown.
    if (opened < 1) return;
    // Must be cleared before the reopening, because the paint method prefers the small picture
    // while this flag is set and its buffer is full size.
    s_.SmallPictureShown = false;
    ПереоткрытьIXO();
    // Undoes the disabling done by NotShownPath, now that there is an image for the markers to act
    // on.
    for (QWidget* m :
         {c_.Image_Min, c_.Image_Max, c_.Image_WinLevelMed, c_.Image_WinLevelMax, c_.Image_WinLevelMin})
        m->setEnabled(true);
    c_.SSTab1->setEnabled(true);
}

}  // namespace display
