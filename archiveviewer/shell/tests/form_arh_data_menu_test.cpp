// The list window's commands on the selected row, on a program folder laid out by the
// installation: the look-ups by ExamId, what Image, Report and Data hand over and when they
// refuse, the voice note through the recorder or played here, and the note's record.
#include "archiveviewer/shell/form_arh_data_menu.h"

#include <gtest/gtest.h>

#include <QTimer>
#include <unistd.h>

#include "archiveviewer/shell/tests/viewer_station.h"
#include "platform/ui/wave_file.h"

namespace archiveviewer::testing {
namespace {

using Menu = ViewerStation;

constexpr char kId[] = "ABC2007030314000001";

MenuRow Row(const std::string& id = kId, const std::string& date = "03.03.2007") {
    MenuRow r;
    r.icon = "CHT";
    r.sub[1] = "Chest";
    r.sub[2] = "Frontal";
    r.sub[3] = date;
    r.sub[4] = "Ivanov";
    r.sub[5] = "Petr";
    r.sub[6] = "Ilyich";
    r.sub[7] = "1970/05/12";
    r.sub[8] = "M";
    r.sub[20] = id;
    return r;
}

TEST(MenuLookups, FirstEqualExamIdWithinTheCount) {
    std::vector<examstore::ExamRecord> exams(4);
    std::vector<selection::ArchiveIndexRecord> rows(4);
    const char* ids[] = {"ABC2007030314000001", "ABC2007030314000002  ", "ABC2007030314000002", "ABC2007030314000003"};
    for (int i = 0; i < 4; ++i) exams[std::size_t(i)].ExamId = rows[std::size_t(i)].ExamId = ids[i];
    exams[0].ExamId += std::string("\x01junk");
    struct Case {
        const char* id;
        int count;
        int index;
    };
    for (const Case c : {Case{"ABC2007030314000001", 4, 0}, Case{"ABC2007030314000002", 4, 1}, Case{" ABC2007030314000002", 4, 1},
                         Case{"ABC2007030314000003", 3, -1}, Case{"abc2007030314000003", 4, -1}, Case{"", 4, -1},
                         Case{"ABC2007030314000003", 9, 3}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(НайтиИндексВМассивеСнимков(exams, c.count, c.id), c.index);
        EXPECT_EQ(НайтиИндексВБольшомМассивеСнимков(rows, c.count, c.id), c.index);
    }
}

TEST(MenuLookups, OnlyNineteenLettersAndDigitsBecomeAPath) {
    for (const char* good : {"ABC2007030314000001", " ABC2007030314000001 ", "0012007030314000001"})
        EXPECT_TRUE(ExamIdUsable(good)) << good;
    for (const char* bad : {"ABC200703031400000", "ABC20070303140000011", "..\\..\\Lumbra.Ini\\x", "ABC20070303140000*1",
                            "ABC2007030314000?01", "ABC/007030314000001", ""})
        EXPECT_FALSE(ExamIdUsable(bad)) << bad;
}

TEST_F(Menu, ImageReportAndDataHandOverWhatTheirWindowsShow) {
    ASSERT_EQ(Start(), ViewerStartResult::Running);
    EXPECT_FALSE(ImageOfSelection("D:", Row(kId, "  ")).has_value()) << "no image taken: nothing, no message";
    auto image = ImageOfSelection("D:", Row());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->path, std::string("D:\\IXO\\") + kId + ".ixo");
    EXPECT_EQ(image->caption, std::string("03.03.2007  Ivanov Petr 1970/05/12 M  ") + kId + " |Image");
    EXPECT_FALSE(image->found);
    EXPECT_FALSE(ReportPathOf("D:", Row()).has_value());
    for (const char* f : {"IXO", "RTF"}) fs::create_directories(Drive("D") / f);
    testkit::WriteBytes(Drive("D") / "IXO" / (std::string(kId) + ".ixo"), "ixo");
    testkit::WriteBytes(Drive("D") / "RTF" / (std::string(kId) + ".rtf"), "{\\rtf1 }");
    EXPECT_TRUE(ImageOfSelection("D:", Row())->found);
    EXPECT_EQ(ReportPathOf("D:", Row()), std::string("D:\\RTF\\") + kId + ".rtf");
    EXPECT_EQ(ReportCaptionOf(Row()), std::string("03.03.2007 Ivanov ") + kId + " |Report");
    EXPECT_EQ(DataCaptionOf(Row()), std::string("03.03.2007 Ivanov ") + kId + " |Data");

    // A row whose identifier is a wildcard or a path finds nothing, whatever lies there.
    for (const char* id : {"ABC2007030314*", "..\\RTF\\ABC2007030314000001"}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(ImageOfSelection("D:", Row(id))->found);
        EXPECT_FALSE(ReportPathOf("D:", Row(id)).has_value());
        EXPECT_EQ(PlaySoundOfSelection("D:", Row(id)), SoundOutcome::Missing);
    }
}

TEST_F(Menu, TheVoiceNoteGoesToTheRecorderAsOneArgumentElsePlaysWithTheWindowsDrawn) {
    ASSERT_EQ(Start(), ViewerStartResult::Running);
    EXPECT_EQ(PlaySoundOfSelection("D:", Row()), SoundOutcome::Missing);
    fs::create_directories(Drive("D") / "WAV");
    const fs::path wav = Drive("D") / "WAV" / (std::string(kId) + ".wav");
    testkit::WriteBytes(wav, platform::ui::PcmWave(std::vector<std::int16_t>(1600, 0)));  // 0.2 s at 8 kHz

    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    tick.start(20);
    EXPECT_EQ(PlaySoundOfSelection("D:", Row()), SoundOutcome::Played);
    EXPECT_GT(ticks, 0) << "events are handled while the clip plays";

    // The station's recorder: a stand-in that writes down the arguments it was given.
    fs::create_directories(Drive("C") / "WINDOWS");
    const fs::path got = tmp_ / "recorder-args";
    const fs::path recorder = Drive("C") / "WINDOWS" / "sndrec32.exe";
    testkit::WriteBytes(recorder, "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" + got.string() + "'\n");
    fs::permissions(recorder, fs::perms::owner_all);
    EXPECT_EQ(PlaySoundOfSelection("D:", Row()), SoundOutcome::Recorder);
    for (int i = 0; i < 100 && !fs::exists(got); ++i) ::usleep(20000);
    EXPECT_EQ(testkit::ReadBytes(got), "1|" + wav.string() + "|");
}

TEST_F(Menu, ThePhysiciansNoteTakesTheRowTrimmed) {
    ASSERT_EQ(Start(), ViewerStartResult::Running);
    MenuRow r = Row();
    r.sub[4] = "  Ivanov ";
    r.sub[3] = "ignored";
    FillPendingViewerNote(*v, r);
    const viewernotes::ViewerNoteRecord& n = v->PendingViewerNote;
    EXPECT_EQ(n.icon + "|" + n.organ + "|" + n.projection + "|" + n.surname + "|" + n.firstName + "|" + n.secondName +
                  "|" + n.birthDate + "|" + n.sex + "|" + n.examId + "|" + n.note + "|" + n.second,
              std::string("CHT|Chest|Frontal|Ivanov|Petr|Ilyich|1970/05/12|M|") + kId + "||");
}

}  // namespace
}  // namespace archiveviewer::testing
