/*
 * Builds a filter key from a stored record and checks how it is matched against a template of
 * criteria, where -1 means a match and 0 means none. FilterStore supplies two records and the
 * caption lists, and its Match runs the whole path: build the record's key, let the case fill an
 * empty template, fit the template, compare. The same template then goes through ExamFilter, which
 * must give the same answer. Later tests cover keys for missing records and unknown codes, and the
 * conversion of typed days and months.
 */
#include "workstation/examstore/exam_filter.h"

#include <gtest/gtest.h>

#include <functional>

#include "workstation/examstore/match_keys.h"

namespace examstore {
namespace {

// One examination of a Russian patient, with dictionaries of two entries each.
struct FilterStore {
    FilterStore() {
        for (DictionaryList* l : {&store.DiagList, &store.DepInList, &store.DepOutList, &store.PhysList, &store.LabList})
            *l = {{0, "Нет"}, {1, "Поликлиника №2"}};
        // The diagnosis list alone gets its own text at code 1, so a criterion on a diagnosis
        // cannot match through the text the other lists share.
        store.DiagList[1].text = "Пневмония";
        store.DiagCount = store.DepInCount = store.DepOutCount = store.PhysCount = store.LabCount = 2;
        ExamRecord r = BlankExamRecord();
        r.surname = "Абрамова";
        r.firstName = "Анна";
        r.secondName = "Ильинична";
        r.birthDay = "07";
        r.birthMonth = "11";
        r.birthYear = "1962";
        r.sex = 1;
        r.contingent = 12;
        r.historyNumber = "42A";
        r.organNumber = 1;
        r.projectionNumber = 2;
        r.xrayDate = "05102024";
        r.diagDate = "06102024";
        r.referringCode = 1;
        r.supposedDiagCode = 1;
        r.analysisResult = 4;
        r.occupation = "Инженер-технолог";
        store.ExamList[0] = r;
        // Record 1 differs from record 0 in its history number alone, which isolates the
        // comparison of numbers with leading zeros.
        r.historyNumber = "00123";
        store.ExamList[1] = r;
        store.ExamCount = 2;
    }
    std::int32_t Match(std::int32_t i, const std::function<void(ExamFilterKey&)>& set) const {
        ExamFilterKey key, tmpl;
        EXPECT_EQ(BuildExamFilterKey(store, examCaptions, projectionCaptions, i, key), 1);
        set(tmpl);
        // The cases assign bare texts, so the template is fitted after they are set and before
        // either matcher sees it.
        FitFilterKey(tmpl);
        const std::int32_t result = MatchExamFilter(key, tmpl);
        // The template prepared for a whole table decides alike.
        EXPECT_EQ(ExamFilter(tmpl).Matches(store, examCaptions, projectionCaptions, i), result == -1);
        return result;
    }
    ExamStore store;
    std::vector<std::string> examCaptions = {"!?", "Грудная клетка", "Череп"};
    std::vector<std::string> projectionCaptions = {"!?", "Прямая", "Боковая"};
};

TEST(ExamFilter, EachCriterionByItsRule) {
    FilterStore f;
    using K = ExamFilterKey;
    // Criteria are tried on record 0. Its image date 05102024 gives day 05, month 10 and year
    // 2024, so month "1" matches as a prefix while day "5" fails against 05. History number 42A is
    // not a plain number, so "0042" does not equal it. The final diagnosis has code 0 and reads as
    // the entry Нет, which is why "Пнев" fails there yet matches the supposed diagnosis of code 1.
    const struct {
        const char* what;
        std::function<void(K&)> set;
        bool matches;
    } cases[] = {
        {"nothing set", [](K&) {}, true},
        {"surname equal in any case", [](K& k) { k.surname = "абрамова"; }, true},
        {"surname is not a prefix", [](K& k) { k.surname = "Абрам"; }, false},
        {"first name prefix", [](K& k) { k.firstName = "ан"; }, true},
        {"longer first name", [](K& k) { k.firstName = "Анная"; }, false},
        {"examination prefix", [](K& k) { k.examination = "груд"; }, true},
        {"projection must be whole", [](K& k) { k.projection = "Бок"; }, false},
        {"projection whole", [](K& k) { k.projection = "боковая"; }, true},
        {"image year prefix", [](K& k) { k.imageYear = "20"; }, true},
        {"image month prefix", [](K& k) { k.imageMonth = "1"; }, true},
        {"image day equal", [](K& k) { k.imageDay = "5"; }, false},
        {"image day", [](K& k) { k.imageDay = "05"; }, true},
        {"sex any", [](K& k) { k.sex = "0"; }, true},
        {"sex other", [](K& k) { k.sex = "2"; }, false},
        {"contingent 12 reads 1", [](K& k) { k.contingent = "1"; }, true},
        {"history number letters in any case", [](K& k) { k.historyNumber = "42a"; }, true},
        {"history number zeros", [](K& k) { k.historyNumber = "0042"; }, false},
        {"result", [](K& k) { k.analysisResult = 4; }, true},
        {"other result", [](K& k) { k.analysisResult = 0; }, false},
        {"referring entry text", [](K& k) { k.referring = "ПОЛИКЛИНИКА №2"; }, true},
        {"supposed diagnosis prefix", [](K& k) { k.supposedDiag = "Пнев"; }, true},
        {"final diagnosis code 0 is its entry", [](K& k) { k.finalDiag = "Пнев"; }, false},
        {"occupation cut to its width", [](K& k) { k.occupation = "инженер"; }, true},
        {"diagnosis month", [](K& k) { k.diagMonth = "10"; }, true},
        {"two criteria, one fails", [](K& k) { k.surname = "Абрамова"; k.birthYear = "1963"; }, false},
    };
    for (const auto& c : cases) EXPECT_EQ(f.Match(0, c.set), c.matches ? -1 : 0) << c.what;
    // Numbers of equal value match; 00123 is 123.
    EXPECT_EQ(f.Match(1, [](K& k) { k.historyNumber = "123"; }), -1);
    EXPECT_EQ(f.Match(1, [](K& k) { k.historyNumber = "124"; }), 0);
}

TEST(ExamFilter, KeysOfMissingRecordsAndCodesOutsideTheirLists) {
    FilterStore f;
    ExamFilterKey key;
    // Two records exist, so index 2 is the first one past the end.
    EXPECT_EQ(BuildExamFilterKey(f.store, f.examCaptions, f.projectionCaptions, 2, key), -1);
    EXPECT_EQ(BuildExamFilterKey(f.store, f.examCaptions, f.projectionCaptions, -1, key), -1);
    f.store.ExamList[0].organNumber = 7;
    f.store.ExamList[0].referringCode = 2;  // equal to the count
    // Codes outside their lists do not fail the build: the captions end at index 2 and the
    // dictionary at code 1, and both fields come out blank.
    ASSERT_EQ(BuildExamFilterKey(f.store, f.examCaptions, f.projectionCaptions, 0, key), 1);
    EXPECT_EQ(UpperTrim(key.examination), "");
    EXPECT_EQ(UpperTrim(key.referring), "");
    // Eight Cyrillic letters take 16 bytes in UTF-8, so with 22 blanks the field is 38 bytes long.
    EXPECT_EQ(key.surname.size(), std::string("Абрамова").size() + 22);  // 30 characters
}

TEST(ExamFilter, OneDigitDaysAndMonthsMeanThatDayOrMonth) {
    const std::pair<const char*, const char*> cases[] = {
        {"5", "05"}, {"1", "01"}, {"12", "12"}, {"", ""}, {" 7 ", "07"}, {"x", "x"},
    };
    for (const auto& [typed, criterion] : cases) EXPECT_EQ(DayOrMonthCriterion(typed), criterion) << typed;
    FilterStore f;
    EXPECT_EQ(f.Match(0, [](ExamFilterKey& k) { k.imageDay = DayOrMonthCriterion("5"); }), -1);
    // The conversion turns "1" into "01", which is no prefix of the stored month 11.
    EXPECT_EQ(f.Match(0, [](ExamFilterKey& k) { k.birthMonth = DayOrMonthCriterion("1"); }), 0);
    EXPECT_EQ(f.Match(0, [](ExamFilterKey& k) { k.birthMonth = "1"; }), -1);  // "1" as typed is a prefix of 11
}

}  // namespace
}  // namespace examstore
