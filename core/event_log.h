#pragma once
// Diagnostic logs in the program folder's Error folder: ini-format files, one entry per
// event, each stamped from one reading of the local clock. Write-only for the system; a
// failed write loses the entry silently.
#include <string>
#include <string_view>

#include "core/app_context.h"
#include "platform/sys/clock.h"

namespace core {

// File names under <AppPath>\Error, one spelling per file (names are compared without
// regard to case elsewhere, but the Linux file system is not).
inline constexpr std::string_view kErrorLog = "error.log";
inline constexpr std::string_view kCaptureLog = "Capture.Log";
inline constexpr std::string_view kChamberLog = "Chamber.Log";
inline constexpr std::string_view kRestoreLog = "Restore.Log";
inline constexpr std::string_view kGenCollLog = "GenColl.Log";
inline constexpr std::string_view kDicomWorklistLog = "DICOMWklst.Log";
inline constexpr std::string_view kDicomStoreLog = "DICOMStore.Log";

// <AppPath>\Error\<name>.
std::string ErrorFolderFile(const AppContext& ctx, std::string_view name);

// Stamp texts of one clock reading: "yyyy.MM.dd", "hh:mm:ss.mmm", "hh:mm".
std::string LogDateText(const platform::LocalTime& t);
std::string LogTimeText(const platform::LocalTime& t);
std::string LogMinuteText(const platform::LocalTime& t);

// Error entries: [D<date>] T<time> = text (detail). Create the file first when missing.
void LogError(const AppContext& ctx, std::string_view text, std::string_view detail);
void LogCapture(const AppContext& ctx, std::string_view text, std::string_view detail);
// Step entries: [<date>] <time> = text.
void LogCaptureStep(const AppContext& ctx, std::string_view text);
void LogChamber(const AppContext& ctx, std::string_view text);
// Keyed entries: [<date> <hh:mm>] <time>_<text> = 1.
void LogRestore(const AppContext& ctx, std::string_view text);
void LogDicomWorklist(const AppContext& ctx, std::string_view text);
void LogDicomStore(const AppContext& ctx, std::string_view text);
// Counted keyed entry: [<date> <hh:mm>] <time>_<k>_<text> = 1, k = ctx.GenCollEntryCounter,
// which then advances modulo 10, so entries of one millisecond stay apart.
void LogGenColl(AppContext& ctx, std::string_view text);
// A step entry [<date>] <time> = text into <AppPath>\Error\<fileName>; an entry of the same
// millisecond moves on by a millisecond so that both stay.
void WriteStepEntry(const AppContext& ctx, std::string_view fileName, std::string_view text);
// A free entry into <AppPath>\Error\<fileName>, written exactly as given.
void WriteErrorEntry(const AppContext& ctx, std::string_view section, std::string_view key,
                     std::string_view value, std::string_view fileName);

}  // namespace core
