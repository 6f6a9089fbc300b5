#pragma once
// Where the GDT records go: the practice system's import folder, which it empties as it
// reads, and the synchronisation file it watches. Each record is written whole under a
// temporary name and only then given its own, so the practice system never reads half of one.
#include <string>
#include <string_view>

#include "core/app_context.h"
#include "core/station_settings.h"
#include "platform/sys/clock.h"

namespace links {

// <RequestPath>\import: the folder the start prepares as "Import" (names ignore case).
std::string GdtImportFolder(const core::StationSettings& s);

// import<console: 2><yyyyMMddhhmmss><mmm>.gdt
std::string UniqueImportName(std::int32_t consoleCur, const platform::LocalTime& stamp);

// A result record into the import folder: import.gdt, or while the practice system has not
// taken the last one yet (one wait of 330 ms), a unique name ([Network] AnswerType 0) or
// import.gdt replaced (any other value). Never overwrites a file; a failure says
// `errorText` and the record is lost. `stamp` is the time the record was made.
bool WriteGdtImportFile(const core::AppContext& ctx, const core::StationSettings& s, std::string_view bytes,
                        const platform::LocalTime& stamp, std::string_view errorText = "GDT import has error!");

// <folder>\Tarvix.gdt replaced by the new record; a failure says "GDT syng has error!".
bool WriteGdtSyncFile(const core::AppContext& ctx, std::string_view folder, std::string_view bytes);

}  // namespace links
