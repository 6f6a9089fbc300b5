#pragma once
// The practice system's request store <RequestPath>\Export\tmreq.txt: an ini file with one
// section per day ("Request yyyy.MM.dd", its RequestCount) and one section per request
// ("Request001" …). An empty Time marks a request taken or deleted.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/app_context.h"
#include "core/station_settings.h"
#include "platform/sys/clock.h"

namespace links {

// The keys of a request section after Time, in the order they are written and copied.
inline constexpr std::array<std::string_view, 21> kRequestKeys = {
    "Surname", "Name",        "BirstDay",   "Sex",      "PatientID", "Adress",    "Request",
    "Secondname", "Status",   "Occupation", "Department", "AddData", "InInstitute", "InDiagnose",
    "Code",    "CurNumber",   "Telephon",   "Ward",     "Alerts",    "Complaint", "Anamneze"};

// Beyond this size the import compacts the store and stops taking requests while it stays.
inline constexpr std::int64_t kStoreSizeGuard = 60000;

std::string RequestExportFolder(const core::StationSettings& s);  // <RequestPath>\Export
std::string RequestImportFolder(const core::StationSettings& s);  // <RequestPath>\import
std::string RequestStorePath(const core::StationSettings& s);     // <RequestPath>\Export\tmreq.txt

std::string DaySection(const platform::LocalTime& t);  // "Request 2007.03.05"
std::string RequestSection(std::int32_t n);            // "Request001" … "Request999", "Request1000" …
std::string TimeText(const platform::LocalTime& t);    // "hh:mm:ss"

// A count as the store holds it: digits (blanks around allowed), anything else 0.
std::int32_t CountValue(std::string_view text);

// The whole store read once; values as the profile functions give them, cut at their first
// control character.
class StoreSnapshot {
  public:
    static StoreSnapshot Read(const std::string& path, platform::CodePage cp);
    // The value, or `def` when the key is missing; found reports which.
    std::string Get(std::string_view section, std::string_view key, std::string_view def,
                    bool* found = nullptr) const;
    std::int32_t Count(const platform::LocalTime& today) const;

  private:
    std::unordered_map<std::string, std::string> values_;
};

// Appends one request to today's section: its keys first, then the raised count, so that a
// count never names a section not yet written. Returns the request's number, or -1 when the
// store could not be written.
std::int32_t AppendRequest(const core::AppContext& ctx, const core::StationSettings& s,
                           const platform::LocalTime& now,
                           const std::array<std::string, kRequestKeys.size()>& values);

// Keeps today's requests whose Time is not empty, renumbered from 1, in a new store; the
// old one stays as tmreq_o.txt. False when nothing was done (no numeric count, no copy).
bool CompactStore(const core::AppContext& ctx, const core::StationSettings& s);

// The day change at start: on a new date (day, month and year) the store is kept as
// tmreq_<yyyyMMdd>.txt of its last write and begun afresh, and exchange files older than
// 15 calendar days are removed. True when the date was new.
bool TestCurDate(const core::AppContext& ctx, const core::StationSettings& s, bool archiveShown);

// Whole calendar days from the file's last write (local date) to `today`; nothing when the
// file cannot be read.
std::optional<std::int64_t> FileAgeDays(const std::string& path, const platform::LocalTime& today);

}  // namespace links
