/*
 * Opens the real form on a CardStation and works it as a user would: fill the store, open the
 * card, set texts or click, press OK or Cancel. It then compares the stored record, the result
 * file, the ini defaults and the boxes shown. The central question is where an edit ends up, in
 * the record or in the separate result file, which depends on the role and on whether the image is
 * taken. Patient() supplies a record that survives OK unchanged, so a difference comes from what
 * the test altered.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/language.h"
#include "core/settings_access.h"
#include "platform/sys/ini.h"
#include "workstation/datacard/analysis_result_file.h"
#include "workstation/datacard/tests/card_station.h"
#include "workstation/examstore/dictionary_reload.h"
#include "workstation/exposure/organ_image_params.h"

namespace datacard_test {
namespace {

using namespace datacard;

// The id also names the result file in Physdat, so ResultFile(kId) finds what the card wrote for
// this examination.
const char kId[] = "0012025030509073012";

// Texts are joined with a bar, so comparing with a single key such as "S2040" also proves that
// exactly one box appeared.
std::string Shown(const CardStation& st) {
    std::string all;
    for (const auto& b : st.boxes.shown()) all += (all.empty() ? "" : "|") + b.text;
    return all;
}

// A record as it comes from the list file: fields blank-padded.
examstore::ExamRecord FromFile(const examstore::ExamRecord& r, platform::CodePage cp) {
    // Writing the record to bytes and reading it back gives the fields the form they have after
    // loading. Without this step a comparison could fail on padding alone.
    return examstore::ExamRecordFromBytes(examstore::ExamRecordToBytes(r, cp), cp);
}

// Each value is already in the shape the card saves: names capitalised, history number without
// leading zeros, codes that exist in the station's dictionaries. Tests alter single fields of it,
// so a new value here has to survive a load and OK unchanged.
examstore::ExamRecord Patient(const core::AppContext& ctx) {
    examstore::ExamRecord r = examstore::BlankExamRecord();
    r.ExamId = kId;
    r.imageNumber = "0042";
    r.surname = "Ivanov";
    r.firstName = "Ivan";
    r.secondName = "Ivanovich";
    r.birthDay = "05";
    r.birthMonth = "03";
    r.birthYear = "1980";
    r.sex = 2;
    r.contingent = 3;
    r.occupation = "Driver";
    r.address = "Main Street 5";
    r.telephone = "12345";
    r.historyNumber = "77";
    r.referringCode = 1;
    r.department = "Surg";
    r.ward = "12";
    r.additionalData = "x";
    r.anamnesis = "none";
    r.complaints = "pain";
    r.supposedDiagCode = 1;
    r.requestId = "REQ000000001";
    r.bodyBuild = 1;
    r.kv = 70;
    r.mas = 25;
    r.exposureMs = 40;
    r.standCode = "1";
    r.radiographerCode = 1;
    r.analysisResult = 2;
    r.referredToCode = 1;
    r.finalDiagCode = 2;
    r.diagDate = "05032025";
    r.diagTime = "0907";
    r.physicianCode = 1;
    r.extraText = "ab12";
    r.fullMark = "    ";
    // The default is asked for instead of written as a number, so the record agrees with what the
    // card falls back to.
    r.gammaPercent = std::to_string(exposure::OrganGammaDefault(ctx, 0, 0));
    return FromFile(r, ctx.codePage);
}

// The list entry and the current record have to start out equal, since the tests compare both
// after OK.
void Put(CardStation& st, const examstore::ExamRecord& r) {
    st.store.CurrentExam = r;
    st.store.ExamList[0] = r;
}

// Opening and saving must not alter a record by itself. Comparing the file bytes also catches
// changes in padding that the visible fields would hide.
TEST(DataCardOk, LoadThenOkWithoutEditsKeepsTheRecordByteForByte) {
    CardStation st;
    examstore::ExamRecord rec = Patient(st.ctx);
    Put(st, rec);
    auto card = st.OpenCard();
    ASSERT_TRUE(card->Command_OK->isEnabled());
    card->Command_OK->click();
    EXPECT_TRUE(card->accepted()) << Shown(st);
    EXPECT_EQ(examstore::ExamRecordToBytes(st.store.CurrentExam, st.ctx.codePage),
              examstore::ExamRecordToBytes(rec, st.ctx.codePage));
    EXPECT_EQ(st.store.ExamList[0], st.store.CurrentExam);
    // OK marks the list as changed even when no field differs.
    EXPECT_TRUE(st.store.ExamListChanged);
    // The fallback -1 tells a default that OK wrote from a missing key.
    EXPECT_EQ(core::IniGetInt(st.ctx, "ExamParamDefault", "Assistant", -1), 1);
}

// Values the card cannot show fall back: body build 7 and sex 5 become 0, stand "x" becomes a
// blank, and gamma "999" the default. Names get their capital and "007" becomes "7". The remaining
// fields must come through untouched.
TEST(DataCardOk, SaveNormalisesOnlyWhatTheCardNormalises) {
    CardStation st;
    examstore::ExamRecord rec = Patient(st.ctx);
    rec.surname = "IVANOV";
    rec.secondName = "ivanovich";
    rec.historyNumber = "007";
    rec.bodyBuild = 7;
    rec.standCode = "x";
    rec.sex = 5;
    rec.gammaPercent = "999";
    rec = FromFile(rec, st.ctx.codePage);
    Put(st, rec);
    auto card = st.OpenCard();
    card->Command_OK->click();
    ASSERT_TRUE(card->accepted()) << Shown(st);
    // The expectation starts from the clean record, so surname, second name and gamma are already
    // right and only the four other fields are set.
    examstore::ExamRecord expected = Patient(st.ctx);
    expected.historyNumber = "7";
    expected.bodyBuild = 0;
    expected.standCode = " ";
    expected.sex = 0;
    // The expected fields set above are not padded, so the records are compared as bytes, where
    // padding no longer differs.
    EXPECT_EQ(examstore::ExamRecordToBytes(st.store.CurrentExam, st.ctx.codePage),
              examstore::ExamRecordToBytes(expected, st.ctx.codePage));
}

// In role 2 the examination record stays as it was and the description goes to a file of its own.
// The list is therefore not marked as changed.
TEST(DataCardOk, PhysicianOkWritesTheResultFileOnly) {
    CardStation st;
    st.settings.UserMode = 2;
    ASSERT_EQ(examstore::ЗагрузитьСпискиЗаново(st.ctx, st.store), examstore::ListLoadEnd::GoOn);
    examstore::ExamRecord rec = Patient(st.ctx);
    rec.imageTaken = 1;
    rec.analysisResult = 0;
    rec.physicianCode = 0;
    Put(st, rec);
    auto card = st.OpenCard();
    // With the image taken, OK waits for a result. The click on Option_Norm below is what enables
    // it.
    EXPECT_FALSE(card->Command_OK->isEnabled());
    EXPECT_FALSE(card->Frame_Patient->isEnabled());
    EXPECT_TRUE(card->Frame_AnalusisResult->isEnabled());
    card->Option_Norm->click();
    EXPECT_TRUE(card->Command_OK->isEnabled());
    card->Combo_OutInstit->setEditText("SURGERY");
    card->Combo_OutDiag->setEditText("FRACTURE");
    card->Combo_PhysDiag->setEditText("Sidorov");
    card->Text_add->setText("ab12");
    card->Command_OK->click();
    ASSERT_TRUE(card->accepted()) << Shown(st);

    const unsigned char golden[38] = {2,   0,   0,   0,   1,   0,   0,   0,   2,   0,   0,   0, '0',
                                      '5', '0', '3', '2', '0', '2', '5', '0', '9', '0', '7', 2, 0,
                                      0,   0,   ' ', ' ', ' ', ' ', 'a', 'b', '1', '2', 0,   0};
    // The length is given explicitly because the data contain zero bytes, at which a conversion
    // from a plain C string would stop. The comparison therefore covers the whole file, its size
    // included.
    EXPECT_EQ(testkit::ReadBytes(st.ResultFile(kId)), std::string(reinterpret_cast<const char*>(golden), 38));
    EXPECT_EQ(st.store.CurrentExam, rec);
    EXPECT_FALSE(st.store.ExamListChanged);
    // Option_Norm is result 2, and its text comes from Message2003, which the station's language
    // file sets to R2.
    EXPECT_EQ(st.state.EditedResultText, "R2");
    // Sidorov stands at position 2 of phys.dat, after "!?" and Petrov, and is remembered as the
    // next default.
    EXPECT_EQ(core::IniGetInt(st.ctx, "ExamParamDefault", "Physician", -1), 2);
}

// A result file outranks the record when the card opens. OK in role 1 moves its values into the
// record and deletes the file, so the description does not remain in two places.
TEST(DataCardOk, EditedRecordTakesOverAndRemovesTheResultFile) {
    CardStation st;
    examstore::ExamRecord rec = Patient(st.ctx);
    Put(st, rec);
    // The file starts as a copy of the record's own analysis, so just the result and the physician
    // differ: 5 against 2, and 2 against 1.
    examstore::AnalysisResult file = AnalysisResultOfRecord(rec);
    file.result = 5;
    file.physicianCode = 2;
    ASSERT_TRUE(WriteAnalysisResultFile(st.ctx, kId, file));
    auto card = st.OpenCard();
    EXPECT_TRUE(card->Option_Patology->isChecked());
    EXPECT_EQ(card->Combo_PhysDiag->currentText().toStdString(), "Sidorov");  // not the preset
    card->Command_OK->click();
    ASSERT_TRUE(card->accepted()) << Shown(st);
    EXPECT_EQ(st.store.CurrentExam.analysisResult, 5);
    EXPECT_EQ(st.store.CurrentExam.physicianCode, 2);
    EXPECT_FALSE(fs::exists(st.ResultFile(kId)));
}

// The remembered physician fills the box only while the examination has no result and no file. The
// record itself names code 1, Petrov, so seeing Sidorov proves that the preset was used.
TEST(DataCardOk, PhysicianPresetOnlyForAnUndescribedExamWithoutFile) {
    CardStation st;
    platform::WriteProfileString(st.ctx.MainIniPath, "ExamParamDefault", "Physician", "2", st.ctx.codePage);
    examstore::ExamRecord rec = Patient(st.ctx);
    rec.analysisResult = 0;
    Put(st, rec);
    // The card is a temporary and is gone at the end of this statement, before the file is
    // written. The second card then loads afresh and takes Petrov from the file.
    EXPECT_EQ(st.OpenCard()->Combo_PhysDiag->currentText().toStdString(), "Sidorov");
    examstore::AnalysisResult file = AnalysisResultOfRecord(rec);
    file.physicianCode = 1;
    ASSERT_TRUE(WriteAnalysisResultFile(st.ctx, kId, file));
    EXPECT_EQ(st.OpenCard()->Combo_PhysDiag->currentText().toStdString(), "Petrov");
}

// A whole number outside 40 to 150 stays in the box, marked, so the user can correct it, and OK
// stores nothing. A fraction is already removed while typing.
TEST(DataCardOk, OutOfRangeKvIsKeptMarkedAndNothingIsStored) {
    CardStation st;
    examstore::ExamRecord rec = Patient(st.ctx);
    Put(st, rec);
    for (const char* kv : {"1000", "39", "151"}) {
        auto card = st.OpenCard();
        card->Combo_kVXray->setEditText(kv);
        // Cleared after the text is set, so a warning from typing is not counted and the one box
        // seen comes from OK.
        st.boxes.Clear();
        card->Command_OK->click();
        EXPECT_FALSE(card->accepted()) << kv;
        EXPECT_EQ(card->Combo_kVXray->currentText().toStdString(), kv);
        EXPECT_TRUE(card->Combo_kVXray->property("invalid").toBool());
        EXPECT_EQ(Shown(st), "S2004");
        EXPECT_EQ(st.store.CurrentExam, rec);
        EXPECT_FALSE(st.store.ExamListChanged);
    }
    // A fraction does not stay in the box at all.
    auto card = st.OpenCard();
    // Here the boxes are cleared before the text is set, because the warning raised by typing is
    // the one under test.
    st.boxes.Clear();
    card->Combo_kVXray->setEditText("70.5");
    EXPECT_EQ(card->Combo_kVXray->currentText().toStdString(), "");
    EXPECT_EQ(Shown(st), "S2004");
}

// Fields of two blanks count as missing. The sex is still given, so the day and month are what the
// check lacks.
TEST(DataCardOk, RequiredFieldsKeepTheCardOpen) {
    CardStation st;
    st.settings.PatientDataCheckType = 3;
    examstore::ExamRecord rec = Patient(st.ctx);
    rec.birthDay = "  ";
    rec.birthMonth = "  ";
    rec.sex = 1;
    Put(st, rec);
    auto card = st.OpenCard();
    card->Command_OK->click();
    EXPECT_FALSE(card->accepted());
    EXPECT_EQ(Shown(st), "S2040");
}

// Both starting values are needed: a Cancel that simply cleared the flag would pass with false
// alone and lose an earlier unsaved change with true.
TEST(DataCardCancel, LeavesTheUnsavedFlagAsItWas) {
    for (bool before : {false, true}) {
        CardStation st;
        Put(st, Patient(st.ctx));
        st.store.ExamListChanged = before;
        auto card = st.OpenCard();
        card->Text_SurName->setText("Other");
        card->Command_Cancel->click();
        EXPECT_EQ(st.store.ExamListChanged, before);
        EXPECT_EQ(st.store.CurrentExam.surname, Patient(st.ctx).surname);
    }
}

// Checks that the form applies the card rules to its real frames and button. A taken image leaves
// OK disabled on opening, even where the analysis is open. A lock elsewhere or read-only mode
// leaves the patient frame open and OK enabled but takes the button away.
TEST(DataCardRules, FramesAndOkByRoleImageAndArchive) {
    struct Case {
        std::int32_t mode;
        bool taken, archive, locked;
        std::int32_t readOnly;
        bool patient, analysis, okEnabled, okVisible;
    };
    const Case cases[] = {
        {1, false, false, false, 0, true, false, true, true},
        {1, true, false, false, 0, false, true, false, true},
        {3, true, false, false, 0, false, false, false, true},
        {2, false, false, false, 0, false, false, false, true},
        {1, false, true, false, 0, false, false, false, true},
        {1, false, false, true, 0, true, false, true, false},
        {1, false, false, false, 1, true, false, true, false},
    };
    for (const Case& c : cases) {
        CardStation st;
        st.settings.UserMode = c.mode;
        st.settings.ReadOnlyMode = c.readOnly;
        st.store.ArchiveMode = c.archive;
        examstore::ExamRecord rec = Patient(st.ctx);
        rec.imageTaken = c.taken ? 1 : 0;
        Put(st, rec);
        // Role 2 gets its lists loaded before the card opens, as in the test of the physician's
        // OK.
        if (c.mode == 2) examstore::ЗагрузитьСпискиЗаново(st.ctx, st.store);
        auto card = st.OpenCard(c.locked);
        std::string row = std::to_string(c.mode) + (c.taken ? " taken" : "") + (c.archive ? " archive" : "");
        EXPECT_EQ(card->Frame_Patient->isEnabled(), c.patient) << row;
        EXPECT_EQ(card->Frame_AnalusisResult->isEnabled(), c.analysis) << row;
        EXPECT_EQ(card->Command_OK->isEnabled(), c.okEnabled) << row;
        // isHidden() reports a button hidden on purpose. isVisible() would also be false for a
        // button whose window is not on screen.
        EXPECT_EQ(!card->Command_OK->isHidden(), c.okVisible) << row;
    }
}

// Over-long text is cut and reported, while a refused value empties its box. Clearing the boxes
// before each part ties the messages to the field just changed.
TEST(DataCardFields, LimitsCutsAndDateChecksWhileTyping) {
    CardStation st;
    Put(st, Patient(st.ctx));
    auto card = st.OpenCard();
    st.boxes.Clear();
    // The record has already put "05" here, so the field is emptied before typing is imitated.
    card->Text_Day[0]->clear();
    for (const char* t : {"3", "31", "315"}) card->Text_Day[0]->setText(t);
    EXPECT_EQ(card->Text_Day[0]->text().toStdString(), "31");
    // "3" and "31" pass silently; the single message comes from cutting "315".
    EXPECT_EQ(Shown(st), "S2038");

    st.boxes.Clear();
    // The limit is 30, so the last two characters are lost. Letters after a blank or a hyphen are
    // raised.
    card->Text_SurName->setText(QString::fromUtf8("ivanov-petrov smith jones abcdef"));  // 32 characters
    // A pasted text keeps the case of its first character.
    EXPECT_EQ(card->Text_SurName->text().toStdString(), "ivanov-Petrov Smith Jones Abcd");
    EXPECT_EQ(Shown(st), "S2036");

    st.boxes.Clear();
    // Exactly 80 characters are still allowed. Only the 81st causes a cut and the one message.
    card->Combo_Adress->setEditText(QString(80, 'a'));
    EXPECT_EQ(card->Combo_Adress->currentText().size(), 80);
    card->Combo_Adress->setEditText(QString(81, 'a'));
    EXPECT_EQ(card->Combo_Adress->currentText().size(), 80);
    EXPECT_EQ(Shown(st), "S2022");

    st.boxes.Clear();
    // This cut gives no message: the check at the end finds only the hour's S2037. The cursor has
    // to stay at the end so that typing can go on.
    card->Text_add->setText("abcde");
    EXPECT_EQ(card->Text_add->text().toStdString(), "abcd");
    EXPECT_EQ(card->Text_add->cursorPosition(), 4);
    card->Text_Hour->setText("24");
    EXPECT_EQ(card->Text_Hour->text().toStdString(), "");
    EXPECT_EQ(Shown(st), "S2037");
}

// A guess may fill an open choice but must not overrule one already made, whether by the user or
// by an earlier guess.
TEST(DataCardFields, SexGuessOnlyWhileSexIsNotGiven) {
    CardStation st;
    examstore::ExamRecord rec = Patient(st.ctx);
    rec.sex = 0;
    Put(st, rec);
    auto card = st.OpenCard();
    card->Text_Name->setText("Maria");
    // Setting the text in code does not move the focus, so the handler that makes the guess is
    // called directly.
    card->Text_Name_LostFocus();
    EXPECT_TRUE(card->Check_Sex[1]->isChecked());
    EXPECT_FALSE(card->Check_Sex[0]->isChecked());
    card->Text_SekondName->setText(QString::fromUtf8("Иванович"));
    // On its own this second name would give 2, yet the box ticked for "Maria" has to stay.
    card->Text_SekondName_LostFocus();
    EXPECT_TRUE(card->Check_Sex[1]->isChecked());  // a chosen sex is not changed
    // Clicking the ticked box takes the tick away, which returns the card to no sex given.
    card->Check_Sex[1]->click();
    for (QCheckBox* b : card->Check_Sex) EXPECT_FALSE(b->isChecked());
    // No tick at all still satisfies type 1. What that type refuses is the unknown sex being
    // ticked.
    EXPECT_EQ(card->f_PatientDataCheck(1), 1);
}

}  // namespace
}  // namespace datacard_test

namespace datacard_test {
namespace {

// Settings go out on OK only from station 1 and only while the image is not yet taken. The rows
// change one condition at a time, and the double set does not override either of them.
TEST(DataCardOk, ExposureSentOnStationOneBeforeTheImageTwiceWithDoubleSet) {
    struct Case {
        std::int32_t console;
        bool taken, doubleSet;
        std::size_t sends;
    };
    const Case cases[] = {{1, false, false, 1}, {1, false, true, 2}, {2, false, true, 0}, {1, true, true, 0}};
    for (const Case& c : cases) {
        CardStation st;
        st.settings.ConsoleCur = c.console;
        st.settings.GeneratorLinkOn = true;
        st.settings.GeneratorType = 2;  // its port is not mapped: every sending shows one refusal
        if (c.doubleSet)
            platform::WriteProfileString(st.ctx.MainIniPath, "Generator", "UseDoubleSet", "1",
                                         st.ctx.codePage);
        examstore::ExamRecord rec = Patient(st.ctx);
        rec.imageTaken = c.taken ? 1 : 0;
        Put(st, rec);
        // Declared before the card, so it is destroyed after it; the card's environment holds a
        // pointer to it.
        exposure::ExposureDevices devices(st.ctx, st.settings, st.catalogue.tables);
        auto card = st.OpenCard(false, &devices);
        card->Combo_LaborPhys->setEditText("Ivanova");
        card->Text_add->setText("ab12");
        st.boxes.Clear();
        std::int64_t before = st.clock.MonotonicMs();
        // With the image taken, OK is disabled until a result is chosen, so without this click the
        // last row could not be accepted.
        if (c.taken) card->Option_Norm->click();
        card->Command_OK->click();
        ASSERT_TRUE(card->accepted()) << Shown(st);
        std::size_t sends = 0;
        // Each refused sending shows this text once, so counting the boxes counts the sendings.
        // Other messages are left out.
        for (const auto& b : st.boxes.shown()) sends += b.text == "COM port of Generator is not opened";
        EXPECT_EQ(sends, c.sends) << c.console << c.taken << c.doubleSet;
        if (c.sends == 2) {
            // The station's clock stands still unless something advances it, so the difference is
            // the pause between the two sendings.
            EXPECT_EQ(st.clock.MonotonicMs() - before, 1000);
            // The test sets no pause itself. Reading 1000 and not -1 shows that the default was
            // written to the ini file.
            EXPECT_EQ(core::IniGetInt(st.ctx, "Generator", "SleepDoubleSet", -1), 1000);
        }
    }
}

// Uses the language files delivered with the program in place of the generated one, so a missing
// key or a wrong code page shows up as a wrong caption.
TEST(DataCardLanguage, ShippedFilesGiveTheCaptionsAndMessages) {
    struct Case {
        const char* code;
        platform::CodePage cp;
        const char *norm, *incomplete;
    };
    const Case cases[] = {
        {"Rus", platform::CodePage::Cp1251, "Норма", "Данные пациента заполнены не полностью!"},
        {"Eng", platform::CodePage::Cp1252, "Normal", "The data of the patient are not complete!"},
    };
    for (const Case& c : cases) {
        CardStation st;
        // Language and code page have to be set before the record is built and the card opened,
        // since both depend on them.
        st.ctx.LangCode = c.code;
        st.ctx.codePage = c.cp;
        // The copy replaces the station's own Rus file, hence the overwrite option; for Eng there
        // is none to replace.
        fs::copy_file(fs::path(XR_TEST_DATA).parent_path().parent_path().parent_path() / "app" / "Lang" /
                          (std::string("Form_DataExam.") + c.code),
                      fs::path(st.ctx.AppPath) / "Lang" / (std::string("Form_DataExam.") + c.code),
                      fs::copy_options::overwrite_existing);
        std::string bytes =
            testkit::ReadBytes(fs::path(st.ctx.AppPath) / "Lang" / (std::string("Form_DataExam.") + c.code));
        std::size_t lines = 0, crlf = 0;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            lines += bytes[i] == '\n';
            // A line feed counts here only if a carriage return stands right before it. Equal
            // totals therefore mean that no line ends in a bare line feed.
            crlf += bytes[i] == '\n' && i > 0 && bytes[i - 1] == '\r';
        }
        // An empty file would also have equal totals, 0 and 0, so a minimum number of lines is
        // required first.
        EXPECT_GT(lines, 100u);
        EXPECT_EQ(crlf, lines);
        Put(st, Patient(st.ctx));
        auto card = st.OpenCard();
        EXPECT_EQ(card->Option_Norm->text().toStdString(), c.norm) << c.code;
        EXPECT_FALSE(card->Command_OK->text().isEmpty()) << c.code;
        EXPECT_EQ(core::LangText(st.ctx, "Form_DataExam", "Mesages", "String2040"), c.incomplete) << c.code;
        // The option's caption and the result text are separate keys and have to agree, because
        // the text of Message2003 is reported for result 2.
        EXPECT_EQ(core::LangText(st.ctx, "Form_DataExam", "Global", "Message2003"), c.norm) << c.code;
    }
}

}  // namespace
}  // namespace datacard_test

namespace datacard_test {
namespace {

// Role 1 describing a taken image writes into the record itself, unlike role 2, and leaves no
// result file. Results are switched several times to show that only the last choice counts.
TEST(DataCardOk, AssistantPhysicianDescribesATakenImageIntoTheRecord) {
    CardStation st;
    // This setting links result 5 to the full-result mark, which is why choosing Option_Patology
    // ticks the box below.
    platform::WriteProfileString(st.ctx.MainIniPath, "Archive", "FullResConc5", "1", st.ctx.codePage);
    examstore::ExamRecord rec = Patient(st.ctx);
    rec.imageTaken = 1;
    rec.analysisResult = 0;
    // The stamp starts blank, so the date and time found after OK must come from the station's
    // clock, 5 March 2025 at 09:07.
    rec.diagDate = "        ";
    rec.diagTime = "    ";
    Put(st, rec);
    auto card = st.OpenCard();
    EXPECT_FALSE(card->Command_OK->isEnabled());
    EXPECT_FALSE(card->Frame_Patient->isEnabled());
    card->Option_Patology->click();
    EXPECT_TRUE(card->Check_FullRes->isChecked());
    card->Option_FrameNoWrite->click();  // keeps the stamp, drops the mark
    EXPECT_EQ(card->Text_Hour->text().toStdString(), "09");
    EXPECT_FALSE(card->Check_FullRes->isChecked());
    card->Option_Norm->click();
    ASSERT_TRUE(card->Command_OK->isEnabled());
    card->Command_OK->click();
    ASSERT_TRUE(card->accepted()) << Shown(st);
    EXPECT_EQ(st.store.CurrentExam.analysisResult, 2);
    EXPECT_EQ(st.store.CurrentExam.diagDate, "05032025");
    EXPECT_EQ(st.store.CurrentExam.diagTime, "0907");
    EXPECT_EQ(st.store.ExamList[0], st.store.CurrentExam);
    EXPECT_FALSE(fs::exists(st.ResultFile(kId)));
    EXPECT_EQ(st.state.EditedResultText, "R2");
    // The mark set by Option_Patology was dropped on the way, and choosing Option_Norm does not
    // bring it back.
    EXPECT_EQ(st.state.EditedFullMark, "");
}

}  // namespace
}  // namespace datacard_test
