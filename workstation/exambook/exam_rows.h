#pragma once
// The row of one examination in the book: texts of the 14 columns, its icon name and its
// colour, derived from the record, the dictionaries, the catalogue and the exam's result
// file. No window here; the book view puts the row into its list.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app_context.h"
#include "core/station_settings.h"
#include "workstation/exambook/book_texts.h"
#include "workstation/exambook/fill_results.h"
#include "workstation/examstore/analysis_result.h"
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

// What the texts of a row depend on besides its record: the view switches, the window's
// texts and the referring institutions, as they stood when the row was added.
struct ColumnSwitches {
    std::int32_t ListDateFormat = 0;
    std::int32_t ViewerSecNameOrID = 0;
    std::int32_t SekNameOrExam = 0;
    std::int32_t YearOrDateBirst = 0;
    std::int32_t AddAssOrPhys = 0;

    bool operator==(const ColumnSwitches&) const = default;
};
ColumnSwitches SwitchesOf(const core::StationSettings& settings);

struct RowFormat {
    ColumnSwitches switches;
    BookTexts texts;
    std::vector<std::string> referring;  // DepInList texts

    bool operator==(const RowFormat&) const = default;
};
RowFormat MakeRowFormat(const core::StationSettings& settings, const examstore::ExamStore& store,
                        const BookTexts& texts);

// What the fill found for a row outside its record's own text fields; the column texts are
// made from these and the record when the row is shown.
struct RowFacts {
    std::int32_t record = -1;    // index in ExamList
    std::string icon;            // name in the image list
    std::uint8_t result = 0;     // analysis result: the result file's, else the record's
    std::string extraText;       // the same for the extra text
    std::int32_t referring = -1;  // DepInList entry shown in column 8, −1 for none
    RowColour colour = RowColour::Default;
    bool waiting = false;        // also listed in the waiting list
    std::int32_t failed = 0;     // the code of the section that failed, 0 when the row is whole
    int columns = kBookColumns;  // a failed row shows only the columns made before the failure
    // The fill whose threads still read this row's result file, and the row's index in it;
    // until then result, extraText and colour are those of the record.
    std::shared_ptr<FillResults> pending;
    std::int32_t slot = -1;
};

// Takes the row's result file from its fill once it is read (waiting for it if need be) into
// the result, the extra text and the colour; nothing to do for a row without pending file.
void ResolveResult(RowFacts& facts);

// The text of one column of a row.
std::string RowText(const RowFormat& format, const examstore::ExamRecord& r, const RowFacts& facts, int column);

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
// `fill`, when given, holds the results of the fill this row is part of.
bool BuildExamRow(const core::AppContext& ctx, const core::StationSettings& settings,
                  examstore::ExamStore& store, const BookTexts& texts, bool& referringLookupOn,
                  std::int32_t i, ExamRow& row, FillResults* fill = nullptr);
// The same without the texts: the checks, repairs, messages and the result lookup. During a
// fill the row's result file is left `pending` on the fill's threads.
bool BuildExamRowFacts(const core::AppContext& ctx, const core::StationSettings& settings,
                       examstore::ExamStore& store, const BookTexts& texts, bool& referringLookupOn,
                       std::int32_t i, RowFacts& facts, FillResults* fill = nullptr);

// "X-Ray insert error, code …": a section of a row's building failed.
void ShowInsertError(const core::AppContext& ctx, std::int32_t code);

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
