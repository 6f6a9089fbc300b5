/*
 * Checks how the space needed on an archive disc is added up and compared with the limits. Sizes
 * are built from one examination, through whole folders and the fixed files, up to the list in the
 * table; the results then meet the minimum size, the sixty percent question and the free space of
 * the temporary drives. The tests change the settings in s between calls and create files of a
 * given length without filling them, and free space is passed in as a function except in the last
 * test, which measures a real drive.
 */
#include <gtest/gtest.h>

#include "archivewriter/selection/data_volume.h"
#include "archivewriter/selection/tests/selection_folder.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"

#include <map>

namespace selection_test {
namespace {

using selection::StepEnd;

class Volume : public SelectionFolder {
  public:
    // A file of `size` bytes without writing them.
    void Sized(const fs::path& file, std::int64_t size) {
        fs::create_directories(file.parent_path());
        // resize_file needs an existing file, so an empty one is made first.
        testkit::WriteBytes(file, "");
        fs::resize_file(file, std::uintmax_t(size));
    }
    // Reads the cluster size at the time of the call and builds a new ExamFileSizes, so a test can
    // change the setting and add files between calls.
    std::int32_t Of(const examstore::ExamRecord& r) {
        return selection::ОбъемОписанногоСнимка(r, s.ClusterSize, selection::ExamFileSizes(ctx));
    }
};

// A described record counts 1116 bytes, and each file found adds its size and one whole cluster:
// 1116 + 60 + 3 * 512 = 2712. An empty file still adds its cluster, a missing one nothing. Above
// 8388608 bytes an image not marked Full has that part quartered: 8389632 becomes 1024 + 2097152 =
// 2098176. Records without a result or with state "Delt" count 0.
TEST_F(Volume, OneExaminationCountsItsPreviewImageAndReport) {
    struct Case {
        const char* what;
        std::uint8_t result;
        const char* state;
        const char* full;
        std::int64_t bmp, ixo, rtf;  // -1: no such file
        std::int32_t cluster;
        std::int64_t volume;
    } cases[] = {
        {"not described", 0, "", "", 100, 100, 100, 0, 0},
        {"image deleted", 2, "Delt", "", 100, 100, 100, 0, 0},
        {"no files", 2, "", "", -1, -1, -1, 0, 1116},
        {"no files, clusters", 2, "", "", -1, -1, -1, 4096, 1116},
        {"three files", 3, "", "", 10, 20, 30, 0, 1116 + 60},
        {"three files and clusters", 3, "", "", 10, 20, 30, 512, 1116 + 60 + 3 * 512},
        {"an empty report is there", 1, "", "", -1, -1, 0, 512, 1116 + 512},
        {"reduced at the threshold counts whole", 2, "", "", -1, 8388608, -1, 0, 1116 + 8388608},
        {"reduced above the threshold", 2, "", "", -1, 8389632, -1, 0, 1116 + 2098176},
        {"full resolution counts whole", 2, "", "Full", -1, 8389632, -1, 0, 1116 + 8389632},
        {"\"Удал\" is no deletion here", 2, "Удал", "", -1, 1000, -1, 0, 1116 + 1000},
    };
    // A new number for every case gives a new ExamId, so files made for an earlier case are not
    // found again.
    int i = 0;
    for (const Case& c : cases) {
        examstore::ExamRecord r = Exam(i++);
        r.analysisResult = c.result;
        r.imageState = c.state;
        r.fullMark = c.full;
        s.ClusterSize = c.cluster;
        const std::string id = r.ExamId;
        if (c.bmp >= 0) Sized(Work() / "BMP" / ("m" + id + ".bmp"), c.bmp);
        if (c.ixo >= 0) Sized(Work() / "IXO" / (id + ".ixo"), c.ixo);
        if (c.rtf >= 0) Sized(Work() / "RTF" / (id + ".rtf"), c.rtf);
        EXPECT_EQ(Of(r), c.volume) << c.what;
    }
}

// Files copied by hand may be spelt in another letter case.
TEST_F(Volume, FilesAreFoundWhateverTheirLetterCase) {
    examstore::ExamRecord r = Exam(1);
    Sized(Work() / "IXO" / (r.ExamId + ".IXO"), 100);
    Sized(Work() / "BMP" / ("M" + r.ExamId + ".Bmp"), 10);
    // 1116 for the record, 100 for the image and 10 for the preview, whose leading m is capital
    // here too.
    EXPECT_EQ(Of(r), 1116 + 110);
}

TEST_F(Volume, FoldersCountTheirEntriesAndDots) {
    s.ClusterSize = 100;
    for (int n = 0; n < 3; ++n) Sized(Work() / "Dat" / ("f" + std::to_string(n) + ".dat"), 10 * (n + 1));
    // Three files and the two dot entries take a cluster each: 60 + 5 * 100 = 560. A missing
    // folder counts nothing, not even the dots.
    EXPECT_EQ(selection::ВычислитьОбъемДанныхВКаталоге(ctx, 100, "Dat"), 60 + (3 + 2) * 100);
    EXPECT_EQ(selection::ВычислитьОбъемДанныхВКаталоге(ctx, 100, "Missing"), 0);
    EXPECT_EQ(selection::ВычислитьОбъемДанныхВКаталоге(ctx, 0, "Dat"), 60);
    // Icons count a cluster each whatever their size; the rest of the set counts its bytes.
    Sized(Work() / "Exams" / "CHF.ico", 5000);
    Sized(Work() / "Exams" / "HDF.ico", 7000);
    Sized(Work() / "Exams" / "organ.ini", 300);
    Sized(Work() / "Exams" / "exams.dat", 284 + 1116);
    Sized(App() / "IxoView.exe", 4000);
    fs::create_directories(App() / "BibExams");
    Sized(App() / "BibExams" / "bigexams.mdb", 2000);
    // The two icons give 200 whatever their 5000 and 7000 bytes, and no dot entries are added: 200
    // + 400 + 2100 + 1500 + 4100 = 8300.
    EXPECT_EQ(selection::ВычислитьОбъемДанныхВКаталогеExams(ctx, 100),
              2 * 100 + (300 + 100) + (2000 + 100) + (1400 + 100) + (4000 + 100));
    const std::int64_t fixed = selection::FixedDiscPart(ctx, 100);
    // With the 560 of Dat and the 8300 of Exams this comes to 384 + 560 + 8300 = 9244.
    EXPECT_EQ(fixed, 284 + 100 + (60 + 500) + selection::ВычислитьОбъемДанныхВКаталогеExams(ctx, 100));
    // The disc viewer and its files go onto every disc: a disc filled to its size must still
    // hold them (the viewer is installed under its own name, without ".exe").
    Sized(App() / "DovexIXO", 18000);
    Sized(App() / "Autorun.inf", 50);
    EXPECT_EQ(selection::FixedDiscPart(ctx, 100), fixed + (18000 + 100) + (50 + 100));
}

TEST_F(Volume, ImageFolderEstimate) {
    std::vector<examstore::ExamRecord> exams = {Exam(0), Exam(1), Exam(2), Exam(3)};
    exams[2].fullMark = "Full";
    exams[1].analysisResult = 0;  // counted all the same
    Sized(Work() / "IXO" / (exams[0].ExamId + ".ixo"), 8389632);
    Sized(Work() / "IXO" / (exams[1].ExamId + ".ixo"), 1000);
    Sized(Work() / "IXO" / (exams[2].ExamId + ".ixo"), 8389632);
    int seen = 0;
    // The first image loses 6291456 bytes, three quarters of 8388608, and leaves 2098176; the one
    // marked Full counts whole. The fourth has no file and adds 0, yet its cluster is among the 4
    // * 10. The callback must run once for each examination.
    EXPECT_EQ(selection::ВычислитьОбъемДанныхВКаталогеIXO(ctx, 10, exams, [&](int) { ++seen; }),
              2098176 + (-6290456) + 8389632 + 0 + 4 * 10);
    EXPECT_EQ(seen, 4);
}

TEST_F(Volume, DescribedExaminationsAgainstTheMinimum) {
    // Two records have no result and the third is marked deleted just below, so nothing is left to
    // archive and the step ends the program.
    Table({Exam(0, -1, 0), Exam(1, -1, 0), Exam(2)});
    st.ArcExamList[2].imageState = "Delt";
    EXPECT_EQ(selection::АнализОбъемаОписанныхСнимков(ctx, s, st), StepEnd::EndProgram);
    EXPECT_EQ(Shown().back(), "S1027 Examinations in the list: 3; without an analysis result (only described "
                              "examinations are archived): 2; marked deleted: 1.")
        << "the message says why nothing is archived";
    Table({Exam(0), Exam(1, -1, 0)});
    // One described examination without files makes 1116 + 284 = 1400 bytes. A volume equal to the
    // minimum goes on; a minimum one byte higher ends the program.
    s.MinSize = 1116 + 284;
    EXPECT_EQ(selection::АнализОбъемаОписанныхСнимков(ctx, s, st), StepEnd::Continue);
    EXPECT_EQ(st.ArcVolume, 1116 + 284);
    s.MinSize = 1116 + 284 + 1;
    EXPECT_EQ(selection::АнализОбъемаОписанныхСнимков(ctx, s, st), StepEnd::EndProgram);
    EXPECT_EQ(Shown().back(), "S1028");
}

TEST_F(Volume, SixtyPercentQuestion) {
    s.MaxSize = 1000;
    struct Case {
        std::int64_t volume;
        std::int32_t quiet;
        bool asked;
    } cases[] = {{599, 0, true}, {600, 0, false}, {0, 0, true}, {599, 1, false}};
    // With a maximum of 1000 the question comes at 599 but not at 600, so the limit itself is
    // enough. The quiet setting suppresses it.
    for (const Case& c : cases) {
        s.MessageOnlyCriticalError = c.quiet;
        EXPECT_EQ(selection::AskBelowSixtyPercent(c.volume, s), c.asked) << c.volume << " " << c.quiet;
    }
    // A megabyte is a million bytes here, and halves go to the even number: 2.5 gives 2, 3.5 gives
    // 4.
    EXPECT_EQ(selection::Megabytes(2500000), 2);
    EXPECT_EQ(selection::Megabytes(3500000), 4);
    EXPECT_EQ(selection::Megabytes(4700000000), 4700);

    // Whole data of one small examination: Yes ends, No goes on to the capacity.
    Table({Exam(0)});
    s.MaxSize = 4700000000;
    s.MessageOnlyCriticalError = 0;
    // More room than the 4700000000 of the disc, so the capacity check passes and the answer to
    // the question alone decides the result.
    const auto plenty = [](std::string_view) { return std::int64_t(5000000000); };
    // The answer is queued before the call that shows the box.
    boxes.Answer(platform::ui::MsgResult::Yes);
    EXPECT_EQ(selection::ПодсчитатьОтобразитьОбъемДанныхВесь(ctx, s, st, {}, plenty), StepEnd::EndProgram);
    EXPECT_EQ(Shown().back(), "S1020 0 M S1021 4700 M S1022 S1023") << "the disc size keeps its blank";
    boxes.Answer(platform::ui::MsgResult::No);
    EXPECT_EQ(selection::ПодсчитатьОтобразитьОбъемДанныхВесь(ctx, s, st, {}, plenty), StepEnd::Continue);
    // The capacity texts got their defaults in the language file.
    EXPECT_EQ(GetFrom((App() / "Lang" / "Form_Arh.Eng").string(), "Messages", "String1039"),
              "Not sufficient size of the  archive disk!");
}

TEST_F(Volume, TemporaryDriveMustHoldADisc) {
    s.MaxSize = 1000;
    std::map<std::string, std::int64_t> free = {{"F:", 1000}, {"G:", 999}};
    // Reads the map at each call, so changing an entry is enough for the next check. A drive name
    // that is not in the map throws and fails the test.
    const auto freeBytes = [&](std::string_view d) { return free.at(std::string(d)); };
    EXPECT_EQ(selection::CapacityShortfall(s, freeBytes), "");
    free["F:"] = 999;
    EXPECT_EQ(selection::CapacityShortfall(s, freeBytes), "String1039");
    s.UseDualTempDrive = 1;
    s.SecondaryTempDrive = "G:";
    // Both drives are one byte short here, and the text for the first one is reported; the second
    // drive's text appears only once the first has room.
    EXPECT_EQ(selection::CapacityShortfall(s, freeBytes), "String1040");
    free["F:"] = 1000;
    EXPECT_EQ(selection::CapacityShortfall(s, freeBytes), "String1041");
    free["G:"] = 1000;
    EXPECT_EQ(selection::CapacityShortfall(s, freeBytes), "");

    Table({Exam(0)});
    free["G:"] = 0;
    EXPECT_EQ(selection::ПодсчитатьОтобразитьОбъемДанныхВесь(ctx, s, st, {}, freeBytes), StepEnd::EndProgram);
    EXPECT_EQ(Shown().back(), "Not sufficient size of the reserved archive disk!");
}

// The temporary drive on a real small file system: its free bytes measured, a former disc
// image's files counted as room, since the build deletes them first.
TEST_F(Volume, FreeSpaceOfARealDriveCountsTheFormerImage) {
    testkit::TempDir shm;
    // A shared memory file system is used where there is one. Other programs may use it too, so
    // the folder takes its name from a temporary folder of this test.
    const fs::path root = fs::exists("/dev/shm") ? fs::path("/dev/shm") : shm.path();
    testkit::TempDir dir;
    const fs::path drive = root / ("xr-tempdrive-" + dir.path().filename().string());
    fs::create_directories(drive / "IXO");
    platform::DriveMap map(tmp_.path() / "drives");
    map.MapLetter('T', drive);
    platform::ScopedDriveMap scoped(map);
    testkit::WriteBytes(drive / "IXO" / "old.ixo", std::string(300000, 'x'));
    testkit::WriteBytes(drive / "IXO" / "IxoView.exe", std::string(100000, 'v'));  // stays
    // Others write to the same file system meanwhile: the count lies between two measures.
    const std::int64_t before = platform::FreeBytes("T:\\");
    const std::int64_t counted = selection::TempDriveFreeBytes("T:");
    const std::int64_t after = platform::FreeBytes("T:\\");
    ASSERT_GT(before, 0);
    // Only the 300000 bytes of old.ixo count as room; the 100000 of the viewer file, which stays,
    // do not.
    EXPECT_GE(counted, std::min(before, after) + 300000);
    EXPECT_LE(counted, std::max(before, after) + 300000);
    s.TempDrive = "T:";
    s.MaxSize = std::min(before, after);
    EXPECT_EQ(selection::CapacityShortfall(s), "");
    // One byte more than the highest count the two measures allow, so the shortfall is reported
    // whichever of them was closer.
    s.MaxSize = std::max(before, after) + 300001;
    EXPECT_EQ(selection::CapacityShortfall(s), "String1039");
    // The folder may lie directly in /dev/shm, outside the temporary folders, so it is removed
    // here by hand.
    fs::remove_all(drive);
}

}  // namespace
}  // namespace selection_test
