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

struct Stamp {
    std::string section, key;
};

// Two entries of one millisecond must both survive (a failed save's entry and that of its
// rescue copy): the later one's stamp moves on by a millisecond until its key is free.
Stamp FreeStamp(const AppContext& ctx, std::string_view name,
                const std::function<Stamp(const platform::LocalTime&)>& stampOf) {
    const std::string path = ErrorFolderFile(ctx, name);
    platform::LocalTime t = ReadClock(ctx);
    Stamp s = stampOf(t);
    for (int step = 0; step < 1000 && platform::ProfileKeyExists(path, s.section, s.key, ctx.codePage);
         ++step) {
        t = platform::EpochMsToLocalTime(platform::LocalTimeToEpochMs(t) + 1);
        s = stampOf(t);
    }
    return s;
}

void ErrorEntry(const AppContext& ctx, std::string_view name, std::string_view text,
                std::string_view detail) {
    std::string path = ErrorFolderFile(ctx, name);
    if (FileExists(path) != 1) CreateEmptyFile(path);
    Stamp s = FreeStamp(ctx, name, [](const platform::LocalTime& t) {
        return Stamp{"D" + LogDateText(t), "T" + LogTimeText(t)};
    });
    Write(ctx, name, s.section, s.key, std::string(text) + " (" + std::string(detail) + ")");
}

void StepEntry(const AppContext& ctx, std::string_view name, std::string_view text) {
    Stamp s = FreeStamp(ctx, name, [](const platform::LocalTime& t) {
        return Stamp{LogDateText(t), LogTimeText(t)};
    });
    Write(ctx, name, s.section, s.key, text);
}

std::string MinuteSection(const platform::LocalTime& t) { return LogDateText(t) + " " + LogMinuteText(t); }

void KeyedEntry(const AppContext& ctx, std::string_view name, std::string_view text) {
    Stamp s = FreeStamp(ctx, name, [&](const platform::LocalTime& t) {
        return Stamp{MinuteSection(t), LogTimeText(t) + "_" + std::string(text)};
    });
    Write(ctx, name, s.section, s.key, "1");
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
    Stamp s = FreeStamp(ctx, kGenCollLog, [&](const platform::LocalTime& t) {
        return Stamp{MinuteSection(t), LogTimeText(t) + "_" + counted};
    });
    Write(ctx, kGenCollLog, s.section, s.key, "1");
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
