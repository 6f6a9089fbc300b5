#include "workstation/examstore/exam_id.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "core/event_log.h"
#include "platform/sys/files.h"

namespace examstore {
namespace {

std::string Pad(int value, int digits) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*d", digits, value);
    return buf;
}

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

bool AllDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

bool IdInTable(const ExamStore& store, std::string_view id) {
    std::int32_t n = std::min<std::int32_t>(store.ExamCount, std::int32_t(store.ExamList.size()));
    for (std::int32_t i = 0; i < n; ++i)
        if (std::string_view(store.ExamList[std::size_t(i)].ExamId).substr(0, kExamIdLength) == id)
            return true;
    return false;
}

bool IdOnDisk(const core::AppContext& ctx, std::string_view id) {
    std::string base(id);
    return platform::PathExists(ctx.WorkPath + "/IXO/" + base + ".ixo") ||
           platform::PathExists(ctx.WorkPath + "/RTF/" + base + ".rtf");
}

void CreateRepairMarker(const core::AppContext& ctx) {
    int fd = platform::OpenFileFd(RepairMarkerPath(ctx), platform::OpenMode::CreateNew);
    if (fd >= 0) ::close(fd);
}

}  // namespace

std::string MakeExamId(std::string_view stationCode, const platform::LocalTime& t) {
    return std::string(stationCode) + Pad(t.year, 4) + Pad(t.month, 2) + Pad(t.day, 2) + Pad(t.hour, 2) +
           Pad(t.minute, 2) + Pad(t.second, 2) + Pad(t.millisecond / 10, 2);
}

bool CheckExamId(std::string_view field) {
    std::string_view id = TrimBlanks(field);
    return id.size() == kExamIdLength && AllDigits(id);
}

std::string MakeUniqueExamId(const core::AppContext& ctx, const ExamStore& store,
                             std::string_view stationCode) {
    platform::LocalTime t = ctx.clock ? ctx.clock->Now() : platform::LocalTime{};
    std::int64_t ms = platform::LocalTimeToEpochMs(t);
    std::string id = MakeExamId(stationCode, t);
    // A day of hundredths is far more than any station makes; the bound only guards the loop.
    for (int step = 0; step < 8640000 && (IdInTable(store, id) || IdOnDisk(ctx, id)); ++step) {
        ms += 10;
        id = MakeExamId(stationCode, platform::EpochMsToLocalTime(ms));
    }
    return id;
}

std::string RepairMarkerPath(const core::AppContext& ctx) { return ctx.AppPath + "/Error/idb.dat"; }

void RepairExamRecord(const core::AppContext& ctx, const core::StationSettings& settings, ExamStore& store,
                      ExamRecord& record, RepairForm form) {
    int lastError = errno;
    std::string oldId = record.ExamId;
    std::string oldNumber = record.imageNumber;
    const char* logText = form == RepairForm::Load   ? "Load data. ID is Bad, ID= "
                          : form == RepairForm::Save ? "Save data. ID is Bad, ID= "
                                                     : "Replace data. ID is Bad, ID= ";
    core::LogRestore(ctx, std::string(logText) + oldId);

    record.ExamId = MakeUniqueExamId(ctx, store, "000");
    record.idRepaired = 1;

    if (form != RepairForm::Rewrite) {
        ExamRecord blank = BlankExamRecord();
        record.organNumber = record.projectionNumber = 0;
        record.bodyBuild = 0;
        record.masTenths = 0;
        record.imageTaken = 0;
        record.radiographerCode = 0;
        record.previousPatient = 0;
        record.sex = 0;
        record.contingent = 0;
        record.referringCode = record.supposedDiagCode = 0;
        record.analysisResult = 0;
        record.referredToCode = record.finalDiagCode = record.physicianCode = 0;
        record.reserved340 = record.reserved344 = record.reserved348 = 0;
        record.reserved352 = record.reserved353 = record.reserved364 = 0;
        record.reserved354 = 0;
        record.kv = 40;
        record.mas = 10;
        record.exposureMs = 10;
        record.imageNumber = "0000";
        record.standCode = " ";
        record.endMark = "endp";
        record.fullMark = blank.fullMark;
        record.doseText = blank.doseText;
        record.xrayDate = blank.xrayDate;
        record.xrayTime = blank.xrayTime;
        record.birthDay = blank.birthDay;
        record.birthMonth = blank.birthMonth;
        record.birthYear = blank.birthYear;
        record.reserved203 = blank.reserved203;
        record.reserved356 = blank.reserved356;
        record.reserved382 = blank.reserved382;
        record.reserved384 = blank.reserved384;
        record.reserved386 = blank.reserved386;
        record.diagDate = blank.diagDate;
        record.diagTime = blank.diagTime;
        record.imageState = blank.imageState;
    }

    if (form == RepairForm::Save && settings.WriteCodeError == 1) {
        core::LogError(ctx,
                       "ID is bad '100834' N=" + oldNumber + ", GetLastError =", std::to_string(lastError));
    }
    if (form != RepairForm::Load) CreateRepairMarker(ctx);
    if (form != RepairForm::Save) store.IdRepairPending = true;
}

std::string NextImageNumber(std::string_view LastExamNumber, std::int32_t ExamNumberSize) {
    if (ExamNumberSize == 3) {
        std::string_view first = TrimBlanks(LastExamNumber.substr(0, 3));
        if (!AllDigits(first)) return "001 ";
        int n = std::stoi(std::string(first));
        return Pad(n % 999 + 1, 3) + " ";
    }
    std::string_view all = TrimBlanks(LastExamNumber);
    if (!AllDigits(all) || all.size() > 9) return "0001";
    int n = std::stoi(std::string(all));
    return Pad(n % 9999 + 1, 4);
}

}  // namespace examstore
