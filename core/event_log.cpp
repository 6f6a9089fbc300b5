#include "core/event_log.h"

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
    platform::WriteProfileString(ErrorFolderFile(ctx, name), section, key, value, ctx.codePage);
}

void ErrorEntry(const AppContext& ctx, std::string_view name, std::string_view text,
                std::string_view detail) {
    std::string path = ErrorFolderFile(ctx, name);
    if (FileExists(path) != 1) CreateEmptyFile(path);
    platform::LocalTime t = ReadClock(ctx);
    std::string value = std::string(text) + " (" + std::string(detail) + ")";
    platform::WriteProfileString(path, "D" + LogDateText(t), "T" + LogTimeText(t), value, ctx.codePage);
}

void StepEntry(const AppContext& ctx, std::string_view name, std::string_view text) {
    platform::LocalTime t = ReadClock(ctx);
    Write(ctx, name, LogDateText(t), LogTimeText(t), text);
}

std::string MinuteSection(const platform::LocalTime& t) { return LogDateText(t) + " " + LogMinuteText(t); }

void KeyedEntry(const AppContext& ctx, std::string_view name, std::string_view text) {
    platform::LocalTime t = ReadClock(ctx);
    Write(ctx, name, MinuteSection(t), LogTimeText(t) + "_" + std::string(text), "1");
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
    platform::LocalTime t = ReadClock(ctx);
    std::string key =
        LogTimeText(t) + "_" + std::to_string(ctx.GenCollEntryCounter) + "_" + std::string(text);
    Write(ctx, kGenCollLog, MinuteSection(t), key, "1");
    ctx.GenCollEntryCounter = (ctx.GenCollEntryCounter + 1) % 10;
}

void WriteErrorEntry(const AppContext& ctx, std::string_view section, std::string_view key,
                     std::string_view value, std::string_view fileName) {
    Write(ctx, fileName, section, key, value);
}

}  // namespace core
