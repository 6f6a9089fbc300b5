#pragma once
// The rows of an exam list window: every examination of the list file turned once into an
// index row with its codes resolved to texts, and the 21 column texts a list row shows, in
// the normal form and in the form of a search result.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "archiveviewer/shell/viewer.h"
#include "archivewriter/selection/archive_index_record.h"
#include "workstation/examstore/dictionary_record.h"
#include "workstation/examstore/exam_record.h"

namespace archiveviewer {

inline constexpr int kListColumns = 21;
inline constexpr int kIdColumn = 20;  // sub-item of the ExamId

// The five pick lists of a location's Dat folder; a list that could not be read keeps what
// it held before.
struct LocationDictionaries {
    struct List {
        examstore::DictionaryList entries;
        std::int32_t count = 0;
    };
    List diagnoses, referringInstitutions, referredTo, physicians, radiographers;
};

// Catalogue lookups, codes clamped to the tables (examination 0 … 99, projection 0 … 9).
std::string НайтиКодЗначка(const CatalogueTables& t, std::int32_t e, std::int32_t p);
std::string НайтиЗону(const CatalogueTables& t, std::int32_t e);
std::string НайтиПроекцию(const CatalogueTables& t, std::int32_t p);

// The index row of one examination; `secondNameIsId`: the second name carries the
// case-history number.
selection::ArchiveIndexRecord BuildIndexRow(const examstore::ExamRecord& r, const CatalogueTables& t,
                                            const LocationDictionaries& d, bool secondNameIsId);

// True for an identifier of 19 ASCII letters and digits: only such a one ever becomes part
// of a path or an argument.
bool IsSafeExamId(std::string_view id);

struct ListRow {
    std::array<std::string, kListColumns> text;  // column 1 is the row text
    std::string iconCode;                         // 3 characters as stored
};

// The texts of the search result's sex and result columns, read once from the language file.
struct FoundRowTexts {
    std::array<std::string, 3> sex;
    std::array<std::string, 6> results;
};
FoundRowTexts ReadFoundRowTexts(const Viewer& v);

// A row not to list at all: frame number "-1".
bool RowIsHidden(const selection::ArchiveIndexRecord& r);
// `trimmed`: [MAIN] ViewerTrimArchData is set, columns 10 … 19 stay empty.
ListRow NormalRow(const Viewer& v, const selection::ArchiveIndexRecord& r, bool trimmed);
ListRow FoundRow(const FoundRowTexts& texts, const selection::ArchiveIndexRecord& r);

// DDMMYYYY as YYYY/MM/DD and as DD.MM.YYYY; a text of other length is padded first.
std::string DateYmd(std::string_view ddmmyyyy);
std::string DateDmy(std::string_view ddmmyyyy);

}  // namespace archiveviewer
