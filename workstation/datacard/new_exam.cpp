/*
 * Adds a new examination to the store's book and then lets the main window show it. Both public
 * entry points end in the same internal NewExam, which first checks the image numbers, the write
 * test and the free slots. It then fills a local record, whose exposure defaults depend on the
 * organ and projection read just before, and copies it into the store. The hooks for row, report,
 * selection and card run last, as they work on an examination that must already be in the book.
 */
#include "workstation/datacard/new_exam.h"

#include "core/event_log.h"
#include "core/language.h"
#include "core/settings_access.h"
#include "platform/sys/numtext.h"
#include "workstation/datacard/field_checks.h"
#include "workstation/datacard/write_test.h"
#include "workstation/examstore/exam_id.h"
#include "workstation/examstore/exam_record.h"
#include "workstation/examstore/store_messages.h"
#include "workstation/exposure/organ_program_params.h"

namespace datacard {
namespace {

using platform::ui::MsgIcon;

// Matches exact upper-case codes; everything else, empty text included, gives one space rather
// than an empty string.
std::string StandCodeOf(std::string_view technique) {
    if (technique == "BWR") return "3";
    if (technique == "BOR") return "1";
    if (technique == "WWR") return "2";
    return " ";
}

// Field is a number from the settings. One that is not listed, such as the −10 used when the key
// is missing, leaves the record unchanged.
void PutStudyNumber(examstore::ExamRecord& rec, std::int32_t field, const std::string& number) {
    switch (field) {
        case 3:
            rec.department = number;
            break;
        case 4:
            rec.ward = number;
            break;
        case 6:
            rec.medicalAlerts = number;
            break;
        case 7:
            rec.complaints = number;
            break;
        case 8:
            rec.anamnesis = number;
            break;
        case 13:
            rec.address = number;
            break;
        case 14:
            rec.telephone = number;
            break;
        default:
            break;
    }
}

}  // namespace

// With a three-digit size just the first three characters are read, so text after them does not
// matter, and 997 is already the end. With four digits the end is 9997. A number that cannot be
// parsed, and every other size, counts as not used up.
bool ImageNumbersUsedUp(const core::StationSettings& settings, std::string_view LastExamNumber) {
    if (settings.NumberArcSave != 0) return false;
    if (settings.ExamNumberSize == 3) {
        auto v = platform::ParseNumber(LastExamNumber.substr(0, 3));
        return v && *v >= 997;
    }
    if (settings.ExamNumberSize == 4) {
        auto v = platform::ParseNumber(LastExamNumber);
        return v && *v > 9996;
    }
    return false;
}

namespace {

// [Messages] String1076, completed in the language file when missing, whichever role runs.
std::string WriteFailText(const core::AppContext& ctx) {
    return core::LangTextSave(ctx, "Form_Main", "Messages", "String1076",
                              "Critical error. Out of memory or error of data write.");
}

// Declared ahead because both public functions call it and its body stands below them.
NewExamOutcome NewExam(const core::AppContext& ctx, const core::StationSettings& settings,
                       examstore::ExamStore& store, const NewExamHooks& hooks, const std::string& writeFailText);

}  // namespace

NewExamOutcome Command_AddString_Click(const core::AppContext& ctx, const core::StationSettings& settings,
                                       examstore::ExamStore& store, std::string_view tooltip,
                                       std::string_view newExamTip, std::string_view refreshTip,
                                       const NewExamHooks& hooks) {
    core::LogCaptureStep(ctx, "AddRecordBeg");
    const std::string writeFailText = WriteFailText(ctx);
    // The new-exam tip is tested first, so if both tips ever had the same text the click would
    // create an examination, not refresh.
    if (tooltip == newExamTip) return NewExam(ctx, settings, store, hooks, writeFailText);
    if (tooltip == refreshTip) {
        if (hooks.refreshList) hooks.refreshList();
        core::LogCaptureStep(ctx, "AddRecordEnd");
        return NewExamOutcome::Refreshed;
    }
    // A tooltip that matches neither role is treated as fatal. Ended is returned even when no
    // endProgram hook is set, so the caller must not carry on as after a refresh.
    examstore::ShowBox(ctx, examstore::CriticalCodeText(ctx, "1006"), MsgIcon::Critical);
    if (hooks.endProgram) hooks.endProgram();
    return NewExamOutcome::Ended;
}

NewExamOutcome СоздатьНовыйСнимок(const core::AppContext& ctx, const core::StationSettings& settings,
                                  examstore::ExamStore& store, const NewExamHooks& hooks) {
    return NewExam(ctx, settings, store, hooks, WriteFailText(ctx));
}

namespace {

NewExamOutcome NewExam(const core::AppContext& ctx, const core::StationSettings& settings,
                       examstore::ExamStore& store, const NewExamHooks& hooks, const std::string& writeFailText) {
    if (ImageNumbersUsedUp(settings, store.LastExamNumber)) {
        examstore::ShowBox(ctx, examstore::MainWindowMessage(ctx, "String1060"), MsgIcon::Warning);
        if (hooks.enableRenumberMenu) hooks.enableRenumberMenu();
        return NewExamOutcome::NumbersUsedUp;
    }
    // The hook replaces the built-in test entirely; 1 is the one result that means success.
    std::int32_t tested = hooks.writeTest ? hooks.writeTest() : ПроверкаTestSize(ctx, settings, store);
    // A failed test does not stop the creation: the messages are shown, the exposure buttons are
    // disabled unless UserMode is 2, and the steps below still run.
    if (tested != 1) {
        if (!store.ArchiveMode)
            examstore::ShowBox(ctx, examstore::MainWindowMessage(ctx, "String1051"), MsgIcon::Critical);
        if (settings.UserMode != 2 && hooks.disableExposureButtons) hooks.disableExposureButtons();
        examstore::ShowBox(ctx, writeFailText, MsgIcon::Critical);
    }
    core::LogCaptureStep(ctx, "AddRecordBeg1");
    // A full table is refused before anything changes, so the book stays as it was.
    auto slots = static_cast<std::int32_t>(store.ExamList.size());
    // ExamCount becomes the index of the new entry, so it must lie from 0 to slots − 1; a negative
    // count is refused along with a full table.
    if (store.ExamCount < 0 || store.ExamCount >= slots) {
        examstore::ShowBox(ctx, examstore::WarningCodeText(ctx, "1006"), MsgIcon::Critical);
        return NewExamOutcome::BookFull;
    }

    // Built apart from the store and copied in when complete, so the book never holds a
    // half-filled entry.
    examstore::ExamRecord rec = examstore::BlankExamRecord();
    rec.organNumber = core::IniGetIntSave(ctx, "ExamParamDefault", "ExamCaption", 0);
    rec.projectionNumber = core::IniGetIntSave(ctx, "ExamParamDefault", "ProjectionCaption", 0);
    rec.radiographerCode = core::IniGetIntSave(ctx, "ExamParamDefault", "Assistant", 0);
    // The kV, mAs and stand lookups take the organ and projection numbers set above, so those must
    // be read first.
    rec.kv = exposure::OrganKv(ctx, settings, rec.organNumber, rec.projectionNumber, 0);
    rec.mas = exposure::OrganDefaultMas(ctx, rec.organNumber, rec.projectionNumber);
    rec.masTenths = settings.MasDivBy10 ? 1 : 0;
    rec.exposureMs = core::IniGetIntSave(ctx, "ExamParamDefault", "msXRay", 0);
    rec.standCode =
        StandCodeOf(exposure::OrganStandTechnique(ctx, settings, rec.organNumber, rec.projectionNumber));
    // Unique among the book and the work folder's files, so the new exam never takes over
    // another's image or report.
    rec.ExamId = examstore::MakeUniqueExamId(ctx, store, settings.StationCode);
    // Thirteen characters from position 3 of the identifier stand in for the surname. substr
    // throws when the start lies past the end, so a change to the identifier's format must keep it
    // long enough here and for the study number below.
    if (settings.LoginFlag == '0') rec.surname = rec.ExamId.substr(3, 13);

    // Advanced only after the refusals above, so a refused examination uses up no number; the
    // record then takes the same value the store keeps.
    store.LastExamNumber = examstore::NextImageNumber(store.LastExamNumber, settings.ExamNumberSize);
    rec.imageNumber = store.LastExamNumber;

    // Off unless the key is exactly 1. The study number is ten characters of the identifier from
    // position 5.
    if (core::IniGetInt(ctx, "DICOM", "StudyIDGS_Auto", -10) == 1)
        PutStudyNumber(rec, core::IniGetInt(ctx, "DICOM", "StudyIDGS_Field", -10), rec.ExamId.substr(5, 10));

    // Count first, then the slot: with 4 records the count becomes 5 and the new one goes to index
    // 4. The header's count and CurrentExam are set in the same step to stay in line with the
    // list.
    store.ExamCount += 1;
    store.ExamFileHeader.recordCount = store.ExamCount;
    store.CurrentExam = rec;
    store.ExamList[static_cast<std::size_t>(store.ExamCount - 1)] = rec;

    core::LogCaptureStep(ctx, "AddRecordBegInsertToList");
    // Each hook is optional. The row is inserted by index before it is selected by identifier, as
    // there is nothing to select until then.
    if (hooks.insertRow) hooks.insertRow(store.ExamCount - 1);
    core::LogCaptureStep(ctx, "AddRecordBegCreateReport");
    if (hooks.createReport) hooks.createReport(rec.ExamId);
    if (hooks.selectRow) hooks.selectRow(rec.ExamId);
    core::LogCaptureStep(ctx, "AddRecordBegDataExam");
    // The card opens by itself just for flag '1'; the flag is a character, not a number.
    if (settings.LoginFlag == '1' && hooks.openCard) hooks.openCard();
    core::LogCaptureStep(ctx, "AddRecordEndDataExam");
    if (hooks.showToolTab) hooks.showToolTab();
    core::LogCaptureStep(ctx, "AddRecordEnd");
    return NewExamOutcome::Created;
}

}  // namespace

}  // namespace datacard
