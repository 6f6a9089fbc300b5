#pragma once
// What the main window asks of the archive databases and the legacy store (archive_db_wiring.h
// connects it): the legacy store's backup at exit, the search in the archives from the
// book's popup menu and the legacy store's patient list for the data card.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "workstation/datacard/form_dataexam.h"

class QDialog;

namespace shell {

// What the search in the archives starts with: the selected examination's patient.
struct ArchiveSearchPrefill {
    std::string surname, firstName, birthYear;
    int sexBox = 0;  // the Check_Sex box to tick: 1 female, 2 male, 0 otherwise
};

class LegacyStoreServices {
  public:
    virtual ~LegacyStoreServices() = default;

    // The legacy store's files copied into the backup folder at exit; the failed copies
    // come back for the exit's one warning (a refusal of the size guard says so itself).
    virtual std::vector<std::string> BackupLegacyStore(const std::string& backupPath) = 0;

    // The search in the archives, shown modally through `showModal`.
    virtual void FindInArchives(const ArchiveSearchPrefill& prefill, const std::function<int(QDialog&)>& showModal) = 0;

    // The legacy store's patient list for the data card's case-history number: the patient
    // taken over, if any.
    virtual std::optional<datacard::LegacyPatientRow> ChooseLegacyPatient(const std::string& number) = 0;
};

}  // namespace shell
