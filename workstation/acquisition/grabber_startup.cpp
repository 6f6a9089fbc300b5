/*
 * Prepares the grabber at start-up and reports what went wrong. The path checks and the reset
 * yield at most one message of their own; the library is then asked for its texts whether or not
 * the reset succeeded. Switching the camera off comes last and does not depend on the earlier
 * results.
 */
#include "workstation/acquisition/grabber_startup.h"

#include <array>

#include "core/control_text.h"
#include "core/file_helpers.h"
#include "core/settings_access.h"
#include "platform/helper/lpt.h"

namespace acquisition {

namespace {

using platform::ui::MsgIcon;

// The library writes its texts into buffers of this size.
constexpr std::size_t kDeviceTextBytes = 128;

void ShowError(const core::AppContext& ctx, std::string_view text) {
    if (ctx.messages) ctx.messages->Show(text, "", MsgIcon::Critical);
}

// The two library calls signal failure in opposite ways, hence the flag. With true, results below
// 1 show the text; with false, results above 0 do. A result of 0 is therefore a failure for
// InitResult but silence for GetGravaErr.
template <class Call>
void ShowLibraryText(const core::AppContext& ctx, Call call, bool failedBelowOne) {
    std::array<std::uint8_t, kDeviceTextBytes> buffer{};
    const std::int32_t r = call(std::span<std::uint8_t>(buffer));
    if (failedBelowOne ? r >= 1 : r <= 0) return;
    std::string text;
    core::AnsiBytesToText(ctx, buffer, text);
    ShowError(ctx, FixDeviceErrorText(text));
}

}  // namespace

std::string FixDeviceErrorText(std::string_view text) {
    if (text.size() >= 5 && text.substr(0, 5) == "xan't") return "Can't" + std::string(text.substr(5));
    return std::string(text);
}

void StartGrabber(const core::AppContext& ctx, core::StationSettings& s, AcquisitionState& st) {
    if (s.ConsoleCur != 1) return;
    platform::grabber::Grava& grava = st.grava;

    // Each test runs only when the one before it passed, so GrabReset is given only a path at
    // which a file was found.
    const std::string path = core::IniGetStrSave(ctx, "Device", "HardINI", kDefaultHardIni);
    std::string_view failure;
    if (core::TrimAtControl(path).empty()) {
        failure = kHardIniNotSet;
    } else if (core::FileExists(path) <= 0) {
        failure = kHardIniMissing;
    } else if (grava.GrabReset(path) <= 0) {
        failure = kGrabResetFalse;
    }
    if (!failure.empty()) {
        ShowError(ctx, failure);
        s.XRayStation = 0;
    }

    ShowLibraryText(
        ctx, [&](std::span<std::uint8_t> b) { return grava.InitResult(b); }, true);
    ShowLibraryText(
        ctx, [&](std::span<std::uint8_t> b) { return grava.GetGravaErr(b); }, false);

    // Off until the first exposure.
    if (s.CameraOnOff == 1) platform::LptWrite(0);
    if (s.CameraOnOffWold == 1) grava.GrabSetPower(0);
}

}  // namespace acquisition
