/*
 * Copies the examination list, the dictionaries and on some days the archive index under names
 * that carry the day of the month. DailySafetyCopies only builds the list of pairs;
 * ЗарезервироватьТекущийExamsDat decides whether a set is due, copies it and stores the day. The
 * two rely on one order: the index, when present, is the last pair.
 */
#include "workstation/shell/daily_copies.h"

#include "core/control_text.h"
#include "core/settings_access.h"
#include "platform/sys/files.h"
#include "platform/sys/ini.h"

namespace shell {

std::vector<SafetyCopy> DailySafetyCopies(const core::AppContext& ctx, const platform::LocalTime& now) {
    std::string dd = core::ZeroPad(static_cast<std::int16_t>(now.day), 2);
    // Gives three name variants a day: a start at 10 o'clock on day 7 writes exams07_1 (3).dat.
    std::string h = std::to_string(now.hour % 3);
    std::string save = ctx.AppPath + "\\SaveConfig\\";
    std::string dat = ctx.WorkPath + "\\Dat\\";
    std::string list = ctx.WorkPath + "\\Exams\\exams.dat";
    std::vector<SafetyCopy> copies = {
        {list, save + "exams_.dat"},
        {list, save + "exams" + dd + "_" + h + " (3).dat"},
        {dat + "phys.dat", save + "phys" + dd + ".dat"},
        {dat + "lab.dat", save + "lab" + dd + ".dat"},
        {dat + "diag.dat", save + "diag" + dd + ".dat"},
        {dat + "depout.dat", save + "depout" + dd + ".dat"},
        {dat + "depin.dat", save + "depin" + dd + ".dat"},
    };
    if (now.day % 3 == 2) {
        copies.push_back({ctx.BigExamsPath + "\\BibExams\\bigexams.dat", save + "bigexams" + dd + ".dat"});
    }
    return copies;
}

void ЗарезервироватьТекущийExamsDat(const core::AppContext& ctx, const core::StationSettings& s,
                                    core::DataMode mode) {
    platform::SystemClock systemClock;
    platform::LocalTime now = ctx.clock ? ctx.clock->Now() : systemClock.Now();
    std::string dd = core::ZeroPad(static_cast<std::int16_t>(now.day), 2);
    std::string mm = core::ZeroPad(static_cast<std::int16_t>(now.month), 2);
    std::string storedDay = core::IniGetStrSave(ctx, "MAIN", "CurDey", "");
    std::string storedMonth = core::IniGetStrSave(ctx, "MAIN", "CurMonth", "");
    if ((dd == storedDay && mm == storedMonth) || s.UserMode == 2 || mode.ArchiveMode || mode.TempArchiveMode)
        return;

    std::vector<SafetyCopy> copies = DailySafetyCopies(ctx, now);
    // Must stay the same test as in DailySafetyCopies: if the two differed, the wrong pair would
    // be held back.
    bool withIndex = now.day % 3 == 2;
    std::size_t plain = withIndex ? copies.size() - 1 : copies.size();
    for (std::size_t i = 0; i < plain; ++i) platform::CopyFileTo(copies[i].source, copies[i].target, false);
    // The day is stored before the index copy, so a program ended during that last copy does not
    // repeat the set at its next start today.
    platform::WriteProfileString(ctx.MainIniPath, "MAIN", "CurMonth", mm, ctx.codePage);
    platform::WriteProfileString(ctx.MainIniPath, "MAIN", "CurDey", dd, ctx.codePage);
    if (withIndex) platform::CopyFileTo(copies.back().source, copies.back().target, false);
}

}  // namespace shell
