#pragma once
// The synchronisation record: the practice system follows the patient of the examination
// that has just become the current one.
#include <cstdint>
#include <string>
#include <vector>

#include "workstation/examstore/exam_record.h"
#include "workstation/links/gdt_record.h"
#include "workstation/links/gdt_station.h"

namespace links {

// Its eleven lines; nothing is transliterated.
std::vector<GdtLine> GdtSyncRecord(const GdtStation& st, const examstore::ExamRecord& r);

// The record of examination `index` into the synchronisation folder, when synchronisation
// was on at start. An index outside the book ends the program (code 10111).
void ПослатьSyng(GdtStation& st, std::int32_t index);

}  // namespace links
