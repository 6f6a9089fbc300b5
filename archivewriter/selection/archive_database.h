#pragma once
// The archive database bigexams.mdb beside the index: its creation with the locale of the
// station's language, its row count, the adding of index records as rows, and the rebuild
// of the whole table. Other stations search the file at any time, so a new or rebuilt file
// is made whole under a temporary name and renamed into place, and rows are added in one
// transaction: a reader sees the old table or the new one, never a part.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "archivewriter/selection/archive_index_file.h"
#include "archivewriter/selection/archive_progress.h"
#include "platform/sys/codepage.h"
#include "platform/ui/message_box.h"

namespace selection {

// ";LANGID=0x0419;CP=1251;COUNTRY=0" for the language code "RUS" in any letter case, else
// the general locale.
std::string_view ArchiveDatabaseLocale(std::string_view langCode);

enum class DatabaseWrite {
    Ok,
    NoFile,        // "DB is not created! Error 10051" shown
    NotOpened,     // "DB is not created! Error 10052" shown
    EngineFailed,  // the engine refused a statement; nothing of this call is kept
};

struct ArchiveDatabaseCall {
    std::string path;  // <BigExamsPath>\BibExams\bigexams.mdb
    std::string langCode;
    platform::CodePage codePage = platform::CodePage::Cp1251;  // of the index records
    platform::ui::MessageBoxes* messages = nullptr;
    ArchiveProgress* progress = nullptr;
    std::string engineError;  // the engine's message after EngineFailed
};

// A new database with the empty table in place of the file; false after "DB is not
// created" (the old file then stays).
bool CreateArchiveDatabase(ArchiveDatabaseCall& call);

// The table's row count; -1 after "DB is not created! Error 10053" when the file does not
// open for reading, or "... Error 10054" when it is no database with our table.
std::int64_t CountArchiveDatabase(ArchiveDatabaseCall& call);
// The same without a message, for a thread; nullopt where CountArchiveDatabase would say why.
std::optional<std::int64_t> CountArchiveDatabaseQuietly(std::string_view path);

// Adds rows for records first … end − 1 of `rows` in one transaction.
DatabaseWrite WriteArchiveDatabase(ArchiveDatabaseCall& call, const ArchiveIndexRows& rows, std::int32_t first,
                                   std::int32_t end);

// The database holding rows for records 0 … end − 1 only: refilled in one transaction
// where it stands when it opens with its table, else a new one made under a temporary name
// and renamed over the file only once it is whole.
DatabaseWrite RebuildArchiveDatabase(ArchiveDatabaseCall& call, const ArchiveIndexRows& rows, std::int32_t end);

// For a reader that finds no database: a new one holding rows for records 0 … end − 1,
// made whole under a temporary name, its row count checked against the records, and put
// in place only while no file of that name exists, so a database the archive writer made
// meanwhile is never replaced (Ok then too). NoFile after "DB is not created"; on
// EngineFailed nothing is left behind.
DatabaseWrite BuildArchiveDatabaseIfAbsent(ArchiveDatabaseCall& call, const ArchiveIndexRows& rows, std::int32_t end);

}  // namespace selection
