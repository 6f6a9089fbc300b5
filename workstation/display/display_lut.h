#pragma once
// The display lookup table: 8-bit view levels to screen grey through gamma, brightness,
// contrast and the negative switch, and the gamma slider's curve.
#include <array>
#include <cstdint>
#include <span>

namespace display {

using LogTableArray = std::array<float, 256>;
using LutArray = std::array<std::uint8_t, 256>;

struct ViewParams {
    double ViewGamma = 1.0;
    float ViewBrightness = 0.0f;  // brightness slider × 5
    float ViewContrast = 1.0f;    // contrast slider / 25
    bool ViewNegative = false;
};

// L[i] = ln(i / 255), L[0] = −100.
void ПодготовитьПалитру(LogTableArray& logTable);
// A non-finite value ends the computation; the entries not reached keep their values.
void ПересчитатьПалитру(const LogTableArray& logTable, const ViewParams& view, LutArray& lut);
// Entries from … to (table indexes) to 255 (white) or 0; nothing when from > to.
void ИзменитьПалитруПоБинаризации(LutArray& lut, std::int32_t from, std::int32_t to, std::int32_t white);

// A picture of view levels made to look as the screen shows it with the negative switch on
// (air dark where the detector counts high): each level turned round.
void TurnToNegative(std::span<std::uint8_t> pixels);

// Gamma of a slider position 20 … 80.
double GammaOfSlider(double v);
// `gamma` holds a percent on entry and the gamma on return; `position` is not rounded.
void ПересчитатьЛифтГамма(double& gamma, double& position);
// The same from the organ program's percent, the position rounded before the range test.
void ПересчитатьГаммаПоОргану(std::int32_t percent, double& gamma, double& position);

// Percents shown in the status panels: gamma and contrast × 100, brightness 0 … 200.
std::int32_t GammaPercent(double gamma);
std::int32_t ContrastPercent(float contrast);
std::int32_t BrightnessPercent(float brightness);

}  // namespace display
