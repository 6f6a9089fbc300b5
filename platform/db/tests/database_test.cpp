/*
 * Runs the database layer against real files in temporary directories, from creating and opening a
 * file through record sets, patterns and transactions to the grid model. Many checks select again
 * after a write, so they see what reached the file and not what a record set holds in memory. Some
 * bring in an outside program or a second process to check what other writers of the file meet.
 */
#include "platform/db/database.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/db/like_pattern.h"
#include "platform/db/table_model.h"
#include "testkit/temp_dir.h"

namespace platform::db {
namespace {

// The tests rely on this order: Surname is field 1 and STATUS field 2. The size counts for Text
// only, hence 0 for the others.
TableDef ExamsTable() {
  return {"Exams",
          {{"NumXRay", FieldType::Text, 4},
           {"Surname", FieldType::Text, 30},
           {"STATUS", FieldType::Integer16, 0},
           {"STREAM", FieldType::LongBinary, 0}}};
}

struct DatabaseFile : ::testing::Test {
  // Members are destroyed in reverse order, so db goes before the directory that holds its file.
  testkit::TempDir dir;
  std::string file = (dir / "book.mdb").string();
  Database db;

  void SetUp() override {
    ASSERT_TRUE(db.Create(file, kLocaleRussian)) << db.Error();
    ASSERT_TRUE(db.CreateTable(ExamsTable())) << db.Error();
  }
  long Count() { return db.OpenSql("SELECT * FROM Exams").RecordCount(); }
  // Runs the sqlite3 tool on the file, as an outside program would; its exit status.
  int Tool(const std::string& sql) {
    return std::system(("sqlite3 '" + file + "' \"" + sql + "\" >/dev/null 2>&1").c_str());
  }
};

TEST(DatabaseLocale, KeptInTheFileAndGivesTheCodePage) {
  struct Case {
    std::string_view locale;
    CodePage cp;
  };
  for (const Case& c : {Case{kLocaleRussian, CodePage::Cp1251}, Case{kLocaleGeneral, CodePage::Cp1252}}) {
    testkit::TempDir dir;
    const std::string file = (dir / "DICOM.mdb").string();
    {
      // This object goes out of scope before the file is opened again, so the locale found later
      // must come from the file.
      Database made;
      ASSERT_TRUE(made.Create(file, c.locale)) << made.Error();
    }
    Database db;
    ASSERT_TRUE(db.Open(file)) << db.Error();
    EXPECT_EQ(db.Locale(), c.locale);
    EXPECT_EQ(db.CodePage(), c.cp);
    // The locale table is ours, not one of the caller's tables.
    EXPECT_FALSE(db.ReadTableDef("DbLocale"));
    // An existing database is never overwritten by a create.
    Database again;
    EXPECT_FALSE(again.Create(file, kLocaleGeneral));
    ASSERT_TRUE(db.Open(file));
    // The Russian case is the one that would show an overwrite, as the refused create asks for the
    // general locale.
    EXPECT_EQ(db.Locale(), c.locale);
  }
}

TEST(DatabaseOpen, RefusesMissingFilesAndFilesThatAreNoDatabase) {
  testkit::TempDir dir;
  Database db;
  EXPECT_FALSE(db.Open((dir / "missing.mdb").string()));
  EXPECT_FALSE(std::filesystem::exists(dir / "missing.mdb"));
  testkit::WriteBytes(dir / "text.mdb", std::string(4096, 'x'));
  EXPECT_FALSE(db.Open((dir / "text.mdb").string()));
  EXPECT_FALSE(db.Error().empty());
  EXPECT_EQ(testkit::ReadBytes(dir / "text.mdb"), std::string(4096, 'x'));
}

TEST_F(DatabaseFile, FieldSizesAndRangesAreEnforcedForEveryWriter) {
  struct Case {
    const char* field;
    Value value;
    bool stored;
  };
  // Text is tried at its limit and one past it, 4 and 5 characters, and so is the upper end of
  // STATUS, 32767 and 32768. The Cyrillic pair shows that characters are counted, not bytes.
  const Case cases[] = {
      {"NumXRay", std::string("1234"), true},
      {"NumXRay", std::string("12345"), false},
      {"NumXRay", std::string("АБВГ"), true},  // four characters in eight bytes
      {"NumXRay", std::string("АБВГД"), false},
      {"STATUS", std::int64_t{32767}, true},
      {"STATUS", std::int64_t{-32768}, true},
      {"STATUS", std::int64_t{32768}, false},
      {"STATUS", std::string("abc"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + TextOf(c.value));
    const long before = Count();
    Recordset rs = db.OpenTable("Exams");
    ASSERT_TRUE(rs.AddNew());
    ASSERT_TRUE(rs.SetField(c.field, c.value));
    EXPECT_EQ(rs.Update(), c.stored);
    EXPECT_EQ(Count(), before + (c.stored ? 1 : 0));
    if (!c.stored) {
      // The constraint carries the field's name, such as "NumXRay is too small", and SQLite puts
      // it into its message.
      EXPECT_NE(rs.Error().find(c.field), std::string::npos) << rs.Error();
    }
  }
  // The limits live in the file: another program cannot store a longer text either.
  EXPECT_NE(Tool("INSERT INTO Exams (NumXRay) VALUES ('12345')"), 0);
  // The accepted insert shows that the tool itself works, so the refusal above comes from the
  // limit.
  EXPECT_EQ(Tool("INSERT INTO Exams (NumXRay) VALUES ('1')"), 0);
}

TEST_F(DatabaseFile, LongBinariesAndQuotedTextsComeBackByteForByte) {
  Blob stream(200000);
  // The factor is odd, so each run of 256 bytes holds every byte value once, zero included; i = 37
  // gives 259, stored as 3.
  for (std::size_t i = 0; i < stream.size(); ++i) stream[i] = static_cast<std::uint8_t>(i * 7);
  Recordset rs = db.OpenTable("Exams");
  ASSERT_TRUE(rs.AddNew());
  rs.SetField("Surname", std::string("O'Neil\"; DROP TABLE Exams; --"));
  rs.SetField("STREAM", stream);
  ASSERT_TRUE(rs.Update()) << rs.Error();
  Recordset found = db.OpenSql("SELECT * FROM Exams WHERE Surname = ?", {std::string("O'Neil\"; DROP TABLE Exams; --")});
  ASSERT_EQ(found.RecordCount(), 1);
  EXPECT_EQ(std::get<Blob>(found.Field("stream")), stream);
}

TEST_F(DatabaseFile, RecordSetsAddEditMoveAndNameFieldsInAnyCase) {
  for (const char* name : {"ИВАНОВ", "PETROV", "SIDOROV"}) {
    Recordset rs = db.OpenTable("Exams");
    ASSERT_TRUE(rs.AddNew());
    rs.SetField("surname", std::string(name));
    rs.SetField(2, std::int64_t{1});
    ASSERT_TRUE(rs.Update()) << rs.Error();
    rs.Close();
  }
  Recordset rs = db.OpenTable("Exams");
  EXPECT_EQ(rs.RecordCount(), 3);
  ASSERT_EQ(rs.FieldCount(), 4);
  EXPECT_EQ(rs.FieldName(1), "Surname");
  EXPECT_EQ(rs.FieldIndex("status"), 2);
  EXPECT_EQ(rs.FieldIndex("nope"), -1);
  EXPECT_EQ(TextOf(rs.Field("SURNAME")), "ИВАНОВ");
  rs.MoveLast();
  EXPECT_EQ(TextOf(rs.Field(1)), "SIDOROV");
  // From the last row, position 2, this goes to 3, one past the end, where Field gives Null and
  // Edit refuses.
  rs.MoveNext();
  EXPECT_TRUE(rs.Eof());
  EXPECT_TRUE(IsNull(rs.Field(1)));
  EXPECT_FALSE(rs.Edit());
  rs.MoveFirst();
  rs.MoveNext();
  ASSERT_TRUE(rs.Edit());
  rs.SetField("Surname", std::string("PETROVA"));
  ASSERT_TRUE(rs.Update()) << rs.Error();
  rs.MovePrevious();
  rs.MovePrevious();
  EXPECT_TRUE(rs.Bof());

  // A selection with a bound parameter, edited as the worklist marks a taken row.
  Recordset sel = db.OpenSql("SELECT * FROM Exams WHERE Surname LIKE ? ORDER BY Surname", {std::string("P%")});
  ASSERT_EQ(sel.RecordCount(), 1);
  EXPECT_EQ(TextOf(sel.Field("Surname")), "PETROVA");
  ASSERT_TRUE(sel.Edit()) << sel.Error();
  sel.SetField("STATUS", std::int64_t{3});
  ASSERT_TRUE(sel.Update()) << sel.Error();
  Recordset after = db.OpenSql("SELECT Surname FROM Exams WHERE STATUS = 3");
  ASSERT_EQ(after.RecordCount(), 1);
  EXPECT_EQ(TextOf(after.Field(0)), "PETROVA");

  // A computed selection has no row to write back to.
  Recordset counted = db.OpenSql("SELECT count(*) AS n FROM Exams");
  EXPECT_EQ(IntOf(counted.Field("N")), 3);
  EXPECT_FALSE(counted.Edit());
  EXPECT_FALSE(counted.AddNew());

  const auto def = db.ReadTableDef("Exams");
  ASSERT_TRUE(def);
  ASSERT_EQ(def->fields.size(), 4u);
  EXPECT_EQ(def->fields[0].name, "NumXRay");
  EXPECT_EQ(def->fields[1].size, 30);
  EXPECT_EQ(def->fields[2].type, FieldType::Integer16);
  EXPECT_EQ(def->fields[3].type, FieldType::LongBinary);
}

TEST_F(DatabaseFile, TypedTextMatchesLiterallyAndWildcardsOnlyWhereGiven) {
  // The rows come in look-alikes: an unescaped % in 50% would also find 500, and an unescaped _ in
  // A_B would also find AXB. The mixed-case Иванова is found only if UPPER handles Cyrillic.
  for (const char* s : {"50%", "500", "A_B", "AXB", "A\\B", "ИВАНОВ", "Иванова", "ИВАН"}) {
    ASSERT_TRUE(db.Execute("INSERT INTO Exams (Surname) VALUES (?)", {std::string(s)})) << db.Error();
  }
  const auto match = [&](const std::string& pattern) {
    Recordset rs = db.OpenSql("SELECT Surname FROM Exams WHERE UPPER(Surname) LIKE ?" + std::string(kLikeEscape) +
                                  " ORDER BY rowid",
                              {pattern});
    std::string out;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) out += (out.empty() ? "" : " ") + TextOf(rs.Field(0));
    return out;
  };
  struct Case {
    std::string pattern;
    std::string found;
  };
  // Without wildcards the star in иванов* stays a star and finds nothing. With them 5*% becomes
  // 5%\%, a 5 at the start and a real percent sign at the end, so 50% matches and 500 does not;
  // ива? becomes ИВА_, exactly four characters, which leaves only ИВАН.
  const Case cases[] = {
      {LiteralLikePattern("50%"), "50%"},
      {LiteralLikePattern("a_b"), "A_B"},
      {LiteralLikePattern("a\\b"), "A\\B"},
      {LiteralLikePattern("иван") + "%", "ИВАНОВ Иванова ИВАН"},
      {LiteralLikePattern("иванов*"), ""},
      {WildcardLikePattern("иванов*"), "ИВАНОВ Иванова"},
      {WildcardLikePattern("ива?"), "ИВАН"},
      {WildcardLikePattern("5*%"), "50%"},
      {WildcardLikePattern("a_*"), "A_B"},
  };
  for (const Case& c : cases) EXPECT_EQ(match(c.pattern), c.found) << c.pattern;
}

TEST_F(DatabaseFile, TransactionsRollBackWholeOnAnyError) {
  const auto insert = [&](const char* num) {
    return db.Execute("INSERT INTO Exams (NumXRay) VALUES (?)", {std::string(num)});
  };
  // The first insert fits, the second is one character too long for NumXRay; both must be gone
  // afterwards, and the message must still name the field after the rollback.
  EXPECT_FALSE(db.Transaction([&] { return insert("1") && insert("12345"); }));
  EXPECT_NE(db.Error().find("NumXRay"), std::string::npos) << db.Error();
  EXPECT_EQ(Count(), 0);
  // Here no statement fails; the false result alone must undo the insert.
  EXPECT_FALSE(db.Transaction([&] { return insert("1") && false; }));
  EXPECT_EQ(Count(), 0);
  // An inner failure takes back only its own rows.
  EXPECT_TRUE(db.Transaction([&] {
    // The inner transaction stores 2 and fails on 33333, so 2 is taken back while 1 stays and the
    // outer one goes on to 3. Two rows ending in 3 are left.
    insert("1");
    EXPECT_FALSE(db.Transaction([&] { return insert("2") && insert("33333"); }));
    return insert("3");
  }));
  Recordset rs = db.OpenSql("SELECT NumXRay FROM Exams ORDER BY NumXRay");
  ASSERT_EQ(rs.RecordCount(), 2);
  rs.MoveLast();
  EXPECT_EQ(TextOf(rs.Field(0)), "3");
}

TEST_F(DatabaseFile, NeverWalEvenForAFileAnotherProgramSwitched) {
  db.Close();
  ASSERT_EQ(Tool("PRAGMA journal_mode=WAL"), 0);
  // WAL mode is recorded in the file and outlasts the program that set it, so opening has to
  // switch it back.
  ASSERT_TRUE(db.Open(file)) << db.Error();
  ASSERT_TRUE(db.Execute("INSERT INTO Exams (NumXRay) VALUES ('1')"));
  Recordset mode = db.OpenSql("PRAGMA journal_mode");
  EXPECT_EQ(TextOf(mode.Field(0)), "delete");
  Recordset sync = db.OpenSql("PRAGMA synchronous");
  EXPECT_EQ(IntOf(sync.Field(0)), 2);  // FULL
  EXPECT_FALSE(std::filesystem::exists(file + "-wal"));
  db.Close();
  // Bytes 18 and 19 of the file header are 1 for the rollback journal, 2 for WAL.
  const std::string header = testkit::ReadBytes(file).substr(0, 20);
  EXPECT_EQ(header[18], 1);
  EXPECT_EQ(header[19], 1);
}

// A second process holds the write lock for `holdMs`; meanwhile this one writes with the
// given busy time-out.
bool WriteWhileAnotherProcessWrites(const std::string& file, int holdMs, int timeoutMs) {
  // The child sends one byte through the pipe once its insert is done inside the open transaction.
  // The parent waits for that byte, so its own write surely meets the lock and does not depend on
  // which process starts first.
  int ready[2];
  if (pipe(ready) != 0) return false;
  const pid_t child = fork();
  if (child == 0) {
    Database other;
    other.Open(file);
    other.Transaction([&] {
      other.Execute("INSERT INTO Exams (NumXRay) VALUES ('B')");
      const char byte = 1;
      (void)!write(ready[1], &byte, 1);
      // The insert has taken the write lock, and it is held until the transaction ends after this
      // sleep.
      usleep(holdMs * 1000);
      return true;
    });
    _exit(0);
  }
  char byte;
  (void)!read(ready[0], &byte, 1);
  Database db;
  db.Open(file);
  db.SetBusyTimeout(timeoutMs);
  const bool written = db.Execute("INSERT INTO Exams (NumXRay) VALUES ('A')");
  int status = 0;
  // Waiting for the child makes sure its commit is over before the caller goes on to the next
  // write or count.
  waitpid(child, &status, 0);
  close(ready[0]);
  close(ready[1]);
  return written;
}

TEST_F(DatabaseFile, ASecondWriterIsWaitedForWithinTheBusyTimeOut) {
  // An SQLite connection must not be carried across a fork, so the fixture's own is closed first.
  db.Close();
  EXPECT_TRUE(WriteWhileAnotherProcessWrites(file, 300, Database::kDefaultBusyTimeoutMs));
  // The lock is held for 600 ms and the time-out is 50 ms, so this write has to give up.
  EXPECT_FALSE(WriteWhileAnotherProcessWrites(file, 600, 50));
  ASSERT_TRUE(db.Open(file));
  // Both of the other process's rows and the one write that waited long enough.
  Recordset rs = db.OpenSql("SELECT NumXRay FROM Exams ORDER BY NumXRay");
  ASSERT_EQ(rs.RecordCount(), 3);
  EXPECT_EQ(TextOf(rs.Field(0)), "A");
}

}  // namespace
}  // namespace platform::db

namespace platform::db {
namespace {

TEST(DatabaseValues, RealsReadTheSameUnderEveryMachineLocale) {
  const char* const before = std::setlocale(LC_ALL, nullptr);
  // The next setlocale call may overwrite the returned text, so it is copied to restore the locale
  // at the end.
  const std::string kept = before ? before : "C";
  for (const char* locale : {"C", "ru_RU.UTF-8", "de_DE.UTF-8", "en_US.UTF-8"}) {
    ASSERT_NE(std::setlocale(LC_ALL, locale), nullptr) << locale << " is not installed (scripts/install-deps.sh)";
    // The Russian and German locales write a decimal comma, which must not reach the text.
    EXPECT_EQ(TextOf(Value{2.5}), "2.5") << locale;
    EXPECT_EQ(TextOf(Value{0.1}), "0.1") << locale;
    EXPECT_EQ(TextOf(Value{1e20}), "1e+20") << locale;
  }
  std::setlocale(LC_ALL, kept.c_str());
}

TEST_F(DatabaseFile, TextAfterTheFirstStatementIsRefusedNotDropped) {
  EXPECT_FALSE(db.Execute("INSERT INTO Exams (NumXRay) VALUES ('1'); DELETE FROM Exams"));
  EXPECT_NE(db.Error().find("more than one statement"), std::string::npos) << db.Error();
  // The first statement must not run either: the refusal comes before any of the text is executed.
  EXPECT_EQ(Count(), 0);
  EXPECT_FALSE(db.OpenSql("SELECT * FROM Exams; DROP TABLE Exams").IsOpen());
  EXPECT_TRUE(db.ReadTableDef("Exams"));
  // A closing semicolon and blanks are no second statement.
  EXPECT_TRUE(db.Execute("INSERT INTO Exams (NumXRay) VALUES (?);  \n", {std::string("2")})) << db.Error();
  EXPECT_EQ(Count(), 1);
}

TEST_F(DatabaseFile, TheGridModelShowsFieldsInOrderAndRowsAsLastRefreshed) {
  ASSERT_TRUE(db.Execute("INSERT INTO Exams (NumXRay, Surname) VALUES ('7', 'ИВАНОВ')"));
  TableModel model(db, "SELECT NumXRay, Surname FROM Exams WHERE Surname LIKE ?", {std::string("И%")});
  EXPECT_EQ(model.rowCount(), 0);
  ASSERT_TRUE(model.Refresh()) << model.Error();
  ASSERT_EQ(model.rowCount(), 1);
  ASSERT_EQ(model.columnCount(), 2);
  EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString().toStdString(), "Surname");
  EXPECT_EQ(model.data(model.index(0, 1)).toString().toStdString(), "ИВАНОВ");
  ASSERT_TRUE(db.Execute("INSERT INTO Exams (NumXRay, Surname) VALUES ('8', 'ИВАНОВА')"));
  // The new row matches the selection, but the model holds the rows read at the last Refresh.
  EXPECT_EQ(model.rowCount(), 1);
  ASSERT_TRUE(model.Refresh());
  EXPECT_EQ(model.rowCount(), 2);
  EXPECT_EQ(model.data(model.index(1, 0)).toString().toStdString(), "8");
}

}  // namespace
}  // namespace platform::db
