#include "core/settings_reading.h"

#include <algorithm>
#include <limits>

#include "core/control_text.h"
#include "core/file_helpers.h"
#include "core/settings_access.h"
#include "core/utf8_chars.h"
#include "platform/ixofile/ixo_calls.h"
#include "platform/sys/ini.h"
#include "platform/sys/numtext.h"

namespace core {
namespace {

// The image library's update log is dropped at start once it passes this size.
constexpr std::int64_t kUpdateLogLimit = 640000;

std::int32_t Flag(std::int32_t v) { return v == 1 ? 1 : 0; }
std::int32_t NonZeroFlag(std::int32_t v) { return v == 0 ? 0 : 1; }

// A one-character switch: the first character, a blank for an empty value.
char FirstCharacter(const std::string& text) { return text.empty() ? ' ' : text.front(); }

void OpenImageUpdateLog(const AppContext& ctx) {
    const std::string log = ctx.AppPath + "/Error/IxoUpdate.log";
    if (FileSizeOrMissing(log) > kUpdateLogLimit) DeleteFileForce(log);
    if (platform::OpenUpdateLog(log) <= 0) {
        platform::WriteProfileString(ctx.AppPath + "/Error/IxoUpdate1.log", "UpdateLog", "OpenUpdateLog", "0",
                                     ctx.codePage);
    }
}

void ReadStationAndRole(const AppContext& ctx, StationSettings& s) {
    s.PreferensValue = ReadSettingNumber(ctx, "MAIN", "Preferens", 1);
    s.ConsoleNum = ReadSettingNumber(ctx, "MAIN", "ConsoleNum", 2);
    s.ConsoleCur = ReadSettingNumber(ctx, "MAIN", "ConsoleCur", 1);
    s.UserMode = ReadSettingNumber(ctx, "MAIN", "User", 3);
    s.XRayStation = ReadSettingNumber(ctx, "MAIN", "XRay", 1);
    s.SaveEditMaxMin = ReadSettingNumber(ctx, "MAIN", "SaveEditMaxMin", 1);
    s.ReadOnlyMode = ReadSettingNumber(ctx, "MAIN", "ReadOnly", 0);
    if (s.ReadOnlyMode == 1) s.SaveEditMaxMin = 0;
}

void ReadCameraSwitches(const AppContext& ctx, StationSettings& s) {
    std::int32_t camera = IniGetInt(ctx, "Device", "CameraOnOff", 0);
    if (camera == 0) camera = IniGetInt(ctx, "MAIN", "CameraOnOff", 0);
    s.CameraOnOff = Flag(camera);
    s.CameraOnOffWold = Flag(IniGetInt(ctx, "Device", "CameraOnOffWold", 0));
    // Read twice so that a missing key gives 10 while an explicit 0 stays 0 (and becomes 1).
    std::int32_t delay = IniGetInt(ctx, "Device", "DelayCameraStart", 0);
    if (delay == 0) delay = IniGetInt(ctx, "Device", "DelayCameraStart", 10);
    if (delay <= 1) delay = 1;
    if (delay > 29) delay = 30;
    s.DelayCameraStart = delay;
    s.CameraErrorOnOff = Flag(IniGetInt(ctx, "Device", "CameraErrorOnOff", 0));
    s.SwitchZoom = Flag(IniGetInt(ctx, "TEST", "SwitchZoom", 0));
    s.ReplaceHeaderOff = Flag(IniGetInt(ctx, "MAIN", "ReplaceHeaderOff", 0));
    s.ViewerSecNameOrID = Flag(IniGetIntSave(ctx, "VIEW", "ViewerSecNameOrID", 0));
    IniGetIntSave(ctx, "VIEW", "RequestList", 0);
}

void ReadSwitchesAndFolders(AppContext& ctx, StationSettings& s) {
    s.CameraErrorOnOffWold = Flag(IniGetInt(ctx, "Device", "CameraErrorOnOffWold", 0));
    s.GeneratorType = IniGetIntSave(ctx, "Generator", "GeneratorType", 0);
    s.UseOrganButton = IniGetIntSave(ctx, "Generator", "UseOrganButton", 0);
    s.WriteLogFile = IniGetInt(ctx, "Device", "WriteLogFile", 1);
    s.CutEnabled = IniGetInt(ctx, "Processing", "CutEnabled", 1);
    s.CutColor = std::clamp(IniGetInt(ctx, "Processing", "CutColor", 5), 0, 255);
    s.AddAssOrPhys = std::clamp(IniGetIntSave(ctx, "VIEW", "AddAssOrPhys", 0), 0, 2);
    s.WriteCodeError = NonZeroFlag(IniGetInt(ctx, "TEST", "WriteCodeError", 1));
    s.WriteCaptureCodeError = NonZeroFlag(IniGetInt(ctx, "TEST", "WriteCaptureCodeError", 1));
    s.ProfileTest = Flag(IniGetInt(ctx, "TEST", "ProfileTest", 0));
    s.ProfileTestSum = Flag(IniGetInt(ctx, "TEST", "ProfileTestSum", 0));
    s.CaptureDemoTest = Flag(IniGetInt(ctx, "TEST", "CaptureDemoTest", 0));
    s.LoginFlag = FirstCharacter(ReadSettingText(ctx, "TEST", "Define", "1"));
    s.SekNameOrExam = NonZeroFlag(IniGetInt(ctx, "VIEW", "SekNameOrExam", 0));
    s.YearOrDateBirst = NonZeroFlag(IniGetInt(ctx, "VIEW", "YearOrDateBirst", 0));
    s.ListDateFormat = std::clamp(IniGetIntSave(ctx, "VIEW", "DD_HHOrMM.dd", 0), 0, 2);
    // Taken from the key even when the checks found the folder unusable: the choice of
    // working data at start offers only archive data then.
    ctx.WorkPath = ReadSettingText(ctx, "MAIN", "WorkPath", "D:");
    s.ArcDrive = ReadSettingText(ctx, "MAIN", "ArcDrive", "O:");
    s.TempDrive = ReadSettingText(ctx, "MAIN", "TempDrive", "F:");
    s.ExtendedArc = ReadSettingNumber(ctx, "MAIN", "ExtendedArc", 1);
    s.ExtArcImageType = ReadSettingNumber(ctx, "MAIN", "ExtArcImageType", 1) == 0 ? "bmp" : "gif";
    s.LoadingTest = ReadSettingText(ctx, "TEST", "LoadingTest", "0") == "1";
    s.ExamNumberSize = std::clamp(IniGetInt(ctx, "MAIN", "NumberSize", 4), 3, 4);
    s.NumberArcSave = std::clamp(IniGetInt(ctx, "MAIN", "NumberArcSave", 1), 0, 1);
    s.MessageErrorStateBlind = IniGetInt(ctx, "Test", "MessageErrorStateBlind", 0);
    s.UseRingBuffer = Flag(IniGetInt(ctx, "MAIN", "UseRingBuffer", 0));
    s.PathExcel = ReadSettingText(ctx, "External", "PathExcel", "");
    s.PathWord = ReadSettingText(ctx, "External", "PathWord", "");
    s.PathAccess = ReadSettingText(ctx, "External", "PathAccess", "");
    // The capture station never runs the request refresh timer.
    s.RefreshTimer =
        s.ConsoleCur == 1 ? '0' : FirstCharacter(ReadSettingText(ctx, "Network", "RefreshTimer", "1"));
}

void ReadRequestSettings(const AppContext& ctx, StationSettings& s) {
    // The workstation neither verifies nor stores the list file's checksum.
    ReadSettingText(ctx, "Security", "UseContSum", "0");
    s.UseContSum = 0;

    s.MasDivBy10 = IniGetInt(ctx, "mAs_Ind", "DivBy10", -1) != 0;
    s.TabAnalyseAssEnabled = Flag(IniGetInt(ctx, "MAIN", "TabAnalyseAssEnabled", 1));
    s.AddMonitorOn = Flag(IniGetInt(ctx, "MAIN", "AddMonitor", 0));
    s.UseRegistrarRequest = Flag(IniGetInt(ctx, "Network", "UseRegistrarRequest", 1));
    s.RequestType = IniGetInt(ctx, "Network", "RequestType", 2);
    s.RequestUserCount = IniGetInt(ctx, "Network", "RequestUserCount", 1);
    s.XRayMessage = Flag(IniGetInt(ctx, "Network", "X_RayMessage", 0));
    s.RequestPath = IniGetStr(ctx, "Network", "RequestPath", "");

    // Without an exchange folder there is nothing to prepare; "\Export" alone would name a
    // folder at the root of the file system.
    if (s.UseRegistrarRequest == 1 && s.RequestType != 2 && !s.RequestPath.empty()) {
        CreateFolder(ctx, s.RequestPath + "\\Export", false);
        CreateFolder(ctx, s.RequestPath + "\\Import", false);
    }

    s.ImagesRequestPath = IniGetStr(ctx, "Network", "ImagesRequestPath", "");
    if (ReadSettingNumber(ctx, "Network", "UseReadControl", 1) == 1) s.UseReadControl = true;
    s.UseDICOMRequest = Flag(IniGetInt(ctx, "DICOM", "UseDICOMRequest", 0));
    s.ServerDICOMPath = IniGetStr(ctx, "DICOM", "ServerDICOMPath", "");
    s.DICOMViewer = IniGetInt(ctx, "DICOM", "DICOMViewer", 0);

    s.UseSyng = IniGetInt(ctx, "Network", "UseSyng", 0);
    if (s.UseSyng > 0) {
        s.UseSyng = 1;
        s.SyngPath = IniGetStr(ctx, "Network", "SyngPath", "");
        if (FolderWritable(s.SyngPath) <= 0) s.UseSyng = 0;
        s.SyngName = IniGetStr(ctx, "Network", "SyngName", "ZIV");
    }
}

void ReadBlindLimits(const AppContext& ctx, StationSettings& s) {
    s.BlindMinLeft = std::clamp(IniGetInt(ctx, "Blind", "Blind1W", 10), 10, 1013);
    s.BlindMinTop = std::clamp(IniGetInt(ctx, "Blind", "Blind2H", 16), 16, 1013);
    s.BlindMaxRight = std::clamp(IniGetInt(ctx, "Blind", "Blind3L", 1013), 0, 1013);
    s.BlindMaxBottom = std::clamp(IniGetInt(ctx, "Blind", "Blind4T", 1008), 10, 1008);
    s.BlindMinLeft = std::min(s.BlindMinLeft, s.BlindMaxRight);
    s.BlindMinTop = std::min(s.BlindMinTop, s.BlindMaxBottom);
    s.BlindFix = IniGetInt(ctx, "Blind", "BlindFix", 1);
    s.XRayBlindFixOff = IniGetInt(ctx, "Blind", "XRayBlindFixOff", 0);
}

void Warn(const AppContext& ctx, const std::string& text) {
    ctx.messages->Show(text, kSettingsCaption, platform::ui::MsgIcon::Warning);
}

void ReadMeasurement(const AppContext& ctx, StationSettings& s) {
    s.MeasureMaxSizeMm = IniGetIntSave(ctx, "Measurement", "MaxSize_mm", 370);
    s.DistanceUnitNameLang = IniGetStrSave(ctx, "Measurement", "DistanceUnitNameLang", "sm");
    s.DistanceUnitNameEng = IniGetStrSave(ctx, "Measurement", "DistanceUnitNameEng", "sm");

    s.MmPer1000Unit = IniGetInt(ctx, "Measurement", "mmPer1000Unit", -1);
    if (s.MmPer1000Unit < 1000 || s.MmPer1000Unit > 1000000) {
        platform::WriteProfileString(ctx.MainIniPath, "Measurement", "mmPer1000Unit", "10000", ctx.codePage);
        Warn(ctx, "Invalid value of key \"mmPer1000Unit\" in initialization file \"Lumbra.Ini\". Value " +
                      std::to_string(s.MmPer1000Unit) + " replase to value 10000 (mm per 1000 sm).");
        s.MmPer1000Unit = 10000;
    }

    s.DistanceViewPrecision = IniGetStr(ctx, "Measurement", "DistanceViewPrecision", "10");
    const std::size_t precisionLength = SplitUtf8Chars(s.DistanceViewPrecision).size();
    if (precisionLength > 4 || precisionLength == 0) {
        platform::WriteProfileString(ctx.MainIniPath, "Measurement", "DistanceViewPrecision", "10",
                                     ctx.codePage);
        Warn(ctx,
             "Invalid value of key \"DistanceViewPrecision\" in initialization file \"Lumbra.Ini\". Value " +
                 s.DistanceViewPrecision + " replase to value 10.");
        s.DistanceViewPrecision = "10";
    }

    s.AngleUnitName = IniGetStr(ctx, "Measurement", "AngleUnitName", "o");
    s.AngleUnitType = ReadSettingText(ctx, "Measurement", "AngleUnitType", "0");
    if (s.AngleUnitType != "1" && s.AngleUnitType != "0") {
        platform::WriteProfileString(ctx.MainIniPath, "Measurement", "AngleUnitName", "o", ctx.codePage);
        platform::WriteProfileString(ctx.MainIniPath, "Measurement", "AngleUnitType", "0", ctx.codePage);
        s.AngleUnitType = "0";
        s.AngleUnitName = "o";
    }

    s.AngleUnitOffset = IniGetInt(ctx, "Measurement", "AngleUnitOffset", 50);
    if (s.AngleUnitOffset < 0 || s.AngleUnitOffset > 100) {
        platform::WriteProfileString(ctx.MainIniPath, "Measurement", "AngleUnitOffset", "50", ctx.codePage);
        Warn(ctx, "Invalid value of key \"AngleUnitOffset\" in initialization file \"Lumbra.Ini\". Value " +
                      std::to_string(s.AngleUnitOffset) + " replase to value 50.");
        s.AngleUnitOffset = 50;
    }
}

}  // namespace

std::string ReadSettingText(const AppContext& ctx, std::string_view section, std::string_view key,
                            std::string_view def) {
    std::string value;
    platform::GetProfileString(ctx.MainIniPath, section, key, def, value, ctx.codePage);
    return TrimAtControl(value);
}

std::optional<std::int32_t> SettingTextToInt(std::string_view text) {
    if (!platform::IsNumeric(text)) return std::nullopt;
    const std::optional<std::int64_t> whole = platform::ParseScaled(text, 0);
    if (!whole || *whole < std::numeric_limits<std::int32_t>::min() ||
        *whole > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(*whole);
}

std::int32_t ReadSettingNumber(const AppContext& ctx, std::string_view section, std::string_view key,
                               std::int32_t def) {
    return SettingTextToInt(ReadSettingText(ctx, section, key, std::to_string(def))).value_or(def);
}

void ReadStationSettings(AppContext& ctx, StationSettings& s) {
    ReadStationAndRole(ctx, s);
    ReadCameraSwitches(ctx, s);
    s.WriteLogFileReplaceHeader = IniGetInt(ctx, "MAIN", "WriteLogFileReplaceHeader", 0) == 1 ? 1 : 0;
    if (s.WriteLogFileReplaceHeader == 1) OpenImageUpdateLog(ctx);
    ReadSwitchesAndFolders(ctx, s);
    ReadRequestSettings(ctx, s);
    ReadBlindLimits(ctx, s);
    IniGetIntSave(ctx, "VIEW", "ReportOrList", 0);
}

SettingsResult ValidateMeasurementSection(const AppContext& ctx, StationSettings& s) {
    try {
        ReadMeasurement(ctx, s);
        return SettingsResult::Continue;
    } catch (...) {
        ctx.messages->Show("Invalid section \"Measurement\" in initialization file \"Lumbra.Ini\".",
                           kSettingsCaption, platform::ui::MsgIcon::Critical);
        return SettingsResult::EndProgram;
    }
}

}  // namespace core
