#pragma once
// The legacy store's patient database man.mdb, built from man.dat: the records read one
// after the other, each a row of PatientArchiv, all of them in one transaction into a
// temporary file of this station's own, checked against the records read, and only then
// renamed over the database. A failed build leaves the previous database as it was.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/db/table_def.h"
#include "platform/sys/codepage.h"

namespace archivedb {

inline constexpr std::string_view kPatientTable = "PatientArchiv";

const platform::db::TableDef& PatientArchivTable();

// The locale string the database is made with: Russian for the language code "RUS" in any
// letter case, else the general one.
std::string_view LegacyLocale(std::string_view langCode);
// The same for a station's code page, which the programs use: the records are read in the
// code page of the installation, whatever language the texts are in.
std::string_view LegacyLocale(platform::CodePage stationCodePage);

struct LegacyBuildRequest {
    std::string source;      // man.dat
    std::string output;      // man.mdb
    std::string temporary;   // the file built first, named for this station
    std::string locale;      // LegacyLocale; its code page reads the records
};

struct LegacyBuildResult {
    enum class Outcome {
        Built,              // the database stands, with `written` rows
        SourceUnreadable,   // man.dat could not be opened for reading
        DatabaseFailed,     // the temporary database could not be made, filled or checked
        NotReplaced,        // the new database could not take the old one's place
    };
    Outcome outcome = Outcome::DatabaseFailed;
    std::int32_t records = 0;  // whole records in man.dat
    std::int32_t written = 0;
    std::int32_t skipped = 0;  // records that failed their structure checks
    std::string error;         // the engine's or the file system's message
};

LegacyBuildResult BuildLegacyDatabase(const LegacyBuildRequest& request);

// The one warning after a build that left damaged records out, followed by their count.
inline constexpr const char* kSkippedRecordsText = "Damaged records of man.dat left out of the list:";

// <WorkPath>\UXF\man.mdb and the temporary file of station `station` beside it.
std::string LegacyDatabaseFile(std::string_view workPath);
std::string LegacyDatabaseTempFile(std::string_view workPath, std::int32_t station);
std::string LegacyPatientFile(std::string_view workPath);

}  // namespace archivedb
