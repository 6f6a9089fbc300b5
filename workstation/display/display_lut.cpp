/*
 * Turns view levels into screen greys through two tables: a table of logarithms, filled first, and
 * the 256 display entries worked out from it and the view parameters. The gamma slider's quadratic
 * curve, its inverse and the percents for the status panels stand beside them.
 */
#include "workstation/display/display_lut.h"

#include <algorithm>
#include <cmath>

#include "platform/sys/numtext.h"

namespace display {

void ПодготовитьПалитру(LogTableArray& logTable) {
    // Starts at 1 since ln(0) is minus infinity; the -100 of entry 0 keeps the product with gamma
    // finite, and its exponential is close to 0 for the slider's gammas.
    for (int i = 1; i < 256; ++i) logTable[i] = static_cast<float>(std::log(i / 255.0));
    logTable[0] = -100.0f;
}

void ПересчитатьПалитру(const LogTableArray& logTable, const ViewParams& view, LutArray& lut) {
    for (int i = 0; i < 256; ++i) {
        // exp(gamma × ln(i / 255)) is (i / 255)^gamma: level 128 at gamma 2 gives 0.252, or 64 of
        // 255.
        const double t = std::exp(double(logTable[i]) * view.ViewGamma);
        const double v = (t * 255.0 + double(view.ViewBrightness)) * double(view.ViewContrast);
        if (!std::isfinite(v)) return;
        std::uint8_t e = 0;
        if (v < 0)
            e = 0;
        else if (v > 255)
            e = 255;
        else
            e = static_cast<std::uint8_t>(platform::RoundHalfEven(v));
        lut[i] = view.ViewNegative ? std::uint8_t(255 - e) : e;
    }
}

void ИзменитьПалитруПоБинаризации(LutArray& lut, std::int32_t from, std::int32_t to, std::int32_t white) {
    if (from > to) return;
    const std::uint8_t fill = white == 1 ? 255 : 0;
    for (std::int32_t i = std::max(from, 0); i <= std::min(to, 255); ++i) lut[i] = fill;
}

double GammaOfSlider(double v) { return (0.007 * v * v - 0.207 * v + 2.85) / 10.0; }

namespace {

// Steps 2 to 4 of the percent conversion; `round` rounds the root before the range test.
void GammaFromPercent(double& gamma, double& position, bool round) {
    // Discriminant of the slider curve solved for v: 0.042849 is 0.207² and 0.028 is 4 × 0.007.
    // Gamma 1 gives 0.243049, root 0.493, position 50.
    const double d = 0.042849 - (2.85 - 10.0 * gamma) * 0.028;
    // No real root exists below a gamma of about 0.132.
    if (d < 0) {
        gamma = 1.0;
        position = 50;
        return;
    }
    double v = (std::sqrt(d) + 0.207) / 2.0 / 0.007;
    if (round) v = double(platform::RoundHalfEven(v));
    if (v < 20) {
        position = 20;
        gamma = GammaOfSlider(20);
    } else if (v > 80) {
        position = 80;
        gamma = GammaOfSlider(80);
    } else {
        // Inside the range gamma stays as given, even when the position was rounded.
        position = v;
    }
}

}  // namespace

void ПересчитатьЛифтГамма(double& gamma, double& position) {
    gamma = gamma / 100.0;
    GammaFromPercent(gamma, position, false);
}

void ПересчитатьГаммаПоОргану(std::int32_t percent, double& gamma, double& position) {
    gamma = percent / 100.0;
    GammaFromPercent(gamma, position, true);
}

std::int32_t GammaPercent(double gamma) { return std::int32_t(platform::RoundHalfEven(gamma * 100.0)); }
std::int32_t ContrastPercent(float contrast) {
    return std::int32_t(platform::RoundHalfEven(double(contrast) * 100.0));
}
std::int32_t BrightnessPercent(float brightness) {
    // -255, 0 and 255 give 0, 100 and 200.
    return std::int32_t(platform::RoundHalfEven(double(brightness) / 255.0 * 100.0)) + 100;
}

void TurnToNegative(std::span<std::uint8_t> pixels) {
    for (std::uint8_t& v : pixels) v = std::uint8_t(255 - v);
}

}  // namespace display
