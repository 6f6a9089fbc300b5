// The automatic window of a new capture and the histogram minimum.
#include "core/settings_access.h"
#include "platform/ixofile/ixo_calls.h"
#include "workstation/display/main_display.h"
#include "workstation/display/organ_auto_level.h"

namespace display {

// Leaves the window alone: it only puts the three auto-level values into s_ and fills the caller's
// histogram from the organ's centred square.
void MainDisplay::OrganAutoLevel(std::span<std::int32_t> histogram) {
    const auto* record = CurrentRecord();
    // With no current record, organ 0 and projection 0 are looked up, so the three values below
    // are set in either case.
    const AutoLevelValues v = record
                                  ? ReadAutoLevelValues(ctx_, record->organNumber, record->projectionNumber)
                                  : ReadAutoLevelValues(ctx_, 0, 0);
    s_.AutoLevelTreshDiv = v.TreshDivAuto;
    s_.AutoLevelRatio = v.RatioAuto;
    s_.AutoLevelEmission = v.HistEmission;
    const SquareRect sq = CentredSquare(v.Square);
    platform::IxoCalcHist(histogram, sq.margin, sq.margin, sq.size, sq.size);
}

void MainDisplay::ОтсечьВоздухАвтоматически() {
    HistogramRect r;
    r.Left = core::IniGetInt(ctx_, "Rect", "Left", 50);
    r.Top = core::IniGetInt(ctx_, "Rect", "Top", 50);
    r.Width = core::IniGetInt(ctx_, "Rect", "Width", 1948);
    r.Height = core::IniGetInt(ctx_, "Rect", "Height", 1948);
    // This histogram goes to s_.ImageHistogram, the one the minimum search reads. By default the
    // rectangle runs from 50 to 50 + 1948 = 1998, which leaves a 50-pixel border on every side of
    // a 2048-pixel image.
    platform::IxoCalcHist(s_.ImageHistogram, r.Left, r.Top, r.Width, r.Height);
    DisplayWindow& w = s_.window;
    // A result below 1 replaces only the minimum and maximum, so the range search further down
    // starts from 1000 to 16000.
    if (platform::IxoGetGravaPrm(w.DisplayMin, w.DisplayMax, w.DisplayMid, w.ImageResolution) < 1) {
        w.DisplayMin = 1000;
        w.DisplayMax = 16000;
    }
    // OrganAutoLevel: the organ program's values and the histogram of its centred square.
    const auto* record = CurrentRecord();
    const AutoLevelValues v = record
                                  ? ReadAutoLevelValues(ctx_, record->organNumber, record->projectionNumber)
                                  : ReadAutoLevelValues(ctx_, 0, 0);
    s_.AutoLevelTreshDiv = v.TreshDivAuto;
    s_.AutoLevelRatio = v.RatioAuto;
    s_.AutoLevelEmission = v.HistEmission;
    const SquareRect sq = CentredSquare(v.Square);
    platform::IxoCalcHist(s_.OrganHistogram, sq.margin, sq.margin, sq.size, sq.size);

    Curve scratch{};
    // A failed curve is reported but does not end the method; the result of the range search
    // decides whether a window is stored.
    if (!HistogramDisplayCurve(s_.OrganHistogram, kTailDivisor, s_.AutoLevelCurve, scratch) && ctx_.messages)
        ctx_.messages->Show("Error output", "", platform::ui::MsgIcon::Critical);
    if (HistogramSignalRange(s_.OrganHistogram, s_.AutoLevelCurve, kTailDivisor, s_.AutoLevelEmission,
                             w.DisplayMin, w.DisplayMax, s_.AutoLevelTreshDiv, s_.AutoLevelRatio) < 1)
        return;
    // The cap must come before StoreWindow, so that the stored maximum obeys it too: 65200 is
    // stored as 65000.
    if (w.DisplayMax > 65000) w.DisplayMax = 65000;
    StoreWindow();
}

void MainDisplay::НайтиМинимум(std::int32_t& value) const { display::НайтиМинимум(s_.ImageHistogram, value); }

}  // namespace display
