/*
 * Appends one examination to the store and then drives the screen through the caller's hooks.
 * NextFrameNumber works out the number from store.LastExamNumber and the configured size; only
 * when it yields one and the table has room is a record built, in a local variable. The count, the
 * header and the list are changed together after `fill` returns, so the hooks find them in step.
 */
#include "workstation/dicom/outside_exam.h"

#include <optional>
#include <string>

#include "core/control_text.h"
#include "core/text_helpers.h"
#include "platform/sys/ini_format.h"
#include "workstation/examstore/exam_id.h"
#include "workstation/examstore/store_messages.h"

namespace dicom {

namespace {

using platform::ui::MsgIcon;

bool Numeric(const std::string& s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos; }

// The frame number after `last`, or nullopt when the numbering is used up.
std::optional<std::string> NextFrameNumber(const std::string& last, std::int32_t size) {
    const std::string digits(platform::ini::TrimBlanks(size == 3 ? std::string_view(last).substr(0, 3) : std::string_view(last)));
    // At most nine digits, so that std::stol cannot overflow where long has 32 bits; longer or
    // non-numeric text restarts the numbering.
    const bool numeric = Numeric(digits) && digits.size() <= 9;
    const long n = numeric ? std::stol(digits) : 0;
    if (size == 3) {
        // The check comes before the modulo, so the count does not wrap at this size: "997 " gives
        // "998 ", and 998 is refused.
        if (numeric && n > 997) return std::nullopt;
        return numeric ? core::ZeroPad(std::int16_t((n + 1) % 999), 3) + " " : std::string("000 ");
    }
    if (size == 4) {
        if (numeric && n > 9997) return std::nullopt;
        return numeric ? core::ZeroPad(std::int16_t((n + 1) % 9999), 4) : std::string("0000");
    }
    if (!numeric) return std::string("0000");
    // Sizes other than 3 and 4 do not run out: the count is kept below 29999 to fit 16 bits and
    // its last four digits are used, so "0041" gives "0042" and "9999" gives "0000".
    const std::string five = core::ZeroPad(std::int16_t((n + 1) % 29999), 5);
    return five.substr(five.size() - 4);
}

}  // namespace

datacard::NewExamOutcome AddOutsideExamination(const core::AppContext& ctx, const core::StationSettings& settings,
                                               examstore::ExamStore& store, const OutsideExamChoice& choice,
                                               const std::function<void(examstore::ExamRecord&)>& fill,
                                               const OutsideExamHooks& hooks) {
    const std::optional<std::string> number = NextFrameNumber(store.LastExamNumber, settings.ExamNumberSize);
    if (!number) {
        examstore::ShowBox(ctx, examstore::MainWindowMessage(ctx, "String1060"), MsgIcon::Warning);
        if (hooks.rows.enableRenumberMenu) hooks.rows.enableRenumberMenu();
        return datacard::NewExamOutcome::NumbersUsedUp;
    }
    // A full table is refused before anything changes.
    if (store.ExamCount < 0 || std::size_t(store.ExamCount) >= store.ExamList.size()) {
        examstore::ShowBox(ctx, examstore::WarningCodeText(ctx, "1006"), MsgIcon::Critical);
        return datacard::NewExamOutcome::BookFull;
    }
    // Blank: nothing of the examination opened before (DICOM state, dose, UID) carries over.
    examstore::ExamRecord r = examstore::BlankExamRecord();
    r.ExamId = examstore::MakeUniqueExamId(ctx, store, settings.StationCode);
    r.imageNumber = *number;
    r.organNumber = choice.organNumber;
    r.projectionNumber = choice.projectionIndex;
    r.standCode = std::string(1, choice.standCode);
    // `fill` works on the local record, so what it sets reaches both CurrentExam and the list slot
    // below.
    if (fill) fill(r);
    store.LastExamNumber = *number;

    store.ExamCount += 1;
    store.ExamFileHeader.recordCount = store.ExamCount;
    store.CurrentExam = r;
    store.ExamList[std::size_t(store.ExamCount - 1)] = r;
    // Rows count from 0: the fifth examination is row 4. The save comes after the other hooks,
    // once the row and the report have been asked for.
    if (hooks.rows.insertRow) hooks.rows.insertRow(store.ExamCount - 1);
    if (hooks.rows.createReport) hooks.rows.createReport(r.ExamId);
    if (hooks.rows.selectRow) hooks.rows.selectRow(r.ExamId);
    if (hooks.rows.showToolTab) hooks.rows.showToolTab();
    if (hooks.saveList) hooks.saveList();
    return datacard::NewExamOutcome::Created;
}

}  // namespace dicom
