#include "workstation/links/gdt_sync_record.h"

#include <cstdio>

#include "core/control_text.h"
#include "core/settings_access.h"
#include "core/text_helpers.h"
#include "workstation/links/gdt_files.h"
#include "workstation/links/gdt_result_lines.h"

namespace links {

namespace {

// GDT counts 1 male and 2 female; the book stores them the other way round.
std::string SexCode(std::uint8_t stored) { return stored == 2 ? "1" : stored == 1 ? "2" : "0"; }

}  // namespace

std::vector<GdtLine> GdtSyncRecord(const GdtStation& st, const examstore::ExamRecord& r) {
    char sender[16];
    std::snprintf(sender, sizeof sender, "Tarvix%02d", st.settings.ConsoleCur % 100);
    return {{"8000", "6310"},
            {"8100", ""},
            {"8315", core::TrimAtControl(core::IniGetStr(st.ctx, "Network", "SyngName", "ZIV"))},
            {"8316", sender},
            {"9218", "01.00"},
            {"3000", core::NormalizeNumberText(r.historyNumber)},
            {"3101", core::CapitalizeWords(r.surname)},
            {"3102", core::CapitalizeWords(r.firstName)},
            {"6230", "3104" + core::CapitalizeWords(r.secondName)},
            {"3103", Stored(r.birthDay, 2) + Stored(r.birthMonth, 2) + Stored(r.birthYear, 4)},
            {"3110", SexCode(r.sex)}};
}

void ПослатьSyng(GdtStation& st, std::int32_t index) {
    if (!st.ValidIndex(index)) {
        st.Critical("10111");
        if (st.endProgram) st.endProgram();
        return;
    }
    // Fixed at start: a folder that was not writable then stays unused until the next start.
    if (st.settings.UseSyng <= 0) return;
    const std::string record = GdtRecordText(GdtSyncRecord(st, st.store.ExamList[std::size_t(index)]), st.ctx.codePage);
    WriteGdtSyncFile(st.ctx, st.settings.SyngPath, record);
}

}  // namespace links
