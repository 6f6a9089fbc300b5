#pragma once
// Reading the station's settings at start, after the checks: station and role, camera and
// device switches, test switches, list and view choices, folders and drives, requests and
// DICOM, blind limits and measurement units.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/app_context.h"
#include "core/station_settings.h"

namespace core {

// A value of the main settings file as the start-up reads it directly: the ini service's
// text (the default when the key is missing, "" for "Key="), cut at its first control
// character and trimmed at both ends.
std::string ReadSettingText(const AppContext& ctx, std::string_view section, std::string_view key,
                            std::string_view def);

// A numeric text as a 32-bit whole number, rounded half to even; nothing when the text is
// not numeric or its value lies outside the 32-bit range.
std::optional<std::int32_t> SettingTextToInt(std::string_view text);

// ReadSettingText converted by SettingTextToInt; `def` when the text is not a usable number.
std::int32_t ReadSettingNumber(const AppContext& ctx, std::string_view section, std::string_view key,
                               std::int32_t def);

// Fills the station, device, test, view, folder, request and blind values of `s` and sets
// ctx.WorkPath from [MAIN] WorkPath. Never ends the program.
void ReadStationSettings(AppContext& ctx, StationSettings& s);

// The [Measurement] values; out-of-range values are replaced and written back. Ends the
// program only when something fails inside it.
SettingsResult ValidateMeasurementSection(const AppContext& ctx, StationSettings& s);

}  // namespace core
