/*
 * Turns an examination record into displayed texts in two stages. BuildIndexRow resolves the
 * record's codes through the catalogue tables and the location's pick lists; NormalRow or FoundRow
 * then lays the index row out as list columns, counted from 0. The second stage needs no catalogue
 * or pick list, only the sex and result texts, which come from the viewer or from
 * ReadFoundRowTexts.
 */
#include "archiveviewer/shell/exam_list_rows.h"

#include <algorithm>

#include "archiveviewer/shell/viewer_lists.h"
#include "core/control_text.h"
#include "core/language.h"
#include "core/utf8_chars.h"
#include "workstation/examstore/text_field.h"

namespace archiveviewer {

namespace {

using examstore::FitText;

std::string Entry(const LocationDictionaries::List& list, std::int32_t code) {
    std::int32_t found = 0;
    return ListEntryByCode(code, list.entries, list.count, found);
}

std::string Trim(std::string_view t) { return core::TrimAtControl(t); }

// Stored as it stands, but a control character in it is shown as a blank.
std::string Shown(std::string text) {
    // The cast matters where char is signed: the UTF-8 bytes of Cyrillic letters would be
    // negative, so below 32, and turn into blanks.
    for (char& ch : text)
        if (static_cast<unsigned char>(ch) < 32) ch = ' ';
    return text;
}

// Characters [from, from + n) of a text counted in characters (UTF-8), blank when short.
std::string Chars(std::string_view text, std::size_t from, std::size_t n) {
    return core::FixedWidthChars(core::MidChars(text, from, n), n);
}

}  // namespace

// Clamping keeps the index inside the table: examination 150 gets the icon of 99, a negative one
// that of 0.
std::string НайтиКодЗначка(const CatalogueTables& t, std::int32_t e, std::int32_t p) {
    return t.icons[std::size_t(std::clamp(e, 0, 99))][std::size_t(std::clamp(p, 0, 9))];
}
std::string НайтиЗону(const CatalogueTables& t, std::int32_t e) {
    return t.examCaptions[std::size_t(std::clamp(e, 0, 99))];
}
std::string НайтиПроекцию(const CatalogueTables& t, std::int32_t p) {
    return t.projectionCaptions[std::size_t(std::clamp(p, 0, 9))];
}

selection::ArchiveIndexRecord BuildIndexRow(const examstore::ExamRecord& r, const CatalogueTables& t,
                                            const LocationDictionaries& d, bool secondNameIsId) {
    selection::ArchiveIndexRecord x;
    x.iconCode = FitText(НайтиКодЗначка(t, r.organNumber, r.projectionNumber), 3);
    x.frameNumber = r.imageNumber;
    x.organName = FitText(НайтиЗону(t, r.organNumber), 10);
    x.projectionName = FitText(НайтиПроекцию(t, r.projectionNumber), 15);
    x.imageTaken = r.imageTaken;
    x.xrayDate = r.xrayDate;
    x.radiographer = FitText(Entry(d.radiographers, r.radiographerCode), 15);
    x.surname = FitText(r.surname, 30);
    x.firstName = FitText(r.firstName, 30);
    x.secondName = FitText(secondNameIsId ? r.historyNumber : r.secondName, 30);
    x.birthDay = r.birthDay;
    x.birthMonth = r.birthMonth;
    x.birthYear = r.birthYear;
    x.sex = r.sex;
    x.contingent = FitText(std::to_string(r.contingent), 10);
    x.occupation = FitText(r.occupation, 20);
    x.referringInstitution = FitText(Entry(d.referringInstitutions, r.referringCode), 20);
    x.department = FitText(r.department, 10);
    x.supposedDiagnosis = FitText(Entry(d.diagnoses, r.supposedDiagCode), 20);
    x.analysisResult = r.analysisResult;
    x.referredTo = FitText(Entry(d.referredTo, r.referredToCode), 20);
    x.finalDiagnosis = FitText(Entry(d.diagnoses, r.finalDiagCode), 20);
    x.diagnosisDate = r.diagDate;
    x.physician = FitText(Entry(d.physicians, r.physicianCode), 15);
    // Eleven blanks, which CommonRow trims to an empty text in column 19.
    x.discLabel = std::string(11, ' ');
    x.ExamId = r.ExamId;
    return x;
}

// An empty text, a blank, a dot or a path separator gives false. Unlike isalnum, the written-out
// ranges do not depend on the locale.
bool IsSafeExamId(std::string_view id) {
    return id.size() == examstore::kExamIdLength && std::all_of(id.begin(), id.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
           });
}

FoundRowTexts ReadFoundRowTexts(const Viewer& v) {
    FoundRowTexts t;
    const char* sex[] = {"Sex0", "Sex1", "Sex2"};
    // The position is the stored analysisResult, 0 for ResultNoWrite up to 5 for ResultPatology,
    // so a changed order would show wrong results.
    const char* results[] = {"ResultNoWrite", "ResultReport", "ResultNorm", "ResultTechCont", "ResultContPat",
                             "ResultPatology"};
    for (std::size_t i = 0; i < 3; ++i) t.sex[i] = core::LangTextNoFallback(v.ctx, "Form_ArhData", "Global", sex[i]);
    for (std::size_t i = 0; i < 6; ++i)
        t.results[i] = core::LangTextNoFallback(v.ctx, "Form_ArhData", "Global", results[i]);
    return t;
}

// 05031998 gives 1998/03/05, a form whose text order is also date order. Missing parts become
// blanks, so an empty date still shows its slashes.
std::string DateYmd(std::string_view d) {
    return Shown(Chars(d, 4, 4) + "/" + Chars(d, 2, 2) + "/" + Chars(d, 0, 2));
}
// 05031998 gives 05.03.1998; compared as text, such dates order by day first.
std::string DateDmy(std::string_view d) {
    return Shown(Chars(d, 0, 2) + "." + Chars(d, 2, 2) + "." + Chars(d, 4, 4));
}

// The frame number is text and must match whole: -10 or an empty one is still listed.
bool RowIsHidden(const selection::ArchiveIndexRecord& r) { return Trim(r.frameNumber) == "-1"; }

namespace {

// The columns both forms share; the dates, sex and result are the caller's.
ListRow CommonRow(const selection::ArchiveIndexRecord& r) {
    ListRow row;
    auto& c = row.text;
    row.iconCode = r.iconCode;
    c[0] = Trim(r.frameNumber);
    c[1] = Trim(r.organName);
    c[2] = Trim(r.projectionName);
    c[4] = Trim(r.surname);
    c[5] = Trim(r.firstName);
    c[6] = Trim(r.secondName);
    c[19] = Trim(r.discLabel);
    c[20] = Trim(r.ExamId);
    return row;
}

// Leaves out c[14] and c[17], the result and the diagnosis date, whose texts differ between the
// two forms.
void DataColumns(ListRow& row, const selection::ArchiveIndexRecord& r) {
    auto& c = row.text;
    c[9] = Trim(r.contingent);
    c[10] = Trim(r.occupation);
    c[11] = Trim(r.referringInstitution);
    c[12] = Trim(r.department);
    c[13] = Trim(r.supposedDiagnosis);
    c[15] = Trim(r.referredTo);
    c[16] = Trim(r.finalDiagnosis);
    c[18] = Trim(r.physician);
}

}  // namespace

ListRow NormalRow(const Viewer& v, const selection::ArchiveIndexRecord& r, bool trimmed) {
    ListRow row = CommonRow(r);
    auto& c = row.text;
    if (r.imageTaken == 1) c[3] = DateYmd(r.xrayDate);
    c[7] = Shown(r.birthYear + "/" + r.birthMonth + "/" + r.birthDay);
    // A value above 2 takes text 0, which keeps the index inside the table.
    c[8] = v.SexTexts[r.sex > 2 ? 0 : r.sex];
    // From here c[9] to c[18] stay empty, while CommonRow has already set the ExamId in c[20].
    if (trimmed) return row;
    DataColumns(row, r);
    c[14] = v.ResultTexts[r.analysisResult > 5 ? 0 : r.analysisResult];
    c[17] = DateYmd(r.diagnosisDate);
    return row;
}

// Has no trimmed form, so the data columns are filled for every row. The texts are passed in, so
// one ReadFoundRowTexts can serve a whole search result.
ListRow FoundRow(const FoundRowTexts& texts, const selection::ArchiveIndexRecord& r) {
    ListRow row = CommonRow(r);
    auto& c = row.text;
    if (r.imageTaken == 1) c[3] = DateDmy(r.xrayDate);
    c[7] = Shown(r.birthDay + "." + r.birthMonth + "." + r.birthYear);
    c[8] = texts.sex[r.sex > 2 ? 0 : r.sex];
    DataColumns(row, r);
    c[14] = texts.results[r.analysisResult > 5 ? 0 : r.analysisResult];
    c[17] = DateDmy(r.diagnosisDate);
    return row;
}

}  // namespace archiveviewer
