// The message files between stations: the clip template, the sender's number, the send
// with a full disk, and what a receiver does with messages it must not show as they are.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/app_context.h"
#include "platform/sys/clock.h"
#include "platform/ui/rtf_writer.h"
#include "platform/ui/wave_file.h"
#include "testkit/temp_dir.h"
#include "workstation/examstore/tests/child_process.h"
#include "workstation/links/station_message_files.h"

namespace links_test {
namespace {

namespace fs = std::filesystem;

// Appends the value low byte first, as RIFF stores its numbers: 50 becomes 32 00 00 00 in hex.
// Shifting and masking keep the result independent of the byte order of the machine running the
// test.
void Put32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s += char((v >> (8 * i)) & 0xFF);
}
void Put16(std::string& s, std::uint16_t v) {
    s += char(v & 0xFF);
    s += char(v >> 8);
}

// The empty clip as its table gives it, field by field.
std::string EmptyWaveFromTable() {
    // Built by hand rather than with the program's own template, so the two can be compared. The
    // offsets matter to Clip: RIFF size at 4, sample count of the "fact" chunk at 46, data size at
    // 54, 58 bytes in total. The RIFF size leaves out its own first 8 bytes, hence 50.
    std::string s = "RIFF";
    Put32(s, 50);
    s += "WAVEfmt ";
    Put32(s, 18);
    Put16(s, 1);
    Put16(s, 1);
    Put32(s, 8000);
    // Bytes per second: 8000 samples of 2 bytes each, one channel.
    Put32(s, 16000);
    Put16(s, 2);
    Put16(s, 16);
    Put16(s, 0);
    s += "fact";
    Put32(s, 4);
    Put32(s, 0);
    s += "data";
    Put32(s, 0);
    return s;
}

// A clip of `samples` 16-bit samples in the same layout.
std::string Clip(std::uint32_t samples) {
    // Patches the three sizes that depend on the length, then appends the samples. Clip(100) has
    // 200 data bytes, a RIFF size of 250 and 258 bytes altogether. Each replace swaps 4 bytes for
    // 4, so the later offsets stay valid.
    std::string s = EmptyWaveFromTable();
    const std::uint32_t data = samples * 2;
    std::string riff;
    Put32(riff, 50 + data);
    s.replace(4, 4, riff);
    std::string count;
    Put32(count, samples);
    s.replace(46, 4, count);
    std::string size;
    Put32(size, data);
    s.replace(54, 4, size);
    // A ramp rather than silence, so lost or shifted bytes show up in a comparison. Values wrap at
    // 65536: sample 219 is 65700 - 65536 = 164.
    for (std::uint32_t i = 0; i < samples; ++i) Put16(s, std::uint16_t(i * 300));
    return s;
}

// One paragraph whose first run is the text; each object follows in a run of its own. The first
// object is therefore runs[1] when the message is read back.
std::string MessageWith(const std::vector<platform::rtf::Embedded>& objects, const std::string& text = "Come to room 3") {
    platform::rtf::Document doc;
    doc.paragraphs.resize(1);
    doc.paragraphs[0].runs.push_back({{}, text, {}});
    for (const auto& o : objects) doc.paragraphs[0].runs.push_back({{}, {}, o});
    return platform::rtf::WriteRtf(doc, platform::CodePage::Cp1252);
}

// A fresh program folder and work folder for each test. The context keeps a pointer to the clock,
// which is declared before it and so outlives it.
struct MessageFolder : ::testing::Test {
    MessageFolder() {
        for (const char* sub : {"app/Temp", "app/Error", "work"}) fs::create_directories(dir / sub);
        ctx.AppPath = (dir / "app").string();
        ctx.WorkPath = (dir / "work").string();
        ctx.LangCode = "Eng";
        ctx.codePage = platform::CodePage::Cp1252;
        ctx.clock = &clock;
    }
    fs::path Work(const std::string& name) const { return dir / "work" / name; }
    // Names of the messages put aside, without the logs that share the folder. Directory order is
    // unspecified, so index the result only after checking that it holds one name.
    std::vector<std::string> ErrorFiles() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir / "app" / "Error"))
            if (e.path().extension() != ".log") out.push_back(e.path().filename().string());
        return out;
    }
    testkit::TempDir dir;
    // This fixed moment reappears in the names of the files put aside: 14:10:05 and 250 ms give
    // "141005-250".
    platform::ManualClock clock{{2025, 3, 8, 14, 10, 5, 250}};
    core::AppContext ctx;
};

TEST_F(MessageFolder, ClipFilesStartFromTheFiftyEightByteTemplate) {
    ASSERT_TRUE(links::СоздатьMesTmpWav(ctx));
    EXPECT_EQ(testkit::ReadBytes(dir / "app/Temp/tmp.wav"), EmptyWaveFromTable());
    EXPECT_EQ(testkit::ReadBytes(dir / "app/Temp/mes_tmp.wav"), EmptyWaveFromTable());
    // The template is made once; a recording is replaced by a fresh copy of it.
    testkit::WriteBytes(dir / "app/Temp/mes_tmp.wav", Clip(800));
    // The extra four bytes mark this copy of the template: finding them in mes_tmp.wav proves it
    // was copied from the file on disk and not built anew.
    const std::string kept = EmptyWaveFromTable() + "kept";
    testkit::WriteBytes(dir / "app/Temp/tmp.wav", kept);
    ASSERT_TRUE(links::СоздатьMesTmpWav(ctx));
    EXPECT_EQ(testkit::ReadBytes(dir / "app/Temp/tmp.wav"), kept);
    EXPECT_EQ(testkit::ReadBytes(dir / "app/Temp/mes_tmp.wav"), kept);
}

TEST(SenderNumber, CountsOnlyTwoDigitsOfAStation) {
    const struct {
        const char* bytes;
        std::optional<int> sender;
    } cases[] = {
        {"01", 1}, {"03", 3}, {" 02 ", 2}, {"02\r\n", 2}, {"              02", 2},
        {"               02", std::nullopt},  // past the 16 bytes read
        {"99", std::nullopt}, {"04", std::nullopt}, {"00", std::nullopt}, {"ab", std::nullopt},
        {"0\r\n2", std::nullopt}, {"2", std::nullopt}, {"002", std::nullopt}, {"", std::nullopt},
    };
    // With three stations the accepted range is 1 to 3, so "00" and "04" fail though they have two
    // digits. The number must stand as exactly two adjacent digits, with blanks or line ends
    // around it.
    for (const auto& c : cases) EXPECT_EQ(links::ParseSenderNumber(c.bytes, 3), c.sender) << '"' << c.bytes << '"';
}

TEST_F(MessageFolder, AMessageIsTakenOnceWithItsClipAndSender) {
    platform::rtf::Embedded clip;
    clip.wav = Clip(4000);
    ASSERT_TRUE(links::WriteStationMessage(ctx, 2, 3, MessageWith({clip})));
    // The receiver is in the file name and the sender in the text file: station 3 writes to
    // station 2.
    EXPECT_EQ(testkit::ReadBytes(Work("Mes_Cn02.txt")), "03");

    links::ReceivedMessage m;
    ASSERT_EQ(links::TakeStationMessage(ctx, 2, 3, m), links::ReceiveResult::Shown);
    EXPECT_EQ(platform::rtf::PlainText(m.document), "Come to room 3");
    ASSERT_EQ(m.document.paragraphs[0].runs.size(), 2u);
    ASSERT_TRUE(m.document.paragraphs[0].runs[1].object);
    EXPECT_EQ(m.document.paragraphs[0].runs[1].object->wav, Clip(4000));
    EXPECT_EQ(m.sender, 3);
    EXPECT_EQ(m.droppedObjects, 0);
    EXPECT_FALSE(fs::exists(Work("Mes_Cn02.rtf")));
    EXPECT_FALSE(fs::exists(Work("Mes_Cn02.txt")));
    // Both files went with the first take, so a second one finds nothing.
    EXPECT_EQ(links::TakeStationMessage(ctx, 2, 3, m), links::ReceiveResult::None);
}

TEST_F(MessageFolder, ObjectsOtherThanWaveClipsAreDroppedAndBadMessagesPutAside) {
    platform::rtf::Embedded good, pastTheObject, riffPast, picture;
    good.wav = Clip(100);
    // Leaves the 58 header bytes and 62 of the 200 sample bytes the header still announces.
    pastTheObject.wav = Clip(100).substr(0, 120);  // its data chunk says 200 bytes
    riffPast.wav = Clip(100);
    riffPast.wav[7] = '\x01';  // the RIFF size 16 MB beyond the object
    picture.picture = platform::ui::EmptyWaveTemplate();  // no PNG: not even shown
    // An embedded package with its result picture, as another word processor writes it.
    const std::string package =
        "{\\rtf1\\ansi Open me{\\object\\objemb{\\*\\objclass Package}{\\*\\objdata 0105000002000000}"
        "{\\result{\\pict\\pngblip\\picw1\\pich1 89504e470d0a1a0a}}}}";

    struct Case {
        const char* what;
        std::string bytes;
        links::ReceiveResult result;
        int clipsKept;
    };
    const Case cases[] = {
        {"good and bad clips", MessageWith({good, pastTheObject, riffPast}), links::ReceiveResult::Shown, 1},
        {"an embedded package", package, links::ReceiveResult::Shown, 0},
        {"truncated", MessageWith({good}).substr(0, 60), links::ReceiveResult::Damaged, 0},
        {"not RTF", "MZ\x90\x00 an executable", links::ReceiveResult::Damaged, 0},
        {"20 MB", "{\\rtf1 " + std::string(20u << 20, 'a') + "}", links::ReceiveResult::Damaged, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each case so that ErrorFiles counts just what this case put aside. The
        // folder must exist again before the check, as iterating a missing directory throws.
        fs::remove_all(dir / "app/Error");
        fs::create_directories(dir / "app/Error");
        // Written straight to the work folder, because these bytes are ones the program's own send
        // would not produce.
        testkit::WriteBytes(Work("Mes_Cn02.rtf"), c.bytes);
        testkit::WriteBytes(Work("Mes_Cn02.txt"), "01");
        links::ReceivedMessage m;
        ASSERT_EQ(links::TakeStationMessage(ctx, 2, 3, m), c.result);
        // Taken or put aside: never shown again.
        EXPECT_FALSE(fs::exists(Work("Mes_Cn02.rtf")));
        if (c.result == links::ReceiveResult::Damaged) {
            // An ASSERT, since the next lines index the first name.
            ASSERT_EQ(ErrorFiles().size(), 1u);
            EXPECT_EQ(ErrorFiles()[0], "20250308-141005-250_Mes_Cn02.rtf");
            // Equal sizes show that the message was kept whole, the 20 MB one included.
            EXPECT_EQ(testkit::ReadBytes(dir / "app/Error" / ErrorFiles()[0]).size(), c.bytes.size());
            continue;
        }
        int clips = 0;
        for (const auto& p : m.document.paragraphs)
            for (const auto& r : p.runs) {
                ASSERT_TRUE(r.object ? !r.object->wav.empty() : true) << "only clips stay";
                clips += r.object ? 1 : 0;
            }
        EXPECT_EQ(clips, c.clipsKept);
        // Both shown cases must lose something: the two faulty clips in the first, the package in
        // the second.
        EXPECT_GT(m.droppedObjects, 0);
    }
}

TEST_F(MessageFolder, AFullDiskSendsNothingHalfWritten) {
    examstore_test::OpenForEveryone(dir.path());
    // The text alone is 8000 bytes, well above the 4096 passed to the child process below.
    const std::string big = MessageWith({}, std::string(8000, 'x'));
    const std::string result = examstore_test::RunInChild({false, 4096}, [&] {
        return std::string(links::WriteStationMessage(ctx, 2, 1, big) ? "sent" : "refused");
    });
    EXPECT_EQ(result, "refused");
    EXPECT_FALSE(fs::exists(Work("Mes_Cn02.rtf")));
    // Goes through the whole folder, so a partly written file under some temporary name fails the
    // test as well. The sender's number file may stay: without the .rtf beside it there is no
    // message.
    for (const auto& e : fs::directory_iterator(dir / "work"))
        EXPECT_TRUE(e.path().filename() == "Mes_Cn02.txt") << "left behind: " << e.path().filename();
}

}  // namespace
}  // namespace links_test
