#pragma once
// What the main window asks of the archive databases and the legacy store. Until they are
// built the shell connects it to its placeholder (placeholder_links.h).
#include <string>

namespace shell {

class LegacyStoreServices {
  public:
    virtual ~LegacyStoreServices() = default;

    // The legacy store's files copied into the backup folder at exit.
    virtual void BackupLegacyStore(const std::string& backupPath) = 0;
};

}  // namespace shell
