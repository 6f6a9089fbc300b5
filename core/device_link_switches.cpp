#include "core/device_link_switches.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "core/settings_reading.h"
#include "platform/helper/ff_calls.h"
#include "platform/serial/comm_api.h"
#include "platform/sys/files.h"
#include "platform/sys/numtext.h"

namespace core {
namespace {

using platform::ui::MsgIcon;

// A switch is on for any text but "0", so "Key=" counts as on.
bool SwitchOn(const AppContext& ctx, std::string_view section, std::string_view key) {
    return ReadSettingText(ctx, section, key, "0") != "0";
}

// A missing file is left alone; so is the program folder itself, which an empty key names.
void MakeArchiveOnly(const std::string& path) {
    if (!platform::IsFolder(path)) platform::SetAttributes(path, platform::kAttrArchive);
}

int PortFailure(const AppContext& ctx, StationSettings& s, int& handle, const std::string& text) {
    platform::FfClose(handle);
    ctx.messages->Show(text, kSettingsCaption, MsgIcon::Critical);
    s.GeneratorLinkOn = false;
    return -1;
}

std::string InvalidPortKey(std::string_view key) {
    return "Invalid value of key \"" + std::string(key) + "\" in section [Generator] of \"lumbra.ini\".";
}

// A port key's number; the port takes its absolute value, which must fit `max`.
std::optional<std::uint32_t> PortNumber(const AppContext& ctx, std::string_view key, std::string_view def,
                                        std::uint32_t max) {
    const std::string text = ReadSettingText(ctx, "Generator", key, def);
    if (!platform::IsNumeric(text)) return std::nullopt;
    const std::optional<std::int64_t> whole = platform::ParseScaled(text, 0);
    if (!whole) return std::nullopt;
    const std::int64_t magnitude = *whole < 0 ? -*whole : *whole;
    if (magnitude > static_cast<std::int64_t>(max)) return std::nullopt;
    return static_cast<std::uint32_t>(magnitude);
}

}  // namespace

int OpenGeneratorPort(const AppContext& ctx, StationSettings& s) {
    int handle = -1;
    const std::string comName = ReadSettingText(ctx, "Generator", "ComName", "COM2");
    if (comName != "COM1" && comName != "COM2" && comName != "COM3" && comName != "COM4") {
        return PortFailure(ctx, s, handle, InvalidPortKey("ComName"));
    }
    handle = platform::serial::CreateFile(comName);
    if (handle <= 0) return PortFailure(ctx, s, handle, comName + " are forbidden");

    platform::serial::DCB state;
    if (platform::serial::GetCommState(handle, state) <= 0)
        return PortFailure(ctx, s, handle, "ERROR COM Port 11001");

    struct Key {
        std::string_view name, def;
        std::uint32_t max;
    };
    constexpr std::uint32_t kDword = 0xFFFFFFFFu;
    constexpr Key kKeys[] = {
        {"ComBaudrate", "19200", kDword}, {"ComByteSize", "8", 255},  {"ComParity", "0", 255},
        {"ComStopBits", "0", 255},        {"ComRIT", "15", kDword},   {"ComRTTC", "250", kDword},
        {"ComRTTM", "1", kDword},         {"ComWTTC", "250", kDword}, {"ComWTTM", "1", kDword}};
    std::uint32_t values[std::size(kKeys)] = {};
    for (std::size_t i = 0; i < std::size(kKeys); ++i) {
        const std::optional<std::uint32_t> v = PortNumber(ctx, kKeys[i].name, kKeys[i].def, kKeys[i].max);
        if (!v) return PortFailure(ctx, s, handle, InvalidPortKey(kKeys[i].name));
        values[i] = *v;
    }
    state.BaudRate = values[0];
    state.ByteSize = static_cast<std::uint8_t>(values[1]);
    state.Parity = static_cast<std::uint8_t>(values[2]);
    state.StopBits = static_cast<std::uint8_t>(values[3]);
    platform::serial::COMMTIMEOUTS timeouts;
    timeouts.ReadIntervalTimeout = values[4];
    timeouts.ReadTotalTimeoutConstant = values[5];
    timeouts.ReadTotalTimeoutMultiplier = values[6];
    timeouts.WriteTotalTimeoutConstant = values[7];
    timeouts.WriteTotalTimeoutMultiplier = values[8];

    if (platform::serial::SetCommState(handle, state) <= 0)
        return PortFailure(ctx, s, handle, "ERROR COM Port 11002");
    if (platform::serial::SetCommTimeouts(handle, timeouts) <= 0) {
        return PortFailure(ctx, s, handle, "ERROR COM Port 11003");
    }
    return handle;
}

void ProbeGeneratorPort(const AppContext& ctx, StationSettings& s) {
    int handle = OpenGeneratorPort(ctx, s);
    if (handle < 1) return;
    platform::FfClose(handle);
    s.GeneratorLinkOn = true;
    s.GeneratorPortPresent = true;
}

void ReadCollimatorStateFlags(const AppContext& ctx, StationSettings& s) {
    if (ReadSettingText(ctx, "Collimator", "GetCollimatorState", "0") == "1") s.GetCollimatorStateOn = true;
    if (ReadSettingText(ctx, "Collimator", "SetCollimatorState", "0") == "1") s.SetCollimatorStateOn = true;
}

void ReadGeneratorSwitches(const AppContext& ctx, StationSettings& s) {
    if (!SwitchOn(ctx, "Generator", "UseGeneratorControl")) {
        s.GeneratorLinkOn = false;
        return;
    }
    s.GetGeneratorStateOn = SwitchOn(ctx, "Generator", "GetGeneratorState");
    s.SetGeneratorStateOn = SwitchOn(ctx, "Generator", "SetGeneratorState");
    s.GeneratorIniPath = ctx.AppPath + "/" + ReadSettingText(ctx, "Generator", "GeneratorINI", "");
    MakeArchiveOnly(s.GeneratorIniPath);
    s.GeneratorLinkOn = true;
    ProbeGeneratorPort(ctx, s);
}

void ReadCollimatorSwitches(const AppContext& ctx, StationSettings& s) {
    if (!SwitchOn(ctx, "Collimator", "UseCollimatorControl")) {
        s.CollimatorLinkOn = false;
        return;
    }
    // Unlike the other switches, only "1" turns the pulse on.
    s.OnImpulseCamOn = ReadSettingText(ctx, "Collimator", "OnImpulseCam", "0") == "1";
    s.SetCollimatorStateOn = SwitchOn(ctx, "Collimator", "SetCollimatorState");
    s.CollimatorIniPath = ctx.AppPath + "/" + ReadSettingText(ctx, "Collimator", "CollimatorINI", "");
    MakeArchiveOnly(s.CollimatorIniPath);
    s.CollimatorLinkOn = true;
    ReadCollimatorStateFlags(ctx, s);
}

void SetFilterIniPath(const AppContext& ctx, StationSettings& s) {
    s.FilterIniPath = ctx.AppPath + "/filtr.ini";
    MakeArchiveOnly(s.FilterIniPath);
}

}  // namespace core
