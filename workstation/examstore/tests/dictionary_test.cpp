/*
 * Tests the dictionary files behind the drop-down lists: loading, saving a typed text, showing an
 * entry in a box, comparing with an authorized list, reloading all five, and looking up English
 * captions. Each test builds its own station, writes files as raw bytes, calls the code and then
 * compares the bytes on disk, the lists in memory and the messages the station recorded. A load
 * has to come before a save, because the save works on the list and count that the load filled.
 * Entry 0 is the unknown entry "!?", the fallback for empty or unmatched text.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>

#include "workstation/examstore/combo_box_qt.h"
#include "workstation/examstore/dictionary_file.h"
#include "workstation/examstore/dictionary_reload.h"
#include "workstation/examstore/english_captions.h"
#include "workstation/examstore/tests/list_bytes.h"
#include "workstation/examstore/tests/station.h"

namespace examstore_test {
namespace {

using namespace examstore;

// The simplest drop-down list: an editable text and items.
class PlainCombo final : public ComboBoxAccess {
  public:
    // The members are public so that a test can type a text or preset the items directly and read
    // back what the code under test did.
    std::string text;
    std::vector<std::string> items;
    int index = -1;

    std::string Text() const override { return text; }
    bool SetText(std::string_view t) override {
        text = t;
        return true;
    }
    int ListCount() const override { return int(items.size()); }
    std::string List(int i) const override { return items.at(std::size_t(i)); }
    void AddItem(std::string_view t) override { items.emplace_back(t); }
    void Clear() override {
        items.clear();
        index = -1;
    }
    int ListIndex() const override { return index; }
    void SetListIndex(int i) override {
        // Selecting an item copies its text into the box, but −1 leaves the text as it was, as in
        // an editable box. An index past the items throws from at() and fails the test.
        index = i;
        if (i >= 0) text = items.at(std::size_t(i));
    }
};

std::string Dat(const Station& st, const char* name) { return (st.Work() / "Dat" / name).string(); }

// A missing file is no failure here: the load creates it, so a test that starts without one gets a
// list holding just the unknown entry and a count of 1.
DictionaryList Loaded(Station& st, const std::string& path, std::int32_t& count) {
    DictionaryList list;
    std::int32_t result = 0;
    EXPECT_EQ(ListFileLoad(st.ctx, st.store, path, "prompt", list, count, result), ListLoadEnd::GoOn);
    return list;
}

TEST(DictionaryLoad, MissingListIsCreatedWithTheUnknownEntry) {
    struct Case {
        std::string name;
        bool images, archive;
        std::int32_t result;
        std::string shown;
    } cases[] = {
        {"new installation", false, false, 0, ""},
        {"images present", true, false, 0, "prompt"},
        {"archive data", false, true, -1,
         "prompt| Can't create this list in the backup  or temporary drive."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Station st;
        // One image in the work folder is what separates a lost list from a new installation: the
        // prompt then appears although the list is created just the same.
        if (c.images) testkit::WriteBytes(st.Work() / "IXO" / "0012025010214050937.ixo", "IXO");
        st.store.ArchiveMode = c.archive;
        // The list, count and result start with values no load would give, so the checks show what
        // was overwritten; with archive data the old entry "keep" must survive.
        DictionaryList list{{1, "keep"}};
        std::int32_t count = 1, result = 9;
        EXPECT_EQ(ListFileLoad(st.ctx, st.store, Dat(st, "diag.dat"), "prompt", list, count, result),
                  ListLoadEnd::GoOn);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(st.Shown(), c.shown);
        if (c.archive) {
            EXPECT_FALSE(fs::exists(Dat(st, "diag.dat")));
            EXPECT_EQ(list[0].text, "keep");
            continue;
        }
        EXPECT_EQ(testkit::ReadBytes(Dat(st, "diag.dat")), DictionaryBytes(1, {{1, "!?"}}));
        // 4 bytes of count and 20 for the one record. The text takes 19 characters, "!?" and 17
        // blanks.
        EXPECT_EQ(testkit::ReadBytes(Dat(st, "diag.dat")).size(), 24u);
        ASSERT_EQ(count, 1);
        EXPECT_EQ(list[0], (DictionaryRecord{1, "!?" + std::string(17, ' ')}));
    }
}

// The limit is 20 bytes for each counted record: three records need 60, although a complete file
// has 64 with its 4-byte count. At 60 bytes the last record still has 16 of its 20, enough for
// "two". The huge count guards the arithmetic: 0x7FFFFFFF times 20 wraps to −20 in 32 bits, which
// any file size would satisfy.
TEST(DictionaryLoad, CountIsCheckedAgainstTheFileSize) {
    std::string three = DictionaryBytes(3, {{1, "!?"}, {1, "one"}, {0, "two"}});  // 64 bytes
    struct Case {
        std::string name;
        std::string bytes;
        bool accepted;
        std::string shown;
    } cases[] = {
        {"64 bytes", three, true, ""},
        {"60 bytes", three.substr(0, 60), true, ""},
        {"59 bytes", three.substr(0, 59), false, " is bad!|Error:  4001 Reboot the computer now. "},
        {"count 0", DictionaryBytes(0, {}), false, "Error:  4001 Reboot the computer now. "},
        {"count -2", DictionaryBytes(-2, {{1, "!?"}}), false, "Error:  4001 Reboot the computer now. "},
        {"huge count", DictionaryBytes(0x7FFFFFFF, {{1, "!?"}}), false, " is bad!|Error:  4001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Station st;
        testkit::WriteBytes(Dat(st, "phys.dat"), c.bytes);
        DictionaryList list;
        std::int32_t count = 0, result = 0;
        auto end = ListFileLoad(st.ctx, st.store, Dat(st, "phys.dat"), "prompt", list, count, result);
        // A refused list ends the program rather than going on with an empty one.
        EXPECT_EQ(end, c.accepted ? ListLoadEnd::GoOn : ListLoadEnd::EndProgram);
        EXPECT_NE(st.Shown().find(c.shown), std::string::npos) << st.Shown();
        if (c.accepted) {
            ASSERT_EQ(count, 3);
            // An entry not in use is loaded with its flag 0 and keeps its place, since records
            // refer to entries by index.
            EXPECT_EQ(list[2].flag, 0);
            EXPECT_EQ(ListEntryText(2, list, count), "two");
            EXPECT_EQ(result, 1);
        }
    }
}

// The typed text is trimmed and then looked for. An item of the box is just selected, an entry
// with flag 0 gets flag 1 in its old place, and an unknown text is appended. The long text is cut
// to the 19 characters a record holds, "Chronic bronchitis,", and the box shows the cut form.
// Blank text selects the unknown entry and writes nothing.
TEST(DictionarySave, ExtendsRevivesOrOnlySelects) {
    const std::string initial = DictionaryBytes(3, {{1, "!?"}, {1, "Gastritis"}, {0, "Old clinic"}});
    struct Case {
        std::string name;
        std::string typed;
        std::string fileAfter;  // "" unchanged
        std::string selected;
    } cases[] = {
        {"item of the combo", " Gastritis ", "", "Gastritis"},
        {"entry not in use", "  Old clinic ",
         DictionaryBytes(3, {{1, "!?"}, {1, "Gastritis"}, {1, "Old clinic"}}), "Old clinic"},
        {"new long text", "Chronic bronchitis, acute phase",
         DictionaryBytes(4, {{1, "!?"}, {1, "Gastritis"}, {0, "Old clinic"}, {1, "Chronic bronchitis,"}}),
         "Chronic bronchitis,"},
        {"empty text", "   ", "", "!?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Station st;
        std::string path = Dat(st, "diag.dat");
        testkit::WriteBytes(path, initial);
        std::int32_t count = 0;
        DictionaryList list = Loaded(st, path, count);
        PlainCombo combo;
        combo.items = {"!?", "Gastritis"};
        combo.text = c.typed;
        ListFileSave(st.ctx, st.store, path, combo, list, count);
        EXPECT_EQ(testkit::ReadBytes(path), c.fileAfter.empty() ? initial : c.fileAfter);
        EXPECT_EQ(combo.text, c.selected);
        EXPECT_EQ(st.Shown(), "");
        // The temporary file must be gone after the save, also in the cases that leave the list
        // unchanged.
        EXPECT_FALSE(fs::exists(st.Work() / "Dat" / "diag.tmp"));
    }
}

// The long text is compared as it is stored, so typing it again adds nothing.
TEST(DictionarySave, LongTextTypedTwiceIsStoredOnce) {
    Station st;
    std::string path = Dat(st, "depin.dat");
    std::int32_t count = 0;
    DictionaryList list = Loaded(st, path, count);
    for (int round = 0; round < 2; ++round) {
        // A new box without items in each round means that the second match has to come from the
        // stored entries and not from the box.
        PlainCombo combo;
        combo.text = "Regional hospital number 12";
        ListFileSave(st.ctx, st.store, path, combo, list, count);
    }
    EXPECT_EQ(testkit::ReadBytes(path), DictionaryBytes(2, {{1, "!?"}, {1, "Regional hospital n"}}));
}

// Two stations with the same stale copy in memory each add an entry: both stay.
TEST(DictionarySave, TwoStationsAddingKeepBoth) {
    Station a;
    std::string path = Dat(a, "lab.dat");
    std::int32_t countA = 0, countB = 0;
    DictionaryList listA = Loaded(a, path, countA);
    // The copy is taken before either save, so the second station still believes in one entry when
    // the file already holds two.
    DictionaryList listB = listA;
    countB = countA;
    PlainCombo comboA, comboB;
    comboA.text = "Alpha";
    comboB.text = "Beta";
    ListFileSave(a.ctx, a.store, path, comboA, listA, countA);
    ListFileSave(a.ctx, a.store, path, comboB, listB, countB);
    EXPECT_EQ(testkit::ReadBytes(path), DictionaryBytes(3, {{1, "!?"}, {1, "Alpha"}, {1, "Beta"}}));
    EXPECT_EQ(countB, 3);
    // The second save must start from the file and not from its own memory: it takes over "Alpha",
    // appends "Beta" behind it and refills the box with all three.
    EXPECT_EQ(comboB.items, (std::vector<std::string>{"!?", "Alpha", "Beta"}));
}

TEST(DictionarySave, ConcurrentStationsLoseNoEntry) {
    Station st;
    std::string path = Dat(st, "phys.dat");
    std::int32_t count = 0;
    // The file is created before the fork, so the children compete over adding entries and not
    // over making the list.
    Loaded(st, path, count);
    constexpr int kEach = 25;
    std::vector<pid_t> children;
    for (int station = 0; station < 2; ++station) {
        pid_t pid = ::fork();
        if (pid == 0) {
            platform::SystemClock clock;
            st.ctx.clock = &clock;
            DictionaryList list;
            std::int32_t n = 0, result = 0;
            ListFileLoad(st.ctx, st.store, path, "", list, n, result);
            // Each child saves from its own list and box while the other does the same. An entry
            // disappears if reading the file and writing it back are not one step for both
            // processes.
            for (int i = 0; i < kEach; ++i) {
                PlainCombo combo;
                combo.text = "Dr " + std::to_string(station) + "-" + std::to_string(i);
                ListFileSave(st.ctx, st.store, path, combo, list, n);
            }
            ::_exit(st.boxes.shown().empty() ? 0 : 1);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    DictionaryList list = Loaded(st, path, count);
    // The unknown entry and 25 from each of two children make 51.
    ASSERT_EQ(count, 1 + 2 * kEach);
    for (int station = 0; station < 2; ++station)
        for (int i = 0; i < kEach; ++i) {
            std::string name = "Dr " + std::to_string(station) + "-" + std::to_string(i);
            EXPECT_EQ(
                std::count_if(list.begin(), list.end(),
                              [&](const DictionaryRecord& e) { return ListEntryText(0, {e}, 1) == name; }),
                1)
                << name;
        }
}

TEST(DictionaryCombo, ShowEntryAndFindCode) {
    Station st;
    DictionaryList list{{1, "!?"}, {1, "Norm"}, {0, "Retired"}};
    PlainCombo combo;
    combo.items = {"!?", "Norm"};
    // A code below 0 gives message 4004 and a code equal to the count gives 4005, as valid codes
    // run from 0 to 2 here; both calls leave the box on entry 0.
    ShowListEntryInCombo(st.ctx, combo, list, 3, -1);
    ShowListEntryInCombo(st.ctx, combo, list, 3, 3);
    EXPECT_EQ(st.Shown(), "Error:  4004 Call the service engineer |Error:  4005 Call the service engineer ");
    EXPECT_EQ(combo.index, 0);
    ShowListEntryInCombo(st.ctx, combo, list, 3, 2);
    EXPECT_EQ(combo.text, "Retired");  // an editable box shows an entry not in use too

    // With −1 as index the text decides: trimmed, it finds entry 2, and an unknown text gives 0.
    // An index of 0 or more is taken as it stands, so 1 wins over the unmatched text.
    combo.text = " Retired ";
    EXPECT_EQ(ComboListIndex(combo, -1, list, 3), 2);
    combo.text = "Unknown text";
    EXPECT_EQ(ComboListIndex(combo, -1, list, 3), 0);
    EXPECT_EQ(ComboListIndex(combo, 1, list, 3), 1);
    EXPECT_EQ(ListEntryText(3, list, 3), "");
    EXPECT_EQ(ListEntryText(-1, list, 3), "");

    combo.text = "Norm";
    SelectComboItemByText("", combo, list, 3);
    EXPECT_EQ(combo.index, 1);
    // Without a matching item the selection is cleared, not moved to the unknown entry as the code
    // lookup does.
    combo.text = "Other";
    SelectComboItemByText("", combo, list, 3);
    EXPECT_EQ(combo.index, -1);
}

// A box whose text must be one of its items.
TEST(DictionaryCombo, DropDownListBoxGetsTheEntryAsAnItem) {
    // QApplication keeps references to argc and argv, so they must live as long as it does. It is
    // static because a process may have only one.
    static int argc = 1;
    static char name[] = "examstore_tests";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    Station st;
    DictionaryList list{{1, "!?"}, {1, "Norm"}, {0, "Retired"}};
    QComboBox box;
    box.addItems({"!?", "Norm"});
    QtComboBox combo(box);
    ShowListEntryInCombo(st.ctx, combo, list, 3, 1);
    EXPECT_EQ(box.currentText().toStdString(), "Norm");
    ShowListEntryInCombo(st.ctx, combo, list, 3, 2);
    // A box that is not editable cannot show a text outside its items, so the retired entry is
    // added as a third item and then selected.
    EXPECT_EQ(box.count(), 3);
    EXPECT_EQ(box.currentText().toStdString(), "Retired");
    EXPECT_EQ(st.Shown(), "");
}

// Only the text of entry 0 is replaced. Its flag stays 0 and the entries behind it keep their
// places, so codes already stored in records still point to the same texts.
TEST(DictionaryUnknownEntry, EntryZeroBecomesTheUnknownEntryInMemoryAndFile) {
    Station st;
    std::string path = Dat(st, "depout.dat");
    testkit::WriteBytes(path, DictionaryBytes(3, {{0, "Something"}, {1, "A"}, {1, "B"}}));
    std::int32_t count = 0;
    DictionaryList list = Loaded(st, path, count);
    EXPECT_EQ(EnsureListUnknownEntry(st.ctx, st.store, path, list, count), 0);
    EXPECT_EQ(testkit::ReadBytes(path), DictionaryBytes(3, {{0, "!?"}, {1, "A"}, {1, "B"}}));
    EXPECT_EQ(ListEntryText(0, list, count), "!?");
    EXPECT_EQ(list[0].flag, 0);
    EXPECT_EQ(ListEntryText(2, list, count), "B");
}

// The texts are compared entry by entry over the length of the working list; extra authorized
// entries are accepted, extra working ones are not. The flags do not count: "A" is in use in one
// list and not in the other, and the first case still gives 1. A missing authorized list gives 1
// as well, so nothing restricts the station.
TEST(DictionaryAuthorized, WorkingListMustBeTheBeginningOfTheAuthorizedOne) {
    struct Case {
        std::string name;
        std::string authorized, working;  // "" missing
        std::int32_t expected;
    } cases[] = {
        {"more entries authorized", DictionaryBytes(3, {{1, "!?"}, {1, "A"}, {0, "B"}}),
         DictionaryBytes(2, {{1, "!?"}, {0, "A"}}), 1},
        {"working has one more", DictionaryBytes(2, {{1, "!?"}, {1, "A"}}),
         DictionaryBytes(3, {{1, "!?"}, {1, "A"}, {1, "B"}}), -1},
        {"different text", DictionaryBytes(2, {{1, "!?"}, {1, "A"}}),
         DictionaryBytes(2, {{1, "!?"}, {1, "C"}}), -1},
        {"count below one", DictionaryBytes(0, {}), DictionaryBytes(1, {{1, "!?"}}), -1},
        {"authorized missing", "", DictionaryBytes(1, {{1, "!?"}}), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Station st;
        fs::create_directories(st.App() / "Author");
        std::string a = (st.App() / "Author" / "diag.dat").string(), w = Dat(st, "diag.dat");
        if (!c.authorized.empty()) testkit::WriteBytes(a, c.authorized);
        testkit::WriteBytes(w, c.working);
        EXPECT_EQ(CompareAuthorizedList(st.ctx, a, w), c.expected);
    }
    Station st;
    testkit::WriteBytes(st.base / "a", "12");
    testkit::WriteBytes(st.base / "b", "123");
    // The answer is −1 when the first file is the smaller one and 1 when it is larger; a missing
    // second file also gives 1.
    EXPECT_EQ(CompareFileSizes((st.base / "a").string(), (st.base / "b").string()), -1);
    EXPECT_EQ(CompareFileSizes((st.base / "b").string(), (st.base / "a").string()), 1);
    EXPECT_EQ(CompareFileSizes((st.base / "a").string(), (st.base / "none").string()), 1);
}

TEST(DictionaryReload, LoadsAllFiveAndClearsReadOnly) {
    Station st;
    testkit::WriteBytes(st.Work() / "IXO" / "0012025010214050937.ixo", "IXO");
    // The reload finds its prompt under exactly this section spelling and key; changing either
    // here loses the expected text.
    testkit::WriteBytes(st.App() / "Lang" / "Form_DataExam.Rus",
                        "[Mesages]\r\nString2019=No depout list\r\n");
    // Each file carries its own name as entry 1, so a file loaded into the wrong list shows up.
    // depout.dat is left out: with an image present it must bring up the prompt and be created
    // with one entry.
    for (const char* f : {"diag.dat", "depin.dat", "phys.dat", "lab.dat"})
        testkit::WriteBytes(Dat(st, f), DictionaryBytes(2, {{1, "!?"}, {1, f}}));
    fs::permissions(Dat(st, "phys.dat"), fs::perms(0444));
    EXPECT_EQ(ЗагрузитьСпискиЗаново(st.ctx, st.store), ListLoadEnd::GoOn);
    EXPECT_EQ(st.Shown(), "No depout list");
    EXPECT_EQ(ListEntryText(1, st.store.DiagList, st.store.DiagCount), "diag.dat");
    EXPECT_EQ(ListEntryText(1, st.store.LabList, st.store.LabCount), "lab.dat");
    EXPECT_EQ(st.store.DepOutCount, 1);
    EXPECT_EQ(st.store.PhysCount, 2);
    // A save has to be able to rewrite the list later, so the reload must give the owner the write
    // permission back.
    EXPECT_NE(fs::status(Dat(st, "phys.dat")).permissions() & fs::perms::owner_write, fs::perms::none);
}

TEST(EnglishCaptions, CatalogueFirstThenTheEnglishLanguageFile) {
    Station st;
    // Numbers below 1 have no caption and give an empty text.
    EXPECT_EQ(НайтиЗону(st.ctx, 0), "");
    EXPECT_EQ(НайтиПроекцию(st.ctx, -1), "");
    testkit::WriteBytes(
        st.App() / "Form_Main.Eng",
        "[Examinations]\r\nExamCaption03=  Chest\r\n[Projection]\r\nProjectionCaption01=AP\r\n");
    // The number is written with two digits in the key, 3 becoming ExamCaption03, and the blanks
    // before the value are dropped.
    EXPECT_EQ(НайтиЗону(st.ctx, 3), "Chest");  // from the file beside the programs
    EXPECT_EQ(НайтиПроекцию(st.ctx, 1), "AP");
    testkit::WriteBytes(st.App() / "Lang" / "Form_Main.Eng", "[Examinations]\r\nExamCaption03=Thorax\r\n");
    EXPECT_EQ(НайтиЗону(st.ctx, 3), "Thorax");
    testkit::WriteBytes(st.Work() / "Exams" / "engorgan.ini", "[Examinations]\r\nExamCaption04=Skull\r\n");
    EXPECT_EQ(НайтиЗону(st.ctx, 4), "Skull");
    // The catalogue replaces the language files as a whole. "Thorax" is still in the Lang folder
    // but is not used to fill the gap.
    EXPECT_EQ(НайтиЗону(st.ctx, 3), "");  // the catalogue has no such key
}

}  // namespace
}  // namespace examstore_test
