#pragma once
// The analysis result record: the registration desk learns the physician's conclusion on an
// examination once a report template has set it.
#include <cstdint>
#include <vector>

#include "platform/sys/clock.h"
#include "workstation/examstore/exam_record.h"
#include "workstation/links/gdt_record.h"
#include "workstation/links/gdt_result_lines.h"
#include "workstation/links/gdt_station.h"

namespace links {

// The conclusion of the template applied last, which a physician's record reports.
struct TemplateConclusion {
    std::int32_t conclusionType = 0;  // analysis result 0 … 5
    std::int32_t finalDiagIndex = 0;  // into DiagList
    std::int32_t physicianIndex = 0;  // into PhysList
};

// 17 lines coded, 15 plain. The values come from the examination (user mode 1) or from the
// template and `stamp` (user mode 2).
std::vector<GdtLine> GdtAnalysisRecord(const GdtStation& st, const examstore::ExamRecord& r,
                                       const TemplateConclusion& t, const platform::LocalTime& stamp,
                                       GdtLayout layout);

// Writes the record of examination `index` when the practice system asks for results; an
// index outside the book is a critical message ("1011(1)") and the program goes on.
void ОтправитьРегистраторуРезультатыАнализа(GdtStation& st, std::int32_t index, const TemplateConclusion& t);

}  // namespace links
