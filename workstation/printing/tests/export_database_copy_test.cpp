/*
 * Runs the database export against a real archive file and inspects the resulting book with the
 * sqlite3 command line tool, so the checks don't rely on the code that wrote it. Beyond the
 * contents of the rows, the tests cover a failure midway, a process killed while writing, a second
 * process appending to the archive during the copy, and an absent archive.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <memory>

#include "platform/db/database.h"
#include "workstation/printing/export_cells.h"
#include "workstation/printing/export_database_copy.h"
#include "export_station.h"

namespace printing_test {
namespace {

// What the sqlite3 tool prints for a statement on a file.
std::string Tool(const fs::path& file, const std::string& sql) {
    // Error output is merged into the result, so a failed statement shows up as unexpected text in
    // the comparison. The SQL stands inside double quotes for the shell, which is why its own
    // strings use single quotes.
    const std::string command = "sqlite3 '" + file.string() + "' \"" + sql + "\" 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    std::string out;
    char buf[4096];
    while (pipe && std::fgets(buf, sizeof buf, pipe.get())) out += buf;
    return out;
}

struct DatabaseCopy : ::testing::Test {
    ExportStation st;
    // Built from st.dir, so st has to be declared before it.
    fs::path archive = st.dir / "work" / "BibExams" / "bigexams.mdb";
    fs::path book = st.App("book.mdb");

    // The archive index as the archive writer lays it out, made by the sqlite3 tool.
    void MakeArchive() {
        // SQLite creates a database file but not the directories above it.
        fs::create_directories(archive.parent_path());
        std::string columns;
        for (const auto& f : printing::ExaminationArchivesTable().fields)
            columns += (columns.empty() ? "" : ", ") + f.name + " TEXT(" + std::to_string(f.size) + ")";
        ASSERT_EQ(Tool(archive, "CREATE TABLE Examination_Archives (" + columns + ");"
                                "INSERT INTO Examination_Archives (NumXRay, Surname, ID) VALUES ('1', 'ARCHIVED', 'OLD');"),
                  "");
    }
    bool Export() { return printing::CreateDatabaseForExport(st.Book(), false, book.string()); }
};

TEST_F(DatabaseCopy, TheArchiveRowsAndTheWorkingExaminationsAreReadBack) {
    MakeArchive();
    st.Add("20040517", [](auto& r) {
        r.sex = 0;
        r.surname = "Иванов";
        r.firstName = "  ";
        r.birthDay = "03";
        r.birthMonth = "07";
        r.birthYear = "1960";
        r.contingent = 12;
        r.referringCode = 1;
        r.supposedDiagCode = 2;
        r.analysisResult = 3;
        r.physicianCode = 9;  // no such physician
        r.diagDate = "01062004";
    });
    st.Add("20040518", [](auto& r) {
        r.sex = 7;
        r.projectionNumber = 2;
        r.analysisResult = 9;
    });
    ASSERT_TRUE(Export());
    EXPECT_EQ(Tool(book, "PRAGMA integrity_check"), "ok\n");
    EXPECT_EQ(Tool(book, "PRAGMA journal_mode"), "delete\n");
    const std::string rows = Tool(book, "SELECT * FROM Examination_Archives");
    const std::string id0 = st.store.ExamList[0].ExamId, id1 = st.store.ExamList[1].ExamId;
    // The archive's row comes first and unchanged, its NULL columns printed as nothing. The
    // working examinations follow with a numbering of their own from 1. Dates turn year first,
    // blank names become "?", codes without an entry "!?", and result 9 becomes NO_DATA.
    EXPECT_EQ(rows, "1||||ARCHIVED||||||||||||||||OLD\n"
                    "1|CHEST|PA|2004/05/17|ИВАНОВ|?|?|1960/07/03|O|12|?|FIRST|?|SECOND|T_CONT|!?|!?|2004/06/01|?| |" + id0 + "\n"
                    "2|CHEST|LAT|2004/05/18|IVANOV|?|?|/  /|O|0|?|!?|?|!?|NO_DATA|!?|!?|/  /|!?| |" + id1 + "\n");
    EXPECT_TRUE(st.boxes.shown().empty());
}

TEST_F(DatabaseCopy, AFailureOrAKilledCopyLeavesTheOldBookWhole) {
    MakeArchive();
    for (int i = 0; i < 300; ++i) st.Add("20040517");
    ASSERT_TRUE(Export());
    const std::string old = testkit::ReadBytes(book);

    // An organ number without a caption makes the export throw at the 151st of 300 examinations,
    // and the finished book must keep every byte.
    st.store.ExamList[150].organNumber = 100;
    EXPECT_THROW(Export(), printing::ExportFailure);
    EXPECT_EQ(testkit::ReadBytes(book), old);
    // Restored so that the next export can end only by the kill, not by this failure.
    st.store.ExamList[150].organNumber = 1;

    // A child killed while it adds the rows.
    struct Killer final : printing::ExportProgress {
        void Open(const std::string&, std::int32_t) override {}
        void SetMaximum(std::int32_t) override {}
        void SetValue(std::int32_t v) override {
            // SIGKILL can't be caught, so no destructor or clean-up runs in the child, and the old
            // book must survive without any.
            if (v == 200) ::raise(SIGKILL);
        }
        void Close() override {}
    } killer;
    // One more examination than the old book holds: a completed copy would count 302 rows, so the
    // 301 below (1 archived and 300 added) shows that the old file is still in place.
    st.Add("20040517");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit if it isn't killed, so it never runs the rest of the test
    // program.
    if (child == 0) {
        printing::ExamBookSource b = st.Book();
        b.progress = &killer;
        printing::CreateDatabaseForExport(b, false, book.string());
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Proves that the kill really happened; a child that finished normally would make the checks
    // below meaningless.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(testkit::ReadBytes(book), old);
    EXPECT_EQ(Tool(book, "PRAGMA integrity_check"), "ok\n");
    EXPECT_EQ(Tool(book, "SELECT count(*) FROM Examination_Archives"), "301\n");
}

TEST_F(DatabaseCopy, TheSourceIsCopiedWhileAnotherProcessAppendsToIt) {
    MakeArchive();
    for (int i = 0; i < 50; ++i) st.Add("20040517");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        // Opened after the fork, because an SQLite connection must not be carried from one process
        // into another.
        platform::db::Database db;
        if (!db.Open(archive.string())) ::_exit(2);
        for (int i = 0; i < 400; ++i) {
            db.Execute("INSERT INTO Examination_Archives (NumXRay, ID) VALUES (?, 'NEW')", {std::to_string(i)});
            // Sent after the insert for i = 10, when 11 rows are in the archive. The parent waits
            // for this byte, so its copy starts no earlier.
            if (i == 10) (void)!::write(ready[1], "x", 1);
        }
        ::_exit(0);
    }
    char c;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    EXPECT_TRUE(Export());
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ::close(ready[0]);
    ::close(ready[1]);
    EXPECT_EQ(Tool(book, "PRAGMA integrity_check"), "ok\n");
    const int copied = std::stoi(Tool(book, "SELECT count(*) FROM Examination_Archives WHERE ID = 'NEW'"));
    // Only the lower bound is fixed: the 11 rows written before the signal must be there, while
    // how many later ones get in depends on timing.
    EXPECT_GE(copied, 11);
    EXPECT_EQ(Tool(book, "SELECT count(*) FROM Examination_Archives WHERE ID LIKE 'ST1%'"), "50\n");
}

TEST_F(DatabaseCopy, WithoutTheArchiveDatabaseNothingIsWritten) {
    st.Add("20040517");
    // The archive was never made, so the export reports this by a message and a false result, not
    // an exception, and leaves no half-made book behind.
    EXPECT_FALSE(Export());
    ASSERT_EQ(st.boxes.shown().size(), 1u);
    EXPECT_EQ(st.boxes.shown()[0].text, "Common database not exist!");
    EXPECT_FALSE(fs::exists(book));
}

}  // namespace
}  // namespace printing_test
