#pragma once
// The camera and frame-grabber library over a simulated detector. A program holds one
// object for the run (the camera is one per station) and calls it from its user-interface
// thread. Results are 32-bit; above 0 is success unless a call says otherwise. Texts come
// back zero-terminated in the caller's byte buffer, cut to fit it.
//
// The detector:
//  - GrabReset reads the camera settings file (camera_settings.h), switches the library's
//    power off and forgets any arming; it is initialised unless the file names a reason.
//  - Power is on while GrabSetPower(1) holds or the parallel-port byte carries the camera
//    bits (6); arming works only then, and losing power drops the arming.
//  - The exposure comes at the arming; the frame is ready FrameDelayMs later on the
//    program's clock. It is the phantom with fresh noise at the binning of the arming.
//  - GrabIsCaptured: 3 frame ready, 1 re-arm requested (the arming is dropped), 0 waiting,
//    -1 not armed. A ready frame stays readable by IxoSaveGrabbed until the next arming.
//  - IxoSaveGrabbed takes AppPath/chudo.ixo as the frame when that file is there, else the
//    last frame read out; it leaves the frame as read out in AppPath/Pure.ixo, applies the
//    mask's geometry, counts the histogram over the rectangle and stores the image with
//    the window [lowest, highest value in the rectangle] and the resolution given; the
//    image and its preview are flushed to the disk unless the caller asks for Cached.
//  - IxoPostGrabProc checks that every filter of the code word has its parameters and
//    records the code word in the image header ([Grabber] PostGrab); the pixels stay.
//  - Dark-frame series count their frames per binning; they need power.
//
// Error texts (GetGravaErr) belong to the last failing call and are cleared when read.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/grabber/camera_settings.h"
#include "platform/sys/clock.h"
#include "platform/sys/files.h"

namespace platform::grabber {

struct GrabRect {
    std::int32_t left = 0, top = 0, width = 0, height = 0;
};

inline constexpr std::int32_t kMaxFourierPoints = 210;

class Grava {
  public:
    // Camera states of GrabGetCameraState.
    static constexpr std::int32_t kStateNotReset = 0;
    static constexpr std::int32_t kStateIdle = 1;  // reset, no power
    static constexpr std::int32_t kStatePowered = 2;
    static constexpr std::int32_t kStateArmed = 3;
    static constexpr std::int32_t kStateFrameReady = 4;

    // `appPath` is the program folder (Pure.ixo, chudo.ixo); no clock: the system's.
    Grava(std::string appPath, Clock* clock);
    ~Grava();
    Grava(const Grava&) = delete;
    Grava& operator=(const Grava&) = delete;

    std::int32_t GrabReset(std::string_view cameraIniPath);
    // Below 1: not initialised, the reason in `text`; 1 with an empty text otherwise.
    std::int32_t InitResult(std::span<std::uint8_t> text);
    // 1 and the text of the last failure, then forgotten; 0 and an empty text without one.
    std::int32_t GetGravaErr(std::span<std::uint8_t> text);
    std::int32_t GrabGetCameraState() const;

    std::int32_t GrabSetPower(std::int32_t on);
    std::int32_t GrabSetBinning(std::int32_t binning);  // 1 … 4
    std::int32_t GrabSetFreq(std::int32_t frequency);   // 1, 2, 4 or 8
    std::int32_t GrabStartInput();
    std::int32_t GrabIsCaptured();
    std::int32_t GrabAbortInput();

    std::int32_t IxoSetDistPrm(std::int32_t code);  // 0 … 100
    std::int32_t IxoSetAabPrm(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height,
                              float diffScale, float slope);
    // `count` points of `points` (frequency, gain pairs); more than 210 are refused.
    std::int32_t IxoSetFouriePrm(std::int32_t type, std::int32_t count, std::span<const float> points);

    std::int32_t IxoSaveGrabbed(std::string_view imagePath, std::string_view previewPath,
                                std::int32_t reduction, std::int32_t square,
                                std::span<std::int32_t> histogram, std::int32_t threshold,
                                std::int32_t histMode, std::int32_t histThreshold, std::int32_t histEmission,
                                GrabRect& histRect, std::int32_t resolution, std::int32_t mask,
                                std::int32_t reserved, const GrabRect& source, std::int32_t width,
                                std::int32_t height, Durability durability = Durability::Flushed);
    std::int32_t IxoPostGrabProc(std::string_view imagePath, std::string_view previewPath,
                                 std::int32_t reduction, std::int32_t code);

    // What the last IxoSaveGrabbed wrote into its image file, byte for byte, so that a caller
    // showing that file at once need not read it back. Gone with the next call that may
    // change the file or the frame (a save, the post-grab filters, an arming, a reset).
    struct SavedImage {
        std::string file;  // as the caller named it
        std::string header;
        std::span<const std::uint16_t> pixels;
        GrabRect histRect;  // the rectangle the histogram was counted over
    };
    const SavedImage* LastSaved() const { return lastSaved_ ? &*lastSaved_ : nullptr; }

    // 0: the series of `count` frames runs; IxoMakeFonNext takes one frame each and gives
    // non-zero with the last (or when no series runs).
    std::int32_t IxoMakeFonStart(std::int32_t count);
    std::int32_t IxoMakeFonNext();

    std::int32_t GrabSetDAC(std::int32_t first, std::int32_t second);

    // --- What tests and the device simulator see and change. ---
    const CameraSettings& Settings() const { return settings_; }
    CameraSettings& Settings() { return settings_; }  // takes effect at once; a reset rereads the file
    bool Powered() const;
    std::int32_t Binning() const { return binning_; }
    std::int32_t Frequency() const { return frequency_; }
    std::int32_t DarkFramesTaken(std::int32_t binning) const;
    struct Aab {
        std::int32_t left, top, width, height;
        float diffScale, slope;
    };
    struct Fourier {
        std::int32_t type, count;
        std::vector<float> points;
    };
    const std::optional<Aab>& LastAab() const { return aab_; }
    const std::optional<Fourier>& LastFourier() const { return fourier_; }
    std::int32_t DistortionCode() const { return distortion_; }
    std::optional<std::pair<std::int32_t, std::int32_t>> LastDac() const { return dac_; }

  private:
    std::int32_t Fail(std::string text);
    static std::int32_t PutText(std::string_view text, std::span<std::uint8_t> buffer);
    std::int64_t Now() const;
    // Drops an arming whose power went away.
    void CheckPower();

    std::string appPath_;
    std::unique_ptr<Clock> ownClock_;
    Clock* clock_;
    CameraSettings settings_;

    bool reset_ = false;
    std::string notInitialised_ = "GrabReset was not called";
    std::string lastError_;
    bool libraryPower_ = false;
    std::int32_t binning_ = 1;
    std::int32_t frequency_ = 4;

    bool armed_ = false;
    bool frameReady_ = false;
    std::int64_t armedAtMs_ = 0;
    std::int32_t armedBinning_ = 1;
    std::uint32_t nextSeed_ = 1;
    std::vector<std::uint16_t> frame_;  // the last frame read out, rows from the top
    // Room of the save kept between frames: fresh 8 MB cost more in page faults than the pass.
    std::vector<std::uint16_t> geometry_;
    std::vector<std::uint8_t> preview_;
    std::vector<std::uint16_t> demoFrame_;  // chudo.ixo as the last save read it
    std::optional<SavedImage> lastSaved_;

    std::int32_t distortion_ = 100;
    std::optional<Aab> aab_;
    std::optional<Fourier> fourier_;

    std::int32_t fonLeft_ = 0;  // frames still to take in the running series
    std::int32_t fonBinning_ = 1;
    std::array<std::int32_t, 5> darkFrames_{};
    std::optional<std::pair<std::int32_t, std::int32_t>> dac_;
};

}  // namespace platform::grabber
