#pragma once
// After an exposure: the examination is stamped as taken, and the practice system learns
// that its image exists and waits for analysis.
#include <cstdint>
#include <vector>

#include "platform/sys/clock.h"
#include "workstation/examstore/exam_record.h"
#include "workstation/links/gdt_record.h"
#include "workstation/links/gdt_result_lines.h"
#include "workstation/links/gdt_station.h"

namespace links {

// The hundredths of `ms` to the nearest, a half to the even one; 995 ms and above give 99,
// which keeps them in their two digits and within the second taken.
int Hundredths(int ms);

// Image taken, X-ray date DDMMYYYY and time HHMMSScc from `now`.
void StampExposure(examstore::ExamRecord& r, const platform::LocalTime& now);

// 13 lines coded, 12 plain.
std::vector<GdtLine> GdtExposureRecord(const GdtStation& st, const examstore::ExamRecord& r, GdtLayout layout);

// Stamps examination `index` at every call and writes its record when the practice system
// asks for exposures; an index outside the book ends the program (code 1011). The caller
// saves the book.
void ИзменитьДанныеСнимковСнимокСделан(GdtStation& st, std::int32_t index);

}  // namespace links
