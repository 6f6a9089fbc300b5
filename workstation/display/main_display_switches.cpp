// The picture switches of the view frame, the undo of drawings and the object selection.
#include <QApplication>

#include "core/language.h"
#include "core/settings_access.h"
#include "platform/ixofile/ixo_calls.h"
#include "workstation/display/main_display.h"
#include "workstation/display/wait_cursor.h"

namespace display {

// The strip markers are left out of this list and go through ShowStripMarkers, because an editing
// hold may have to keep them hidden even when visible is true.
void MainDisplay::SetPictureControlsVisible(bool visible) {
    for (QWidget* w :
         {static_cast<QWidget*>(c_.Image_WinLevelMax), static_cast<QWidget*>(c_.Image_WinLevelMed),
          static_cast<QWidget*>(c_.Image_WinLevelMin), static_cast<QWidget*>(c_.Line_MaxMed1),
          static_cast<QWidget*>(c_.Line_MaxMed), static_cast<QWidget*>(c_.Line_MedMin1),
          static_cast<QWidget*>(c_.Line_MedMin), static_cast<QWidget*>(c_.FlatScrollBar_Gamma),
          static_cast<QWidget*>(c_.Command_Gamma), static_cast<QWidget*>(c_.Lbl_GammaValue),
          static_cast<QWidget*>(c_.FlatScrollBar_Zoom), static_cast<QWidget*>(c_.Check_BigResolution),
          static_cast<QWidget*>(c_.Lbl_ZoomValue), static_cast<QWidget*>(c_.Check_Negat),
          static_cast<QWidget*>(c_.Command_Rotate), static_cast<QWidget*>(c_.Check_HFFrame)})
        w->setVisible(visible);
    ShowStripMarkers(visible);
    // Disabling the frame also disables its child widgets, so nothing inside it takes input while
    // the controls are hidden.
    c_.Frame_View->setEnabled(visible);
}

// The wish is stored apart from the hold. Called with true during a hold, it sets
// StripMarkersWanted but leaves both markers hidden; ShowEditingHandles(true) then calls it again
// with that stored wish and they appear.
void MainDisplay::ShowStripMarkers(bool on) {
    s_.StripMarkersWanted = on;
    for (QWidget* m : {static_cast<QWidget*>(c_.Image_Min), static_cast<QWidget*>(c_.Image_Max)})
        m->setVisible(on && !s_.PictureEditingHeld);
}

void MainDisplay::ЗапретитьРедактированиеКартинки() { ShowEditingHandles(false); }

void MainDisplay::РазрешитьРедактированиеКартинки() { ShowEditingHandles(true); }

// Starts or ends the editing hold. PictureEditingHeld must change before ShowStripMarkers runs,
// since that method reads it to decide whether the markers may be seen.
void MainDisplay::ShowEditingHandles(bool on) {
    s_.PictureEditingHeld = !on;
    ShowStripMarkers(s_.StripMarkersWanted);
    // Shown again only what the hold hid: a control its tools keep hidden stays so.
    constexpr const char* kHiddenByHold = "hiddenByHold";
    for (QWidget* c : {static_cast<QWidget*>(c_.Image_Storka1), static_cast<QWidget*>(c_.Image_Storka3),
                       static_cast<QWidget*>(c_.Option_Hist), static_cast<QWidget*>(c_.Label_Hist)}) {
        if (!on) {
            // isHidden tests the control's own state, unlike isVisible, which is also false when a
            // parent is hidden. On a second hold in a row the controls are skipped here, so the
            // marks of the first hold survive.
            if (c->isHidden()) continue;
            c->setProperty(kHiddenByHold, true);
            c->hide();
        } else if (c->property(kHiddenByHold).toBool()) {
            // The mark is cleared so that a later release cannot show a control that its tools
            // have hidden in the meantime.
            c->setProperty(kHiddenByHold, false);
            c->show();
        }
    }
}

void MainDisplay::СкрытьЭлементыУправленияКартинкой() { SetPictureControlsVisible(false); }

void MainDisplay::ПоказатьЭлементыУправленияКартинкой() { SetPictureControlsVisible(true); }

void MainDisplay::Check_Negat_Click() {
    s_.view.ViewNegative = c_.Check_Negat->isChecked();
    ПересчитатьПалитру();
    Picture_Main_Paint();
}

// Zoom slider position 0 stands for zoom 1 and position 1 for zoom 2; slider, status text and
// label are set together in both branches.
void MainDisplay::Check_BigResolution_Click() {
    WaitCursor wait;
    if (c_.Check_BigResolution->isChecked()) {
        s_.ViewBuffer2048.assign(2048 * 2048, 0);
        // The flags are set before the slider moves, because setValue can run connected slots
        // before it returns.
        s_.FullResolutionOn = s_.FullResolutionShown = true;
        c_.FlatScrollBar_Zoom->setValue(1);
        StatusText(4, "Zoom=2");
        c_.Lbl_ZoomValue->setText("2");
        ОткрытьРастр2048();
        s_.ToolViewReset = true;
        // Rotation is disabled for as long as full resolution is on; the other branch enables it
        // again.
        c_.Command_Rotate->setEnabled(false);
    } else {
        s_.ViewBuffer2048.clear();
        // clear() alone keeps the capacity, so shrink_to_fit asks for the memory of the 2048 x
        // 2048 buffer to be given back.
        s_.ViewBuffer2048.shrink_to_fit();
        s_.FullResolutionOn = s_.FullResolutionShown = false;
        ПереоткрытьIXO();
        УстановитьШторки();
        c_.FlatScrollBar_Zoom->setValue(0);
        StatusText(4, "Zoom=1");
        c_.Lbl_ZoomValue->setText("1");
        s_.ToolViewReset = true;
        c_.Command_Rotate->setEnabled(true);
        c_.Check_HFFrame->setEnabled(true);
    }
}

void MainDisplay::Command_Rotate_Click() {
    platform::IxoRotate(1);
    ПереоткрытьIXO();
}

// Ticking computes a new frame with IxoMakeHff; unticking reads the image file again instead of
// reversing the computation. Both ways end in ПереоткрытьIXO.
void MainDisplay::Check_HFFrame_Click() {
    WaitCursor wait;
    if (c_.Check_HFFrame->isChecked()) {
        const auto* r = CurrentRecord();
        // Without a record, or with no image taken, the tick is withdrawn. The nested run has then
        // already reloaded and reopened the image, hence the return.
        if (!r || r->imageTaken == 0) {
            c_.Check_HFFrame->setChecked(false);  // runs the unchecked branch
            return;
        }
        // These values go to IxoMakeHff as they stand when no OrganConvolutionParams callback is
        // set.
        std::int32_t apert = 6, koefS = 100, koefHF = 100, shift = 0;
        if (n_.OrganConvolutionParams)
            n_.OrganConvolutionParams(r->organNumber, r->projectionNumber, apert, koefS, koefHF, shift);
        platform::IxoMakeHff(apert, koefS, koefHF, shift);
    } else {
        platform::IxoOpenFile(ImagePath(), OpenMode());
        // A reload must show the image turned as it was opened.
        SetOpeningRotation();
    }
    ПереоткрытьIXO();
}

void MainDisplay::Command_UndoPalRent_Click() {
    FlatScrollBar_Contrast_Change();
    // Unticking runs Check_HFFrame_Click, so the file is reloaded before the raster is opened
    // below.
    if (c_.Check_HFFrame->isChecked()) c_.Check_HFFrame->setChecked(false);
    // The raster has to match the current mode: the 2048 one relies on the buffer that exists only
    // while full resolution is on.
    if (s_.FullResolutionOn)
        ОткрытьРастр2048();
    else
        ОткрытьРастр1024();
    c_.Picture_Main->update();
}

void MainDisplay::Command_OnBinarization_Click() {
    std::int32_t white = 0;
    // With neither option chosen the method returns before the palette is touched; the message
    // appears only if a message service is present.
    if (c_.Option_BC_Binarization->isChecked()) {
        white = 0;
    } else if (c_.Option_WC_Binarization->isChecked()) {
        white = 1;
    } else {
        if (ctx_.messages)
            ctx_.messages->Show(core::LangText(ctx_, "Form_Main", "Messages", "String1016"), "",
                                platform::ui::MsgIcon::Warning);
        return;
    }
    // The palette is recalculated first so that the thresholds work on a fresh table, not on the
    // result of an earlier click.
    ПересчитатьПалитру();
    // Slider values are divided by 4 with the remainder dropped: 1000 and 1003 both give 250.
    ИзменитьПалитруПоБинаризации(c_.HScroll_Binarization->value() / 4, c_.HScroll_Binarization1->value() / 4,
                                 white);
    Picture_Main_Paint();
}

void MainDisplay::ИзменитьПалитруПоБинаризации(std::int32_t from, std::int32_t to, std::int32_t white) {
    // The display:: prefix is needed, because the member of the same name hides the free function
    // here.
    display::ИзменитьПалитруПоБинаризации(s_.DisplayLut, from, to, white);
}

void MainDisplay::Check_Zusamm_Click() {
    // Taken on ticking and on unticking alike. Sliders at 300 and 700 give a gap of 400; the gap
    // is negative when the second slider stands lower.
    s_.ThresholdGap = c_.HScroll_Binarization1->value() - c_.HScroll_Binarization->value();
}

}  // namespace display
