// The search patterns against a real SQLite table whose columns hold what the database
// writers store: upper-case texts.
#include "archiveviewer/search/sql_pattern.h"

#include <gtest/gtest.h>

#include "platform/db/database.h"
#include "testkit/temp_dir.h"
#include "workstation/examstore/match_keys.h"

namespace archiveviewer::search {
namespace {

using platform::db::Database;
using platform::db::Recordset;

// Each test starts with a new table in its own temporary folder. The tests build a BoundConditions
// and compare the surnames Found returns with a fixed string.
class PatternTable : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(db.Create((tmp.path() / "t.mdb").string(), "ru"));
        ASSERT_TRUE(db.Execute("CREATE TABLE T (Surname TEXT, SecName TEXT, PatientID TEXT)"));
        // Several texts hold characters special to LIKE or to typed wildcards, next to a near
        // miss: 50% beside 500 and A_B beside AXB. An unescaped sign would bring in the neighbour
        // as well.
        for (const char* s : {"Иванов", "Иванова", "Ёлкин", "50%", "500", "A_B", "AXB", "O'NEIL", "A\\B", "[AB]",
                              "A*B", "A?B", "ИВАН ПЕТРОВ"})
            ASSERT_TRUE(db.Execute("INSERT INTO T VALUES (?, ?, ?)",
                                   {examstore::UpperTrim(s), examstore::UpperTrim(s), std::string("7")}));
        // This row shows whether a condition drops NULL names; its PatientID differs from 7 as
        // text though not as a number.
        ASSERT_TRUE(db.Execute("INSERT INTO T (PatientID) VALUES ('0007')"));  // names left NULL
    }
    std::string Found(const BoundConditions& c) {
        // Where() is joined straight to the table name, so it has to bring its own leading space,
        // and it is empty without conditions. A NULL surname prints as a dash, and rowid order is
        // the order of insertion.
        Recordset rs = db.OpenSql("SELECT IFNULL(Surname, '-') FROM T" + c.Where() + " ORDER BY rowid", c.params);
        std::string out;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) out += (out.empty() ? "" : "|") + platform::db::TextOf(rs.Field(0));
        return out;
    }

    testkit::TempDir tmp;
    Database db;
};

TEST_F(PatternTable, CriteriaMatchAsTypedInAnyCaseThroughBoundValues) {
    struct Case {
        const char* criterion;
        TypedWildcards typed;
        bool contains;
        const char* found;
    };
    // With Keep, a typed * stands for any run of characters and ? for exactly one, while % and _
    // remain plain. So 5*% finds 50% but not 500, which lacks the percent sign. An empty criterion
    // finds even the NULL row, which a bare LIKE '%' would lose.
    const Case cases[] = {
        {"иван", TypedWildcards::Literal, false, "ИВАНОВ|ИВАНОВА|ИВАН ПЕТРОВ"},
        {"  иВаНоВа\t tail", TypedWildcards::Literal, false, "ИВАНОВА"},  // cut at the tab, trimmed
        {"ёл", TypedWildcards::Literal, false, "ЁЛКИН"},
        {"50%", TypedWildcards::Literal, false, "50%"},
        {"a_", TypedWildcards::Literal, false, "A_B"},
        {"o'n", TypedWildcards::Literal, false, "O'NEIL"},
        {"a\\", TypedWildcards::Literal, false, "A\\B"},
        {"[a", TypedWildcards::Literal, false, "[AB]"},
        {"a*", TypedWildcards::Literal, false, "A*B"},
        {"a?b", TypedWildcards::Literal, false, "A?B"},
        {"a*", TypedWildcards::Keep, false, "A_B|AXB|A\\B|A*B|A?B"},
        {"a?b", TypedWildcards::Keep, false, "A_B|AXB|A\\B|A*B|A?B"},
        {"5*%", TypedWildcards::Keep, false, "50%"},
        {"иван?в", TypedWildcards::Keep, false, "ИВАНОВ|ИВАНОВА"},
        {"петр", TypedWildcards::Literal, true, "ИВАН ПЕТРОВ"},
        {"петр", TypedWildcards::Literal, false, ""},
        {"%", TypedWildcards::Keep, true, "50%"},
        {"%", TypedWildcards::Literal, true, "50%"},
        {"_b", TypedWildcards::Literal, true, "A_B"},
        {"*", TypedWildcards::Literal, true, "A*B"},
        {"", TypedWildcards::Literal, true, "ИВАНОВ|ИВАНОВА|ЁЛКИН|50%|500|A_B|AXB|O'NEIL|A\\B|[AB]|A*B|A?B|ИВАН ПЕТРОВ|-"},
        {"", TypedWildcards::Literal, false, "ИВАНОВ|ИВАНОВА|ЁЛКИН|50%|500|A_B|AXB|O'NEIL|A\\B|[AB]|A*B|A?B|ИВАН ПЕТРОВ|-"},
    };
    for (const Case& c : cases) {
        BoundConditions w;
        // Without contains the match is tied to the start of the text: петр finds ИВАН ПЕТРОВ only
        // in the contains case.
        w.Like("Surname", c.contains ? ContainsPattern(c.criterion, c.typed) : PrefixPattern(c.criterion, c.typed));
        EXPECT_EQ(Found(w), c.found) << c.criterion << (c.typed == TypedWildcards::Keep ? " wildcards" : " literal");
        if (!c.contains) continue;
        BoundConditions anywhere;  // the same test without the pattern engine
        // Contains has to give the same rows as Like with a ContainsPattern, so each such case is
        // run both ways.
        anywhere.Contains("Surname", c.criterion, c.typed);
        EXPECT_EQ(Found(anywhere), c.found) << c.criterion;
    }
}

TEST_F(PatternTable, ConditionsJoinInOrderAndKeysCompareWhole) {
    BoundConditions w;
    EXPECT_EQ(w.Where(), "");
    // The prefix alone leaves ИВАНОВ, ИВАНОВА and ИВАН ПЕТРОВ; нова inside SecName then keeps just
    // ИВАНОВА, so both conditions must hold. The bound values have to stay in the order of the
    // conditions.
    w.Like("Surname", PrefixPattern("ива", TypedWildcards::Literal));
    w.Like("SecName", ContainsPattern("нова", TypedWildcards::Literal));
    EXPECT_EQ(Found(w), "ИВАНОВА");
    BoundConditions id;
    // Equal compares the whole text: 0007 is not 7, so the row with NULL names is absent.
    id.Equal("PatientID", "7");
    EXPECT_EQ(Found(id), "ИВАНОВ|ИВАНОВА|ЁЛКИН|50%|500|A_B|AXB|O'NEIL|A\\B|[AB]|A*B|A?B|ИВАН ПЕТРОВ");
    BoundConditions quote;
    // The quotes stay part of the bound value and are compared as text, so no row matches.
    quote.Equal("PatientID", "7' OR '1'='1");
    EXPECT_EQ(Found(quote), "");
}

}  // namespace
}  // namespace archiveviewer::search
