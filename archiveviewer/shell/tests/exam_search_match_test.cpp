// The row test of the list windows' Find: each criterion alone against rows that just pass
// and just fail it, and the settings that change two of the tests.
#include "archiveviewer/shell/exam_search_match.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "archiveviewer/shell/viewer.h"

namespace archiveviewer {
namespace {

using selection::ArchiveIndexRecord;

// A row as read from a list: texts blank-padded to their widths.
ArchiveIndexRecord Row() {
    // The base row for the criteria below. Blanks pad the texts as in a stored list, so a
    // criterion such as "worker" can equal "Worker    " only if the padding is dropped before
    // comparing.
    ArchiveIndexRecord r;
    r.organName = "Chest     ";
    r.projectionName = "Frontal        ";
    // Day, month and year in eight characters. A date criterion leaves out the parts that are
    // blank: "    2004" finds this row by its year, while "  04    " fails because the month is
    // 03.
    r.xrayDate = "05032004";
    r.radiographer = "Petrova        ";
    r.surname = "IVANOV                        ";
    r.firstName = "ANNA                          ";
    r.secondName = "0077                          ";
    // Compared as text, not as a number: the criterion "7" does not find "07".
    r.birthDay = "07";
    r.birthMonth = "11";
    r.birthYear = "1960";
    // A sex criterion of 0 is compared like any other value and so does not find this row. "No
    // criterion" must therefore be a value other than 0.
    r.sex = 1;
    r.contingent = "Worker    ";
    r.occupation = "Teacher             ";
    r.referringInstitution = "Clinic 3            ";
    r.department = "Surgery   ";
    r.supposedDiagnosis = "Pneumonia           ";
    r.analysisResult = 2;
    r.referredTo = "Hospital 1          ";
    r.finalDiagnosis = "Pneumonia left      ";
    r.diagnosisDate = "06032004";
    r.physician = "Sidorov        ";
    return r;
}

TEST(ExamRowMatches, NoCriteriaMatchEveryRow) {
    // Sex 0, a different result and an empty surname: values that a criterion wrongly taken as set
    // would reject.
    ArchiveIndexRecord other = Row();
    other.sex = 0;
    other.analysisResult = 5;
    other.surname = "";
    for (const ArchiveIndexRecord& row : {Row(), other, ArchiveIndexRecord{}}) {
        EXPECT_TRUE(ExamRowMatches(row, Viewer::NoFindCriteria(), {}));
        // Turning both settings on adds no criterion of its own.
        EXPECT_TRUE(ExamRowMatches(row, Viewer::NoFindCriteria(), {true, true}));
    }
}

TEST(ExamRowMatches, EachCriterionAlone) {
    using Set = std::function<void(ArchiveIndexRecord&)>;
    // One criterion and its expected answer. The function changes a record that holds no criteria,
    // so the table names just the fields that matter.
    struct Case {
        const char* what;
        Set criterion;
        bool matches;
    };
    // Two kinds of text test appear here. Organ, first name and both diagnoses need only begin
    // with the criterion; contingent, department, physician, radiographer, projection, occupation
    // and the two institution fields must equal it whole. For example " chE" is trimmed and finds
    // "Chest", but "Chest wall" is longer than the row's value and fails. Case is ignored in both.
    const Case cases[] = {
        {"sex equal", [](auto& c) { c.sex = 1; }, true},
        {"sex 0 finds only unset", [](auto& c) { c.sex = 0; }, false},
        {"result equal", [](auto& c) { c.analysisResult = 2; }, true},
        {"result other", [](auto& c) { c.analysisResult = 0; }, false},
        {"organ prefix, other case", [](auto& c) { c.organName = " chE"; }, true},
        {"organ longer than the row", [](auto& c) { c.organName = "Chest wall"; }, false},
        {"contingent exact", [](auto& c) { c.contingent = "worker"; }, true},
        {"contingent prefix is not enough", [](auto& c) { c.contingent = "Work"; }, false},
        {"department exact", [](auto& c) { c.department = "SURGERY"; }, true},
        {"physician exact", [](auto& c) { c.physician = "sidorov"; }, true},
        {"physician prefix", [](auto& c) { c.physician = "Sid"; }, false},
        {"radiographer exact", [](auto& c) { c.radiographer = "Petrova"; }, true},
        {"projection exact", [](auto& c) { c.projectionName = "frontal"; }, true},
        {"projection prefix", [](auto& c) { c.projectionName = "Front"; }, false},
        {"referred to exact", [](auto& c) { c.referredTo = "HOSPITAL 1"; }, true},
        {"referring exact", [](auto& c) { c.referringInstitution = "Clinic"; }, false},
        {"final diagnosis prefix", [](auto& c) { c.finalDiagnosis = "pneumonia"; }, true},
        {"supposed diagnosis prefix", [](auto& c) { c.supposedDiagnosis = "Pneumonia left"; }, false},
        {"birth month exact", [](auto& c) { c.birthMonth = "11"; }, true},
        {"birth day exact", [](auto& c) { c.birthDay = "7"; }, false},
        {"first name prefix", [](auto& c) { c.firstName = "ANN"; }, true},
        {"surname whole, other case", [](auto& c) { c.surname = "ivanov"; }, true},
        {"surname beginning without the prefix mode", [](auto& c) { c.surname = "IVAN"; }, false},
        {"birth year exact", [](auto& c) { c.birthYear = "1960"; }, true},
        {"occupation exact", [](auto& c) { c.occupation = "teacher"; }, true},
        {"x-ray year only", [](auto& c) { c.xrayDate = "    2004"; }, true},
        {"x-ray other year", [](auto& c) { c.xrayDate = "    2005"; }, false},
        {"x-ray day only", [](auto& c) { c.xrayDate = "05      "; }, true},
        {"x-ray month only, other", [](auto& c) { c.xrayDate = "  04    "; }, false},
        {"diagnosis date whole", [](auto& c) { c.diagnosisDate = "06032004"; }, true},
        {"diagnosis day other", [](auto& c) { c.diagnosisDate = "07      "; }, false},
        {"control character ends a criterion", [](auto& c) { c.surname = std::string("IVANOV\tX"); }, true},
        {"frame, icon, label and id take no part",
         [](auto& c) {
             // These values differ from the row's, yet the row still matches, since these four
             // fields are not compared.
             c.frameNumber = "9999";
             c.iconCode = "XYZ";
             c.discLabel = "OTHER";
             c.ExamId = "0000000000000000000";
         },
         true},
    };
    for (const Case& k : cases) {
        // Started afresh for each case, so that no earlier criterion can decide the result.
        ArchiveIndexRecord c = Viewer::NoFindCriteria();
        k.criterion(c);
        EXPECT_EQ(ExamRowMatches(Row(), c, {}), k.matches) << k.what;
    }
}

TEST(ExamRowMatches, FirstNameLongerThanTheRowDoesNotMatch) {
    ArchiveIndexRecord row = Row();
    // The test runs one way: the row must begin with the criterion. "ANN" is itself a beginning of
    // "ANNA", and that is not enough.
    row.firstName = "ANN";
    ArchiveIndexRecord c = Viewer::NoFindCriteria();
    c.firstName = "ANNA";
    EXPECT_FALSE(ExamRowMatches(row, c, {}));
}

TEST(ExamRowMatches, SurnameBeginningOnlyInThePrefixMode) {
    ArchiveIndexRecord c = Viewer::NoFindCriteria();
    c.surname = "IVAN";
    // The first flag is the prefix mode for the surname, the second reads the second name as a
    // number.
    EXPECT_FALSE(ExamRowMatches(Row(), c, {false, false}));
    EXPECT_TRUE(ExamRowMatches(Row(), c, {true, false}));
    c.surname = "ivanov";
    // A whole surname matches in either mode, because a full value is also its own beginning.
    EXPECT_TRUE(ExamRowMatches(Row(), c, {false, false}));
    EXPECT_TRUE(ExamRowMatches(Row(), c, {true, false}));
}

// The beginning is found in the row's value as cut at its first control character and
// trimmed, wherever the cut and the blanks lie.
TEST(ExamRowMatches, SurnameBeginningAgainstTheRowsCutAndBlanks) {
    struct Case {
        // A std::string, since one of the rows is put together from pieces.
        std::string rowSurname;
        const char* criterion;
        bool matches;
    };
    // Each row value is cut at its first control character, then trimmed, then compared.
    // "IVA\x01NOV" leaves "IVA", too short for "ivan", while "IVAN\x01OV" leaves "IVAN" and
    // matches. A leading control character leaves nothing. "IVAN    " does not match "ivan p",
    // because the padding is gone before the blank in the criterion is compared.
    const Case cases[] = {
        {"  IVANOV", "ivan", true},
        {"IVA\x01NOV", "ivan", false},
        {"IVAN\x01OV", "ivan", true},
        {"\x01IVANOV", "ivan", false},
        {"IVAN    ", "ivan p", false},
        {"IVAN P  ", "ivan p", true},
        {"IVAN \x02P", "ivan p", false},
        {"ИВ\x01АНОВ", "ива", false},
        {"ИВАНОВ" + std::string(30, ' ') + "\x01", "иванов", true},
        {"", "i", false},
    };
    for (const Case& k : cases) {
        ArchiveIndexRecord row = Row();
        row.surname = k.rowSurname;
        ArchiveIndexRecord c = Viewer::NoFindCriteria();
        c.surname = k.criterion;
        // The prefix mode is on for every row here; without it "IVANOV" would not be found by
        // "ivan".
        EXPECT_EQ(ExamRowMatches(row, c, {true, false}), k.matches) << k.rowSurname << " / " << k.criterion;
    }
}

TEST(ExamRowMatches, CyrillicLettersCompareWithoutCase) {
    ArchiveIndexRecord row = Row();
    row.surname = "ИВАНОВ";
    ArchiveIndexRecord c = Viewer::NoFindCriteria();
    c.surname = "иванов";
    // Whole value first, then a beginning, then another name, so that ignoring case is not
    // mistaken for accepting everything.
    EXPECT_TRUE(ExamRowMatches(row, c, {}));
    c.surname = "иван";
    EXPECT_TRUE(ExamRowMatches(row, c, {true, false}));
    c.surname = "петров";
    EXPECT_FALSE(ExamRowMatches(row, c, {true, false}));
}

TEST(ExamRowMatches, SecondNameAsCaseHistoryNumber) {
    struct Case {
        const char* row;
        bool asNumber;
        bool matches;
    };
    // The criterion is "77". As a number, "0077" is 77, "77A" counts by its leading digits and
    // "078" is 78. As text the row must begin with "77", so "0077" fails and "77A" matches.
    const Case cases[] = {
        {"0077", true, true}, {"77A", true, true}, {"0077", false, false}, {"77A", false, true}, {"078", true, false},
    };
    for (const Case& k : cases) {
        ArchiveIndexRecord row = Row();
        row.secondName = k.row;
        ArchiveIndexRecord c = Viewer::NoFindCriteria();
        c.secondName = "77";
        // The surname flag stays off; it has no part in this field.
        EXPECT_EQ(ExamRowMatches(row, c, {false, k.asNumber}), k.matches) << k.row << " " << k.asNumber;
    }
}

}  // namespace
}  // namespace archiveviewer
