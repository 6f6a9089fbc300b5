#pragma once
// The archive writer's event logs in <AppPath>\Error, ini-format files written one entry at
// a time, stamped from one reading of ctx.clock (the system clock when none is set).
// archive.log, ArcHistory.log and Burning.log are written only while s.CreateLogFile is
// exactly 1; archivetime.Log always. A failed write is ignored.
#include <string_view>

#include "archivewriter/common/writer_settings.h"
#include "core/app_context.h"

namespace archivewriter {

inline constexpr std::string_view kArchiveLog = "archive.log";
inline constexpr std::string_view kArchive1Log = "archive1.log";
inline constexpr std::string_view kArchive2Log = "archive2.log";
inline constexpr std::string_view kArcHistoryLog = "ArcHistory.log";
inline constexpr std::string_view kBurningLog = "Burning.log";
inline constexpr std::string_view kArchiveTimeLog = "archivetime.Log";

// archive.log: [section] key = value; a key written again keeps only its last value.
void LogArchive(const core::AppContext& ctx, const WriterSettings& s, std::string_view section,
                std::string_view key, std::string_view value);
// The value is the time "hh:mm:ss.mmm", or the date "yyyy.MM.dd".
void LogArchiveTime(const core::AppContext& ctx, const WriterSettings& s, std::string_view section,
                    std::string_view key);
void LogArchiveDate(const core::AppContext& ctx, const WriterSettings& s, std::string_view section,
                    std::string_view key);

// [yyyy.MM.dd hh:mm] yyyy.MM.dd hh:mm:ss.mmm_<text> = 1.
void LogArcHistory(const core::AppContext& ctx, const WriterSettings& s, std::string_view text);
void LogBurning(const core::AppContext& ctx, const WriterSettings& s, std::string_view text);

// archivetime.Log: [yyyy.MM.dd] hh:mm:ss.mmm = step name.
void LogArchiveStep(const core::AppContext& ctx, std::string_view text);

}  // namespace archivewriter
