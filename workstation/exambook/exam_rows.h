#pragma once
// The row of one examination in the book: texts of the 14 columns, its icon name and its
// colour, derived from the record, the dictionaries, the catalogue and the exam's result
// file. No window here; the book view puts the row into its list.
#include <array>
#include <cstdint>
#include <string>

#include "core/app_context.h"
#include "core/station_settings.h"
#include "workstation/exambook/book_texts.h"
#include "workstation/examstore/exam_store.h"

namespace exambook {

enum class RowColour { Default, Green, Red, Blue };

struct ExamRow {
    std::array<std::string, kBookColumns> text;  // [0] the row text, [1 … 13] the sub-items
    std::string icon;
    RowColour colour = RowColour::Default;
    bool waiting = false;     // also listed in the waiting list
    std::int32_t failed = 0;  // the code of the section that failed, 0 when the row is whole
};

// Column 1 from the exposure date (DDMMYYYY) and time (HHMMSScc) by [VIEW] DD_HHOrMM.dd.
std::string ExposureTimeText(const examstore::ExamRecord& r, std::int32_t form);
// Examination caption "/" projection caption, each cut and trimmed.
std::string CaptionsText(const BookTexts& texts, const examstore::ExamRecord& r);
std::string SexText(const BookTexts& texts, std::uint8_t sex);

// Builds the row of ExamList[i] (ВставитьI_тыйСнимокВСписок without the window part). False
// when the record gets no row: it is a repaired record, or its bad identifier was repaired
// now. May set the record's numbers to 0 (icon out of range). A failure after the
// identifier check is shown as "X-Ray insert error, code …" and leaves the row as far as
// it got, with `failed` set. `referringLookupOn` is cleared by a bad referring code.
bool BuildExamRow(const core::AppContext& ctx, const core::StationSettings& settings,
                  examstore::ExamStore& store, const BookTexts& texts, bool& referringLookupOn,
                  std::int32_t i, ExamRow& row);

// The texts the data card leaves for the row of the exam it edited.
struct CardRowTexts {
    std::string referringText;
    std::string resultText;
    std::string fullMark;  // "Full" or ""
    std::string additionalText;
};

// The row of the edited exam as the data card's OK rebuilds it over `row` (columns 11 and
// 13 and, for an exam without exposure, column 1 keep their texts). notDescribedText is
// [Global] Message2001 of the data card's language file.
void RebuildEditedRow(const core::AppContext& ctx, const core::StationSettings& settings,
                      const BookTexts& texts, const examstore::ExamRecord& r, const CardRowTexts& card,
                      const std::string& notDescribedText, ExamRow& row);

}  // namespace exambook
