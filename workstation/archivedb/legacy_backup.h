#pragma once
// The legacy store's copy into the backup folder at exit: its main folder and its FORM and
// MAN folders by file kind every time, its pictures one by one as the legacy program asks
// for them in request files, and a guard that refuses everything while the backup's patient
// file is larger than the working one (the working store would then be the damaged one).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace archivedb {

struct CopyResult {
    int result = 1;                     // 1 every file copied (or none there), -1 after a failure
    std::vector<std::string> failures;  // one text per failed copy
};

// Every file <source>\*.<extension> into <target>, replacing files there; a failed copy is
// noted and the others are still copied. Folders without a trailing separator, the
// extension without its dot.
CopyResult CopyFilesByExtension(std::string_view source, std::string_view target, std::string_view extension);

// Serves the requests "<F>_<P>.brq" of <store>\BackupRq (F five, P seven letters or
// digits): <store>\<F>\<P>.bmp is copied to the same place under <backupStore>. A request
// is deleted once its picture is copied or when there is no such picture; one whose copy
// failed stays for the next exit, as do names that are no request. At most 1000 requests
// a call. The number served comes back.
int ServeLegacyBackupRequests(std::string_view store, std::string_view backupStore);

struct LegacyBackupResult {
    bool refused = false;               // the size guard stopped every copy
    std::string refusal;                // its message
    std::vector<std::string> failures;  // the failed whole-file copies
};

// The legacy store <workPath>\UXF into <backupPath>\UXF.
LegacyBackupResult BackupLegacyStore(std::string_view workPath, std::string_view backupPath);

}  // namespace archivedb
