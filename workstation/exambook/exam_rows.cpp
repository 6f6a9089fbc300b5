/*
 * Turns an exam record into what a book row shows: texts for up to fourteen columns, an icon, a
 * colour and whether the exam is waiting. BuildExamRowFacts gathers what lies outside the record,
 * and RowText later makes a single column from record, facts and format. During a fill the result
 * file may still be pending; the record's own values stand in until ResolveResult replaces them.
 * BuildExamRow does all of this at once for one row, while RebuildEditedRow refreshes a row from
 * the data card.
 */
#include "workstation/exambook/exam_rows.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "core/control_text.h"
#include "core/event_log.h"
#include "platform/sys/files.h"
#include "workstation/examstore/analysis_result.h"
#include "workstation/examstore/dictionary_file.h"
#include "workstation/examstore/exam_id.h"
#include "workstation/examstore/store_messages.h"
#include "workstation/examstore/store_paths.h"

namespace exambook {

using core::TrimAtControl;
using examstore::ExamRecord;

namespace {

// A field that is too short gives a shorter or empty piece, where substr alone would throw for a
// start past the end: Part("05", 2, 2) is empty.
std::string Part(const std::string& s, std::size_t from, std::size_t n) {
    return from < s.size() ? s.substr(from, n) : std::string();
}

// What the result file says, else what the record holds.
struct ResultView {
    std::uint8_t result;
    std::string fullMark;
    std::string extraText;
};

ResultView ViewOf(const ExamRecord& r) { return {r.analysisResult, TrimAtControl(r.fullMark), r.extraText}; }

ResultView ViewOf(const ExamRecord& r, const ResultFile& f) {
    // The exception is how an unreadable file reaches the catch in BuildExamRowFacts, which then
    // fails the row under the section code set at that moment. A file without a result is no
    // failure: the record's values are used.
    if (f.state == ResultFile::State::ReadFailed) throw std::runtime_error("result file");
    if (!f.result) return ViewOf(r);
    return {f.result->result, TrimAtControl(f.result->fullMark), f.result->extraText};
}

// Read now: outside a fill, or for a record that has another identifier than at its start.
ResultView ReadResult(const core::AppContext& ctx, const ExamRecord& r, FillResults* fill) {
    return ViewOf(r, ReadResultFile(ctx, r.ExamId, fill ? &fill->Listing() : nullptr));
}

RowColour ColourOf(const ResultView& v) {
    if (v.result == 0) return RowColour::Red;  // red wins
    return v.fullMark == "Full" ? RowColour::Green : RowColour::Default;
}

// Column 1 trimmed is empty: the exam also goes to the waiting list.
bool Waiting(const core::StationSettings& s, const ExamRecord& r) {
    return r.imageTaken != 1 || TrimAtControl(ExposureTimeText(r, s.ListDateFormat)).empty();
}

// The first switch wins: with both set, the history number is shown and not the captions.
std::string Column4(const ColumnSwitches& s, const BookTexts& texts, const ExamRecord& r) {
    if (s.ViewerSecNameOrID != 0) return TrimAtControl(r.historyNumber);
    if (s.SekNameOrExam != 0) return CaptionsText(texts, r);
    return TrimAtControl(r.secondName);
}

std::string Column5(const ColumnSwitches& s, const ExamRecord& r) {
    if (s.YearOrDateBirst != 0) return r.birthYear + "." + r.birthMonth + "." + r.birthDay;
    return r.birthYear;
}

std::string Column9(const ColumnSwitches& s, const ExamRecord& r, const std::string& extra) {
    // Zero or less shows the record's additional data, 1 the extra text of the result, anything
    // higher the dose.
    if (s.AddAssOrPhys <= 0) return r.additionalData;
    if (s.AddAssOrPhys == 1) return extra;
    return TrimAtControl(r.doseText);
}

std::string Column10(const BookTexts& texts, std::uint8_t result) {
    // The value is unsigned, so one upper check is enough to keep the index within the six texts.
    return result <= 5 ? texts.ExamTypeTexts[result] : texts.UnknownEntryText;
}

// The columns a row had made when its section failed.
int ColumnsBefore(std::int32_t code) {
    switch (code) {
        case 300001:
            return 0;
        case 300002:
            return 1;
        case 300003:
            return 5;
        case 300004:
            return 6;
        case 300007:
        case 300008:
            return 9;
        case 300009:
            return 11;
        default:  // the sections of column 8
            return 8;
    }
}

}  // namespace

ColumnSwitches SwitchesOf(const core::StationSettings& s) {
    return {s.ListDateFormat, s.ViewerSecNameOrID, s.SekNameOrExam, s.YearOrDateBirst, s.AddAssOrPhys};
}

// The format holds its own copies of the switches, texts and referring entries, so rows that share
// it keep showing the same words if the store's list changes later.
RowFormat MakeRowFormat(const core::StationSettings& s, const examstore::ExamStore& store, const BookTexts& texts) {
    RowFormat f;
    f.switches = SwitchesOf(s);
    f.texts = texts;
    f.referring.reserve(store.DepInList.size());
    for (const auto& entry : store.DepInList) f.referring.push_back(entry.text);
    return f;
}

// The date starts with day and month, the time with hour and minute. For "1405" and "0930", form 0
// gives "14_09", form 1 gives "05.14" and form 2 or higher gives "09:30".
std::string ExposureTimeText(const ExamRecord& r, std::int32_t form) {
    std::string day = Part(r.xrayDate, 0, 2), month = Part(r.xrayDate, 2, 2);
    std::string hour = Part(r.xrayTime, 0, 2), minute = Part(r.xrayTime, 2, 2);
    if (form <= 0) return day + "_" + hour;
    if (form == 1) return month + "." + day;
    return hour + ":" + minute;
}

std::string CaptionsText(const BookTexts& texts, const ExamRecord& r) {
    return TrimAtControl(texts.ExamCaption(r.organNumber)) + "/" +
           TrimAtControl(texts.ProjectionCaption(r.projectionNumber));
}

std::string SexText(const BookTexts& texts, std::uint8_t sex) {
    if (sex == 1) return texts.SexText1;
    if (sex == 2) return texts.SexText2;
    return texts.UnknownEntryText;
}

std::string RowText(const RowFormat& f, const ExamRecord& r, const RowFacts& facts, int column) {
    // This is where a failed row is cut short: its later columns come out empty whatever the
    // record holds.
    if (column >= facts.columns) return {};
    switch (column) {
        case 0:
            return TrimAtControl(r.imageNumber);
        case 1:
            return r.imageTaken == 1 ? ExposureTimeText(r, f.switches.ListDateFormat) : std::string();
        case 2:
            return TrimAtControl(r.surname);
        case 3:
            return TrimAtControl(r.firstName);
        case 4:
            return Column4(f.switches, f.texts, r);
        case 5:
            return Column5(f.switches, r);
        case 6:
            return SexText(f.texts, r.sex);
        case 7:
            return std::to_string(r.contingent);
        case 8:
            // An index that is negative or past the copied list gives an empty cell, which is what
            // a row without a successful lookup shows.
            return facts.referring >= 0 && std::size_t(facts.referring) < f.referring.size()
                       ? f.referring[std::size_t(facts.referring)]
                       : std::string();
        case 9:
            return Column9(f.switches, r, facts.extraText);
        case 10:
            return Column10(f.texts, facts.result);
        case 11:
            return r.ExamId;
        case 12:
            return CaptionsText(f.texts, r);
        case 13:
            // A 19-digit identifier loses its first three digits here; one shorter than 16
            // characters is shown whole.
            return r.ExamId.size() >= 16 ? r.ExamId.substr(r.ExamId.size() - 16) : r.ExamId;
        default:
            return {};
    }
}

// False means the record gives no row at all: it is marked as repaired, or its identifier is
// malformed and goes to repair now. A row that fails half-way still returns true, with
// facts.failed and a reduced column count. The caller keeps referringLookupOn across the rows of a
// fill, because one bad code can switch the lookup off for all that follow.
bool BuildExamRowFacts(const core::AppContext& ctx, const core::StationSettings& s,
                       examstore::ExamStore& store, const BookTexts& texts, bool& referringLookupOn,
                       std::int32_t i, RowFacts& facts, FillResults* fill) {
    ExamRecord& r = store.ExamList.at(std::size_t(i));
    if (r.idRepaired == 1) return false;
    if (!examstore::CheckExamId(r.ExamId)) {
        examstore::RepairExamRecord(ctx, s, store, r, examstore::RepairForm::Load);
        return false;
    }

    facts = RowFacts{};
    facts.record = i;
    // Set before each step, so that the catch below knows which section threw; the order of these
    // assignments decides how many columns survive.
    std::int32_t code = 0;
    try {
        code = 300001;
        if (r.organNumber >= 0 && r.organNumber <= 99 && r.projectionNumber >= 0 && r.projectionNumber <= 9) {
            facts.icon = texts.Icon(r.organNumber, r.projectionNumber);
        } else {
            facts.icon = kNoIcon;
            // The zeros are written into the store's record itself, not just the row, so the
            // captions made later use them too.
            r.organNumber = r.projectionNumber = 0;
        }

        code = 300006;
        if (referringLookupOn) {
            code = 300005;
            if (r.referringCode >= 0 && r.referringCode <= store.DepInCount - 1) {
                // The count and the real list length can differ. The checked access then throws
                // and the row fails under this code with columns 0 to 7 left, instead of keeping
                // an index that leads nowhere.
                code = 300010;
                (void)store.DepInList.at(std::size_t(r.referringCode));
                facts.referring = r.referringCode;
            } else if (store.ArchiveMode) {
                code = 300011;
                // When list errors are ignored, the lookup stays on and this row merely has an
                // empty column 8. Otherwise the warning appears once, since later rows no longer
                // look.
                if (s.IgnoreListError == 0) {
                    referringLookupOn = false;
                    examstore::ShowBox(ctx, examstore::MainWindowMessage(ctx, "String1012"),
                                       platform::ui::MsgIcon::Warning);
                }
            } else {
                // Only the first bad code is logged, as the lookup is off from here on.
                referringLookupOn = false;
                core::LogRestore(ctx, "SendTo is Bad, ID= " + r.ExamId +
                                          ", SendTo=" + std::to_string(r.referringCode) +
                                          ", Count=" + std::to_string(store.DepInCount));
            }
        }

        code = 300007;
        // The record's own values come first. If the fill holds this record's file, they are
        // provisional and the row remembers its slot; otherwise the file is read now and the row
        // is final.
        ResultView result = ViewOf(r);
        if (fill && fill->Holds(i, r.ExamId)) {
            facts.pending = fill->shared_from_this();
            facts.slot = i;
        } else {
            result = ReadResult(ctx, r, fill);
        }
        facts.result = result.result;
        facts.extraText = std::move(result.extraText);
        if (result.fullMark == "Full") facts.colour = RowColour::Green;

        code = 300008;
        // Comes after the green test so that red wins: a result of 0 marked "Full" is red.
        if (result.result == 0) facts.colour = RowColour::Red;

        code = 300009;
        facts.waiting = Waiting(s, r);
    } catch (...) {
        // The row is kept with the columns made before the failing section, and the user sees the
        // code at once.
        facts.failed = code;
        facts.columns = ColumnsBefore(code);
        ShowInsertError(ctx, code);
    }
    return true;
}

void ShowInsertError(const core::AppContext& ctx, std::int32_t code) {
    examstore::ShowBox(ctx, "X-Ray insert error, code " + std::to_string(code),
                       platform::ui::MsgIcon::Critical);
}

void ResolveResult(RowFacts& facts) {
    if (!facts.pending) return;
    // Moving the pointer out ends the pending state before anything else happens, so a second call
    // returns at once and a failure is reported a single time. The local copy keeps the results
    // alive while they are used below.
    const std::shared_ptr<FillResults> fill = std::move(facts.pending);
    const ResultFile& f = fill->Of(facts.slot);
    if (f.state == ResultFile::State::ReadFailed) {
        // As a row built at the fill: the columns before the section stay, in the plain colour.
        facts.failed = 300007;
        facts.columns = ColumnsBefore(300007);
        facts.colour = RowColour::Default;
        if (fill->lateFailure) fill->lateFailure(facts.failed);
        return;
    }
    // No result in the file: the values taken from the record at the fill stay as they are.
    if (!f.result) return;
    ResultView v{f.result->result, TrimAtControl(f.result->fullMark), f.result->extraText};
    facts.result = v.result;
    facts.colour = ColourOf(v);
    facts.extraText = std::move(v.extraText);
}

bool BuildExamRow(const core::AppContext& ctx, const core::StationSettings& s, examstore::ExamStore& store,
                  const BookTexts& texts, bool& referringLookupOn, std::int32_t i, ExamRow& row,
                  FillResults* fill) {
    RowFacts facts;
    if (!BuildExamRowFacts(ctx, s, store, texts, referringLookupOn, i, facts, fill)) return false;
    // The caller wants finished texts, so the file is taken in now, even if that means waiting for
    // it.
    ResolveResult(facts);
    // Copies the texts and the whole referring list for a single row; rows of a fill share one
    // format instead.
    const RowFormat format = MakeRowFormat(s, store, texts);
    row = ExamRow{};
    const ExamRecord& r = store.ExamList[std::size_t(i)];
    for (int c = 0; c < kBookColumns; ++c) row.text[std::size_t(c)] = RowText(format, r, facts, c);
    row.icon = facts.icon;
    row.colour = facts.colour;
    row.waiting = facts.waiting;
    row.failed = facts.failed;
    return true;
}

// Updates the row in place, so it must arrive holding its old texts: columns 11 and 13, which
// depend only on the identifier, are not written here.
void RebuildEditedRow(const core::AppContext& /*ctx*/, const core::StationSettings& s, const BookTexts& texts,
                      const ExamRecord& r, const CardRowTexts& card, const std::string& notDescribedText,
                      ExamRow& row) {
    const ColumnSwitches sw = SwitchesOf(s);
    std::string icon = TrimAtControl(texts.Icon(r.organNumber, r.projectionNumber));
    row.icon = icon.empty() ? kNoIcon : icon;
    row.text[0] = r.imageNumber;
    // Without an image the old text of column 1 stays, and the waiting mark at the end is decided
    // from it.
    if (r.imageTaken == 1) row.text[1] = ExposureTimeText(r, s.ListDateFormat);
    row.text[2] = TrimAtControl(r.surname);
    row.text[3] = TrimAtControl(r.firstName);
    row.text[4] = Column4(sw, texts, r);
    row.text[5] = Column5(sw, r);
    row.text[6] = SexText(texts, r.sex);
    row.text[7] = std::to_string(r.contingent);
    // The referring, additional and result texts come from the card as it shows them; neither the
    // dictionary nor the result file is read here.
    row.text[8] = card.referringText;
    row.text[9] = Column9(sw, r, card.additionalText);
    row.text[10] = card.resultText;
    // The colour follows the wording on the card: a result text equal to the "not described" text
    // is red even when the mark is "Full".
    if (TrimAtControl(row.text[10]) == TrimAtControl(notDescribedText))
        row.colour = RowColour::Red;
    else if (card.fullMark == "Full")
        row.colour = RowColour::Green;
    else
        row.colour = RowColour::Default;
    row.text[12] = CaptionsText(texts, r);
    row.waiting = TrimAtControl(row.text[1]).empty();
    row.failed = 0;
}

}  // namespace exambook
