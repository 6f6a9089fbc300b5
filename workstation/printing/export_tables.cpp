/*
 * Writes the working examinations to images.csv, one row for each, or to studies.csv, where
 * neighbouring examinations of the same study share a row. Both paths filter by creation date,
 * fill a DicomAttributeRecord for each examination, build the text in CsvCells and hand it to
 * Store at the end, so the file is not touched until the whole content is ready. The context and
 * store pointers of the book must be set, while its progress pointer may be null.
 */
#include "workstation/printing/export_tables.h"

#include <vector>

#include "core/language.h"
#include "core/settings_access.h"
#include "platform/sys/codepage.h"
#include "workstation/printing/export_book_columns.h"
#include "workstation/printing/export_cells.h"
#include "workstation/printing/export_columns.h"

namespace printing {

namespace {

// Removes blanks only, so tabs stay; a text of nothing but blanks becomes empty.
std::string TrimBlanks(const std::string& t) {
    const auto a = t.find_first_not_of(' ');
    if (a == std::string::npos) return "";
    return t.substr(a, t.find_last_not_of(' ') - a + 1);
}

// Closes the progress window on every way out.
struct ProgressWindow {
    // Not owned, and null when no progress is to be shown; each method tests for that.
    ExportProgress* p;
    ProgressWindow(ExportProgress* progress, std::int32_t maximum) : p(progress) {
        if (p) p->Open("Phase: Add records...", maximum);
    }
    ~ProgressWindow() {
        if (p) p->Close();
    }
    void Value(std::int32_t v) const {
        if (p) p->SetValue(v);
    }
    void Maximum(std::int32_t m) const {
        if (p) p->SetMaximum(m);
    }
};

void ShowCannotWrite(const core::AppContext& ctx) {
    if (ctx.messages)
        ctx.messages->Show(core::LangText(ctx, "Form_Main", "Messages", "String1104"), "",
                           platform::ui::MsgIcon::Critical);
}

// Three outcomes: true once written, false with a message when the file is held, and an exception
// for any other failure. Callers can thus pass false on without showing a message of their own.
bool Store(const core::AppContext& ctx, const std::string& path, std::string_view content) {
    switch (WriteExportFile(ctx, path, content)) {
        case ExportWrite::Written: return true;
        case ExportWrite::Held: ShowCannotWrite(ctx); return false;
        case ExportWrite::Failed: break;
    }
    throw ExportFailure("cannot write " + path);
}

// The view position and dose are left out on purpose: they differ between the images of one study
// and are merged by the caller.
bool SameStudy(const DicomAttributeRecord& a, const DicomAttributeRecord& b) {
    return a.s32_PatientID == b.s32_PatientID && a.s16_PatientIDIssuer == b.s16_PatientIDIssuer &&
           a.s32_Last_Name == b.s32_Last_Name && a.s32_First_Name == b.s32_First_Name &&
           a.s32_Other_Name == b.s32_Other_Name && a.s2_DayOfBirth == b.s2_DayOfBirth &&
           a.s2_MonthOfBirth == b.s2_MonthOfBirth && a.s4_YearOfBirth == b.s4_YearOfBirth && a.s1_Sex == b.s1_Sex &&
           a.s32_BodyPart == b.s32_BodyPart;
}

// Stricter than the image table, which leaves out only repaired entries: here the image must also
// have been taken and its state must not be one of the two marks, compared over four characters.
bool KeptForStudies(const examstore::ExamRecord& e) {
    const std::string state = FixedText(e.imageState, 4);
    return e.idRepaired != 1 && e.imageTaken == 1 && state != "Delt" && state != "Удал";
}

}  // namespace

AttributeSources SourcesForExport(const ExamBookSource& book) {
    AttributeSources s;
    s.ctx = book.ctx;
    s.store = book.store;
    s.examCaptions = book.examCaptions;
    s.projectionCaptions = book.projectionCaptions;
    s.examTypeTexts = book.examTypeTexts;
    s.organ = book.organ;
    if (book.ctx) ReadDicomTexts(*book.ctx, s);
    return s;
}

// Both ends belong to the range. Characters 3 to 10 of the ExamId are compared as text, so an id
// with "20240307" there lies within "20240301" to "20240331". A shorter id gives what follows its
// third character, and the min keeps substr from throwing on ids under three characters.
bool InExportRange(const examstore::ExamRecord& exam, const std::string& begin, const std::string& end) {
    if (TrimBlanks(begin).empty() || TrimBlanks(end).empty()) return true;
    const std::string created = exam.ExamId.size() >= 11 ? exam.ExamId.substr(3, 8) : exam.ExamId.substr(std::min<std::size_t>(3, exam.ExamId.size()));
    return !(created < begin) && !(created > end);
}

std::string ImagesCsvPath(const core::AppContext& ctx) { return ctx.AppPath + "\\images.csv"; }
std::string StudiesCsvPath(const core::AppContext& ctx) { return ctx.AppPath + "\\studies.csv"; }

bool CreateCSVFile(const ExamBookSource& book, const std::string& begin, const std::string& end) {
    core::AppContext& ctx = *book.ctx;
    const examstore::ExamStore& st = *book.store;
    CsvCells cells(ReadCsvSeparator(ctx), CellFormatFor(ctx.LangCode));
    const auto columns = ImageTableColumns();
    // The flag on the last column ends the line; the cells below follow the same pattern.
    for (std::size_t c = 0; c < columns.size(); ++c) cells.Header(columns[c].name, c + 1 == columns.size());

    const AttributeSources sources = SourcesForExport(book);
    // The maximum is one less than the count because the values set are indexes from 0.
    ProgressWindow progress(book.progress, st.ExamCount - 1);
    progress.Value(0);
    DicomAttributeRecord record;
    long row = 0;
    for (std::int32_t i = 0; i < st.ExamCount; ++i) {
        const examstore::ExamRecord& exam = st.ExamList[static_cast<std::size_t>(i)];
        if (InExportRange(exam, begin, end) && exam.idRepaired != 1) {
            FillDicomRecord(sources, exam, record);
            // Counts written rows only, so examinations filtered out leave no gaps in the
            // numbering. The fixed 1 passed to WriteCell stands where the study table passes the
            // number of images merged.
            ++row;
            for (std::size_t c = 0; c < columns.size(); ++c)
                WriteCell(cells, columns[c], record, row, 1, c + 1 == columns.size());
        }
        progress.Value(i);
    }
    return Store(ctx, ImagesCsvPath(ctx), cells.Content());
}

bool CreateCSVFileStudy(const ExamBookSource& book, const std::string& begin, const std::string& end) {
    core::AppContext& ctx = *book.ctx;
    const examstore::ExamStore& st = *book.store;
    ProgressWindow progress(book.progress, st.ExamCount);
    progress.Value(0);
    // Pointers into ExamList, which must therefore not grow or be reordered until the last row is
    // written.
    std::vector<const examstore::ExamRecord*> kept;
    for (std::int32_t i = 0; i < st.ExamCount; ++i) {
        const examstore::ExamRecord& exam = st.ExamList[static_cast<std::size_t>(i)];
        if (InExportRange(exam, begin, end) && KeptForStudies(exam)) kept.push_back(&exam);
        progress.Value(i);
    }
    if (kept.empty()) {
        const bool rus = platform::UpperText(ctx.LangCode) == "RUS";
        if (ctx.messages)
            ctx.messages->Show(rus ? "Нет выполненных исследований!" : "Studies are not found!", "",
                               platform::ui::MsgIcon::Warning);
        // Leaves before anything is stored, so an earlier studies.csv stays as it was.
        return false;
    }

    CsvCells cells(ReadCsvSeparator(ctx), CellFormatFor(ctx.LangCode));
    const std::vector<StudyColumn> columns = ReadStudyColumns(ctx);
    for (const StudyColumn& c : columns) cells.Header(c.caption, false);
    // The columns are configurable here, so no cell is marked as last and the line is ended
    // explicitly, which also works with no column chosen.
    cells.EndRow();
    progress.Maximum(static_cast<std::int32_t>(kept.size()));
    progress.Value(0);

    const AttributeSources sources = SourcesForExport(book);
    DicomAttributeRecord study, next;
    long studyNumber = 0;
    // Only neighbours are joined: examinations of studies A, A, B, A give three rows with runs of
    // 2, 1 and 1. The examination that ends a run is filled again as the start of the next.
    for (std::size_t i = 0; i < kept.size();) {
        FillDicomRecord(sources, *kept[i], study);
        long run = 1;
        std::size_t j = i + 1;
        for (; j < kept.size(); ++j) {
            FillDicomRecord(sources, *kept[j], next);
            if (!SameStudy(study, next)) break;
            // Views "PA" and "LAT" become "PA, LAT". Trimming first keeps padding blanks out of
            // the joined text, which is then brought back to the field's width of 32.
            study.s32_ViewPosition = FixedText(TrimBlanks(study.s32_ViewPosition) + ", " +
                                                   TrimBlanks(next.s32_ViewPosition), 32);
            study.sng_EffectiveDose_mSv += next.sng_EffectiveDose_mSv;
            ++run;
        }
        ++studyNumber;
        for (const StudyColumn& c : columns) WriteCell(cells, c.column, study, studyNumber, run, false);
        cells.EndRow();
        progress.Value(static_cast<std::int32_t>(j - 1));
        // j is at least i + 1, so the loop moves on even when a study has a single image.
        i = j;
    }
    return Store(ctx, StudiesCsvPath(ctx), cells.Content());
}

}  // namespace printing
