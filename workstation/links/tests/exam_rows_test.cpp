// The examination rows the capture station passes to the physicians' consoles: the
// 205-byte layout, the copies for each console, and a console's tick over its files.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "core/app_context.h"
#include "core/station_settings.h"
#include "platform/sys/clock.h"
#include "testkit/temp_dir.h"
#include "workstation/links/exam_row_exchange.h"
#include "workstation/links/exam_row_file.h"

namespace links_test {
namespace {

namespace fs = std::filesystem;

const std::string kId = "00125010109000000A1";  // 19 letters and digits

links::ExamListRow Row(const std::string& examId, const std::string& surname = "Petrov") {
    links::ExamListRow r;
    r.icon = "CHT";
    r.text = {"12", "08 09", surname, "Ivan", "Petrovich", "1970-05-12", "M", "Worker", "Clinic",
              "", "Not descr", examId, "Chest/Frontal"};
    return r;
}

// The same row laid out by hand from the field table: offset, width, text.
std::string RowBytesByHand(const std::string& examId, const std::string& surname = "Petrov") {
    std::string b(205, ' ');
    const std::pair<std::size_t, std::string> fields[] = {
        {0, "CHT"},    {3, "12"},       {7, "08 09"},    {12, surname},  {42, "Ivan"},
        {72, "Petrovich"}, {102, "1970"}, {106, "M"},    {107, "Worker"}, {117, "Clinic"},
        {137, "Not descr"}, {147, examId}, {166, "Chest/Frontal"},
    };
    for (const auto& [at, text] : fields) b.replace(at, text.size(), text);
    return b;
}

TEST(ExamListRow, FieldsAtTheirOffsetsCutToTheirWidths) {
    EXPECT_EQ(links::EncodeExamListRow(Row(kId), platform::CodePage::Cp1252), RowBytesByHand(kId));
    const auto back = links::DecodeExamListRow(RowBytesByHand(kId) + "more", platform::CodePage::Cp1252);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->text[11], kId);
    EXPECT_EQ(back->text[5], "1970");
    EXPECT_FALSE(links::DecodeExamListRow(RowBytesByHand(kId).substr(0, 204), platform::CodePage::Cp1252));
    // Cyrillic in the station's code page, one byte a letter.
    links::ExamListRow ru = Row(kId, "Щербакова");
    EXPECT_EQ(links::EncodeExamListRow(ru, platform::CodePage::Cp1251).substr(12, 9), "\xD9\xE5\xF0\xE1\xE0\xEA\xEE\xE2\xE0");
}

TEST(ExamListRow, FileNamesOfOneConsole) {
    EXPECT_EQ(links::ExamRowFileName(2, kId), "Add02" + kId + ".tmp");
    EXPECT_EQ(links::ExamIdOfRowFileName("Add02" + kId + ".tmp", 2), kId);
    EXPECT_EQ(links::ExamIdOfRowFileName("ADD02" + kId + ".TMP", 2), kId);
    for (const std::string& bad : {"Add03" + kId + ".tmp", "Add02" + kId + "x.tmp", "Add02" + kId.substr(1) + ".tmp",
                                  std::string("Add02../../../etc/pas.tmp")})
        EXPECT_FALSE(links::ExamIdOfRowFileName(bad, 2)) << bad;
}

struct Stations : ::testing::Test {
    Stations() {
        for (const char* sub : {"app/Temp", "app/Error", "work/Temp"}) fs::create_directories(dir / sub);
        ctx.AppPath = (dir / "app").string();
        ctx.WorkPath = (dir / "work").string();
        ctx.codePage = platform::CodePage::Cp1252;
        ctx.clock = &clock;
        s.ConsoleNum = 3;
        s.ConsoleCur = 1;
    }
    fs::path Temp(const std::string& name) const { return dir / "work/Temp" / name; }
    std::string Id(int i) const {
        std::string id = kId;
        std::string n = std::to_string(i);
        return id.replace(19 - n.size(), n.size(), n);
    }
    testkit::TempDir dir;
    platform::ManualClock clock{{2025, 3, 8, 14, 10, 0, 0}};
    core::AppContext ctx;
    core::StationSettings s;
};

TEST_F(Stations, TheCaptureStationCopiesTheRowForEveryConsole) {
    EXPECT_EQ(links::ПослатьСообщениеВрачу(ctx, s, Row(kId)), 2);
    EXPECT_EQ(testkit::ReadBytes(Temp("Add02" + kId + ".tmp")), RowBytesByHand(kId));
    EXPECT_EQ(testkit::ReadBytes(Temp("Add03" + kId + ".tmp")), RowBytesByHand(kId));
    EXPECT_FALSE(fs::exists(Temp("Add01" + kId + ".tmp")));
    EXPECT_EQ(testkit::ReadBytes(dir / "app/Temp" / ("Add" + kId + ".tmp")), RowBytesByHand(kId));
    // Sent again after the card was edited: the consoles get the row as it stands now.
    EXPECT_EQ(links::ПослатьСообщениеВрачу(ctx, s, Row(kId, "Sidorov")), 2);
    EXPECT_EQ(testkit::ReadBytes(Temp("Add02" + kId + ".tmp")), RowBytesByHand(kId, "Sidorov"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "work/Temp"), {}), 2) << "no temporary left";
    // Only the capture station sends, and only a usable ExamId becomes a file name.
    s.ConsoleCur = 2;
    EXPECT_EQ(links::ПослатьСообщениеВрачу(ctx, s, Row(Id(7))), 0);
    s.ConsoleCur = 1;
    EXPECT_EQ(links::ПослатьСообщениеВрачу(ctx, s, Row("../../../etc/passwd")), 0);
}

// The console's list as the receiver sees it.
struct ListDouble : links::ExamRowList {
    std::unordered_set<std::string> ListedExamIds() override {
        ++listings;
        std::unordered_set<std::string> ids;
        for (const auto& r : rows) ids.insert(r.text[11]);
        return ids;
    }
    void AddRow(const std::string& icon, const std::array<std::string, 14>& text, bool red) override {
        rows.push_back({icon, text, red});
    }
    void ReloadAfterRows() override { ++reloads; }
    struct Added {
        std::string icon;
        std::array<std::string, 14> text;
        bool red;
    };
    std::vector<Added> rows;
    int reloads = 0, listings = 0;
};

TEST_F(Stations, AConsoleAddsEachExaminationOnceAndRedWhenNotDescribed) {
    links::ПослатьСообщениеВрачу(ctx, s, Row(kId));
    s.ConsoleCur = 2;
    ListDouble list;
    links::ExamRowReceiver receiver;
    auto tick = receiver.Tick(ctx, s, list, "Not descr");
    EXPECT_EQ(tick.added, 1);
    ASSERT_EQ(list.rows.size(), 1u);
    EXPECT_EQ(list.rows[0].icon, "CHT");
    EXPECT_EQ(list.rows[0].text[2], "Petrov");
    EXPECT_EQ(list.rows[0].text[11], kId);
    EXPECT_EQ(list.rows[0].text[13], kId.substr(3));
    EXPECT_TRUE(list.rows[0].red);
    EXPECT_EQ(list.reloads, 1);
    EXPECT_FALSE(fs::exists(Temp("Add02" + kId + ".tmp")));
    EXPECT_TRUE(fs::exists(Temp("Add03" + kId + ".tmp"))) << "console 3's copy is its own";

    // The same examination again: the file goes, no second row, the reloads still run.
    s.ConsoleCur = 1;
    links::ПослатьСообщениеВрачу(ctx, s, Row(kId));
    s.ConsoleCur = 2;
    tick = receiver.Tick(ctx, s, list, "Report");
    EXPECT_EQ(tick.taken, 1);
    EXPECT_EQ(list.rows.size(), 1u);
    EXPECT_EQ(list.reloads, 2);
    // Nothing waiting: no reload.
    receiver.Tick(ctx, s, list, "Report");
    EXPECT_EQ(list.reloads, 2);
}

TEST_F(Stations, AThousandFilesATickAndOneReloadEach) {
    for (int i = 0; i < 1001; ++i)
        testkit::WriteBytes(Temp(links::ExamRowFileName(2, Id(i))),
                            links::EncodeExamListRow(Row(Id(i)), ctx.codePage));
    s.ConsoleCur = 2;
    ListDouble list;
    links::ExamRowReceiver receiver;
    EXPECT_EQ(receiver.Tick(ctx, s, list, "x").added, 1000);
    EXPECT_EQ(list.reloads, 1);
    EXPECT_EQ(list.listings, 1) << "the list is read once a tick, not per file";
    EXPECT_EQ(receiver.Tick(ctx, s, list, "x").added, 1);
    EXPECT_EQ(list.rows.size(), 1001u);
    EXPECT_EQ(list.reloads, 2);
}

TEST_F(Stations, BadRowFilesArePutAsideAndTheTickGoesOn) {
    s.ConsoleCur = 2;
    const std::string good = links::ExamRowFileName(2, Id(5));
    testkit::WriteBytes(Temp(good), links::EncodeExamListRow(Row(Id(5)), ctx.codePage));
    const std::map<std::string, std::string> bad = {
        {links::ExamRowFileName(2, Id(1)), RowBytesByHand(Id(1)).substr(0, 100)},  // short
        {links::ExamRowFileName(2, Id(2)), RowBytesByHand(Id(3))},                 // another examination
        {"Add02" + Id(4).substr(0, 18) + "-.tmp", RowBytesByHand(Id(4))},          // no ExamId in the name
    };
    for (const auto& [name, bytes] : bad) testkit::WriteBytes(Temp(name), bytes);
    ListDouble list;
    links::ExamRowReceiver receiver;
    const auto tick = receiver.Tick(ctx, s, list, "x");
    EXPECT_EQ(tick.damaged, 3);
    EXPECT_EQ(tick.added, 1);
    ASSERT_EQ(list.rows.size(), 1u);
    EXPECT_EQ(list.rows[0].text[11], Id(5));
    for (const auto& [name, bytes] : bad) {
        EXPECT_FALSE(fs::exists(Temp(name))) << name;
        EXPECT_TRUE(fs::exists(dir / "app/Error" / ("20250308-141000-000_" + name))) << name;
    }
    EXPECT_TRUE(fs::is_empty(dir / "work/Temp"));
}

}  // namespace
}  // namespace links_test
