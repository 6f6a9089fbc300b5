/*
 * Adds worklist rows to the WORKLIST table in one transaction: old retired rows are removed, the
 * next item number is found, and each row not yet present is inserted. The result is the number of
 * rows added, or -1 if the database does not open or the transaction fails.
 */
#include "platform/dicom/worklist_store.h"

#include "platform/db/database.h"

namespace platform::dicom {

std::int32_t StoreWorklistRows(const std::string& databasePath, const std::vector<WorklistRow>& rows) {
    platform::db::Database db;
    if (!db.Open(databasePath)) return -1;
    std::int32_t added = 0;
    // The slashes become hyphens because julianday reads only that form. A date it cannot read
    // gives NULL, and the row is kept. On 31 March the limit is 1 March: a row of that day stays,
    // an earlier one goes.
    const bool stored = db.Transaction([&] {
        // Retired rows are dropped after 30 calendar days, so the table never fills up.
        if (!db.Execute("DELETE FROM WORKLIST WHERE STATUS=4 AND julianday(replace(trim(SPS_START_DATE),'/','-')) < "
                        "julianday('now','localtime','start of day') - 30"))
            return false;
        platform::db::Recordset top = db.OpenSql("SELECT MAX(WKLST_ITEM) FROM WORKLIST");
        if (!top.IsOpen()) return false;
        std::int64_t next = top.Eof() ? 1 : platform::db::IntOf(top.Field(0)) + 1;
        for (const WorklistRow& r : rows) {
            platform::db::Recordset same = db.OpenSql(
                "SELECT 1 FROM WORKLIST WHERE PATIENT_ID=? AND RP_STUDY_UID=? AND SPS_ID=? AND SPS_START_DATE=?",
                {r[3], r[19], r[16], r[12]});
            if (!same.IsOpen()) return false;
            // Skipped before a number is taken, so repeats leave no gaps. Rows added earlier in
            // this loop are found too.
            if (same.RecordCount() > 0) continue;
            // The item number is a 16-bit field: it starts again at 1 beyond 32767.
            if (next > 32767) next = 1;
            // New rows start with status 1. The values must follow the column order of the INSERT,
            // which leaves out WORKLIST_STREAM.
            std::vector<platform::db::Value> values{next++, std::int64_t{1}};
            for (int i = 2; i <= 21; ++i) values.emplace_back(r[std::size_t(i)]);
            if (!db.Execute("INSERT INTO WORKLIST (WKLST_ITEM, STATUS, PATIENT_NAME, PATIENT_ID, PATIENT_BIRTH_DATE, "
                            "PATIENT_SEX, PATIENT_ADDRESS, PATIENT_OCCUPATION, PATIENT_ALERTS, PATIENT_ALLERGIES, "
                            "ISR_ACCESSION_NUMBER, ISR_REF_PHYS_NAME, SPS_START_DATE, SPS_START_TIME, "
                            "SPS_STATION_AE_TITLE, SPS_DESCRIPTION, SPS_ID, SPS_MODALITY, SPS_CONTRAST_AGENT, "
                            "RP_STUDY_UID, RP_ID, RP_DESCRIPTION) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                            values))
                return false;
            ++added;
        }
        return true;
    });
    return stored ? added : -1;
}

}  // namespace platform::dicom
