// Result files are looked up in one listing of Physdat per fill; the listing must never
// outlive the fill, or a file another station writes would stay hidden.
#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <utility>

#include "workstation/exambook/tests/book_station.h"

namespace exambook_test {
namespace {

std::string ResultFile(std::uint8_t result, const std::string& full) {
    std::string b(38, '\0');
    b[0] = char(result);
    for (std::size_t i = 12; i < 24; ++i) b[i] = '0';
    for (std::size_t i = 0; i < 4; ++i) b[28 + i] = i < full.size() ? full[i] : ' ';
    for (std::size_t i = 0; i < 4; ++i) b[32 + i] = ' ';
    return b;
}

struct TwoStations {
    TwoStations() : capture(work.path(), 1, 2), console(work.path(), 2, 2) {
        MakeWorkFolder(work.path());
        for (int n = 1; n <= 3; ++n) {
            examstore::ExamRecord r = Exam(n, "Patient" + std::to_string(n));
            r.analysisResult = 0;
            capture.Add(r);
        }
        capture.Save();
        console.Load();
    }
    testkit::TempDir work;
    BookStation capture, console;
};

TEST(ResultLookup, FileWrittenUnderAnotherCaseAfterTheFillIsFoundOnTheNextFill) {
    const char* spellings[] = {"psd", "PSD", "Psd"};
    for (const char* ext : spellings) {
        TwoStations b;
        const std::string id = b.capture.store.ExamList[1].ExamId;
        ASSERT_EQ(b.console.Cell(1, 10), "Not described");
        // The capture station's physician writes the result while the console shows its book.
        testkit::WriteBytes(b.work.path() / "Physdat" / (id + "." + ext), ResultFile(4, "Full"));
        EXPECT_EQ(b.console.Cell(1, 10), "Not described") << "the shown rows stay as filled";
        b.console.book->ОбновитьСписокПО_1();
        EXPECT_EQ(b.console.Cell(1, 10), "Pathology control") << ext;
        EXPECT_EQ(b.console.Foreground(1).color(), QColor(0, 255, 0)) << ext;
        EXPECT_EQ(b.console.Cell(0, 10), "Not described") << "the neighbours keep their own result";
        EXPECT_EQ(b.console.Cell(2, 10), "Not described");

        // Removed again by the capture station's merge: the next fill goes back to the record.
        std::filesystem::remove(b.work.path() / "Physdat" / (id + "." + ext));
        b.console.book->ОбновитьСписокПО_1();
        EXPECT_EQ(b.console.Cell(1, 10), "Not described") << ext;
    }
}

// Message boxes that let another station act while the box is up, as a user answering it
// gives them time to.
class BoxesWithAnotherStation : public platform::ui::MessageBoxes {
  public:
    std::function<void()> meanwhile;
    platform::ui::MsgResult Show(std::string_view, std::string_view, platform::ui::MsgIcon,
                                 platform::ui::MsgButtons) override {
        if (meanwhile) std::exchange(meanwhile, nullptr)();
        return platform::ui::MsgResult::Ok;
    }
};

TEST(ResultLookup, FileWrittenUnderAnotherCaseDuringTheFillIsFoundOnTheNextFill) {
    TwoStations b;
    const std::string id = b.capture.store.ExamList[1].ExamId;
    // The first row's referring code is bad; on archive data that stops the fill with a
    // warning after the result folder was listed, and the capture station writes then.
    BoxesWithAnotherStation boxes;
    boxes.meanwhile = [&] {
        testkit::WriteBytes(b.work.path() / "Physdat" / (id + ".PSD"), ResultFile(4, "Full"));
    };
    b.console.ctx.messages = &boxes;
    b.console.store.ArchiveMode = true;
    b.console.s.IgnoreListError = 0;
    b.console.book->ReferringLookupOn = true;
    b.console.ListView_Exam->Clear();
    b.console.ListView_Add->Clear();
    b.console.Load();
    ASSERT_FALSE(boxes.meanwhile) << "the warning came during the fill";
    // The fill lists the folder on a thread of its own, before or after the write.
    const std::string during = b.console.Cell(1, 10);
    EXPECT_TRUE(during == "Not described" || during == "Pathology control") << during;

    b.console.ListView_Exam->Clear();
    b.console.ListView_Add->Clear();
    b.console.Load();
    EXPECT_EQ(b.console.Cell(1, 10), "Pathology control");
    EXPECT_EQ(b.console.Foreground(1).color(), QColor(0, 255, 0));
    EXPECT_EQ(b.console.Cell(2, 10), "Not described");
}

TEST(ResultLookup, MergeOnTheCaptureStationTakesEverySpelling) {
    TwoStations b;
    const std::string first = b.capture.store.ExamList[0].ExamId, last = b.capture.store.ExamList[2].ExamId;
    testkit::WriteBytes(b.work.path() / "Physdat" / (first + ".PSD"), ResultFile(2, "Full"));
    testkit::WriteBytes(b.work.path() / "Physdat" / (last + ".psd"), ResultFile(5, "    "));
    b.capture.Load();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    b.capture.book->ОбновитьСписок(1);
    EXPECT_EQ(b.capture.store.ExamList[0].analysisResult, 2);
    EXPECT_EQ(b.capture.store.ExamList[1].analysisResult, 0);
    EXPECT_EQ(b.capture.store.ExamList[2].analysisResult, 5);
    EXPECT_EQ(b.capture.Cell(0, 10), "Norm");
    EXPECT_EQ(b.capture.Cell(2, 10), "Pathology");
}

}  // namespace
}  // namespace exambook_test
