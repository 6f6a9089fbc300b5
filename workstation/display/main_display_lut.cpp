// The lookup table's sliders, the view reset of a newly shown image and its per-exam
// defaults.
#include "core/control_text.h"
#include "core/language.h"
#include "platform/sys/numtext.h"
#include "workstation/display/main_display.h"
#include "workstation/display/style_sheet.h"

namespace display {

namespace {

std::string PanelCaption(const core::AppContext& ctx, int panel) {
    return core::LangText(ctx, "Form_Main", "StatusBar", "Panels(" + std::to_string(panel) + ")");
}

}  // namespace

// The display table starts as the identity, 0 to 0 up to 255 to 255, so a picture painted before
// any slider has been handled shows its grey values unchanged.
void MainDisplay::ПодготовитьПалитру() {
    display::ПодготовитьПалитру(s_.LogTable);
    for (int i = 0; i < 256; ++i) s_.DisplayLut[i] = std::uint8_t(i);
}

// Reads the whole of s_.view, so a slider handler must store its new value first, then call this,
// and paint last.
void MainDisplay::ПересчитатьПалитру() { display::ПересчитатьПалитру(s_.LogTable, s_.view, s_.DisplayLut); }

// Follows the slider without touching the exam record; only the change handler below keeps the
// value there.
void MainDisplay::FlatScrollBar_Gamma_Scroll() {
    s_.view.ViewGamma = GammaOfSlider(c_.FlatScrollBar_Gamma->value());
    const std::string p = std::to_string(GammaPercent(s_.view.ViewGamma));
    StatusText(1, PanelCaption(ctx_, 1) + "=" + p + "%");
    c_.Lbl_GammaValue->setText(QString::fromStdString(p + "%"));
    ПересчитатьПалитру();
    Picture_Main_Paint();
}

void MainDisplay::FlatScrollBar_Gamma_Change() {
    s_.view.ViewGamma = GammaOfSlider(c_.FlatScrollBar_Gamma->value());
    const std::string p = std::to_string(GammaPercent(s_.view.ViewGamma));
    StatusText(1, PanelCaption(ctx_, 1) + "=" + p + "%");
    c_.Lbl_GammaValue->setText(QString::fromStdString(p + "%"));
    // The record holds the percentage as text of at most three characters: 125 fits, while a text
    // of 72.5 would be kept as "72.".
    if (auto* r = CurrentRecord())
        r->gammaPercent = platform::FormatSingle(float(s_.view.ViewGamma * 100)).substr(0, 3);
    ПересчитатьПалитру();
    Picture_Main_Paint();
}

void MainDisplay::FlatScrollBar_Contrast_Change() {
    // Position 25 is the neutral contrast of 1.0; position 50 gives 2.0.
    s_.view.ViewContrast = float(c_.FlatScrollBar_Contrast->value()) / 25.0f;
    StatusText(2, PanelCaption(ctx_, 2) + "=" + std::to_string(ContrastPercent(s_.view.ViewContrast)) + "%");
    ПересчитатьПалитру();
    Picture_Main_Paint();
}

void MainDisplay::FlatScrollBar_Brigh_Change() {
    // Position 0 is neutral, and each step adds 5: position 10 gives a brightness of 50.
    s_.view.ViewBrightness = float(c_.FlatScrollBar_Brigh->value()) * 5.0f;
    StatusText(3,
               PanelCaption(ctx_, 3) + "=" + std::to_string(BrightnessPercent(s_.view.ViewBrightness)) + "%");
    ПересчитатьПалитру();
    Picture_Main_Paint();
}

// The slider acts only through the check box, and positions other than 0 and 1 change nothing.
void MainDisplay::FlatScrollBar_Zoom_Change() {
    const int v = c_.FlatScrollBar_Zoom->value();
    if (v == 1)
        c_.Check_BigResolution->setChecked(true);
    else if (v == 0)
        c_.Check_BigResolution->setChecked(false);
}

// 50 is the position that goes with a gamma of 1.0 in the defaults below.
void MainDisplay::Command_Gamma_Click() { c_.FlatScrollBar_Gamma->setValue(50); }

void MainDisplay::УстановитьНачальныеДанныеВыводаКартинки() {
    c_.Frame_Palette->setEnabled(true);
    c_.Frame_Palette->show();
    c_.Picture_Hist->setEnabled(true);
    c_.Picture_Hist->show();
    c_.Picture_ПрикрытиеWinLevel->resize(c_.Picture_ПрикрытиеWinLevel->width(), 1);
    c_.Option_Hist->setEnabled(true);
    SetStyleSheetIfOther(c_.Label_Hist, "color: green;");
    c_.Command_UndoPalRent->setEnabled(true);
    SetStyleSheetIfOther(c_.Label_RestorePalXRay, kRedText);

    s_.view.ViewBrightness = 0;
    c_.FlatScrollBar_Brigh->setValue(0);
    // Called directly because a Qt slider reports a change only when its value differs. One
    // already at 0 would leave the status text and the lookup table as they were. The same holds
    // for contrast below.
    FlatScrollBar_Brigh_Change();
    s_.view.ViewContrast = 1;
    c_.FlatScrollBar_Contrast->setValue(25);
    FlatScrollBar_Contrast_Change();
    // Only the field is set: the slider and the record's percentage stay, and the lookup table
    // takes the value at its next rebuild.
    s_.view.ViewGamma = 1.0;

    // Both flags are cleared before the box is unchecked, so anything the box sets off already
    // finds full resolution switched off.
    s_.FullResolutionOn = s_.FullResolutionShown = false;
    c_.Check_BigResolution->setChecked(false);
    c_.Check_BigResolution->setEnabled(true);
    StatusText(4, "Zoom=0.5");
    c_.Check_Negat->setEnabled(true);
    c_.Command_Rotate->setEnabled(true);
    c_.Check_HFFrame->setChecked(false);
    c_.Check_HFFrame->setEnabled(true);

    // Ends drags begun on the image before. The blind handles, for one, ignore moves while their
    // flag is false, so an old press point cannot shift the new image's blinds.
    s_.MaxMarkerDrag = s_.MinMarkerDrag = s_.WinMaxDrag = s_.WinMinDrag = s_.LevelDrag = false;
    s_.BlindHandle1Drag = s_.BlindHandle3Drag = false;
    store_.SkipPreviousExamSave = false;  // the exam list's just-deleted mark
    c_.Picture_Frame->hide();
    c_.Command_OpenSmoolImage->hide();
    if (n_.ВыключитьЛупу) n_.ВыключитьЛупу();
    c_.Lbl_Pict_LM->hide();
    c_.Lbl_Pict_RM->hide();
}

// A numeric percentage in the record wins; otherwise the organ's default is used, or 100 when no
// callback supplies one. Both ways end in the change handler, which writes the percentage back to
// the record.
void MainDisplay::УстановитьЛифтГамма() {
    auto* r = CurrentRecord();
    if (!r) return;
    const std::string percent = core::TrimAtControl(r->gammaPercent);
    double gamma = 1.0, position = 50;
    if (!platform::IsNumeric(percent)) {
        const std::int32_t organ =
            n_.OrganGammaDefault ? n_.OrganGammaDefault(r->organNumber, r->projectionNumber) : 100;
        ПересчитатьГаммаПоОргану(organ, gamma, position);
        // Only the position is used from the conversion; the handler derives the gamma again from
        // the slider, so the rounded position decides the final value.
        c_.FlatScrollBar_Gamma->setValue(int(platform::RoundHalfEven(position)));
        FlatScrollBar_Gamma_Change();
        r->gammaPercent = platform::FormatSingle(float(s_.view.ViewGamma * 100)).substr(0, 3);
    } else {
        // The variable goes in as a whole percentage and comes back as the gamma itself. Halves
        // round to the even number, so "82.5" enters as 82.
        gamma = double(std::int32_t(platform::RoundHalfEven(platform::ParseNumber(percent).value_or(100))));
        ПересчитатьЛифтГамма(gamma, position);
        s_.view.ViewGamma = gamma;
        c_.FlatScrollBar_Gamma->setValue(int(platform::RoundHalfEven(position)));
        FlatScrollBar_Gamma_Change();
    }
}

// Without a record or a callback the box is unchecked, so the setting of the image before does not
// carry over.
void MainDisplay::УстановитьНегатив() {
    const auto* r = CurrentRecord();
    const bool on =
        r && n_.OrganNegativeDefault && n_.OrganNegativeDefault(r->organNumber, r->projectionNumber);
    c_.Check_Negat->setChecked(on);
}

void MainDisplay::УстановитьHF() {
    const auto* r = CurrentRecord();
    // Here the callback returns a number, and only a value above 0 switches the box on.
    const bool on = r && n_.OrganHfDefault && n_.OrganHfDefault(r->organNumber, r->projectionNumber) > 0;
    c_.Check_HFFrame->setChecked(on);
}

}  // namespace display
