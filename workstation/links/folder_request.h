#pragma once
// The hospital system's drop requests: one file per request in <RequestPath>\export, named
// by 10 free characters and yyMMddhhmmss, beginning with the 138-byte FolderRequestRecord.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app_context.h"
#include "core/station_settings.h"
#include "workstation/links/request_table.h"

namespace links {

inline constexpr std::size_t kFolderRecordBytes = 138;
inline constexpr std::size_t kFolderNameLength = 22;

struct FolderRequestRecord {
    std::string PatientId;    // 10
    std::string Surname;      // 30
    std::string FirstName;    // 30
    std::string BirthDate;    // 8, ddmmyyyy
    std::string RequestText;  // 60
};

// The record at the start of a file's bytes, nothing when fewer than 138 bytes came.
std::optional<FolderRequestRecord> ParseFolderRecord(std::string_view bytes, platform::CodePage cp);

struct FolderRequestFile {
    std::string name;  // 22 characters
    FolderRequestRecord record;
};

// The request files of the year (characters 11-12 its two last digits) whose first 138 bytes
// could be read, in name order, at most kRequestSlots.
std::vector<FolderRequestFile> ReadFolderRequests(const core::AppContext& ctx, const core::StationSettings& s,
                                                  const platform::LocalTime& today);
// The same into `files`, whose texts are reused by the next refresh.
void ReadFolderRequests(const core::AppContext& ctx, const core::StationSettings& s, const platform::LocalTime& today,
                        std::vector<FolderRequestFile>& files);

// Whether the files differ from what the table shows: their number, a name, or one of the
// five fields the list is made of.
bool FolderRequestsChanged(const std::vector<FolderRequestFile>& files, const RequestTable& table);

// The rebuild: the files into slots 0 … n − 1 (each slot cleared first), their rows.
std::vector<RequestRow> FolderRequestRows(const std::vector<FolderRequestFile>& files, RequestTable& table);

// RequestDayNumber: year × 372 + month × 31 + day.
std::int32_t RequestDayNumber(std::int32_t year, std::int32_t month, std::int32_t day);

// The day change of the drop folder at start: files of a date more than 7 days back are
// renamed "<name>del_" and then deleted. 1 when such files were found, -1 otherwise.
std::int32_t TestCurDateApris(const core::AppContext& ctx, const core::StationSettings& s);

}  // namespace links
