#pragma once
// A request taken or deleted at its source, so that the next refresh leaves it out: a
// practice-system request gets an empty Time in the store, a hospital system's drop file is
// deleted.
#include <string_view>

#include "core/app_context.h"
#include "core/station_settings.h"

namespace links {

// The row's key "R<nnn>" names the store's section "Request<nnn>" (its last three
// characters); that section's Time is emptied. False when the key names none.
bool ConsumeStoreRequest(const core::AppContext& ctx, const core::StationSettings& s, std::string_view rowKey);

// Whether a drop file's name as the list shows it may be deleted: a plain name of the
// folder, with no separator, "..", drive or control character.
bool PlainRequestFileName(std::string_view name);

// Deletes <RequestPath>\export\<name>; a name that is not plain, or no such file, deletes
// nothing. True when the file was deleted.
bool ConsumeFolderRequest(const core::StationSettings& s, std::string_view name);

}  // namespace links
