/*
 * Both rewrites follow one path: the parking file is opened so that the image is not current, the
 * image is loaded into context 0 over the caller's buffer, changed there, saved and opened again.
 * The low-frequency pass measures the histogram twice, first to plan the move of the values, then
 * to find the window. The corner pass paints straight into the buffer that the load was given.
 */
#include "workstation/acquisition/low_frequency_window.h"

#include <cmath>

#include "platform/ixofile/ixo_calls.h"
#include "workstation/acquisition/histogram_window.h"

namespace acquisition {

namespace {

std::int32_t RoundEven(double v) { return static_cast<std::int32_t>(std::nearbyint(v)); }

// Resizing only on a wrong size lets a caller reuse one buffer for many images without clearing 8
// MB each time.
void EnsureWork(std::vector<std::uint8_t>& work) {
    if (work.size() != kWorkBufferBytes) work.assign(kWorkBufferBytes, 0);
}

}  // namespace

// Low 1200, high 1500 shifts by -200 to 1000 … 1300; the width 300 is stretched by 16, giving
// 16000 … 20800. Low 3000, high 40000 becomes 1000 … 38000 and is halved to 500 … 19000. A halved
// range is too wide to be stretched as well.
LffRangePlan PlanLffRange(std::int32_t low, std::int32_t high) {
    LffRangePlan p;
    if (low > 1000) {
        p.shift = 1000 - low;
        high = high - low + 1000;
        low = 1000;
    }
    if (high > 32768) {
        p.halve = true;
        low = RoundEven(low * 0.5);
        high = RoundEven(high * 0.5);
    }
    const std::int32_t d = high - low;
    if (d < 4000) {
        p.stretch = d < 500 ? 16 : d < 1000 ? 8 : d < 2000 ? 4 : 2;
        low *= p.stretch;
        high *= p.stretch;
    }
    p.low = low;
    p.high = high;
    return p;
}

// With emission 20, limits 1000 and 5000 become 800 and 6000. An emission above 100 turns a
// positive low negative, and it is then set to 0.
void EmissionWindow(std::int32_t& low, std::int32_t& high, std::int32_t emission) {
    low = RoundEven((100.0 - emission) * low / 100.0);
    high = RoundEven((100.0 + emission) * high / 100.0);
    if (low < 0) low = 0;
    if (low > high) high = low + 10;
}

std::int32_t MakeLowFrequencyWindow(const LffInputs& in, std::vector<std::uint8_t>& work,
                                    std::span<std::int32_t> histogram, display::DisplayWindow& w) {
    EnsureWork(work);
    // The image file must not be the current image while it is rewritten.
    platform::IxoOpenFile(in.parkingPath, 1);
    platform::IxoLoadFileX(0, work, static_cast<std::int32_t>(work.size()), in.imagePath, in.saveEditMaxMin);
    platform::IxoMakeLffX(0, in.apert, in.koeffS, 3);
    platform::IxoCalcHistX(0, histogram, 20, 20, 2028, 2028);
    std::int32_t low = 0, high = 0;
    НайтиMinMaxВГистограмме(histogram, low, high, 10000, 10000);

    // The steps run in the order the plan computed them; a shift after the halving would move the
    // values twice as far.
    const LffRangePlan plan = PlanLffRange(low, high);
    if (plan.shift != 0) platform::IxoTuneBrigContX(0, plan.shift, 1.0f);
    if (plan.halve) platform::IxoTuneBrigContX(0, 0, 0.5f);
    if (plan.stretch != 1) platform::IxoTuneBrigContX(0, 0, static_cast<float>(plan.stretch));

    // The limit of 1023 keeps 2048 − 2s at 2 or more.
    const std::int32_t s = in.square < 0 ? 0 : in.square > 1023 ? 1023 : in.square;
    platform::IxoCalcHistX(0, histogram, s, s, 2048 - 2 * s, 2048 - 2 * s);
    НайтиMinMaxВГистограмме(histogram, low, high, 1000, 100);
    EmissionWindow(low, high, in.emission);

    platform::IxoSaveFileX(0, in.imagePath);
    platform::IxoOpenFile(in.imagePath, in.saveEditMaxMin);
    w.DisplayMin = low;
    w.DisplayMax = high;
    return platform::IxoSetGravaPrm(low, high, w.DisplayMid, w.ImageResolution);
}

std::int32_t CornerLegPixels(std::int32_t percent) {
    // From 100 on the corners would reach past the rows: such a program is refused rather
    // than failing a capture that was already taken.
    if (percent <= 0 || percent >= 100) return 0;
    // 10 percent is 204.8, so 205 pixels; 99 percent gives 2028, still below the 2048 rows.
    return RoundEven(percent * 2048 / 100.0);
}

void FillCorners(std::span<std::uint8_t> work, std::int32_t n, std::uint8_t value) {
    constexpr std::int32_t kRow = 4096, kRows = 2048;
    // Legs longer than half the image make the triangles overlap, which only repaints pixels.
    if (n <= 0 || work.size() < kWorkBufferBytes || n >= kRows) return;
    // A pixel is two bytes, so with n = 205 row 0 gets 410 bytes at each end and row 205 none.
    // Rows j and 2047 − j are painted together.
    for (std::int32_t j = 0; j <= n; ++j) {
        const std::int32_t bytes = 2 * (n - j);
        for (const std::int32_t row : {j, kRows - 1 - j}) {
            std::uint8_t* line = work.data() + std::size_t(row) * kRow;
            for (std::int32_t i = 0; i < bytes; ++i) {
                line[i] = value;
                line[kRow - 1 - i] = value;
            }
        }
    }
}

std::int32_t FillImageCorners(const std::string& imagePath, const std::string& parkingPath,
                              std::int32_t saveEditMaxMin, std::int32_t percent, std::uint8_t value,
                              std::vector<std::uint8_t>& work) {
    EnsureWork(work);
    platform::IxoOpenFile(parkingPath, 1);
    platform::IxoLoadFileX(0, work, static_cast<std::int32_t>(work.size()), imagePath, saveEditMaxMin);
    // A percent that yields no leg leaves the pixels alone, but the file is still saved and
    // reopened.
    FillCorners(work, CornerLegPixels(percent), value);
    platform::IxoSaveFileX(0, imagePath);
    return platform::IxoOpenFile(imagePath, saveEditMaxMin);
}

}  // namespace acquisition
