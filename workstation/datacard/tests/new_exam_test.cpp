/*
 * Exam creation, the add button's command and the write test of the image folder are run against a
 * CardStation, which holds the context, settings, store, clock and message boxes. A test prepares
 * ini keys, settings and store fields, makes the call, then inspects the returned outcome, the
 * store and the boxes shown. NewExamHooks stand in for the window around the command. The hook
 * lambdas capture locals by reference, so those locals must outlive the call.
 */
#include "workstation/datacard/new_exam.h"

#include <gtest/gtest.h>

#include "platform/sys/ini.h"
#include "workstation/datacard/tests/card_station.h"
#include "workstation/datacard/write_test.h"

namespace datacard_test {
namespace {

using namespace datacard;

void Ini(CardStation& st, const char* section, const char* key, const char* value) {
    platform::WriteProfileString(st.ctx.MainIniPath, section, key, value, st.ctx.codePage);
}

TEST(NewExam, BlankRecordWithDefaultsIdentifierAndNumber) {
    CardStation st;
    st.store.ExamCount = 1;
    st.store.LastExamNumber = "0041";
    // The exam edited before leaves fields that must not reach the new one.
    st.store.CurrentExam.studyInstanceUid = "1.2.3";
    st.store.CurrentExam.gammaPercent = "120";
    st.store.CurrentExam.extraText = "abcd";
    st.store.CurrentExam.surname = "Old";
    Ini(st, "ExamParamDefault", "Assistant", "2");
    Ini(st, "ExamParamDefault", "msXRay", "40");
    Ini(st, "DICOM", "StudyIDGS_Auto", "1");
    Ini(st, "DICOM", "StudyIDGS_Field", "7");
    // The milliseconds matter here: 376 has to appear in the id as 37, so the test also fixes that
    // hundredths are cut and not rounded.
    st.clock.Set({2025, 1, 2, 14, 5, 9, 376});
    std::vector<std::string> calls;
    NewExamHooks hooks;
    hooks.insertRow = [&](std::int32_t i) { calls.push_back("row" + std::to_string(i)); };
    hooks.createReport = [&](const std::string& id) { calls.push_back("report" + id); };
    hooks.openCard = [&] { calls.push_back("card"); };

    ASSERT_EQ(СоздатьНовыйСнимок(st.ctx, st.settings, st.store, hooks), NewExamOutcome::Created);
    const examstore::ExamRecord& rec = st.store.CurrentExam;
    // The id joins 001, the date 20250102, the time 140509 and the hundredths 37, nineteen digits
    // in all.
    EXPECT_EQ(rec.ExamId, "0012025010214050937");
    // Counting up keeps the leading zeros: 0041 becomes 0042, not 42.
    EXPECT_EQ(rec.imageNumber, "0042");
    EXPECT_EQ(st.store.LastExamNumber, "0042");
    EXPECT_EQ(st.store.ExamCount, 2);
    EXPECT_EQ(st.store.ExamFileHeader.recordCount, 2);
    // The old count is the index of the new slot: with one exam before, the record lands at index
    // 1 and must equal CurrentExam in full.
    EXPECT_EQ(st.store.ExamList[1], rec);
    EXPECT_EQ(rec.radiographerCode, 2);
    EXPECT_EQ(rec.exposureMs, 40);
    // With StudyIDGS_Field at 7 the study text lands here: ten digits of the id from offset 5, the
    // two-digit year down to the minute.
    EXPECT_EQ(rec.complaints, "2501021405");
    EXPECT_EQ(rec.surname, examstore::BlankExamRecord().surname);
    EXPECT_EQ(rec.studyInstanceUid, examstore::BlankExamRecord().studyInstanceUid);
    EXPECT_EQ(rec.gammaPercent, examstore::BlankExamRecord().gammaPercent);
    EXPECT_EQ(rec.extraText, examstore::BlankExamRecord().extraText);
    EXPECT_EQ(rec.endMark, "endp");
    // The order counts as well as the calls: the list row, then the report, then the card. The row
    // index is zero-based.
    EXPECT_EQ(calls, (std::vector<std::string>{"row1", "report" + rec.ExamId, "card"}));
}

TEST(NewExam, StudyFieldAndLoginFlag) {
    CardStation st;
    Ini(st, "DICOM", "StudyIDGS_Auto", "1");
    Ini(st, "DICOM", "StudyIDGS_Field", "5");  // names no field
    st.settings.LoginFlag = '0';
    bool opened = false;
    NewExamHooks hooks;
    hooks.openCard = [&] { opened = true; };
    ASSERT_EQ(СоздатьНовыйСнимок(st.ctx, st.settings, st.store, hooks), NewExamOutcome::Created);
    const examstore::ExamRecord& rec = st.store.CurrentExam;
    // Offset 3 skips the leading 001. For the id of the test above, the thirteen characters would
    // be 2025010214050, ending in the first digit of the seconds.
    EXPECT_EQ(rec.surname, rec.ExamId.substr(3, 13));
    // Checked on the encoded bytes: offsets 992 to 1055 must still hold blanks when the field
    // number names no field.
    EXPECT_EQ(examstore::ExamRecordToBytes(rec, st.ctx.codePage).substr(992, 64), std::string(64, ' '));
    EXPECT_FALSE(opened);
}

TEST(NewExam, NumberLimitRefusesOnlyWhenNumbersDoNotWrap) {
    CardStation st;
    st.settings.ExamNumberSize = 3;
    st.settings.NumberArcSave = 0;
    // The trailing blank is part of the stored number: the three digits are counted up and the
    // blank is kept.
    st.store.LastExamNumber = "996 ";
    bool menu = false;
    NewExamHooks hooks;
    hooks.enableRenumberMenu = [&] { menu = true; };
    ASSERT_EQ(СоздатьНовыйСнимок(st.ctx, st.settings, st.store, hooks), NewExamOutcome::Created);
    EXPECT_EQ(st.store.CurrentExam.imageNumber, "997 ");
    // Drops the boxes of the first creation, so that the count below covers the refused call
    // alone.
    st.boxes.Clear();
    EXPECT_EQ(СоздатьНовыйСнимок(st.ctx, st.settings, st.store, hooks), NewExamOutcome::NumbersUsedUp);
    EXPECT_TRUE(menu);
    // The exam present at the start and number 997; the refused call adds none.
    EXPECT_EQ(st.store.ExamCount, 2);
    ASSERT_EQ(st.boxes.shown().size(), 1u);
    EXPECT_EQ(st.boxes.shown()[0].icon, platform::ui::MsgIcon::Warning);

    // The last number is still 997, but with NumberArcSave at 1 the limit no longer refuses and
    // 998 follows.
    st.settings.NumberArcSave = 1;
    ASSERT_EQ(СоздатьНовыйСнимок(st.ctx, st.settings, st.store, hooks), NewExamOutcome::Created);
    EXPECT_EQ(st.store.CurrentExam.imageNumber, "998 ");
}

TEST(NewExam, FailedWriteTestWarnsDisablesAndStillCreates) {
    CardStation st;
    bool disabled = false;
    NewExamHooks hooks;
    // The stub reports failure without touching the disk.
    hooks.writeTest = [] { return -1; };
    hooks.disableExposureButtons = [&] { disabled = true; };
    ASSERT_EQ(СоздатьНовыйСнимок(st.ctx, st.settings, st.store, hooks), NewExamOutcome::Created);
    EXPECT_TRUE(disabled);
    ASSERT_EQ(st.boxes.shown().size(), 2u);
    EXPECT_EQ(st.boxes.shown()[1].text, "Critical error. Out of memory or error of data write.");
    EXPECT_EQ(st.store.ExamCount, 2);

    // The physician's station keeps its buttons.
    st.settings.UserMode = 2;
    // The first call set the flag, so it is reset to let the check below see the second call
    // alone.
    disabled = false;
    СоздатьНовыйСнимок(st.ctx, st.settings, st.store, hooks);
    EXPECT_FALSE(disabled);
}

TEST(NewExam, FullBookIsRefusedWithAMessage) {
    CardStation st;
    // Raising the counter is enough to make the book full; the slots themselves are not filled.
    st.store.ExamCount = examstore::kExamListSlots;
    NewExamHooks hooks;
    EXPECT_EQ(СоздатьНовыйСнимок(st.ctx, st.settings, st.store, hooks), NewExamOutcome::BookFull);
    EXPECT_EQ(st.store.ExamCount, examstore::kExamListSlots);
    EXPECT_FALSE(st.boxes.shown().empty());
}

TEST(NewExam, TooltipDecidesTheRole) {
    CardStation st;
    bool refreshed = false, ended = false;
    NewExamHooks hooks;
    hooks.refreshList = [&] { refreshed = true; };
    hooks.endProgram = [&] { ended = true; };
    // The text after the store is the button's current tooltip; the next two are the texts that
    // mean a new exam and a refresh.
    EXPECT_EQ(Command_AddString_Click(st.ctx, st.settings, st.store, "refresh", "new", "refresh", hooks),
              NewExamOutcome::Refreshed);
    EXPECT_TRUE(refreshed);
    EXPECT_EQ(st.store.ExamCount, 1);
    // A tooltip equal to neither text ends the program.
    EXPECT_EQ(Command_AddString_Click(st.ctx, st.settings, st.store, "other", "new", "refresh", hooks),
              NewExamOutcome::Ended);
    EXPECT_TRUE(ended);
    EXPECT_EQ(Command_AddString_Click(st.ctx, st.settings, st.store, "new", "new", "refresh", hooks),
              NewExamOutcome::Created);
}

TEST(WriteTest, NineMebibytesOnStationOneOnly) {
    CardStation st;
    EXPECT_EQ(ПроверкаTestSize(st.ctx, st.settings, st.store), 1);
    EXPECT_FALSE(fs::exists(st.Work() / "IXO" / "testwrite.ix_"));
    // Without the folder the test file cannot be created.
    fs::remove_all(st.Work() / "IXO");
    EXPECT_EQ(ПроверкаTestSize(st.ctx, st.settings, st.store), -1);
    st.settings.ConsoleCur = 2;
    // The folder is still gone, yet the result is 1: other stations return before touching the
    // disk.
    EXPECT_EQ(ПроверкаTestSize(st.ctx, st.settings, st.store), 1);
    st.store.TempArchiveMode = true;
    // Archive data are checked before the station number, so station 2 gets -1 as well.
    EXPECT_EQ(ПроверкаTestSize(st.ctx, st.settings, st.store), -1);
}

}  // namespace
}  // namespace datacard_test
