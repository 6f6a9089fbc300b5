// The image viewer's toolbar commands.
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <filesystem>

#include "archiveviewer/viewers/form1.h"
#include "archiveviewer/viewers/form_print.h"
#include "archiveviewer/viewers/form_propertyshape.h"
#include "archiveviewer/viewers/legacy_bitmap.h"
#include "archiveviewer/viewers/view_filters.h"
#include "archiveviewer/viewers/view_open.h"
#include "archiveviewer/viewers/viewer_toolbar.h"
#include "core/file_helpers.h"
#include "core/settings_access.h"
#include "platform/bitmap/save_image.h"
#include "platform/ixofile/ixo_calls.h"
#include "platform/sys/paths.h"

namespace viewers {

// Checkable buttons have already changed state when their command runs, so the handlers read the
// new state from the button. An unknown key does nothing.
void Form1::Toolbar1_ButtonClick(const std::string& key) {
    try {
        if (key == "ZoomIn") {
            ZoomTo(ZoomInStep(ZoomMode), true);
        } else if (key == "ZoomOut") {
            ZoomTo(ZoomOutStep(ZoomMode), false);
        } else if (key == "Negat") {
            NegativeOn = Button("Negat")->isChecked();
            // The negative is combined with the current gain and shift, so a contrast setting
            // survives the switch.
            ПересчитатьПалитру(ContrastGain, BrightnessShift);
            Picture_Main_Paint();
        } else if (key == "Trans" || key == "Lin" || key == "Angle") {
            ArmTool(key);
        } else if (key == "Ench" || key == "Smooth") {
            RunFilter(key == "Ench");
        } else if (key == "Undo") {
            Undo();
        } else if (key == "Property") {
            Property();
        } else if (key == "Save") {
            Save();
        } else if (key == "Print") {
            Print();
        } else if (key == "Copy") {
            Copy();
        } else if (key == "Rotate") {
            Rotate();
        }
    } catch (...) {
        // A command that fails ends there; what it changed stays.
    }
}

// The control is blanked first because the new picture may cover less of it than the old one. With
// ZoomNoResize at 1 the scale changes inside a window that keeps its size.
void Form1::ZoomTo(int mode, bool byZoomIn) {
    ZoomMode = mode;
    Blank();
    if (s_.values.view.ZoomNoResize != 1) {
        SetPictureSize();
        const ZoomSizes z = ZoomSizesOf(mode);
        loadSize_ = QSize(z.windowWidth, z.windowHeight);
        ResizeWindow(*this, z.windowWidth, z.windowHeight);
    }
    // Mode 3 disables the button only when reached by zooming in. Coming to mode 3 by zooming out
    // leaves it enabled.
    Button("ZoomIn")->setEnabled(!(mode == 3 && byZoomIn));
    Button("ZoomOut")->setEnabled(mode != 0);
    Picture_Main_Paint();
}

// Keeps the three tools exclusive: arming one unchecks the other two buttons and sets all three
// flags from the key, so just one is true. The contrast drag is off meanwhile, because it uses the
// same mouse button.
void Form1::ArmTool(const std::string& key) {
    const bool on = Button(key)->isChecked();
    for (const char* other : {"Trans", "Lin", "Angle"})
        if (key != other && on) Button(other)->setChecked(false);
    if (on) {
        TransformToolOn = key == "Trans";
        DistanceToolOn = key == "Lin";
        AngleToolOn = key == "Angle";
        PaletteDragEnabled = false;
        Picture_Main->setCursor(key == "Trans" ? Qt::PointingHandCursor : Qt::CrossCursor);
        return;
    }
    (key == "Trans" ? TransformToolOn : key == "Lin" ? DistanceToolOn : AngleToolOn) = false;
    PaletteDragEnabled = true;
    Picture_Main->unsetCursor();
}

// The filter gets an area inset by the aperture, so its neighbourhood stays inside the 1024 by
// 1024 view: an aperture of 5 works from 5 to 1018. The result goes to its own buffer and is
// swapped in when the filter reports success.
void Form1::RunFilter(bool sharpen) {
    const std::int32_t r = sharpen ? EnhanceAperture : SmoothAperture;
    setCursor(Qt::WaitCursor);
    std::vector<std::uint8_t> result(kViewBytes, 0);
    const bool done = sharpen ? ВычислитьЧетко(ViewBuffer, r, r, 1023 - r, 1023 - r, r, EnhanceKoefS, EnhanceKoefHF,
                                               EnhanceShift, result)
                              : ВычислитьГладко(ViewBuffer, r, r, 1023 - r, 1023 - r, r, result);
    // A refused aperture leaves the view as it was.
    if (done) ViewBuffer.swap(result);
    Picture_Main_Paint();
    unsetCursor();
}

// Leaves the buttons and PaletteDragEnabled to the caller; Undo sets both before calling this.
void Form1::ReleaseTools() {
    TransformToolOn = DistanceToolOn = AngleToolOn = false;
    ClickState.PointPending = false;
    Picture_Main->unsetCursor();
}

void Form1::Undo() {
    PaletteDragEnabled = true;
    for (QAction* a : Toolbar1->actions()) {
        if (a->isSeparator()) continue;
        a->setChecked(false);
        a->setEnabled(true);
    }
    // The buttons are released, so the tools they armed are off too.
    ReleaseTools();
    ContrastGain = 1;
    BrightnessShift = 0;
    NegativeOn = false;
    // Comes after NegativeOn is cleared, so flag and table agree for the next drag.
    ПодготовитьПалитру();
    SetStatus(2, "B=100%, C=100%");
    if (!IsLegacyCaption(Caption())) {
        // Only the turns made in this window are dropped. ReopenImage still applies
        // OpeningRotation, so the picture returns to the way it was opened.
        RotateSteps = 0;
        if (ReopenImage()) Render();
    } else {
        // The loop above enabled every button, so Rotate has to be switched off again for a legacy
        // picture. The view is then read from its file, not from the library.
        Button("Rotate")->setEnabled(false);
        ПроверитьФайлЗаполнитьМассивСерый(ViewBuffer, LegacyImagePath);
        ReadLegacyResolution();
    }
    Picture_Main_Paint();
}

void Form1::Property() {
    Form_PropertyShape box(s_.values, this);
    if (s_.links.runModal)
        s_.links.runModal(box);
    else
        box.exec();
    // The settings are read again however the dialog was closed. The letter picks the set of keys:
    // L starts from aperture 5 and shift 0, anything else from aperture 25 and shift 128.
    auto read = [&](const char* key, int def) { return core::IniGetIntSave(s_.ctx, "Processing", key, def); };
    if (s_.values.EnhanceSetLetter == "L") {
        EnhanceAperture = read("ApertL", 5), EnhanceKoefS = read("KoefSL", 100);
        EnhanceKoefHF = read("KoefHFL", 100), EnhanceShift = read("ShiftL", 0);
    } else {
        EnhanceAperture = read("ApertS", 25), EnhanceKoefS = read("KoefSS", 0);
        EnhanceKoefHF = read("KoefHFS", 100), EnhanceShift = read("ShiftS", 128);
    }
    SmoothAperture = s_.values.SmoothSetLetter == "L" ? read("ApertNoiseL", 1) : read("ApertNoiseM", 3);
}

// The extension of the chosen filter entry when the name has none.
std::string WithFilterExtension(const std::string& name, std::int32_t entry, const char* first, const char* second) {
    // Looks at the last path part alone, so a dot in a folder name doesn't count: scans.old/view
    // with entry 2 becomes scans.old/view.gif, while view.x stays as typed.
    const std::string base = std::filesystem::path(platform::ResolvePath(name)).filename().string();
    if (base.find('.') != std::string::npos) return name;
    return name + (entry == 2 ? second : first);
}

void Form1::Save() {
    if (!s_.links.dialogs) return;
    std::int32_t entry = 1;
    const std::optional<std::string> chosen = s_.links.dialogs->SaveFile("", "Bitmap|*.bmp|Image GIF|*.gif", entry);
    if (!chosen || chosen->empty()) return;
    const std::string name = WithFilterExtension(*chosen, entry, ".bmp", ".gif");
    // Saves the view's own grey values at full size, without the contrast, brightness or negative
    // of the display table.
    if (platform::SaveImage(name, 1024, 1024, ViewBuffer, 0) != 1)
        Message("The picture could not be saved: " + name, platform::ui::MsgIcon::Warning);
}

// Builds a 512 by 512 picture through DisplayLut, so unlike a saved file it carries the contrast
// and negative seen on screen.
void Form1::СоздатьКартинкуДляДокумента(const std::string& file) {
    const std::vector<std::uint8_t> picture = DocumentPicture(ViewBuffer, DisplayLut);
    core::DeleteFileForce(file);
    platform::SaveImage(file, 512, 512, picture, 0);
}

void Form1::Print() {
    const std::string file = s_.ctx.AppPath + "\\Temp\\tmpfP.bmp";
    core::DeleteFileForce(file);
    СоздатьКартинкуДляДокумента(file);
    PrintPicture(s_);
}

// Makes two pictures: the small one is the file that the report editor pastes, the full view goes
// to the clipboard by way of a second file. If that file can't be read back, the clipboard is left
// cleared.
void Form1::Copy() {
    СоздатьКартинкуДляДокумента(s_.ctx.AppPath + "\\Temp\\tmpf1.bmp");
    const std::string clip = s_.ctx.AppPath + "\\Temp\\tmpf1clip.bmp";
    platform::SaveImage(clip, 1024, 1024, ViewBuffer, 0);
    const QImage picture(QString::fromStdString(platform::ResolvePath(clip).string()));
    if (QClipboard* c = QApplication::clipboard()) {
        c->clear();
        if (!picture.isNull()) c->setImage(picture);
    }
}

void Form1::Rotate() {
    // Counted first, because ReopenImage applies the total from the start: opened at 1 turn, the
    // third click makes 4, which is no turn at all. A failed reopen takes the step back, so the
    // count still matches the view.
    ++RotateSteps;
    if (!ReopenImage()) {
        --RotateSteps;
        return;
    }
    Render();
    Picture_Main_Paint();
}

}  // namespace viewers
