/*
 * Turns the field stored for an examination and projection into a collimator command and into
 * blind positions on the screen. The result of OrganCollimatorField picks the path: 1 means a
 * field size to be converted by the calibration, anything else means values that are scaled and
 * sent as codes. The blinds move only after the device has taken the setting and when
 * ShowBlindState is 1. Both ways of showing them end in MoveBlinds, which mirrors and limits the
 * positions through BlindsOf.
 */
#include "workstation/exposure/collimator_setting.h"

#include <algorithm>
#include <limits>

#include "core/settings_access.h"
#include "platform/sys/numtext.h"
#include "workstation/exposure/organ_program_params.h"

namespace exposure {
namespace {

using platform::ui::MsgIcon;

constexpr const char* kNoAnswer = "Error: The collimator does not answer";

std::int32_t Round(double v) { return static_cast<std::int32_t>(platform::RoundHalfEven(v)); }

bool ShowBlindState(const ExposureDevices& d) {
    return core::IniGetInt(d.ctx, "Collimator", "ShowBlindState", 0) == 1;
}

// The library takes hundredths of a centimetre as 16-bit numbers.
bool FitsTimes100(std::int32_t v) {
    // The product is formed in 64 bits so that it cannot overflow before the test. 327 passes as
    // 32700, while 328 gives 32800 and is refused.
    const std::int64_t x = std::int64_t(v) * 100;
    return x >= std::numeric_limits<std::int16_t>::min() && x <= std::numeric_limits<std::int16_t>::max();
}

// The new positions are stored in `d` before the callback runs, so a callback that reads
// `d.blinds` sees the current ones.
void MoveBlinds(ExposureDevices& d, std::int32_t left, std::int32_t top) {
    d.blinds = BlindsOf(d.settings, left, top);
    if (d.onBlindsMoved) d.onBlindsMoved(d.blinds);
}

}  // namespace

std::int32_t CollimatorDacCode(std::int32_t sizeCm, std::int32_t cmPerCode32, std::int32_t shift) {
    // A scale of 0 is no calibration at all; the outputs then stay closed rather than fail.
    if (cmPerCode32 == 0) return 0;
    // Half the size is rounded to whole centimetres first, halves to even: 25 gives 12 and 27
    // gives 14. With size 30, scale 8 and shift 3 the code is 32 / 8 * (15 - 3) = 48.
    const double half = platform::RoundHalfEven(sizeCm / 2.0);
    return Round(32.0 / cmPerCode32 * (half - shift));
}

double CollimatorMarginFraction(std::int32_t sizeCm, std::int32_t sourceMm) {
    // Without a known source field there is no margin to show.
    if (sourceMm <= 0) return 0.0;
    if (10 * sizeCm >= sourceMm) return 0.0;
    // The margin on one side as a share of the source field: 30 cm in a 400 mm source gives (400 -
    // 300) / 400 / 2 = 0.125.
    return (sourceMm - 10.0 * sizeCm) / sourceMm / 2.0;
}

void SetCollimator(ExposureDevices& d, std::int32_t exam, std::int32_t projection, std::int32_t ageYears,
                   std::int32_t& ffd, std::int32_t& filter) {
    std::int32_t saturation = CollimatorSaturationPoint(d.ctx, d.settings);
    // The scale is refreshed in `d` on each call and must be read before CollimatorDacCode uses it
    // below.
    CollimatorDacScale(d.ctx, d.CmPerCode32, d.CodeShift);
    std::int32_t first = 0, second = 0, sourceWidth = 0, sourceHeight = 0;
    const std::int32_t fromOrgan =
        OrganCollimatorField(d.ctx, d.settings, exam, projection, first, second, sourceWidth, sourceHeight);
    const bool swapped = core::IniGetInt(d.ctx, "Collimator", "ChangeWidthAndHeight", 0) == 1;
    // The swap reaches only the height and width given to COLSetBlende; the DAC codes and the
    // drawn margins keep the stored order.
    const std::int32_t height = swapped ? second : first;
    const std::int32_t width = swapped ? first : second;

    if (fromOrgan != 1) {
        // A stored 63 maps to the saturation point itself and smaller values in proportion: 21
        // with a saturation of 48 gives 16. `ffd` and `filter` keep the caller's values on this
        // path.
        saturation = std::clamp(saturation, 32, 63);
        const std::int32_t code1 = Round(double(first) * saturation / 63.0);
        const std::int32_t code2 = Round(double(second) * saturation / 63.0);
        const std::int32_t taken = d.GrabSetDAC ? d.GrabSetDAC(code1, code2) : 0;
        if (ShowBlindState(d) && taken > 0) ShowShutterFromDac(d, code1, code2);
        return;
    }

    const double fraction1 = CollimatorMarginFraction(first, sourceWidth);
    const double fraction2 = CollimatorMarginFraction(second, sourceHeight);
    const std::int32_t code1 = CollimatorDacCode(first, d.CmPerCode32, d.CodeShift);
    const std::int32_t code2 = CollimatorDacCode(second, d.CmPerCode32, d.CodeShift);
    // Has to come before the type 1 branch, which checks and sends `ffd` and `filter`.
    OrganCollimatorFfaFilter(d.ctx, exam, projection, ffd, filter, ageYears);

    if (d.settings.CollimatorType == 0) {
        const std::int32_t taken = d.GrabSetDAC ? d.GrabSetDAC(code1 * 4, code2 * 4) : 0;
        if (taken <= 0) {
            ShowDeviceMessage(d, kNoAnswer, MsgIcon::Warning);
        } else if (ShowBlindState(d)) {
            ShowShutterFromField(d, fraction1, fraction2);
        }
    } else if (d.settings.CollimatorType == 1) {
        // A value the library cannot carry would reach the collimator wrapped round: refused.
        bool taken = false;
        // All values are checked before the first call, so a refused setting sends neither the
        // distance nor the blades.
        if (d.CollimatorReady && d.CollimatorReady() && FitsTimes100(ffd) && FitsTimes100(height) && FitsTimes100(width) &&
            filter >= std::numeric_limits<std::int16_t>::min() &&
            filter <= std::numeric_limits<std::int16_t>::max()) {
            d.kolmex.COLSetFFD(std::int16_t(ffd * 100));
            taken = d.kolmex.COLSetBlende(99, std::int16_t(height * 100), std::int16_t(width * 100),
                                          std::int16_t(filter)) == 0;
        }
        if (!taken) {
            ShowDeviceMessage(d, kNoAnswer, MsgIcon::Warning);
        } else if (ShowBlindState(d)) {
            ShowShutterFromField(d, fraction1, fraction2);
        }
    }
}

// Right and bottom are mirrored from the already limited left and top, then limited themselves.
// With BlindFix 1, left 100 and a minimum of 150, left becomes 150 and right 873; a maximum of 850
// then cuts right to 850.
BlindPositions BlindsOf(const core::StationSettings& s, std::int32_t left, std::int32_t top) {
    const bool fix = s.BlindFix == 1;
    BlindPositions b;
    b.BlindLeftX = left;
    if (fix && b.BlindLeftX < s.BlindMinLeft) b.BlindLeftX = s.BlindMinLeft;
    b.BlindRightX = 1023 - b.BlindLeftX;
    if (fix && b.BlindRightX > s.BlindMaxRight) b.BlindRightX = s.BlindMaxRight;
    b.BlindTopY = top;
    if (fix && b.BlindTopY < s.BlindMinTop) b.BlindTopY = s.BlindMinTop;
    b.BlindBottomY = 1023 - b.BlindTopY;
    if (fix && b.BlindBottomY > s.BlindMaxBottom) b.BlindBottomY = s.BlindMaxBottom;
    return b;
}

// A larger code opens the picture wider: code 0 puts the blind at 358, 32 at 179 and 63 at 6.
void ShowShutterFromDac(ExposureDevices& d, std::int32_t code1, std::int32_t code2) {
    MoveBlinds(d, Round((512 - 8 * code1) * 0.7), Round((512 - 8 * code2) * 0.7));
}

// No margin puts the blind at 5, and a fraction of 0.125 puts it at 120.
void ShowShutterFromField(ExposureDevices& d, double fraction1, double fraction2) {
    MoveBlinds(d, Round(fraction1 * 1023 * 0.9 + 5), Round(fraction2 * 1023 * 0.9 + 5));
}

// Values are matched to BlindPlacement by position, so their order must follow that type.
BlindPlacement BlindPlacementOf(const BlindPositions& b, std::int32_t storka4Width) {
    return {b.BlindLeftX,
            b.BlindLeftX - 17,
            b.BlindTopY - 16,
            b.BlindLeftX,
            b.BlindTopY,
            b.BlindRightX,
            b.BlindRightX - storka4Width,
            b.BlindBottomY,
            b.BlindBottomY + 16};
}

}  // namespace exposure
