/*
 * Marks an examination as exposed and, if the station is set to report it, writes a record of the
 * exposure to the import folder. ИзменитьДанныеСнимковСнимокСделан takes one clock reading for the
 * stored date and time and for the file. The examination is stamped before the lines are built,
 * since these are made from it.
 */
#include "workstation/links/gdt_exposure_record.h"

#include <cstdio>

#include "core/file_helpers.h"
#include "core/transliteration.h"
#include "platform/sys/codepage.h"
#include "workstation/examstore/store_messages.h"
#include "workstation/links/gdt_files.h"

namespace links {

// Rounds milliseconds to hundredths, with halves going to the even neighbour: 25 gives 2, 35 gives
// 4. 996 would round to 100 and is held at 99, so the field keeps two digits and no second is
// carried over.
int Hundredths(int ms) {
    int q = ms / 10;
    const int rest = ms % 10;
    if (rest > 5 || (rest == 5 && q % 2 == 1)) ++q;
    return q > 99 ? 99 : q;
}

void StampExposure(examstore::ExamRecord& r, const platform::LocalTime& now) {
    char date[32], time[32];
    // Both texts are 8 characters. 7 March 2024, 09:05:03.456 is stored as "07032024" and
    // "09050346"; the remainders keep each part within its width.
    std::snprintf(date, sizeof date, "%02d%02d%04d", now.day % 100, now.month % 100, now.year % 10000);
    std::snprintf(time, sizeof time, "%02d%02d%02d%02d", now.hour % 100, now.minute % 100, now.second % 100,
                  Hundredths(now.millisecond));
    r.imageTaken = 1;
    r.xrayDate = date;
    r.xrayTime = time;
}

std::vector<GdtLine> GdtExposureRecord(const GdtStation& st, const examstore::ExamRecord& r, GdtLayout layout) {
    std::vector<GdtLine> lines = GdtResultHeader(st, "Tarvix1", r);
    lines.push_back(XRayDateTimeLine(r, layout));
    lines.push_back(OrganLine(st, r, layout));
    lines.push_back(XRayIdLine(r, layout));
    lines.push_back({"6228", core::TransliterateIfEnabled(st.ctx, "Analyse: No")});
    lines.push_back(RequestCodeLine(r, layout));
    lines.push_back(XRayDateLine(r));
    // The coded layout differs from the plain one by this extra line at the end.
    if (layout == GdtLayout::Coded) lines.push_back(ExamIdLine(r));
    return lines;
}

void ИзменитьДанныеСнимковСнимокСделан(GdtStation& st, std::int32_t index) {
    const platform::LocalTime stamp = st.ctx.clock->Now();
    if (!st.ValidIndex(index)) {
        st.Critical("1011");
        // Unlike the analysis record, a bad index here also ends the program when a handler is
        // set.
        if (st.endProgram) st.endProgram();
        return;
    }
    examstore::ExamRecord& r = st.store.ExamList[std::size_t(index)];
    // Done before the switches and the folder test, so the examination counts as taken even when
    // no record is sent.
    StampExposure(r, stamp);
    if (!st.ResultExchangeOn() || st.settings.XRayMessage != 1) return;
    if (core::FolderWritable(GdtImportFolder(st.settings)) <= 0) {
        examstore::ShowBox(st.ctx,
                           platform::UpperText(st.ctx.LangCode) == "RUS" ? "GDT-BDT сервер не найден (Import)"
                                                                         : "GDT-BDT server is not found (Import)",
                           platform::ui::MsgIcon::Critical);
        return;
    }
    const std::string record = GdtRecordText(GdtExposureRecord(st, r, ResultLayout(st.ctx)), st.ctx.codePage);
    WriteGdtImportFile(st.ctx, st.settings, record, stamp);
}

}  // namespace links
