/*
 * Connects the windows of the old archive databases with the main window and the data card. One
 * service object backs up the legacy store, opens the archive search and lets the user choose a
 * patient, and its two windows work on one search state that lasts as long as the service. The
 * popup item collects the selected row of the book into a prefill and hands it to that service,
 * which shows the search through the main window's modal routine.
 */
#include "workstation/shell/archive_db_wiring.h"

#include <QApplication>

#include "core/control_text.h"
#include "workstation/archivedb/legacy_backup.h"
#include "workstation/archivedb_windows/form_arhdatamdb.h"
#include "workstation/archivedb_windows/form_arhdatamdb_uxf.h"
#include "workstation/examstore/store_messages.h"
#include "workstation/shell/form_main.h"
#include "workstation/shell/form_menuc.h"
#include "workstation/shell/workstation.h"

namespace shell {

namespace {

class ArchiveDatabaseServices final : public LegacyStoreServices {
  public:
    explicit ArchiveDatabaseServices(Workstation& ws) : ws_(ws) {}

    std::vector<std::string> BackupLegacyStore(const std::string& backupPath) override {
        // A refusal is shown to the user here, while the copies that failed go back to the caller.
        // The explicit move is needed because a member of a local is not moved on return by
        // itself.
        archivedb::LegacyBackupResult r = archivedb::BackupLegacyStore(ws_.ctx.WorkPath, backupPath);
        if (r.refused) examstore::ShowBox(ws_.ctx, r.refusal, platform::ui::MsgIcon::Critical);
        return std::move(r.failures);
    }

    void FindInArchives(const ArchiveSearchPrefill& prefill, const std::function<int(QDialog&)>& showModal) override {
        archivedb::Form_ArhDataMDB w(Env(), QApplication::activeWindow());
        // A failed load ends the search without a dialog. After a good one the window is hidden
        // while it is filled in, since Qt applies modality when a window is shown, which showModal
        // does.
        if (!w.Form_Load()) return;
        w.hide();
        w.Text_SurName->setText(QString::fromStdString(prefill.surname));
        w.Text_Name->setText(QString::fromStdString(prefill.firstName));
        w.Text_Year0->setText(QString::fromStdString(prefill.birthYear));
        // A box number outside 0 to 2 falls back to box 0.
        const int box = prefill.sexBox >= 0 && prefill.sexBox <= 2 ? prefill.sexBox : 0;
        w.sex.Check_Sex[std::size_t(box)]->setChecked(true);
        // Checking a box from code does not emit clicked, so its handler is called by hand.
        w.sex.Check_Sex_Click(box);
        showModal(w);
    }

    std::optional<datacard::LegacyPatientRow> ChooseLegacyPatient(const std::string& number) override {
        // The number has to be in the shared state before the window is built and loaded.
        state_.LegacyPatientNumber = core::TrimAtControl(number);
        // The parent is the modal window open at the moment, so the chooser stands above it.
        archivedb::Form_ArhDataMDB_UXF w(Env(), QApplication::activeModalWidget());
        if (!w.Form_Load()) return std::nullopt;
        w.exec();
        // Closing the window without a choice gives no row. The chosen one is read while the
        // window still exists and returned as a separate value.
        if (!w.Taken()) return std::nullopt;
        const archivedb::PatientRow& r = *w.Taken();
        using namespace archivedb;
        // The fields are filled by position, so this order must follow the member order of
        // LegacyPatientRow.
        return datacard::LegacyPatientRow{r[kSurname],   r[kName],    r[kSecName],  r[kBirthDay], r[kPatientID],
                                          r[kSex],       r[kAddress], r[kOccupat], r[kTelephon]};
    }

  private:
    archivedb::ArchiveWindowEnv Env() { return {ws_.ctx, ws_.settings, state_}; }

    Workstation& ws_;
    archivedb::ArchiveSearchState state_;  // for the whole run, as the windows share it
};

std::string Trimmed(const std::string& s) { return core::TrimAtControl(s); }

}  // namespace

// The service keeps a reference, so the Workstation must outlive it.
std::unique_ptr<LegacyStoreServices> MakeLegacyStoreServices(Workstation& ws) {
    return std::make_unique<ArchiveDatabaseServices>(ws);
}

void ConnectArchiveSearch(Workstation& ws, Form_Main& w) {
    // Without the popup menu or its item nothing is connected.
    QAction* item = w.Menuc ? w.Menuc->Item("Menu_FindArc") : nullptr;
    if (!item) return;
    // The main window is the context object, so the connection ends with it and the captured
    // reference is not used after that.
    QObject::connect(item, &QAction::triggered, &w, [&ws, &w] {
        ArchiveSearchPrefill p;
        // With no row selected the search still opens, with an empty prefill.
        if (const int row = w.ListView_Exam->CurrentRow(); row >= 0) {
            p.surname = Trimmed(w.ListView_Exam->Text(row, 2));
            p.firstName = Trimmed(w.ListView_Exam->Text(row, 3));
            const std::string birth = Trimmed(w.ListView_Exam->Text(row, 5));
            // A ten-character date such as 1980-05-17 gives 1980; a text of another length, such
            // as 1980 alone, goes over as it is.
            p.birthYear = birth.size() == 10 ? birth.substr(0, 4) : birth;
            const std::string sex = w.ListView_Exam->Text(row, 6);
            // The cell is compared with the two sex texts in use; one that matches neither gives
            // 0.
            p.sexBox = sex == ws.values.SexText1 ? 1 : sex == ws.values.SexText2 ? 2 : 0;
        }
        ws.legacyStore->FindInArchives(p, [&w](QDialog& d) { return w.ShowModal(d); });
    });
}

}  // namespace shell
