// The grid model reading only the rows a grid asks for: the same rows and texts as a whole
// reading, in the selection's order, for any order of looks; the rows read later join the
// first screen once each; selections of another form are read whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/db/database.h"
#include "platform/db/table_model.h"
#include "testkit/temp_dir.h"

namespace platform::db {
namespace {

// More rows than the first screen's ids and several pages, inserted out of key order.
constexpr int kRows = 700;
const char* const kSurnames[] = {"ИВАНОВ", "PETROV", "O'NEIL", "SMITH", "ORDER BY"};

struct Exams : ::testing::Test {
  testkit::TempDir dir;
  Database db;

  void SetUp() override {
    ASSERT_TRUE(db.Create((dir / "exams.mdb").string(), kLocaleRussian)) << db.Error();
    ASSERT_TRUE(db.CreateTable({"Exams",
                                {{"NumXRay", FieldType::Text, 4},
                                 {"Surname", FieldType::Text, 30},
                                 {"STATUS", FieldType::Integer16, 0}}}))
        << db.Error();
    ASSERT_TRUE(db.Transaction([&] {
      for (int i = 0; i < kRows; ++i) {
        const int n = (i * 389) % kRows;  // every number once, scattered
        if (!db.Execute("INSERT INTO Exams VALUES (?, ?, ?)",
                        {std::to_string(1000 + n), std::string(kSurnames[n % 5]), std::int64_t(n % 3)}))
          return false;
      }
      return true;
    }));
  }

  // Every cell's text, row by row, looked at in the order given.
  static std::vector<std::vector<std::string>> Texts(const TableModel& m, const std::vector<int>& order) {
    std::vector<std::vector<std::string>> out(std::size_t(m.rowCount()));
    for (int r : order)
      for (int c = 0; c < m.columnCount(); ++c)
        out[std::size_t(r)].push_back(m.data(m.index(r, c)).toString().toStdString());
    return out;
  }
};

TEST_F(Exams, ReadAsShownGivesWhatAWholeReadingGives) {
  struct Case {
    const char* sql;
    std::vector<Value> params;
  };
  const std::vector<Case> cases = {
      {"SELECT * FROM Exams ORDER BY NumXRay", {}},
      {"SELECT * FROM Exams ORDER BY NumXRay DESC", {}},
      {"SELECT * FROM Exams WHERE Surname LIKE ? AND STATUS = ? ORDER BY NumXRay", {std::string("O%"), std::int64_t(1)}},
      {"SELECT * FROM Exams", {}},
      // A literal that looks like the clause, after it and with no clause at all.
      {"SELECT * FROM Exams WHERE Surname <> 'ORDER BY' ORDER BY NumXRay", {}},
      {"SELECT * FROM Exams WHERE Surname <> ' ORDER BY '", {}},
      // Not whole rows of one table: read whole.
      {"SELECT NumXRay, Surname FROM Exams ORDER BY NumXRay", {}},
      {"SELECT count(*) AS n, max(NumXRay) FROM Exams", {}},
      {"SELECT * FROM Exams WHERE NumXRay IN (SELECT NumXRay FROM Exams WHERE STATUS = 2) ORDER BY NumXRay", {}},
  };
  for (const Case& c : cases) {
    TableModel whole(db, c.sql, c.params);
    TableModel shown(db, c.sql, c.params, Reading::AsShown);
    ASSERT_TRUE(whole.Refresh()) << c.sql << ": " << whole.Error();
    ASSERT_TRUE(shown.Refresh()) << c.sql << ": " << shown.Error();
    ASSERT_EQ(shown.rowCount(), whole.rowCount()) << c.sql;
    ASSERT_EQ(shown.columnCount(), whole.columnCount()) << c.sql;
    for (int col = 0; col < whole.columnCount(); ++col)
      EXPECT_EQ(shown.headerData(col, Qt::Horizontal), whole.headerData(col, Qt::Horizontal)) << c.sql;
    // The last row first, then the middle, then from the top, as a dragged scroll bar asks.
    std::vector<int> order;
    for (int r = whole.rowCount() - 1; r >= whole.rowCount() / 2; --r) order.push_back(r);
    for (int r = 0; r < whole.rowCount() / 2; ++r) order.push_back(r);
    std::vector<int> straight(std::size_t(whole.rowCount()));
    for (int r = 0; r < whole.rowCount(); ++r) straight[std::size_t(r)] = r;
    EXPECT_EQ(Texts(shown, order), Texts(whole, straight)) << c.sql;
    EXPECT_EQ(shown.data(shown.index(shown.rowCount(), 0)), QVariant()) << c.sql;
  }
}

TEST_F(Exams, TheRowsReadLaterFollowTheFirstScreenOnceEach) {
  TableModel m(db, "SELECT * FROM Exams ORDER BY Surname", {}, Reading::AsShown);
  ASSERT_TRUE(m.Refresh()) << m.Error();
  ASSERT_EQ(m.rowCount(), kRows);
  std::vector<std::string> firstScreen;
  for (int r = 0; r < 60; ++r) firstScreen.push_back(TextOf(m.At(r, 0)));
  const std::string last = TextOf(m.At(kRows - 1, 0));  // reads every id
  std::vector<std::string> numbers, surnames;
  for (int r = 0; r < kRows; ++r) {
    numbers.push_back(TextOf(m.At(r, 0)));
    surnames.push_back(TextOf(m.At(r, 1)));
  }
  EXPECT_EQ(std::vector<std::string>(numbers.begin(), numbers.begin() + 60), firstScreen);
  EXPECT_EQ(numbers.back(), last);
  EXPECT_TRUE(std::is_sorted(surnames.begin(), surnames.end()));
  EXPECT_EQ(std::set<std::string>(numbers.begin(), numbers.end()).size(), std::size_t(kRows));
}

TEST_F(Exams, AFailedSelectionOrAClosedDatabaseShowsNoRows) {
  TableModel m(db, "SELECT * FROM Exams WHERE Surname = ? ORDER BY NoSuchField", {std::string("x")}, Reading::AsShown);
  EXPECT_FALSE(m.Refresh());
  EXPECT_NE(m.Error().find("NoSuchField"), std::string::npos) << m.Error();
  EXPECT_EQ(m.rowCount(), 0);

  TableModel shown(db, "SELECT * FROM Exams ORDER BY NumXRay", {}, Reading::AsShown);
  ASSERT_TRUE(shown.Refresh());
  EXPECT_EQ(TextOf(shown.At(0, 0)), "1000");
  db.Close();
  EXPECT_EQ(shown.rowCount(), kRows);
  EXPECT_TRUE(IsNull(shown.At(0, 0)));
  EXPECT_TRUE(IsNull(shown.At(kRows - 1, 0)));
  EXPECT_FALSE(shown.Refresh());
  EXPECT_EQ(shown.rowCount(), 0);
}

}  // namespace
}  // namespace platform::db
