/*
 * Simulates the frame grabber as a state machine driven by its caller's polls, with no thread or
 * timer of its own. GrabReset loads the settings and must succeed before power, binning or arming
 * are accepted; GrabStartInput arms, and GrabIsCaptured makes the frame once the delay has passed.
 * Dark-frame series run beside this with their own countdown. Most refusals leave a text that
 * GetGravaErr hands out once.
 */
#include "platform/grabber/grava.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "platform/grabber/frame_synthesis.h"
#include "platform/helper/lpt.h"
#include "platform/ixofile/ixo_format.h"
#include "platform/sys/paths.h"

namespace platform::grabber {

namespace {

// The parallel-port bits that switch the camera on.
constexpr std::uint8_t kLptCameraBits = 6;

}  // namespace

// A clock passed in is borrowed and must outlive this object; with null the object makes and owns
// a system clock.
Grava::Grava(std::string appPath, Clock* clock) : appPath_(std::move(appPath)), clock_(clock) {
    if (!clock_) {
        ownClock_ = std::make_unique<SystemClock>();
        clock_ = ownClock_.get();
    }
}

Grava::~Grava() = default;

// Returns 0 so that a refusing method can return the call directly; the dark-frame methods ignore
// it, since their failure value is 1.
std::int32_t Grava::Fail(std::string text) {
    lastError_ = std::move(text);
    return 0;
}

std::int32_t Grava::PutText(std::string_view text, std::span<std::uint8_t> buffer) {
    if (buffer.empty()) return 0;
    // One byte is kept for the terminator, so longer text is cut: "Camera" in a 4-byte buffer
    // becomes "Cam" and 3 is returned.
    const std::size_t n = std::min(text.size(), buffer.size() - 1);
    std::memcpy(buffer.data(), text.data(), n);
    buffer[n] = 0;
    return std::int32_t(n);
}

std::int64_t Grava::Now() const { return clock_->MonotonicMs(); }

bool Grava::Powered() const {
    // Any one source is enough, but the port counts only with both bits set: a value of 4 is not
    // power, 6 or 7 is.
    return settings_.alwaysPowered || libraryPower_ || (LptValue() & kLptCameraBits) == kLptCameraBits;
}

void Grava::CheckPower() {
    // Losing power drops the arming for good: once this has run, restored power needs a new
    // GrabStartInput. A finished frame is not affected.
    if (armed_ && !Powered()) armed_ = false;
}

std::int32_t Grava::GrabReset(std::string_view cameraIniPath) {
    // State is cleared before the file is read, so a failed reset leaves the grabber unusable
    // instead of running on old settings. Binning, frequency, correction parameters and dark-frame
    // counts survive.
    lastSaved_.reset();
    reset_ = false;
    armed_ = false;
    frameReady_ = false;
    libraryPower_ = false;
    fonLeft_ = 0;
    // The view may include a terminator and bytes after it; the path ends at the first zero byte,
    // or at the view's end if there is none.
    const std::string path(cameraIniPath.substr(0, std::min(cameraIniPath.find('\0'), cameraIniPath.size())));
    const auto loaded = LoadCameraSettings(ResolvePath(path));
    if (!loaded) {
        // Kept apart from lastError_, because GetGravaErr clears that one while InitResult may be
        // asked repeatedly.
        notInitialised_ = "Can't initialise: the camera settings file is not read";
        return Fail("Can't read the camera settings file " + path);
    }
    settings_ = *loaded;
    if (settings_.resetFails) {
        notInitialised_ = "Can't initialise: the frame grabber does not reset";
        return Fail("Can't reset the frame grabber");
    }
    reset_ = true;
    nextSeed_ = settings_.seed;
    return 1;
}

std::int32_t Grava::InitResult(std::span<std::uint8_t> text) {
    if (!reset_) {
        PutText(notInitialised_, text);
        return 0;
    }
    // This failure leaves reset_ set: power and binning can still be set, but arming and dark
    // frames are refused.
    if (!settings_.initError.empty()) {
        PutText(settings_.initError, text);
        return 0;
    }
    PutText("", text);
    return 1;
}

std::int32_t Grava::GetGravaErr(std::span<std::uint8_t> text) {
    PutText(lastError_, text);
    if (lastError_.empty()) return 0;
    lastError_.clear();
    return 1;
}

std::int32_t Grava::GrabGetCameraState() const {
    if (!reset_) return kStateNotReset;
    // A ready frame is reported first, even when the power has gone since.
    if (frameReady_) return kStateFrameReady;
    if (armed_ && Powered()) return kStateArmed;
    return Powered() ? kStatePowered : kStateIdle;
}

std::int32_t Grava::GrabSetPower(std::int32_t on) {
    if (!reset_) return Fail("Grabber is not initialised");
    libraryPower_ = on != 0;
    CheckPower();
    return 1;
}

std::int32_t Grava::GrabSetBinning(std::int32_t binning) {
    if (!reset_) return Fail("Grabber is not initialised");
    // The upper bound also keeps the value a valid index into darkFrames_.
    if (binning < 1 || binning > 4) return Fail("Binning " + std::to_string(binning) + " is not 1 ... 4");
    binning_ = binning;
    return 1;
}

std::int32_t Grava::GrabSetFreq(std::int32_t frequency) {
    if (!reset_) return Fail("Grabber is not initialised");
    if (frequency != 1 && frequency != 2 && frequency != 4 && frequency != 8)
        return Fail("Read frequency " + std::to_string(frequency) + " is not 1, 2, 4 or 8");
    frequency_ = frequency;
    return 1;
}

std::int32_t Grava::GrabStartInput() {
    if (!reset_ || !settings_.initError.empty()) return Fail("Grabber is not initialised");
    if (!Powered()) return Fail("Camera is not powered");
    if (settings_.armFailures != 0) {
        // Only a positive count runs down: 2 refuses two arms and accepts the third, while -1
        // stays and refuses every one.
        if (settings_.armFailures > 0) --settings_.armFailures;
        return Fail("Camera does not answer the arming");
    }
    armed_ = true;
    frameReady_ = false;
    lastSaved_.reset();
    frame_.clear();
    armedAtMs_ = Now();
    // The binning is fixed at arming, so a GrabSetBinning during the exposure applies to the next
    // frame.
    armedBinning_ = binning_;
    return 1;
}

// Returns 3 when a frame is ready, 0 while waiting, 1 when the caller must arm again and -1 when
// not armed.
std::int32_t Grava::GrabIsCaptured() {
    CheckPower();
    if (frameReady_) return 3;
    if (!armed_) return -1;
    if (settings_.rearmRequests > 0) {
        --settings_.rearmRequests;
        armed_ = false;
        return 1;
    }
    // With a delay of 1500 and arming at 1000, a poll at 2499 returns 0 and one at 2500 makes the
    // frame.
    if (settings_.noFrame || Now() - armedAtMs_ < settings_.frameDelayMs) return 0;
    // The seed advances only here, so aborted or re-armed exposures use none up.
    frame_ = SynthesizeFrame(nextSeed_++, armedBinning_);
    armed_ = false;
    frameReady_ = true;
    return 3;
}

std::int32_t Grava::GrabAbortInput() {
    armed_ = false;
    frameReady_ = false;  // a frame already read out stays for the save
    return 1;
}

std::int32_t Grava::IxoSetDistPrm(std::int32_t code) {
    if (code < 0 || code > 100) return Fail("Distortion code " + std::to_string(code) + " is not 0 ... 100");
    distortion_ = code;
    return 1;
}

std::int32_t Grava::IxoSetAabPrm(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height,
                                 float diffScale, float slope) {
    // The size is subtracted from kSide instead of added to the offset, which could overflow for a
    // huge left or top; width 2048 allows only left 0.
    const bool inside = left >= 0 && top >= 0 && width >= 1 && height >= 1 && left <= ixo::kSide - width &&
                        top <= ixo::kSide - height;
    if (!inside || !std::isfinite(diffScale) || !std::isfinite(slope)) return Fail("AAB parameters refused");
    aab_ = Aab{left, top, width, height, diffScale, slope};
    return 1;
}

std::int32_t Grava::IxoSetFouriePrm(std::int32_t type, std::int32_t count, std::span<const float> points) {
    if (type < 0 || type > 4) return Fail("Fourier filter type " + std::to_string(type) + " is not 0 ... 4");
    // Each point takes two floats, so 3 points need at least 6; any beyond that are ignored.
    // Bounding count first keeps the doubling harmless.
    if (count < 1 || count > kMaxFourierPoints || points.size() < std::size_t(count) * 2)
        return Fail("Fourier point count " + std::to_string(count) + " refused");
    fourier_ =
        Fourier{type, count, std::vector<float>(points.begin(), points.begin() + std::ptrdiff_t(count) * 2)};
    return 1;
}

std::int32_t Grava::IxoMakeFonStart(std::int32_t count) {
    fonLeft_ = 0;
    // Non-zero ends the series at once.
    if (!reset_ || !settings_.initError.empty()) {
        Fail("Grabber is not initialised");
        return 1;
    }
    if (!Powered()) {
        Fail("Camera is not powered");
        return 1;
    }
    // An empty series ends at once without setting an error text.
    if (count < 1) return 1;
    fonLeft_ = count;
    fonBinning_ = binning_;
    return 0;
}

std::int32_t Grava::IxoMakeFonNext() {
    if (fonLeft_ <= 0) return 1;
    if (!Powered()) {
        // Ends the series, so later calls return 1 without reporting the power loss again.
        fonLeft_ = 0;
        Fail("Camera is not powered");
        return 1;
    }
    ++darkFrames_[std::size_t(fonBinning_)];
    // The last frame is counted before the end is reported: after a start with 2, the first call
    // returns 0 and the second 1.
    return --fonLeft_ == 0 ? 1 : 0;
}

std::int32_t Grava::DarkFramesTaken(std::int32_t binning) const {
    return binning >= 1 && binning <= 4 ? darkFrames_[std::size_t(binning)] : 0;
}

std::int32_t Grava::GrabSetDAC(std::int32_t first, std::int32_t second) {
    if (!reset_) return Fail("Grabber is not initialised");
    if (settings_.dacSilent) return Fail("The collimator does not answer");
    dac_ = std::make_pair(first, second);
    return 1;
}

}  // namespace platform::grabber
