#pragma once
// The module values of the exposure devices: the generator (both protocols), the dose
// chamber, the collimator and the blinds they move. One object per program, owned by the
// main window and alive for the whole run; the exchanges take it first. The switches read
// at start (GeneratorType, GeneratorLinkOn, CollimatorType …) stay in StationSettings.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "core/app_context.h"
#include "core/station_settings.h"
#include "platform/collimator/kolmex.h"
#include "platform/serial/mirsk.h"
#include "platform/sys/clock.h"
#include "workstation/exposure/exposure_tables.h"

namespace exposure {

inline constexpr std::string_view kGenErrorLog = "Gen_error.log";
inline constexpr std::string_view kMessageCaption = "Lumbra";

// The four blinds of the main picture in display pixels 0 … 1023.
struct BlindPositions {
    std::int32_t BlindLeftX = 0;
    std::int32_t BlindTopY = 0;
    std::int32_t BlindRightX = 1023;
    std::int32_t BlindBottomY = 1023;
};

struct ExposureDevices {
    ExposureDevices(core::AppContext& ctx, core::StationSettings& settings, const ExposureTables& tables)
        : ctx(ctx), settings(settings), tables(tables) {}
    ExposureDevices(const ExposureDevices&) = delete;
    ExposureDevices& operator=(const ExposureDevices&) = delete;

    core::AppContext& ctx;
    core::StationSettings& settings;
    const ExposureTables& tables;  // the mAs steps of the organ program readers

    // The maker's libraries, one each for the run.
    platform::serial::Mirsk mirsk;
    platform::collimator::Kolmex kolmex;
    // The frame grabber's two DAC outputs (above 0: taken); unset while the program has no
    // grabber, which then counts as refusing.
    std::function<std::int32_t(std::int32_t, std::int32_t)> GrabSetDAC;

    // First protocol.
    std::array<std::uint8_t, 15> GeneratorSetPacket{};
    std::array<std::uint8_t, 8> GeneratorStateRequest{};
    // The last state answer of the first protocol: 39 bytes used, cleared before each read.
    std::array<std::uint8_t, 1000> GeneratorAnswer{};

    // Second protocol: Mirsk handles, 0 while closed (a failed open leaves its negative result).
    std::int32_t Gen2PortHandle = 0;
    std::int32_t Gen2PortReady = 0;  // COMPortForGen2Inizialise at the last exposure button

    // Dose chamber.
    std::int32_t ChamberPortHandle = 0;
    std::int32_t ChamberReady = 0;  // CheckChamber at the last exposure button

    // Collimator.
    // The collimator preparation at start succeeded (acquisition's, through the shell).
    std::function<bool()> CollimatorReady;
    std::int32_t CmPerCode32 = 10;
    std::int32_t CodeShift = 2;
    BlindPositions blinds;
    // The main window places its blind controls (see BlindPlacementOf) when told.
    std::function<void(const BlindPositions&)> onBlindsMoved;
    // The main window shows the new dose in the list row of the examination.
    std::function<void(const std::string& examId, const std::string& doseText)> onDoseShown;

    // The devices run in real time, so their waits do too, whatever clock the program uses
    // for its dates. Tests with simulated devices put a clock here that also waits for them.
    platform::Clock* wire = &systemWire_;

  private:
    platform::SystemClock systemWire_;
};

// The warning or error box of an exchange, captioned with the program's name.
void ShowDeviceMessage(const ExposureDevices& d, const std::string& text, platform::ui::MsgIcon icon);

}  // namespace exposure
