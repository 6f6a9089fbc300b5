// The physician's note on a program folder laid out by the installation: the window's
// console list from the settings, the note file's bytes and name as the workstation's note
// reader takes them, and what happens when the name is taken, the work folder cannot be
// written or two viewers send at once.
#include "archiveviewer/shell/form_message.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "archiveviewer/shell/tests/viewer_station.h"
#include "archiveviewer/shell/viewer_note.h"
#include "core/control_text.h"
#include "platform/sys/files.h"
#include "workstation/links/viewer_notes.h"

namespace archiveviewer::testing {
namespace {

// Fixture for the note window. Open puts one exam row into the viewer and loads the window on it,
// Entries reads the console list, and NoteFiles lists what has landed in the work folder on drive
// D.
class Note : public ViewerStation {
  public:
    // Returns void so that ASSERT can be used. A test may call it again: each call starts the
    // viewer anew on the same settings file and replaces the window.
    void Open(const char* lang = "Eng") {
        Set("Main", "Lang", lang);
        ASSERT_EQ(Start(), ViewerStartResult::Running);
        // No login runs here, so station and user mode are set by hand. Both end up in the note's
        // last field, "Vornak 03 2".
        v->settings.ConsoleCur = 3;
        v->settings.UserMode = 2;
        // The row must be pending before the window is made, since the window takes its label and
        // the note's fields from it. The values stand in the order in which the file stores them.
        v->PendingViewerNote = PendingNoteFromRow({"CHT", "Грудь", "Прямая ", "Иванов", "Пётр", "Ильич",
                                                   "1970/05/12", "M", "ABC2007030314000001"});
        w = std::make_unique<Form_Message>(*v);
        w->Form_Load();
    }
    std::vector<std::string> Entries() const {
        std::vector<std::string> out;
        for (int i = 0; i < w->Combo_Console->count(); ++i) out.push_back(w->Combo_Console->itemText(i).toStdString());
        return out;
    }
    std::vector<std::string> NoteFiles() const {
        std::vector<std::string> names;
        for (const auto& e : platform::FindFiles((Drive("D") / "mph*.req").string())) names.push_back(e.name);
        return names;
    }
    std::unique_ptr<Form_Message> w;
};

TEST_F(Note, TheFileHoldsTheRowAndTheNoteAtTheirBytesAndTheStationListsIt) {
    Set("UserName", "Number", "2");
    Set("UserName", "Console02", "Рентген");
    Open("Rus");
    EXPECT_EQ(w->Label1->text().toStdString(), "Иванов  Пётр    M    1970/05/12");
    EXPECT_EQ(w->Command_SendTo->text().toStdString(), "&Послать");
    EXPECT_EQ(w->Command_Close->text().toStdString(), "Закрыть");
    EXPECT_EQ(w->windowTitle().toStdString(), "Physician message");
    ASSERT_EQ(Entries(), (std::vector<std::string>{"#01: 01", "#02: Рентген"}));
    // The second entry is console 2, which gives the "02" in the file name and decides which
    // station lists the note.
    w->Combo_Console->setCurrentIndex(1);
    // 257 characters after the blanks are trimmed: the last one does not fit.
    w->Text1->setPlainText(QString::fromStdString("  Снимок " + std::string(249, 'x') + "Z  "));
    w->Command_SendTo_Click();
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_TRUE(Shown().empty());

    // The name is built from the console and the clock: "02", then 070303 for the date, 140509 for
    // the time and 007 for the milliseconds.
    const fs::path file = Drive("D") / "mph02070303140509007.req";
    ASSERT_TRUE(fs::exists(file)) << ::testing::PrintToString(NoteFiles());
    // Code page 1251, written out by hand.
    struct Field {
        std::size_t at;
        std::string bytes;
    };
    // Six letters, a blank and 249 times "x" make 256 bytes, the whole width of the note field.
    // The "Z" would have been the 257th.
    const std::string note = "\xD1\xED\xE8\xEC\xEE\xEA " + std::string(249, 'x');
    // The fields follow each other without gaps, each padded with blanks to its width: the region
    // starts at 3 and takes 10 bytes, so the projection starts at 13. The last field starts at 404
    // and takes 256, which gives the size of 660.
    const Field table[] = {
        {0, "CHT"},
        {3, "\xC3\xF0\xF3\xE4\xFC     "},
        {13, "\xCF\xF0\xFF\xEC\xE0\xFF         "},
        {28, "\xC8\xE2\xE0\xED\xEE\xE2" + std::string(24, ' ')},
        {58, "\xCF\xB8\xF2\xF0" + std::string(26, ' ')},
        {88, "\xC8\xEB\xFC\xE8\xF7" + std::string(25, ' ')},
        {118, "1970/05/12"},
        {128, "M"},
        {129, "ABC2007030314000001"},
        {148, note},
        {404, "Vornak 03 2" + std::string(245, ' ')},
    };
    const std::string bytes = testkit::ReadBytes(file);
    // An ASSERT, because substr below throws when an offset lies past the end of a short file.
    ASSERT_EQ(bytes.size(), 660u);
    for (const Field& f : table) EXPECT_EQ(bytes.substr(f.at, f.bytes.size()), f.bytes) << "offset " << f.at;
    // The choice is remembered as the whole entry text, not just as the number.
    EXPECT_EQ(Get("UserName", "ConsoleCurMess"), "#02: Рентген");

    // From here the note is read by the workstation's own code, which proves that writer and
    // reader agree on name and layout.
    core::AppContext station = v->ctx;
    const auto listed = links::TodaysViewerNotes(station, 2, clock_.Now());
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(core::TrimAtControl(listed[0].record.surname), "Иванов");
    // The reader hands fields back with their padding: the six letters come with nine blanks, 15
    // in all.
    EXPECT_EQ(listed[0].record.projection, "Прямая         ");
    EXPECT_EQ(listed[0].record.note, "Снимок " + std::string(249, 'x'));
    // The same folder and day, but another console: a station sees just the notes addressed to it.
    EXPECT_TRUE(links::TodaysViewerNotes(station, 1, clock_.Now()).empty());
}

TEST_F(Note, TheConsolesOfTheSettingsAndTheOneChosenLast) {
    struct Case {
        const char* number;
        const char* last;
        std::vector<std::string> entries;
        int selected;
    };
    // The last choice is found again only if the whole entry matches. "#02: 02" selects index 1,
    // whereas an unknown console or the same number under an old name falls back to the first. A
    // number that is zero, negative or not numeric gives an empty list with nothing selected.
    const Case cases[] = {
        {"2", "#02: 02", {"#01: 01", "#02: 02"}, 1},
        {"2", "#05: 05", {"#01: 01", "#02: 02"}, 0},
        {"2", "#02: Old name", {"#01: 01", "#02: 02"}, 0},
        {"0", "", {}, -1},
        {"two", "", {}, -1},
        {"-3", "", {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.number) + " / " + c.last);
        Set("UserName", "Number", c.number);
        Set("UserName", "ConsoleCurMess", c.last);
        // The names are removed in each round because loading the window writes them back, and the
        // rounds share one settings file.
        Remove("UserName", "Console01");
        Remove("UserName", "Console02");
        Open();
        EXPECT_EQ(Entries(), c.entries);
        EXPECT_EQ(w->Combo_Console->currentIndex(), c.selected);
        EXPECT_EQ(w->Command_SendTo->isEnabled(), !c.entries.empty()) << "no console, no Send";
        EXPECT_EQ(w->Command_SendTo->text().toStdString(), "Send");
        if (!c.entries.empty()) {
            EXPECT_EQ(Get("UserName", "Console02"), "02") << "names written back";
        }
        // Calling the handler directly gets past the disabled button, so this also proves that the
        // handler writes nothing when there is no console.
        w->Command_SendTo_Click();
        EXPECT_EQ(NoteFiles().empty(), c.entries.empty());
        // Clears the folder, so that the next round's check counts only its own note.
        for (const std::string& n : NoteFiles()) fs::remove(Drive("D") / n);
    }
    // More consoles than two digits can name are not offered.
    Set("UserName", "Number", "150");
    Open();
    EXPECT_EQ(w->Combo_Console->count(), 99);
    // With both keys gone, loading the window writes them back with their defaults, "0" and an
    // empty string.
    Remove("UserName", "Number");
    Remove("UserName", "ConsoleCurMess");
    Open();
    EXPECT_EQ(Get("UserName", "Number"), "0");
    EXPECT_EQ(Get("UserName", "ConsoleCurMess"), "");
}

TEST_F(Note, ANameTakenGoesToTheNextMillisecondAndCloseWritesNothing) {
    Set("UserName", "Number", "1");
    // The last millisecond of the year is the hardest step: the next free name has to carry
    // through time, day, month and year, from 071231235959999 to 080101000000000.
    clock_.Set({2007, 12, 31, 23, 59, 59, 999});
    Open();
    testkit::WriteBytes(Drive("D") / "mph01071231235959999.req", "someone else's");
    w->Text1->setPlainText("first");
    w->Command_SendTo_Click();
    // The test clock stands still, so the second note starts from the same taken name and has to
    // pass two of them before it ends at 001.
    Open();
    w->Text1->setPlainText("second");
    w->Command_SendTo_Click();
    Open();
    w->Text1->setPlainText("never sent");
    w->Command_Close_Click();
    EXPECT_EQ(w->result(), QDialog::Rejected);
    EXPECT_EQ(NoteFiles(), (std::vector<std::string>{"mph01071231235959999.req", "mph01080101000000000.req",
                                                     "mph01080101000000001.req"}));
    // The file that was there first keeps its content: a taken name is passed over, never
    // overwritten.
    EXPECT_EQ(testkit::ReadBytes(Drive("D") / "mph01071231235959999.req"), "someone else's");
    // The note text begins at offset 148, as in the table of the first test.
    EXPECT_EQ(testkit::ReadBytes(Drive("D") / "mph01080101000000001.req").substr(148, 6), "second");
}

TEST_F(Note, AWorkFolderThatCannotBeWrittenSaysSoAndKeepsTheText) {
    Set("UserName", "Number", "1");
    Open();
    // A folder that does not exist makes the write fail whatever rights the test runs with.
    v->ctx.WorkPath = (Drive("D") / "gone").string();
    w->Text1->setPlainText("Please repeat the lateral view");
    w->Command_SendTo_Click();
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0], "The note could not be written into the work folder. Its text is kept in the window.");
    EXPECT_NE(w->result(), QDialog::Accepted);
    EXPECT_EQ(w->Text1->toPlainText().toStdString(), "Please repeat the lateral view");
    EXPECT_EQ(Get("UserName", "ConsoleCurMess"), "") << "the choice is kept only for a note sent";
    // Once the folder is back, the same window sends the kept text without any further input.
    v->ctx.WorkPath = Drive("D").string();
    w->Command_SendTo_Click();
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(NoteFiles().size(), 1u);
}

// Two viewer processes send 100 notes each within the same millisecond while a reader
// polls the folder: no note is lost or overwritten and the reader never sees a short one.
TEST_F(Note, TwoViewersSendingAtOnceWhileAStationReads) {
    Open();
    // The pipe serves as a starting gate: nothing is ever written to it, and the senders wait in
    // read until its write end is closed.
    int gate[2];
    ASSERT_EQ(::pipe(gate), 0);
    std::vector<pid_t> senders;
    for (int s = 0; s < 2; ++s) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // The child leaves through _exit on each path, so it never runs on into the parent's
        // checks or the fixture's cleanup, which would remove the shared folder.
        if (pid == 0) {
            char go;
            ::close(gate[1]);
            // The read returns 0 at end of file, which comes only when every copy of the write end
            // is closed. That is why the child closes its own copy first.
            if (::read(gate[0], &go, 1) != 0) ::_exit(3);
            int failed = 0;
            for (int i = 0; i < 100; ++i)
                failed += !WriteViewerNote(*v, 4, v->PendingViewerNote, "viewer " + std::to_string(s)).has_value();
            ::_exit(failed ? 1 : 0);
        }
        senders.push_back(pid);
    }
    ::close(gate[0]);
    ::close(gate[1]);  // both start now
    // The parent plays the reading station: it lists the folder over and over until both senders
    // have ended, and counts each note whose size is not the full 660 bytes.
    int running = 2, short_seen = 0;
    while (running > 0) {
        for (const auto& e : platform::FindFiles((Drive("D") / "mph*.req").string()))
            short_seen += e.size != 660;
        for (pid_t& pid : senders) {
            int status = 0;
            // WNOHANG makes waitpid return at once while the sender still runs, so the polling
            // goes on. A sender that has ended gets pid 0, which keeps it from being waited for
            // twice.
            if (pid > 0 && ::waitpid(pid, &status, WNOHANG) == pid) {
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
                pid = 0;
                --running;
            }
        }
    }
    EXPECT_EQ(short_seen, 0);
    const std::vector<std::string> names = NoteFiles();
    // The clock is frozen, so all 200 notes compete for the same starting name. One overwritten
    // note would already lower this count.
    EXPECT_EQ(names.size(), 200u);
    // Counting by content shows that each sender kept its full hundred, which the number of files
    // alone does not tell.
    std::map<std::string, int> bySender;
    for (const std::string& n : names) {
        const auto note = viewernotes::DecodeViewerNote(testkit::ReadBytes(Drive("D") / n), v->ctx.codePage);
        ASSERT_TRUE(note) << n;
        ++bySender[core::TrimAtControl(note->note)];
    }
    EXPECT_EQ(bySender, (std::map<std::string, int>{{"viewer 0", 100}, {"viewer 1", 100}}));
    for (const auto& e : fs::directory_iterator(Drive("D")))
        EXPECT_NE(e.path().filename().string().front(), '.') << "no staging file is left";
}

}  // namespace
}  // namespace archiveviewer::testing
