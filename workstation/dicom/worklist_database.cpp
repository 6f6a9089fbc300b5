/*
 * Makes the worklist database file and keeps its table from filling up. CreateWorklistDatabase
 * builds a fresh file and, in demonstration mode, puts one sample row into it; CleanWorklistTable
 * opens the existing file and marks old rows as retired by changing STATUS, so the number of rows
 * stays the same. Both check the program folder before touching the file. A row's age is the
 * difference of two results of WorklistDayNumber, whose formula is approximate, so day counts from
 * another source must not be mixed in.
 */
#include "workstation/dicom/worklist_database.h"

#include <cmath>

#include "core/control_text.h"
#include "core/file_helpers.h"
#include "core/settings_access.h"
#include "platform/db/database.h"
#include "platform/dicom/worklist_store.h"
#include "platform/sys/paths.h"
#include "workstation/examstore/store_messages.h"

namespace dicom {

namespace {

using platform::ui::MsgIcon;

std::string Today(const core::AppContext& ctx) {
    const platform::LocalTime t = ctx.clock->Now();
    return std::to_string(t.year) + "/" + core::ZeroPad(std::int16_t(t.month), 2) + "/" +
           core::ZeroPad(std::int16_t(t.day), 2);
}

std::string Trim(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    std::size_t k = 0;
    while (k < s.size() && s[k] == ' ') ++k;
    return s.substr(k);
}

// Accepts digits only, so a sign or separator gives nullopt; the six-digit ceiling keeps std::stoi
// from overflowing and throwing.
std::optional<int> Number(const std::string& s) {
    const std::string t = Trim(s);
    if (t.empty() || t.find_first_not_of("0123456789") != std::string::npos || t.size() > 6) return std::nullopt;
    return std::stoi(t);
}

}  // namespace

std::string WorklistDatabasePath(const core::AppContext& ctx) { return ctx.AppPath + "\\DICOM.mdb"; }

// This orders dates but is no true calendar count: 2024/03/01 gives 740784 + 91.5 + 1 = 740876.5,
// and the half goes to the even 740876. 2024/02/28 gives 740873, so these two dates are 3 apart
// where the calendar has 2.
std::int64_t WorklistDayNumber(int year, int month, int day) {
    return std::llround(std::nearbyint(year * 366.0 + month * 30.5 + day));
}

// The day is read from the last two characters and the separators are not checked. The parts carry
// no sign, so a result is at least 0 and -1 stays free as the error mark.
std::int64_t WorklistDayNumber(const std::string& storedDate) {
    const std::string d = Trim(storedDate);
    if (d.size() < 7) return -1;
    const auto y = Number(d.substr(0, 4)), m = Number(d.substr(5, 2)), day = Number(d.substr(d.size() - 2));
    if (!y || !m || !day) return -1;
    return WorklistDayNumber(*y, *m, *day);
}

std::int32_t CreateWorklistDatabase(const core::AppContext& ctx) {
    if (core::FolderWritable(ctx.AppPath) <= 0) {
        examstore::ShowBox(ctx, "Path " + ctx.AppPath + " is bad!", MsgIcon::Critical);
        return -1;
    }
    const std::string path = WorklistDatabasePath(ctx);
    // The old file is given up only after the folder check, so a bad path leaves the earlier list
    // in place.
    core::DeleteFileForce(path);
    const std::string charset = core::IniGetStr(ctx, "DICOM", "WklstCharacterSet", "ISO_IR 100");
    const std::string_view locale =
        charset == "ISO_IR 144" ? platform::db::kLocaleRussian : platform::db::kLocaleGeneral;
    platform::db::Database db;
    if (!db.Create(platform::ResolvePath(path).string(), locale)) {
        examstore::ShowBox(ctx, "DICOM objWklstCSU DB is not created", MsgIcon::None);
        return -1;
    }
    if (!db.CreateTable(platform::dicom::WorklistTable())) {
        examstore::ShowBox(ctx, "DICOM objWklstCSU DB is not created", MsgIcon::None);
        return -1;
    }
    // The sample patient is for the demonstration mode only: a clinic's list holds real items.
    if (core::IniGetInt(ctx, "Demo", "Demo", 0) != 1) return 1;
    // These values are stored by position below, so they must stand in the order of the table's
    // fields. The start date is today's because the grid lists only rows of the current day.
    const std::vector<platform::db::Value> demo{std::int64_t{1}, std::int64_t{1},
        std::string("Фамилия^Имя^Отчество"), std::string("ID12345"), std::string("1984/07/29"), std::string("M"),
        std::string("Address"), std::string("Occupation"), std::string("Alerts"), std::string("Allergies"),
        std::string("ISR12345"), std::string("Referring^Physician"), Today(ctx), std::string("14:41:06.0"),
        std::string("Tarvix"), std::string("Флюорография 2 проекции"), std::string("SPS_ID=12345"),
        std::string("CR"), std::string("ContrAgent"), std::string("1.1.1.1.1.1.1.1.1.1"), std::string("RP_ID=123"),
        std::string("RP_Description")};
    platform::db::Recordset rs = db.OpenTable("WORKLIST");
    if (!rs.IsOpen() || !rs.AddNew()) return -1;
    for (int i = 0; i < int(demo.size()); ++i) rs.SetField(i, demo[std::size_t(i)]);
    if (!rs.Update()) return -1;
    return 1;
}

void CleanWorklistTable(const core::AppContext& ctx) {
    const platform::LocalTime t = ctx.clock->Now();
    const std::int64_t today = WorklistDayNumber(t.year, t.month, t.day);
    if (core::FolderWritable(ctx.AppPath) < 1) {
        examstore::ShowBox(ctx, "Path " + ctx.AppPath + " is bad!", MsgIcon::Critical);
        return;
    }
    platform::db::Database db;
    if (!db.Open(platform::ResolvePath(WorklistDatabasePath(ctx)).string())) return;
    platform::db::Recordset rs = db.OpenSql("SELECT * FROM WORKLIST ORDER BY SPS_START_TIME");
    if (!rs.IsOpen()) return;
    const long n = rs.RecordCount();
    if (n == 0) return;
    long count = 0;
    // One pass over every row; false when a row's date is no date, which ends the clean-up.
    const auto walk = [&](auto&& retire, bool counted) {
        rs.MoveFirst();
        for (long i = 0; i < n; ++i, rs.MoveNext()) {
            const std::int64_t day = WorklistDayNumber(platform::db::TextOf(rs.Field("SPS_START_DATE")));
            if (day < 0) return false;
            const std::int64_t status = platform::db::IntOf(rs.Field("STATUS"));
            // A row dated after today has a negative age and passes none of the age tests.
            if (!retire(status, today - day)) continue;
            if (!rs.Edit() || !rs.SetField("STATUS", std::int64_t{kWorklistRetired}) || !rs.Update()) return false;
            if (counted) ++count;
        }
        return true;
    };
    // Each pass is one transaction, so a thousand rows cost one write to the disk; what a
    // pass changed before a bad row stays changed.
    const auto pass = [&](auto&& retire, bool counted) {
        bool whole = false;
        // The body answers true even when walk stopped early, which keeps the rows changed so far;
        // whole carries walk's own result out.
        db.Transaction([&] {
            whole = walk(retire, counted);
            return true;
        });
        return whole;
    };
    // Retired rows stay in the table, so n is fixed and count adds the places won. With 900 rows
    // 99 are free at first, and 151 counted rows bring that to 250; with 749 rows or fewer the
    // first pass is also the last.
    const auto free = [&] { return 999 - n + count; };
    // Rows retired at an earlier start are matched and written again so that their places count as
    // free.
    if (!pass([](std::int64_t s, std::int64_t age) { return (s == 3 || s == 4) && age > 5; }, true)) return;
    if (free() >= 250) return;
    if (!pass([](std::int64_t s, std::int64_t age) { return s == 2 && age > 5; }, true)) return;
    if (free() >= 250) return;
    if (!pass([](std::int64_t s, std::int64_t age) { return s == 1 && age > 5; }, true)) return;
    if (free() >= 250) return;
    // From here on STATUS no longer protects a row: open and taken ones go by age alone.
    if (!pass([](std::int64_t, std::int64_t age) { return age > 3; }, true)) return;
    if (free() >= 250) return;
    examstore::ShowBox(ctx, examstore::MainWindowMessage(ctx, "String1150"), MsgIcon::Warning);
    // Nothing reads the count after this pass, so it is not kept. Rows of age 0, today's among
    // them, stay.
    pass([](std::int64_t, std::int64_t age) { return age > 0; }, false);
}

}  // namespace dicom
