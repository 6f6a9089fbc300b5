#pragma once
// The archive database brought into line with the index after an append: an old-format
// file moved aside, a missing one created, the row count compared with the records the
// index held before the new disc, then the new rows added or the whole table rebuilt.
// Nothing here changes whether the archiving succeeded: every problem ends in a warning and
// the run goes on.
#include <cstdint>
#include <optional>
#include <string_view>

#include "archivewriter/selection/archive_index_append.h"

namespace selection {

// File times (100 ns since 1601, UTC) whose upper 32 bits are not above this are from
// before 27 December 2000, 08:57:11 UTC: the database format of that time.
inline constexpr std::int32_t kAncientDatabaseHighTime = 29388770;

// Moves `path` to `newPath` when its last-write time is old by `highDateTimeDelete`. 1 when
// nothing had to be done or the move succeeded, -1 when the file stayed where it was.
std::int32_t ПереместитьУдалитьДревнийФайл(std::string_view path, std::string_view newPath,
                                            std::int32_t highDateTimeDelete);

// `rows`: in the index mode every record with the new disc's last (old count … new count),
// without the index file the disc's records alone; `rowsBuilt` false when building them
// failed in that mode. True when the database stands brought into line: its safety copy is
// then due (the append makes it).
// `counted`: the database's rows, counted by the caller since the last change; counted
// here when absent.
bool UpdateArchiveDatabase(const ArchiveAppendCall& call, const ArchiveIndexRows& rows, std::int32_t oldCount,
                           bool rowsBuilt = true, std::optional<std::int64_t> counted = std::nullopt);

}  // namespace selection
