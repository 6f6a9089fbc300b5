/*
 * Writes the archive writer's logs as sections, keys and values. The history and burning logs put
 * the time into section and key, so entries add up, while the archive log uses the caller's names
 * and keeps the last value. These obey CreateLogFile; the step log does not.
 */
#include "archivewriter/common/writer_logs.h"

#include <string>

#include "core/event_log.h"

namespace archivewriter {

namespace {

// The context's clock goes first, so a set clock decides the stamps; without one the system clock
// is used.
platform::LocalTime Now(const core::AppContext& ctx) {
    return ctx.clock ? ctx.clock->Now() : platform::SystemClock().Now();
}

void HistoryEntry(const core::AppContext& ctx, const WriterSettings& s, std::string_view file,
                  std::string_view text) {
    if (s.CreateLogFile != 1) return;
    // The time is taken once, so that section and key cannot fall on different sides of a minute
    // or midnight.
    const platform::LocalTime t = Now(ctx);
    const std::string date = core::LogDateText(t);
    core::WriteErrorEntry(ctx, date + " " + core::LogMinuteText(t),
                          date + " " + core::LogTimeText(t) + "_" + std::string(text), "1", file);
}

}  // namespace

void LogArchive(const core::AppContext& ctx, const WriterSettings& s, std::string_view section,
                std::string_view key, std::string_view value) {
    if (s.CreateLogFile != 1) return;
    core::WriteErrorEntry(ctx, section, key, value, kArchiveLog);
}

void LogArchiveTime(const core::AppContext& ctx, const WriterSettings& s, std::string_view section,
                    std::string_view key) {
    // The time becomes the value, not the key, so repeating a call overwrites the earlier time.
    LogArchive(ctx, s, section, key, core::LogTimeText(Now(ctx)));
}

void LogArchiveDate(const core::AppContext& ctx, const WriterSettings& s, std::string_view section,
                    std::string_view key) {
    LogArchive(ctx, s, section, key, core::LogDateText(Now(ctx)));
}

void LogArcHistory(const core::AppContext& ctx, const WriterSettings& s, std::string_view text) {
    HistoryEntry(ctx, s, kArcHistoryLog, text);
}

void LogBurning(const core::AppContext& ctx, const WriterSettings& s, std::string_view text) {
    HistoryEntry(ctx, s, kBurningLog, text);
}

// Takes no WriterSettings, so steps can be logged before the settings are read.
void LogArchiveStep(const core::AppContext& ctx, std::string_view text) {
    core::WriteStepEntry(ctx, kArchiveTimeLog, text);
}

}  // namespace archivewriter
