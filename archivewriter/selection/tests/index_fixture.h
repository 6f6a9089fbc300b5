/*
 * Prepares both sides of an index append and the means to check its result. IndexBytes joins a
 * 31-byte header and the 329-byte records of OldRecordBytes into an old index, while Station makes
 * a temporary folder tree and fills an append call whose pointers lead to its own members. A test
 * places old index bytes if it wants them, runs the append with that call, and then looks at the
 * message boxes, the noted keys, the history log and, through the sqlite3 program, the rows.
 */
#pragma once
// A big-examinations folder for the index tests: index files written byte by byte from the
// record offsets (not by the code under test), disc examinations, and an append call on a
// station context with scripted message boxes.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "archivewriter/common/writer_settings.h"
#include "archivewriter/selection/archive_index_append.h"
#include "core/app_context.h"
#include "platform/sys/clock.h"
#include "platform/ui/message_box.h"
#include "testkit/run_tool.h"
#include "testkit/temp_dir.h"
#include "workstation/examstore/exam_record.h"

namespace selection_test {

namespace fs = std::filesystem;

// The lowest byte goes first, so 300 is stored as 2C 01 00 00. Bytes are overwritten in place, so
// the string must already reach at + 4.
inline void PutLe32(std::string& s, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s[at + std::size_t(i)] = char((v >> (8 * i)) & 0xFF);
}

// Short text is padded with spaces and long text is cut, so exactly `width` bytes change; the
// string must already hold them.
inline void Put(std::string& s, std::size_t at, std::size_t width, std::string_view text) {
    for (std::size_t i = 0; i < width; ++i) s[at + i] = i < text.size() ? text[i] : ' ';
}

// Record n of an old disc: printable, distinct per record, labelled "2019030112" + n % 10.
inline std::string OldRecordBytes(int n) {
    std::string r(329, ' ');
    for (std::size_t i = 0; i < r.size(); ++i) r[i] = char('A' + (n * 7 + int(i)) % 26);
    // These three bytes replace letters with small binary values: record 5 gets 1, 2 and 5.
    r[32] = 1;
    r[154] = char(n % 3);
    r[235] = char(n % 6);
    // Both texts fill their fields exactly, and the second ends the record at byte 329. Record 12
    // gets the label 20190301122 and then 0012019030110000012; labels come round after ten
    // records, the second field does not.
    Put(r, 299, 11, "2019030112" + std::to_string(n % 10));
    Put(r, 310, 19, "00120190301" + std::to_string(10000000 + n));
    return r;
}

// A whole index of `count` old records with the given header text and reserved values.
inline std::string IndexBytes(int count, std::string_view text = "zzzzzzzzzzzzzzzzzzz", std::uint32_t r24 = 0,
                              std::uint32_t r28 = 0) {
    std::string h(31, '\0');
    PutLe32(h, 0, std::uint32_t(count));
    Put(h, 4, 19, text);
    PutLe32(h, 24, r24);
    // The header ends at byte 30, so only the low three bytes of r28 fit and PutLe32 would write
    // past the string. 0x01020304 is stored as 04 03 02.
    for (int i = 0; i < 3; ++i) h[28 + std::size_t(i)] = char((r28 >> (8 * i)) & 0xFF);
    for (int n = 0; n < count; ++n) h += OldRecordBytes(n);
    return h;
}

// ExamId and surname tell the examinations apart; the other varying fields cycle. DiscExam(13) has
// ExamId 0012026121500000013, image number "003 ", organ 2, projection 1, sex 1 and result 4.
inline examstore::ExamRecord DiscExam(int i) {
    examstore::ExamRecord e = examstore::BlankExamRecord();
    e.ExamId = "0012026121" + std::to_string(500000000 + i);
    e.imageNumber = "00" + std::to_string(i % 10) + " ";
    e.organNumber = 1 + i % 3;
    e.projectionNumber = i % 2;
    e.imageTaken = 1;
    e.xrayDate = "12052003";
    e.surname = "Surname" + std::to_string(i);
    e.firstName = "Anna";
    e.secondName = "Petrovna";
    e.birthDay = "07";
    e.birthMonth = "11";
    e.birthYear = "1950";
    e.sex = std::uint8_t(i % 3);
    e.analysisResult = std::uint8_t(1 + i % 5);
    e.diagDate = "13052003";
    return e;
}

inline std::vector<examstore::ExamRecord> DiscExams(int count) {
    std::vector<examstore::ExamRecord> v;
    for (int i = 0; i < count; ++i) v.push_back(DiscExam(i));
    return v;
}

struct History {
    std::vector<std::string> lines;
};

// A station whose BigExamsPath is a temporary folder, and an append call for one disc.
struct Station {
    // ctx and call keep addresses of members of this object, and the key callback captures `this`,
    // so a Station must stay where it was built: a copy would still point into the first one.
    testkit::TempDir dir;
    platform::ManualClock clock{platform::LocalTime{2026, 12, 15, 9, 7, 0, 0}};
    platform::ui::ScriptedMessageBoxes boxes;
    core::AppContext ctx;
    std::vector<std::string> examCaptions, projectionCaptions, icons;
    std::vector<examstore::ExamRecord> exams;
    archivewriter::WriterSettings writer;
    std::vector<int> keysWritten;
    selection::ArchiveAppendCall call;

    explicit Station(int discCount = 40) {
        ctx.AppPath = (dir / "app").string();
        ctx.BigExamsPath = (dir / "big").string();
        // The BibExams folder inside is not created here, so a new station has neither an index
        // nor a database.
        fs::create_directories(dir / "big");
        fs::create_directories(dir / "app" / "Error");
        writer.MessageOnlyCriticalError = 0;
        writer.CreateLogFile = 1;
        ctx.LangCode = "Eng";
        ctx.codePage = platform::CodePage::Cp1251;
        ctx.ErrorText = "Error : ";
        ctx.RebootText = " Reboot computer please. ";
        ctx.clock = &clock;
        ctx.messages = &boxes;
        // The caption tables reach past the numbers DiscExam gives (organs 1 to 3, projections 0
        // and 1), and each caption ends in its own position. Icons repeat after 100: entry 105 is
        // I5.
        for (int i = 0; i < 100; ++i) examCaptions.push_back("Organ caption " + std::to_string(i));
        for (int i = 0; i < 10; ++i) projectionCaptions.push_back("Projection " + std::to_string(i));
        for (int i = 0; i < 1000; ++i) icons.push_back("I" + std::to_string(i % 100));
        exams = DiscExams(discCount);
        call.ctx = &ctx;
        call.texts = {"String1011 text", "String1012 text", "String1013 text", "String1014 text",
                      "New database is created", "Label_Work_C6 text"};
        call.writer = &writer;
        call.sources.examCaptions = &examCaptions;
        call.sources.projectionCaptions = &projectionCaptions;
        call.sources.examIconTable = &icons;
        call.discExams = &exams;
        call.discLabel = "20261215090";
        // No key is written; the index passed in is noted, so a test can check which examinations
        // were asked for and in what order.
        call.writeDiscIndexKeys = [this](int i, const examstore::ExamRecord&) { keysWritten.push_back(i); };
    }

    fs::path Big(std::string_view rel) const { return dir / "big" / rel; }
    fs::path Index() const { return Big("BibExams/bigexams.dat"); }
    fs::path Database() const { return Big("BibExams/bigexams.mdb"); }

    // The archive history log as written.
    std::string History() const {
        // A log that does not exist reads as an empty string, the same as an empty log.
        const fs::path log = dir / "app" / "Error" / "ArcHistory.log";
        return fs::exists(log) ? testkit::ReadBytes(log) : std::string();
    }

    std::vector<std::string> Texts() const {
        std::vector<std::string> t;
        for (const auto& s : boxes.shown()) t.push_back(s.text);
        return t;
    }
};

// Runs SQL through the sqlite3 program on the file; its output.
inline std::string Sqlite(const fs::path& db, const std::string& sql) {
    // EXPECT is used because ASSERT needs a function that returns void; after a failed run the
    // output is still returned.
    const testkit::ToolRun r = testkit::RunTool({"sqlite3", "-batch", db.string(), sql});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    return r.output;
}

// stoi stops at the line end after the number, and throws if the output does not begin with one.
inline int RowCount(const fs::path& db) { return std::stoi(Sqlite(db, "SELECT count(*) FROM Examination_Archives")); }

}  // namespace selection_test
