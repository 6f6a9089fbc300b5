/*
 * Checks the file, section and line form each log writer uses in the Error folder, and that no
 * entry overwrites another. The logs are INI files with the time in the key, so two entries with
 * equal keys in one section would collapse into one. The fixture's clock stands at 09:07:03.045 on
 * 2024.03.05 until a test moves it, which makes exact keys predictable and puts consecutive calls
 * into the same millisecond.
 */
#include "core/event_log.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/tests/program_folder_fixture.h"

namespace core::testing {
namespace {

class EventLog : public ProgramFolder {
  protected:
    fs::path Log(std::string_view name) const { return App() / "Error" / name; }
    std::string Text(std::string_view name) const { return testkit::ReadBytes(Log(name)); }
    // Counts "=" signs, which equals the entries only while no logged text has one of its own: the
    // LogGenColl line with hCreateCom=12 below would count as three.
    std::size_t Entries(std::string_view name) const {
        std::string t = Text(name);
        return std::size_t(std::count(t.begin(), t.end(), '='));
    }
};

// Two forms exist for timed entries: the text is the value after the time, or it is part of the
// key and the value is 1. WriteErrorEntry adds no time at all.
TEST_F(EventLog, EachWriterUsesItsEntryForm) {
    LogError(ctx, "FfCloseTMP is false '100843', GetLastError =", "5");
    LogCaptureStep(ctx, "CaptureBegin");
    LogRestore(ctx, "AddRecordBeg");
    LogGenColl(ctx, "hCreateCom=12, StartReceive=0");
    WriteErrorEntry(ctx, "UpdateLog", "OpenUpdateLog", "0", "IxoUpdate1");

    EXPECT_EQ(Text("error.log"),
              "[D2024.03.05]\r\nT09:07:03.045=FfCloseTMP is false '100843', GetLastError = (5)\r\n");
    EXPECT_EQ(Text("Capture.Log"), "[2024.03.05]\r\n09:07:03.045=CaptureBegin\r\n");
    EXPECT_EQ(Text("Restore.Log"), "[2024.03.05 09:07]\r\n09:07:03.045_AddRecordBeg=1\r\n");
    EXPECT_EQ(Text("GenColl.Log"),
              "[2024.03.05 09:07]\r\n09:07:03.045_0_hCreateCom=12, StartReceive=0=1\r\n");
    EXPECT_EQ(Text("IxoUpdate1"), "[UpdateLog]\r\nOpenUpdateLog=0\r\n");
}

TEST_F(EventLog, CaptureErrorsAndStepsShareOneFile) {
    LogCapture(ctx, "GrabIsCaptured", "-1");
    clock_.AdvanceMs(1);
    LogCaptureStep(ctx, "CaptureBegin");
    EXPECT_EQ(Entries("Capture.Log"), 2u);
    // Exactly one file in the folder, so neither call opened a log of its own.
    EXPECT_EQ(std::distance(fs::directory_iterator(App() / "Error"), fs::directory_iterator()), 1);
}

// Entries of one millisecond never replace each other: the later one's key moves on by a
// millisecond (into the next second's, minute's or day's section where it must).
TEST_F(EventLog, EntriesOfOneMillisecondAllSurvive) {
    LogCaptureStep(ctx, "first");
    LogCaptureStep(ctx, "second");
    // Finds .045 and .046 taken and moves on twice.
    LogCaptureStep(ctx, "third");
    EXPECT_EQ(Entries("Capture.Log"), 3u);
    EXPECT_EQ(ReadIni(Log("Capture.Log"), "2024.03.05", "09:07:03.045"), "first");
    EXPECT_EQ(ReadIni(Log("Capture.Log"), "2024.03.05", "09:07:03.046"), "second");
    EXPECT_EQ(ReadIni(Log("Capture.Log"), "2024.03.05", "09:07:03.047"), "third");

    LogDicomStore(ctx, "send");
    LogDicomStore(ctx, "send");
    // Here the text belongs to the key, so "answer" does not clash with "send"; just the second
    // "send" has to move.
    LogDicomStore(ctx, "answer");
    EXPECT_EQ(Entries("DICOMStore.Log"), 3u);
    EXPECT_EQ(ReadIni(Log("DICOMStore.Log"), "2024.03.05 09:07", "09:07:03.046_send"), "1");

    // A failed save's entry and that of its rescue copy, with an "=" in the key's text.
    LogError(ctx, "CopyFile 'a->b' is false '10083', GetLastError =", "13");
    LogError(ctx, "CopyFile 'a->c=", "1");
    EXPECT_EQ(ReadIni(Log("error.log"), "D2024.03.05", "T09:07:03.045"),
              "CopyFile 'a->b' is false '10083', GetLastError = (13)");
    EXPECT_EQ(ReadIni(Log("error.log"), "D2024.03.05", "T09:07:03.046"), "CopyFile 'a->c= (1)");

    // One millisecond further is the next year, so the moved entry must change its section along
    // with its key.
    clock_.Set({2024, 12, 31, 23, 59, 59, 999});
    LogChamber(ctx, "old year");
    LogChamber(ctx, "new year");
    EXPECT_EQ(ReadIni(Log("Chamber.Log"), "2025.01.01", "00:00:00.000"), "new year");
}

// If the section came from one clock reading and the key from a later one, an entry at midnight
// could land under the wrong day. The worklist log's section also carries hour and minute, so
// there every minute's end matters.
TEST_F(EventLog, SectionAndKeyComeFromOneReading) {
    clock_.Set({2024, 12, 31, 23, 59, 59, 999});
    LogChamber(ctx, "late");
    LogDicomWorklist(ctx, "late");
    EXPECT_EQ(ReadIni(Log("Chamber.Log"), "2024.12.31", "23:59:59.999"), "late");
    EXPECT_EQ(ReadIni(Log("DICOMWklst.Log"), "2024.12.31 23:59", "23:59:59.999_late"), "1");
}

TEST_F(EventLog, GenCollCounterWrapsAtTen) {
    // The counter is part of the key, so ten equal texts in one millisecond get the digits 0 to 9
    // and none has to move.
    for (int i = 0; i < 10; ++i) LogGenColl(ctx, "Set");
    EXPECT_EQ(Entries("GenColl.Log"), 10u);
    EXPECT_EQ(ctx.GenCollEntryCounter, 0);

    LogGenColl(ctx, "Set");  // the first entry's key: this one moves on by a millisecond
    EXPECT_EQ(Entries("GenColl.Log"), 11u);
    EXPECT_EQ(ReadIni(Log("GenColl.Log"), "2024.03.05 09:07", "09:07:03.046_0_Set"), "1");
    EXPECT_EQ(ctx.GenCollEntryCounter, 1);

    // A new day does not reset the counter: the key carries the 1 left by the previous call.
    clock_.Set({2024, 3, 6, 0, 0, 0, 0});  // the counter is not tied to the clock
    LogGenColl(ctx, "Set");
    EXPECT_EQ(ReadIni(Log("GenColl.Log"), "2024.03.06 00:00", "00:00:00.000_1_Set"), "1");
}

// The second call must add to the existing file; creating it anew would lose the first entry.
TEST_F(EventLog, ErrorLogIsCreatedOnceAndAppended) {
    LogError(ctx, "one", "1");
    clock_.AdvanceMs(10);
    LogError(ctx, "two", "2");
    EXPECT_EQ(Entries("error.log"), 2u);
    EXPECT_EQ(ReadIni(Log("error.log"), "D2024.03.05", "T09:07:03.045"), "one (1)");
}

// The writers do not create the folder, and the calls return normally, so logging cannot stop the
// work it reports on.
TEST_F(EventLog, MissingErrorFolderLosesTheEntrySilently) {
    fs::remove_all(App() / "Error");
    LogError(ctx, "lost", "");
    LogRestore(ctx, "lost");
    EXPECT_FALSE(fs::exists(App() / "Error"));
}

}  // namespace
}  // namespace core::testing
