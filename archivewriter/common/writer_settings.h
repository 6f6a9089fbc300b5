#pragma once
// The values the archive writer reads from the shared settings file at start and keeps for
// the whole run. AppPath, WorkPath, BigExamsPath, LangCode, the critical-message texts, the
// user font and the transliteration table live in core::AppContext beside them.
#include <cstdint>
#include <string>
#include <string_view>

namespace archivewriter {

// Title of the archive writer's message boxes.
inline constexpr std::string_view kWriterCaption = "Stelmo";

struct WriterSettings {
    // Station and role.
    std::int32_t ConsoleNum = 1;
    std::int32_t ConsoleCur = 1;
    std::int32_t UserMode = 1;  // 1 assistant and physician, 3 assistant; set again by the login

    // Drives: texts such as "F:", the root of paths ("F:" + "\Exams\label.dat").
    std::string ArcDrive;
    std::string TempDrive;
    std::int32_t UseDualTempDrive = 0;
    std::string SecondaryTempDrive;  // empty unless UseDualTempDrive = 1
    std::int32_t TempDataReadOnly = 0;

    std::int32_t ExamNumberSize = 4;     // [MAIN] NumberSize, 3..4, 4 when missing as in the workstation
    std::int32_t NumberArcSave = 0;      // 0..1
    std::int32_t ViewerSecNameOrID = 0;  // [View], 0..1

    std::int64_t ViewerFileSize = 0;  // bytes of <AppPath>\IxoView.exe, 0 when absent
    std::int32_t UseBackup = 0;
    std::string BackupPath;  // empty unless UseBackup = 1

    // Sizes in bytes. MaxSize is held less ViewerFileSize once the start-up has taken the
    // viewer off (every disc carries it).
    std::int64_t MaxSize = 0;
    std::int64_t MinSize = 0;
    std::int64_t CriticalSize = 0;
    std::int32_t ClusterSize = 0;
    std::int32_t CriticalCount = -1;  // above 0: most examinations on one disc
    std::int32_t UseTimer = 0;
    std::int32_t TimeLimit = 0;  // seconds; lowered during a run
    std::int32_t ArcDiskCheck = 1;

    // Read by the start-up after the four readers.
    std::int32_t MessageOnlyCriticalError = 1;
    std::int32_t CreateLogFile = 1;
    std::int32_t UseDICOMArchive = 0;  // 1 or 0
    std::string ServerDICOMPath;
    std::int32_t DICOMViewer = 0;
    std::int32_t WriteVolumeLabel = 0;  // [Archive] WriteLabel, read by the volume-label check
};

}  // namespace archivewriter
