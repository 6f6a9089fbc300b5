// The hidden repair button of the archive writer's window, on an installed program folder:
// it asks in the window's language and rebuilds the database of all archives from the index.
#include <gtest/gtest.h>

#include <QPushButton>

#include "archivewriter/archiving/form_arh.h"
#include "archivewriter/archiving/tests/writer_station.h"
#include "archivewriter/selection/archive_index_record.h"
#include "platform/sys/paths.h"
#include "testkit/run_tool.h"

namespace archivewriter::testing {
namespace {

// Clicks the hidden repair button and looks at the database that results. Load() brings the window
// up with a role that may use the button and with no message boxes recorded. A test then writes an
// index with WriteIndex(), sets the answer to the question, clicks, and reads the database back
// through Rows().
class RepairButton : public WriterStation {
  public:
    std::unique_ptr<Form_Arh> Load() {
        EXPECT_EQ(Start(), WriterStartResult::Running) << ::testing::PrintToString(Shown());
        auto f = std::make_unique<Form_Arh>(*w);
        f->Form_Load();
        w->settings.UserMode = 1;  // as the login leaves it for the assistant and physician
        // Drops the boxes of the start-up, so that Shown() holds only what the button brings up.
        boxes.Clear();
        return f;
    }
    fs::path BibExams() const { return platform::ResolvePath(w->ctx.BigExamsPath + "\\BibExams"); }
    // Writes a header that states the count and then exactly that many records.
    void WriteIndex(int count) {
        fs::create_directories(BibExams());
        selection::ArchiveIndexHeader h;
        h.count = count;
        std::string bytes = selection::ArchiveIndexHeaderToBytes(h);
        for (int i = 0; i < count; ++i) {
            selection::ArchiveIndexRecord r;
            r.surname = "Иванов";
            // Two digits from 10 upward keep the ids different and of equal length: 12 records end
            // in 10 to 21. This holds for up to 90 records.
            r.ExamId = "00120070303140509" + std::to_string(10 + i);
            bytes += selection::ArchiveIndexRecordToBytes(r, platform::CodePage::Cp1251);
        }
        testkit::WriteBytes(BibExams() / "bigexams.dat", bytes);
    }
    // Asks the sqlite3 command line tool, which must be installed where the tests run. It puts "|"
    // between the columns, so 12 records read "12|ИВАНОВ".
    std::string Rows() const {
        return testkit::RunTool({"sqlite3", (BibExams() / "bigexams.mdb").string(),
                                 "SELECT count(*), min(Surname) FROM Examination_Archives"})
            .output;
    }
};

TEST_F(RepairButton, AsksAndRebuildsTheDatabaseFromTheIndex) {
    Set("Archive", "CommandRepVisTrue", "1");
    auto f = Load();
    ASSERT_TRUE(f->Cmnd_Reparire->isVisibleTo(f.get()));
    WriteIndex(12);
    // A refused role gets no question at all, which the empty Shown() proves.
    w->settings.UserMode = 3;  // the assistant alone may not
    f->Cmnd_Reparire->click();
    EXPECT_TRUE(Shown().empty());
    w->settings.UserMode = 1;
    boxes.Answer(platform::ui::MsgResult::No);
    f->Cmnd_Reparire->click();
    // The answer No must leave no database file behind, not even an empty one.
    EXPECT_FALSE(fs::exists(BibExams() / "bigexams.mdb"));
    boxes.Answer(platform::ui::MsgResult::Yes);
    f->Cmnd_Reparire->click();
    const auto shown = Shown();
    // The two boxes are the questions answered No and Yes; a successful rebuild adds no message of
    // its own.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1], "Пересоздать базу всех архивов по индексу всех архивов?");
    // The index was written with "Иванов"; the database holds the surname in capitals.
    EXPECT_EQ(Rows(), "12|ИВАНОВ\n");
}

TEST_F(RepairButton, IndexThatDoesNotReadWholeLeavesTheDatabase) {
    Set("Archive", "CommandRepVisTrue", "1");
    auto f = Load();
    WriteIndex(5);
    boxes.Answer(platform::ui::MsgResult::Yes);
    // Builds a good database of 5 rows first, so that the failed rebuild has something to leave
    // untouched.
    f->Cmnd_Reparire->click();
    WriteIndex(7);
    // The header still promises 7 records, but the last one is a byte short. A rebuild from the
    // six whole ones would show 6 instead of 5.
    fs::resize_file(BibExams() / "bigexams.dat", fs::file_size(BibExams() / "bigexams.dat") - 1);
    boxes.Answer(platform::ui::MsgResult::Yes);
    f->Cmnd_Reparire->click();
    EXPECT_EQ(Shown().back(), "Индекс всех архивов не читается целиком. База оставлена без изменений.");
    EXPECT_EQ(Rows(), "5|ИВАНОВ\n");
}

}  // namespace
}  // namespace archivewriter::testing
