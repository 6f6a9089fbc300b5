#pragma once
// The module-wide values of image acquisition, held for the run by the program (the main
// window's owner): the camera library, the collimator library once it is prepared, the
// capture settings of the last exposure and the dark-frame trigger.
#include <array>
#include <cstdint>

#include "core/app_context.h"
#include "platform/collimator/kolmex.h"
#include "platform/grabber/grava.h"

namespace acquisition {

inline constexpr std::size_t kFourierTableSize = 421;

struct AcquisitionState {
    // The camera library works in the program folder on the program's clock. The collimator
    // library is the program's one (the exposure devices set the field through it); alone,
    // the state has its own.
    explicit AcquisitionState(const core::AppContext& ctx) : AcquisitionState(ctx, ownCollimator_) {}
    AcquisitionState(const core::AppContext& ctx, platform::collimator::Kolmex& collimator)
        : grava(ctx.AppPath, ctx.clock), kolmex(collimator) {}
    AcquisitionState(const AcquisitionState&) = delete;
    AcquisitionState& operator=(const AcquisitionState&) = delete;

    platform::grabber::Grava grava;
    // Open with reception running and the collimator active while CollimatorPrepared holds.
    platform::collimator::Kolmex& kolmex;
    bool CollimatorPrepared = false;

    // Capture settings of the last exposure.
    std::int32_t AutoWindowMode = 0;
    std::int32_t PostGrabFilterCode = 0;
    std::int32_t CaptureResolution = 0;

    // The Fourier points last read: element 2i the frequency of point i, 2i + 1 its gain.
    std::int32_t FourierPointCount = 0;
    std::array<float, kFourierTableSize> FourierPoints{};

    // Dark frames: the schedule's verdict at the main window's load, and its trigger.
    bool DarkFrameDue = false;
    bool DarkFrameTriggerArmed = false;
    std::int32_t DarkFrameTriggerTicks = 0;

  private:
    platform::collimator::Kolmex ownCollimator_;
};

}  // namespace acquisition
