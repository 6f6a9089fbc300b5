#pragma once
// The examination identifier (station code, then the local date and time to hundredths),
// its check, the replacement of a bad one, and the running image number.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/app_context.h"
#include "core/station_settings.h"
#include "platform/sys/clock.h"
#include "workstation/examstore/exam_store.h"

namespace examstore {

// stationCode (three characters) + yyyyMMddHHmmss + milliseconds / 10, all zero-padded.
std::string MakeExamId(std::string_view stationCode, const platform::LocalTime& t);

// Good when the field without surrounding blanks is 19 decimal digits.
bool CheckExamId(std::string_view field);

// An identifier made from the clock that no examination of the table and no image or
// report file of the work folder already bears: on a clash (the clock set back or moved
// by the autumn change, two examinations in one hundredth) the hundredths are raised.
std::string MakeUniqueExamId(const core::AppContext& ctx, const ExamStore& store,
                             std::string_view stationCode);

// Who replaces a bad identifier; the forms differ in their logs, resets and marker.
enum class RepairForm { Load, Save, Rewrite };

// Gives `record` a new unique "000…" identifier and sets idRepaired, so the record is
// hidden from the book; resets the fields (load and save), logs, sets IdRepairPending
// (load and rewrite) and leaves the marker <AppPath>\Error\idb.dat (save and rewrite).
void RepairExamRecord(const core::AppContext& ctx, const core::StationSettings& settings, ExamStore& store,
                      ExamRecord& record, RepairForm form);

// The image number after LastExamNumber: "001 " … "999 " (three digits) or "0001" …
// "9999" (four digits), wrapping round; a non-numeric number starts again at 1.
std::string NextImageNumber(std::string_view LastExamNumber, std::int32_t ExamNumberSize);

// The path of the repair marker.
std::string RepairMarkerPath(const core::AppContext& ctx);

}  // namespace examstore
