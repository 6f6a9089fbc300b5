#pragma once
// The database of legacy store k (0 … 2) in the program folder, <AppPath>\uxfbase<k>.mdb,
// rebuilt from the store's man.dat each time its window opens, by the one builder of the
// legacy patient table. The store itself is only read.
#include <string>

#include "core/app_context.h"
#include "workstation/archivedb/legacy_database.h"

namespace archiveviewer::search {

std::string UxfBaseFile(const std::string& appPath, int store);
std::string UxfBaseTempFile(const std::string& appPath, int store);

inline constexpr const char* kBaseNotCreated = "Database is not created, code error is 12345";
inline constexpr const char* kManDatUnreadable = "DB is not created! Error 100513";

// Builds the database of store `store` from <storeFolder>\man.dat in the locale of the
// language; shows the build's messages (the unreadable store, the failed build, or the one
// warning about damaged records left out). True when the new database stands.
bool NewBaseFromDatFile(const core::AppContext& ctx, const std::string& storeFolder, int store,
                        archivedb::LegacyBuildResult* result = nullptr);

}  // namespace archiveviewer::search
