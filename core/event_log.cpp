#include "core/event_log.h"

#include <functional>

#include "core/control_text.h"
#include "core/file_helpers.h"
#include "platform/sys/ini.h"

namespace core {

namespace {

std::string Pad(int n, int width) { return ZeroPad(static_cast<std::int16_t>(n), width); }

platform::LocalTime ReadClock(const AppContext& ctx) {
    if (ctx.clock) return ctx.clock->Now();
    return platform::SystemClock().Now();
}

void Write(const AppContext& ctx, std::string_view name, std::string_view section, std::string_view key,
           std::string_view value) {
    platform::WriteProfileLogEntry(ErrorFolderFile(ctx, name), section, key, value, ctx.codePage);
}

using Stamp = platform::ProfileLogStamp;

// Two entries of one millisecond must both survive (a failed save's entry and that of its
// rescue copy): the later one's stamp moves on by a millisecond until its key is free. The
// free key is found and taken in one read of the log, which grows through a long run.
void WriteAtFreeStamp(const AppContext& ctx, std::string_view name,
                      const std::function<Stamp(const platform::LocalTime&)>& stampOf, std::string_view value) {
    const platform::LocalTime start = ReadClock(ctx);
    const std::int64_t startMs = platform::LocalTimeToEpochMs(start);
    platform::WriteProfileLogEntryAtFreeKey(
        ErrorFolderFile(ctx, name),
        [&](int step) { return stampOf(step == 0 ? start : platform::EpochMsToLocalTime(startMs + step)); }, 1000,
        value, ctx.codePage);
}

void ErrorEntry(const AppContext& ctx, std::string_view name, std::string_view text,
                std::string_view detail) {
    std::string path = ErrorFolderFile(ctx, name);
    if (FileExists(path) != 1) CreateEmptyFile(path);
    WriteAtFreeStamp(
        ctx, name, [](const platform::LocalTime& t) { return Stamp{"D" + LogDateText(t), "T" + LogTimeText(t)}; },
        std::string(text) + " (" + std::string(detail) + ")");
}

void StepEntry(const AppContext& ctx, std::string_view name, std::string_view text) {
    WriteAtFreeStamp(
        ctx, name, [](const platform::LocalTime& t) { return Stamp{LogDateText(t), LogTimeText(t)}; }, text);
}

std::string MinuteSection(const platform::LocalTime& t) { return LogDateText(t) + " " + LogMinuteText(t); }

void KeyedEntry(const AppContext& ctx, std::string_view name, std::string_view text) {
    WriteAtFreeStamp(
        ctx, name,
        [&](const platform::LocalTime& t) { return Stamp{MinuteSection(t), LogTimeText(t) + "_" + std::string(text)}; },
        "1");
}

}  // namespace

std::string ErrorFolderFile(const AppContext& ctx, std::string_view name) {
    return ctx.AppPath + "\\Error\\" + std::string(name);
}

std::string LogDateText(const platform::LocalTime& t) {
    return std::to_string(t.year) + "." + Pad(t.month, 2) + "." + Pad(t.day, 2);
}

std::string LogTimeText(const platform::LocalTime& t) {
    return Pad(t.hour, 2) + ":" + Pad(t.minute, 2) + ":" + Pad(t.second, 2) + "." + Pad(t.millisecond, 3);
}

std::string LogMinuteText(const platform::LocalTime& t) { return Pad(t.hour, 2) + ":" + Pad(t.minute, 2); }

void LogError(const AppContext& ctx, std::string_view text, std::string_view detail) {
    ErrorEntry(ctx, kErrorLog, text, detail);
}

void LogCapture(const AppContext& ctx, std::string_view text, std::string_view detail) {
    ErrorEntry(ctx, kCaptureLog, text, detail);
}

void LogCaptureStep(const AppContext& ctx, std::string_view text) { StepEntry(ctx, kCaptureLog, text); }

void LogChamber(const AppContext& ctx, std::string_view text) { StepEntry(ctx, kChamberLog, text); }

void LogRestore(const AppContext& ctx, std::string_view text) { KeyedEntry(ctx, kRestoreLog, text); }

void LogDicomWorklist(const AppContext& ctx, std::string_view text) {
    KeyedEntry(ctx, kDicomWorklistLog, text);
}

void LogDicomStore(const AppContext& ctx, std::string_view text) { KeyedEntry(ctx, kDicomStoreLog, text); }

void LogGenColl(AppContext& ctx, std::string_view text) {
    const std::string counted = std::to_string(ctx.GenCollEntryCounter) + "_" + std::string(text);
    WriteAtFreeStamp(
        ctx, kGenCollLog,
        [&](const platform::LocalTime& t) { return Stamp{MinuteSection(t), LogTimeText(t) + "_" + counted}; }, "1");
    ctx.GenCollEntryCounter = (ctx.GenCollEntryCounter + 1) % 10;
}

void WriteStepEntry(const AppContext& ctx, std::string_view fileName, std::string_view text) {
    StepEntry(ctx, fileName, text);
}

void WriteErrorEntry(const AppContext& ctx, std::string_view section, std::string_view key,
                     std::string_view value, std::string_view fileName) {
    Write(ctx, fileName, section, key, value);
}

}  // namespace core
