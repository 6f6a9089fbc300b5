/*
 * Checks how a row of the main list becomes a search key and how a key is matched against a
 * template. Texts are cut at control characters and upper-cased, Cyrillic included;
 * BuildFindRowKey then fills a key from the row's columns, and MatchFindRow compares it with the
 * fields set in the template. Matches answer -1 and mismatches 0. An in-memory table stands in for
 * the window's list, so no window is needed.
 */
#include "workstation/examstore/match_keys.h"

#include <gtest/gtest.h>

#include <map>

namespace examstore {
namespace {

// A book of rows of fourteen column texts, as the main window's list answers.
class RowTable : public platform::ui::ReportList {
  public:
    std::vector<std::array<std::string, 14>> rows;
    int RowCount() const override { return int(rows.size()); }
    std::string Text(int row, int column) const override { return rows[std::size_t(row)][std::size_t(column)]; }
    void SetText(int row, int column, const std::string& text) override {
        rows[std::size_t(row)][std::size_t(column)] = text;
    }
    // The current row, selection and search have fixed answers, because the keys are built from a
    // row number the test passes in.
    int CurrentRow() const override { return -1; }
    void SelectRow(int) override {}
    bool RowSelected(int) const override { return false; }
    int FindRow(int, std::string_view) const override { return -1; }
    void RemoveRow(int row) override { rows.erase(rows.begin() + row); }
    void Clear() override { rows.clear(); }
};

FindRowTexts Texts() {
    FindRowTexts t;
    t.SexText1 = "Муж";
    t.SexText2 = "Жен";
    // The position in this list is the result code: "норма" gives 2 and "патология" gives 5.
    t.ExamTypeTexts = {"не описан", "протокол", "норма", "техконтроль", "контроль патологии", "патология"};
    return t;
}

std::array<std::string, 14> Row(std::string surname, std::string first, std::string sex, std::string examId,
                                std::string result = "норма") {
    // Columns 0, 1, 12 and 13 stay empty.
    std::array<std::string, 14> r;
    r[2] = surname;
    r[3] = first;
    r[4] = "Петрович";
    r[5] = "1961";
    r[6] = sex;
    r[7] = "р";
    r[8] = "Поликлиника 3";
    r[9] = "доп";
    r[10] = result;
    r[11] = examId;
    return r;
}

TEST(TextKeys, CutTrimUpperAndQueryForms) {
    const std::map<std::string, std::string> upperTrim = {
        {"  abc\tdef", "ABC"}, {"  иванов  ", "ИВАНОВ"}, {"ёлка\r\n", "ЁЛКА"}, {"", ""}, {"\x01x", ""}};
    for (const auto& [in, out] : upperTrim) EXPECT_EQ(UpperTrim(in), out) << in;
    EXPECT_EQ(UpperTrimOrQuery("   "), "?");
    EXPECT_EQ(UpperTrimOrQuery(" петров"), "ПЕТРОВ");
    // The length is passed because a plain literal would end at its leading zero byte. That byte
    // becomes '?', while the leading line feed in the next check is kept as it is.
    EXPECT_EQ(UpperCutOrQuery(std::string("\0ab", 3)), "?AB");
    EXPECT_EQ(UpperCutOrQuery("\nx"), "\nX");
    EXPECT_EQ(UpperCutOrQuery(""), "?");
    // Leading blanks stay in this form, unlike in UpperTrim; the blanks before the control
    // character go.
    EXPECT_EQ(UpperCutOrQuery("  сидоров  \x02хвост"), "  СИДОРОВ");
    EXPECT_EQ(CutAtControlKeepFirst(""), "");
}

TEST(TextKeys, StartsWithIsExactAndEmptyStartMatches) {
    struct Case {
        const char* text;
        const char* start;
        int result;
    } cases[] = {{"ABC", "", -1}, {"AB", "ABC", 0}, {"ABC", "AB", -1}, {"abc", "AB", 0},
                 {"ИВАНОВ", "ИВА", -1}, {"иванов", "ИВА", 0}, {"", "", -1}, {"", "A", 0}};
    for (const Case& c : cases) EXPECT_EQ(TextStartsWith(c.text, c.start), c.result) << c.text << "/" << c.start;
}

TEST(TextKeys, DictionaryAndCaptionLookupsOutOfRangeAreEmpty) {
    // The count in use is passed apart from the list, so an entry can exist and still be out of
    // range, as entry 2 is with a count of 2.
    const DictionaryList list = {{1, "!?                 "}, {1, "пневмония\r        "}, {0, " fracture          "}};
    EXPECT_EQ(DictionaryKeyText(list, 3, 1), "ПНЕВМОНИЯ");
    EXPECT_EQ(DictionaryKeyText(list, 3, 2), "FRACTURE");
    EXPECT_EQ(DictionaryKeyText(list, 3, -1), "");
    EXPECT_EQ(DictionaryKeyText(list, 3, 3), "");
    EXPECT_EQ(DictionaryKeyText(list, 2, 2), "");  // beyond the count in use
    EXPECT_EQ(DictionaryKeyText({}, 0, 0), "");
    const std::vector<std::string> captions = {"!?", " Грудная клетка ", "Skull"};
    EXPECT_EQ(CaptionKeyText(captions, 1), "ГРУДНАЯ КЛЕТКА");
    EXPECT_EQ(CaptionKeyText(captions, 3), "");
    EXPECT_EQ(CaptionKeyText(captions, -1), "");
}

TEST(FindRowKeys, KeyFromTheRowsColumns) {
    RowTable book;
    book.rows.push_back(Row("  иванов", "иван", "Муж", "0012024031512345678"));
    book.rows[0][5] = "15.03.1961";  // whole birth dates shown
    FindRowTexts texts = Texts();
    FindRowKey key;
    EXPECT_EQ(BuildFindRowKey(book, 0, texts, key), 0);
    EXPECT_EQ(key.surname, FixedWidth("ИВАНОВ", kFindSurnameWidth));
    EXPECT_EQ(key.secondName, FixedWidth("ПЕТРОВИЧ", kFindNameWidth));
    // The key takes the first four characters of the column, so a whole birth date gives "15.0"
    // and not the year.
    EXPECT_EQ(key.birthYear, "15.0");
    EXPECT_EQ(key.sex, "1");
    EXPECT_EQ(key.contingent, "Р");
    EXPECT_EQ(key.institution, "ПОЛИКЛИНИКА 3      ");
    // The day comes from the identifier: in 001 2024 03 15 12345678 it is the two digits after the
    // month.
    EXPECT_EQ(key.imageDay, "15");
    EXPECT_EQ(key.analysisResult, 2);
    // The extra column holds "доп", but it stays out of the key until AddAssOrPhys is set below.
    EXPECT_EQ(key.extraText, "    ");

    texts.SekNameOrExam = 1;
    texts.AddAssOrPhys = 1;
    book.rows[0][6] = "!?";
    book.rows[0][10] = "что-то иное";
    // The same key object is filled again, so the blank second name below shows that the value of
    // the first call is not left behind.
    BuildFindRowKey(book, 0, texts, key);
    EXPECT_EQ(key.secondName, std::string(kFindNameWidth, ' '));
    EXPECT_EQ(key.extraText, "ДОП ");
    EXPECT_EQ(key.sex, "0");
    // A text not in the list gives 0, the same code as "не описан".
    EXPECT_EQ(key.analysisResult, 0);
    // A long surname is cut to the key's width.
    book.rows[0][2] = std::string(40, 'a');
    BuildFindRowKey(book, 0, texts, key);
    EXPECT_EQ(key.surname, std::string(30, 'A'));
}

TEST(FindRowKeys, TemplateMatchTable) {
    RowTable book;
    book.rows.push_back(Row("Иванов", "Иван", "Муж", "0012024031012345678"));
    book.rows.push_back(Row("Иванова", "Мария", "Жен", "0012024030112345678", "патология"));
    book.rows.push_back(Row("Сидоров", "Пётр", "!?", "0012024031912345678"));
    FindRowTexts texts = Texts();
    std::vector<FindRowKey> keys(3);
    for (int i = 0; i < 3; ++i) BuildFindRowKey(book, i, texts, keys[std::size_t(i)]);

    // Result 0 is a real code, so an unset result needs its own value, kFindAnyResult. The text
    // fields are unset when empty.
    auto tmpl = [] {
        FindRowKey t;
        t.analysisResult = kFindAnyResult;
        return t;
    };
    struct Case {
        const char* what;
        FindRowKey t;
        std::array<int, 3> expected;
    };
    std::vector<Case> cases;
    cases.push_back({"empty template matches all", tmpl(), {-1, -1, -1}});
    {
        FindRowKey t = tmpl();
        t.surname = "иванов";
        // "ИВАНОВА" begins with the template's surname and still must not match.
        cases.push_back({"surname is equality, case-free", t, {-1, 0, 0}});
    }
    {
        FindRowKey t = tmpl();
        t.firstName = "ив";
        cases.push_back({"first name is a prefix", t, {-1, 0, 0}});
    }
    {
        FindRowKey t = tmpl();
        t.sex = "1";
        // The third row shows "!?" as its sex, which gives key value "0".
        cases.push_back({"sex 1 never matches the unknown entry", t, {-1, 0, 0}});
    }
    {
        FindRowKey t = tmpl();
        t.analysisResult = 5;
        cases.push_back({"analysis result", t, {0, -1, 0}});
    }
    {
        FindRowKey t = tmpl();
        t.imageDay = "1";
        // The rows have days 10, 01 and 19, so "1" fits the first and third.
        cases.push_back({"day 1 is a prefix: the 10th to 19th, not the 01st", t, {-1, 0, -1}});
    }
    {
        FindRowKey t = tmpl();
        t.birthYear = "196";
        t.institution = "поликлиника 3";
        t.contingent = "Р";
        cases.push_back({"year prefix with institution and contingent", t, {-1, -1, -1}});
    }
    {
        FindRowKey t = tmpl();
        t.institution = "поликлиника";
        // All rows hold "Поликлиника 3", so the name without its number fits none of them.
        cases.push_back({"institution is equality", t, {0, 0, 0}});
    }
    {
        FindRowKey t = tmpl();
        t.surname = " \t";
        // The tab cuts the text and what is left is blank, so the field counts as unset and every
        // row matches.
        cases.push_back({"a field blank up to its control character is not set", t, {-1, -1, -1}});
    }
    for (const Case& c : cases)
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(MatchFindRow(keys[std::size_t(i)], c.t), c.expected[std::size_t(i)]) << c.what << " row " << i;
}

}  // namespace
}  // namespace examstore
