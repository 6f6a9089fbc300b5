#pragma once
// The values the workstation reads from its main settings file at start: one object per
// program, filled by LoadSettings and read-only for the rest of the run except where the
// owning procedures change them (login, archive view, port failures). WorkPath,
// BigExamsPath and LangCode live in core::AppContext, which the settings load updates.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace core {

// The outcome of a start-up settings step: EndProgram after the step has shown the message
// that names the bad value; the caller then ends the program at once.
enum class SettingsResult { Continue = 1, EndProgram = -1 };

// Title of the settings messages: they come before any window or language exists.
inline constexpr std::string_view kSettingsCaption = "Lumbra";

struct StationSettings {
    // Device links.
    bool GeneratorLinkOn = false;
    bool GetGeneratorStateOn = false;
    bool SetGeneratorStateOn = false;
    std::string GeneratorIniPath;
    bool GeneratorPortPresent = false;
    bool CollimatorLinkOn = false;
    bool OnImpulseCamOn = false;
    bool SetCollimatorStateOn = false;
    bool GetCollimatorStateOn = false;
    std::string CollimatorIniPath;
    std::string FilterIniPath;

    // Station, role and checks.
    std::int32_t PreferensValue = 0;
    std::int32_t ConsoleNum = 0;
    std::int32_t ConsoleCur = 0;
    std::int32_t UserMode = 0;  // 1 assistant and physician, 2 physician, 3 assistant
    std::int32_t XRayStation = 0;
    std::int32_t SaveEditMaxMin = 0;
    std::int32_t ReadOnlyMode = 0;
    std::int32_t PatientDataCheckType = 0;
    std::string StationCode;  // three digits, the first part of every ExamId made here
    bool WorkPathUnavailable = false;

    std::int32_t UseJoysticks = 0;
    std::array<std::string, 4> JoystickButtonActions;
    std::array<std::string, 4> JoystickAxisParameters;

    std::int32_t UseAuthorization = 0;
    std::int32_t DepinAuthor = 0;
    std::int32_t DepoutAuthor = 0;
    std::int32_t DiagAuthor = 0;
    std::int32_t LabAuthor = 0;
    std::int32_t PhysAuthor = 0;
    std::int32_t OrganAuthor = 0;

    std::int32_t CollimatorType = 0;
    std::int32_t MakeAbort = 0;

    // Backup.
    std::int32_t UseBackup = 0;
    std::int32_t UseUxfBackup = 0;
    std::string BackupPath;
    std::int32_t BackupPeriod = 0;
    std::string ReservedBackupPath;

    // Archive sizes: fixed-point, scaled by 10,000.
    std::int64_t ArchiveCriticalSize = 0;
    std::int64_t ArchiveWarningSize = 0;
    std::int32_t ClusterDataSize = 0;
    std::int32_t IgnoreListError = 0;
    std::int32_t OrigImageLimit = 0;
    std::int32_t SaveOriginals = 0;

    // Camera and devices.
    std::int32_t CameraOnOff = 0;
    std::int32_t CameraOnOffWold = 0;
    std::int32_t DelayCameraStart = 0;
    std::int32_t CameraErrorOnOff = 0;
    std::int32_t CameraErrorOnOffWold = 0;
    std::int32_t WriteLogFile = 0;
    std::int32_t GeneratorType = 0;
    std::int32_t UseOrganButton = 0;
    bool MasDivBy10 = false;
    std::int32_t CutEnabled = 0;
    std::int32_t CutColor = 0;
    std::int32_t ReplaceHeaderOff = 0;
    std::int32_t WriteLogFileReplaceHeader = 0;

    // Service and test switches.
    std::int32_t SwitchZoom = 0;
    std::int32_t WriteCodeError = 0;
    std::int32_t WriteCaptureCodeError = 0;
    std::int32_t ProfileTest = 0;
    std::int32_t ProfileTestSum = 0;
    std::int32_t CaptureDemoTest = 0;
    bool LoadingTest = false;
    std::int32_t MessageErrorStateBlind = 0;
    char LoginFlag = '1';  // '0' opens the main window without the login

    // List and view.
    std::int32_t ExamNumberSize = 0;
    std::int32_t NumberArcSave = 0;
    std::int32_t UseRingBuffer = 0;
    std::int32_t TabAnalyseAssEnabled = 0;
    std::int32_t AddMonitorOn = 0;
    std::int32_t ViewerSecNameOrID = 0;
    std::int32_t AddAssOrPhys = 0;
    std::int32_t SekNameOrExam = 0;
    std::int32_t YearOrDateBirst = 0;
    std::int32_t ListDateFormat = 0;

    // Drives and outside programs.
    std::string ArcDrive;
    std::string TempDrive;
    std::int32_t ExtendedArc = 0;
    std::string ExtArcImageType;  // "bmp" or "gif"
    std::string PathExcel;
    std::string PathWord;
    std::string PathAccess;

    // Requests, network and DICOM.
    char RefreshTimer = '0';
    std::int32_t UseRegistrarRequest = 0;
    std::int32_t RequestType = 0;
    std::int32_t RequestUserCount = 0;
    std::int32_t XRayMessage = 0;
    std::string RequestPath;
    std::string ImagesRequestPath;
    bool UseReadControl = false;
    std::int32_t UseSyng = 0;
    std::string SyngPath;
    std::string SyngName;
    std::int32_t UseDICOMRequest = 0;
    std::string ServerDICOMPath;
    std::int32_t DICOMViewer = 0;
    std::int32_t UseContSum = 0;

    // Blind limits in pixels of the 1024 x 1024 display.
    std::int32_t BlindMinLeft = 0;
    std::int32_t BlindMinTop = 0;
    std::int32_t BlindMaxRight = 0;
    std::int32_t BlindMaxBottom = 0;
    std::int32_t BlindFix = 0;
    std::int32_t XRayBlindFixOff = 0;

    // Measurement.
    std::int32_t MeasureMaxSizeMm = 0;
    std::string DistanceUnitNameLang;
    std::string DistanceUnitNameEng;
    std::int32_t MmPer1000Unit = 0;
    std::string DistanceViewPrecision;
    std::string AngleUnitName;
    std::string AngleUnitType;
    std::int32_t AngleUnitOffset = 0;
};

// The file type of the small previews the capture writes: "bmp" until the settings say.
inline std::string SmallPreviewType(const StationSettings& s) {
    return s.ExtArcImageType.empty() ? "bmp" : s.ExtArcImageType;
}

}  // namespace core
