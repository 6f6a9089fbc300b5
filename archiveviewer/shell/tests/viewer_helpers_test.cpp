// The viewer's own helpers on files in a temporary folder: existence by search, the
// dictionary lists it never creates, the index count, the logs and the volume labels.
#include "archiveviewer/shell/viewer_helpers.h"

#include <gtest/gtest.h>

#include "archivewriter/selection/archive_index_record.h"
#include "archiveviewer/shell/tests/viewer_station.h"
#include "platform/sys/volume.h"
#include "workstation/examstore/dictionary_record.h"

namespace archiveviewer::testing {
namespace {

using examstore::DictionaryList;
using examstore::DictionaryRecord;

// Calls the viewer's free helper functions on small files written to the test drives and checks
// both the returned values and the message boxes shown. The constructor fills only the paths and
// message texts the helpers use, without a full start. Failures are reported in two ways, by a
// result or -1 and, for damaged files, by a box as well; a missing file stays silent.
class Helpers : public ViewerStation {
  public:
    Helpers() {
        Fresh();
        v->ctx.AppPath = App().string();
        v->ctx.WorkPath = "D:";
        v->ctx.BigExamsPath = "D:";
        // The padding is kept in the messages: ErrorText, the code and RebootText are joined as
        // they are, giving "Error   4001 Reboot computer          ".
        v->ctx.ErrorText = "Error   ";
        v->ctx.RebootText = " Reboot computer          ";
    }
    static DictionaryList Entries(int n) {
        DictionaryList l;
        // Texts are numbered from 0 and padded on both sides, so a lookup that returns "Entry 1"
        // also proves the trimming.
        for (int i = 0; i < n; ++i) l.push_back({1, "  Entry " + std::to_string(i) + std::string(10, ' ')});
        return l;
    }
};

TEST_F(Helpers, PathExistsByFind) {
    fs::create_directories(Drive("D") / "IXO");
    testkit::WriteBytes(Drive("D") / "empty.dat", "");
    // Folders, empty files and wildcard patterns all count as existing, because the answer comes
    // from a search and not from opening the file.
    EXPECT_EQ(PathExistsByFind("D:\\IXO"), 1);
    EXPECT_EQ(PathExistsByFind("D:\\empty.dat"), 1);
    EXPECT_EQ(PathExistsByFind("D:\\emp*.dat"), 1);
    EXPECT_EQ(PathExistsByFind("D:\\none*.dat"), -1);
}

TEST_F(Helpers, DictionaryListsAreReadAndNeverCreated) {
    const fs::path file = Drive("D") / "list.dat";
    struct Case {
        const char* what;
        std::string bytes;  // empty: no file
        ListLoad result;
        std::int32_t found, count;
        std::vector<std::string> shown;
    };
    // Builds a valid file and overwrites its first four bytes with another count, lowest byte
    // first, leaving the records alone. A count of 4 becomes 04 00 00 00, and -1 becomes FF FF FF
    // FF through the unsigned conversion.
    auto withCount = [](int count, int records) {
        std::string b = examstore::DictionaryToBytes(Entries(records), records, platform::CodePage::Cp1251);
        const auto c = static_cast<std::uint32_t>(count);
        for (int i = 0; i < 4; ++i) b[std::size_t(i)] = char((c >> (8 * i)) & 0xFF);
        return b;
    };
    const std::string bad = "D:\\list.dat is bad!";
    // The cases separate three kinds of trouble: more entries counted than stored is Bad with a
    // message naming the file, an unusable count is Failed with an error code, and no file is
    // Missing without a message. A file that exists reports found as 1 even when it cannot be
    // loaded.
    const Case cases[] = {
        {"n entries", withCount(3, 3), ListLoad::Loaded, 1, 3, {}},
        {"n + 1 counted", withCount(4, 3), ListLoad::Bad, 1, -7, {bad}},
        {"count 0 is an empty list", withCount(0, 0), ListLoad::Loaded, 1, 0, {}},
        {"negative count", withCount(-1, 2), ListLoad::Failed, 1, -7, {"Error   4001 Reboot computer          "}},
        {"shorter than its count field", std::string("\x01\x00", 2), ListLoad::Failed, 1, -7,
         {"Error   4001 Reboot computer          "}},
        {"missing", "", ListLoad::Missing, -1, -7, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the file of the previous case, so that the missing case really finds none.
        fs::remove(file);
        if (!c.bytes.empty()) testkit::WriteBytes(file, c.bytes);
        boxes.Clear();
        // Recognisable starting values: unless the load succeeds, the list must still hold
        // "before" and the count must still be -7.
        DictionaryList list = {{1, "before"}};
        std::int32_t count = -7, found = 0;
        EXPECT_EQ(ListFileLoadNoCreate(*v, "D:\\list.dat", list, count, found), c.result);
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(count, c.count);
        EXPECT_EQ(Shown(), c.shown);
        if (c.result != ListLoad::Loaded) {
            EXPECT_EQ(list, (DictionaryList{{1, "before"}}));
        }
        if (c.what == std::string("missing")) {
            EXPECT_FALSE(fs::exists(file)) << "never created";
        }
    }
}

TEST_F(Helpers, EntriesByCode) {
    const DictionaryList list = Entries(2);
    struct Case {
        std::int32_t code, count;
        const char* text;
        std::int32_t found;
    };
    // Codes are positions from 0, so with two entries code 1 is the last valid one and code 2 is
    // refused. The last case claims a count of 3 for a list of two, and code 2 must still not read
    // past the end.
    for (const Case c : {Case{1, 2, "Entry 1", 1}, Case{2, 2, "", -1}, Case{-1, 2, "", -1}, Case{2, 3, "", -1}}) {
        std::int32_t found = 0;
        EXPECT_EQ(ListEntryByCode(c.code, list, c.count, found), c.text) << c.code << "/" << c.count;
        EXPECT_EQ(found, c.found) << c.code << "/" << c.count;
    }
}

TEST_F(Helpers, TheIndexCountAndATruncatedHeader) {
    // Without an index file the count is -1 and no box appears, unlike the shortened header below,
    // which gives -1 together with an error.
    EXPECT_EQ(ReadArchiveIndexCount(*v), -1);
    EXPECT_TRUE(Shown().empty());
    fs::create_directories(Drive("D") / "BibExams");
    selection::ArchiveIndexHeader h;
    h.count = 1234;
    testkit::WriteBytes(Drive("D") / "BibExams/bigexams.dat", selection::ArchiveIndexHeaderToBytes(h));
    EXPECT_EQ(ReadArchiveIndexCount(*v), 1234);
    // Keeps only the first 20 bytes of the header, so it cannot be read whole.
    testkit::WriteBytes(Drive("D") / "BibExams/bigexams.dat", selection::ArchiveIndexHeaderToBytes(h).substr(0, 20));
    EXPECT_EQ(ReadArchiveIndexCount(*v), -1);
    EXPECT_EQ(Shown(), std::vector<std::string>{"Error   100511 Reboot computer          "});
}

TEST_F(Helpers, VolumeLabels) {
    ASSERT_TRUE(platform::SetVolumeLabel("E:", "ARC_0007"));
    fs::create_directories(Drive("E") / "Arc/Disc07");
    struct Case {
        const char* text;
        const char* label;
    };
    // A path gives the label of its drive. Texts that are too short or have no colon, such as
    // "xy", give an empty label, as does F:, which has none; only the absent drive Q: gives "Not
    // found".
    for (const Case c : {Case{"x", ""}, Case{"xy", ""}, Case{"", ""}, Case{"E:", "ARC_0007"},
                         Case{"E:\\Arc\\Disc07", "ARC_0007"}, Case{"Q:", "Not found"}, Case{"F:", ""}})
        EXPECT_EQ(VolumeLabelOf(c.text), c.label) << c.text;
}

TEST_F(Helpers, LogsKeepTheLastPassOfEachKey) {
    // The log goes into the Error folder, which is made here first, while the timing file lies
    // directly in the program folder.
    fs::create_directories(App() / "Error");
    LogViewer(*v, "Form1:Form_Load1", "first");
    LogViewer(*v, "Form1:Form_Load1", "second");
    LogTiming(*v, "Load dialog");
    std::string value;
    platform::GetProfileString((App() / "Error/Vornak.log").string(), "Log", "Form1:Form_Load1", "", value,
                               v->ctx.codePage);
    EXPECT_EQ(value, "second");
    platform::GetProfileString((App() / "time.ini").string(), "TIME", "Load dialog", "", value, v->ctx.codePage);
    // Milliseconds are padded to three digits, so 7 is written as 007.
    EXPECT_EQ(value, "14:05:09.007");
}

}  // namespace
}  // namespace archiveviewer::testing
