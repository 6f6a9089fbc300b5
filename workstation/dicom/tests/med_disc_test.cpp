// The medical disc without a window: the index values, the disc's limits, the new disc's
// clean-up and the burning tool's command line. The DICOM files are stand-ins of chosen
// sizes here (the main window's test writes real ones).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "core/settings_access.h"
#include "dicom_station.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "workstation/dicom/med_disc.h"
#include "workstation/dicom/med_disc_index.h"

namespace dicom_test {
namespace {

using platform::ui::MsgResult;

// A station whose C: drive is a folder of its own, with a book of `rows` checked rows.
struct DiscStation : DicomStation {
    // The base class is built before the members, so dir is already set when drives maps the drive
    // letters onto dir/drives. The C folder made in the body is the root under which Disc() places
    // MedDisk.
    DiscStation() : drives(platform::DriveMap(dir / "drives")) {
        fs::create_directories(dir / "drives" / "C");
        ctx.BigExamsPath = (dir / "Big").string();
    }
    fs::path Disc() const { return dir / "drives" / "C" / "MedDisk"; }
    std::string Index() const { return testkit::ReadBytes(Disc() / "in.dat"); }
    std::string Read(const char* section, const char* key) const {
        std::string out;
        // The default is an empty string, so a key that is absent and a key with an empty value
        // read alike; tests that expect "" here rely on that.
        platform::GetProfileString((Disc() / "in.dat").string(), section, key, "", out, ctx.codePage);
        return out;
    }

    // The book's rows: each examination checked; its DICOM file `sizes[i]` bytes long.
    dicom::MedicalDisc& Disc(std::vector<std::int64_t> sizes) {
        // Sized from the store at this moment, so AddExam has to come before this call. Every row
        // starts checked, and a test that needs an unchecked row clears it afterwards.
        checked.assign(std::size_t(store.ExamCount), true);
        dicom::MedDiscLinks l;
        l.rowCount = [this] { return store.ExamCount; };
        l.rowChecked = [this](int r) { return bool(checked[std::size_t(r)]); };
        l.rowExamId = [this](int r) { return store.ExamList[std::size_t(r)].ExamId; };
        l.uncheckRow = [this](int r) { checked[std::size_t(r)] = false; };
        l.saveExamList = [this] { ++saves; };
        // sizes is captured by value because the callback is used long after this function's
        // parameter is gone. index picks the size, so the vector needs one entry for each
        // examination whose file may be made.
        l.createDicomFile = [this, sizes](const std::string& path, std::int32_t index) -> std::int32_t {
            // The path is noted before the write, so made counts the requests for a file,
            // including those whose result is later rejected.
            made.push_back(path);
            return platform::WriteFileAtomic(path, std::string(std::size_t(sizes[std::size_t(index)]), 'D')) ? 1 : -1;
        };
        // Nothing is launched: the arguments are kept for the test to inspect, and 77 is an
        // arbitrary nonzero answer.
        l.startProgram = [this](const std::vector<std::string>& argv, int) {
            started = argv;
            return 77;
        };
        // The callbacks hold this, so the station must stay where it is while the disc is in use.
        // A second call replaces the disc and leaves the reference returned by the first one
        // dangling.
        disc = std::make_unique<dicom::MedicalDisc>(ctx, store, catalogue, l);
        return *disc;
    }

    platform::ScopedDriveMap drives;
    // One char per row, 1 for checked and 0 for unchecked, in the order of the store's list.
    std::vector<char> checked;
    std::vector<std::string> made;
    std::vector<std::string> started;
    int saves = 0;
    // Declared last and so destroyed first, before the vectors that its callbacks write to.
    std::unique_ptr<dicom::MedicalDisc> disc;
};

std::string LastBox(const DiscStation& s) { return s.boxes.shown().empty() ? "" : s.boxes.shown().back().text; }

TEST(MedicalDiscIndex, SectionValuesOfARecord) {
    examstore::ExamRecord r = examstore::BlankExamRecord();
    r.imageNumber = "0042";
    // The hex escape ends at the x, which is no hex digit, so the field holds 12345, a control
    // byte and a letter. PID must stop at the control byte and drop what follows.
    r.historyNumber = "12345\x01x";
    r.surname = "Petrov";
    r.firstName = "Ivan";
    r.secondName = "Ilyich";
    r.birthYear = "1975";
    r.birthMonth = "07";
    r.birthDay = "04";
    // Day, month, year without separators: 05032024 has to come out as 2024/03/05. The time below
    // splits into pairs, with the last pair after a comma: 10:15:30,12.
    r.xrayDate = "05032024";
    r.xrayTime = "10153012";
    struct Case {
        std::uint8_t sex;
        const char* report;
        const char* S;
        std::string Com;
    } cases[] = {
        {2, "", "M", ""},
        {1, "Line one\r\nline two", "F", "Line one  line two"},
        {0, "\tTabbed", "O", " Tabbed"},
        {7, nullptr, "O", std::string(64, 'x')},
    };
    for (const Case& c : cases) {
        r.sex = c.sex;
        // A null report stands for 70 letters, of which 64 may remain. In the other cases each
        // control character turns into one space, so CR LF leaves two spaces between the lines.
        const std::string report = c.report ? c.report : std::string(70, 'x');
        const dicom::MedDiskItem m = dicom::MakeMedDiskItem(r, "Chest", "Frontal", "TARVIX\\001\\20240305\\10153012", report);
        EXPECT_EQ(m.S, c.S);
        EXPECT_EQ(m.Com, c.Com);
        EXPECT_EQ(m.ImN, "0042");
        EXPECT_EQ(m.PID, "12345");
        EXPECT_EQ(m.Nm, "Petrov Ivan Ilyich");
        EXPECT_EQ(m.BD, "1975/07/04");
        EXPECT_EQ(m.BPE, "Chest/Frontal");
        EXPECT_EQ(m.ID, "2024/03/05");
        EXPECT_EQ(m.IT, "10:15:30,12");
    }
    // The report's first 64 characters, not bytes.
    const std::string cyrillic = [] {
        std::string s;
        // Each of these letters takes two bytes in UTF-8, so the 70 letters are 140 bytes and the
        // 64 kept are 128. A cut at 64 bytes would leave half the text.
        for (int i = 0; i < 70; ++i) s += "Ж";
        return s;
    }();
    EXPECT_EQ(dicom::MakeMedDiskItem(r, "", "", "", cyrillic).Com.size(), 64u * 2);
    // Three digits are a minimum width, not a limit: 1 is padded to 001, while 1000 keeps its four
    // digits.
    for (const auto& [n, name] : {std::pair{1, "Im001"}, {42, "Im042"}, {999, "Im999"}, {1000, "Im1000"}})
        EXPECT_EQ(dicom::MedDiskSectionName(n), name);
}

TEST(MedicalDiscIndex, ReaderTakesTotalsAndThePathsOfCountedSections) {
    // Cnt=2 leaves out the third section although it is present. The second one is found in spite
    // of its lower-case section and key, and its path is brought to upper case and backslashes so
    // that paths can be compared as plain strings.
    const auto i = dicom::ReadMedDiskIndex(
        "[MD]\r\nTS=400000\r\nCnt=2\r\n[Im001]\r\nIP=TARVIX\\001\\20240305\\10153012\r\n[im002]\r\nip=tarvix/002/x\r\n"
        "[Im003]\r\nIP=TARVIX\\LEFT\\OVER\r\n");
    EXPECT_EQ(i.totalBytes, 400000);
    EXPECT_EQ(i.count, 2);
    EXPECT_EQ(i.paths, (std::set<std::string>{"TARVIX\\001\\20240305\\10153012", "TARVIX\\002\\X"}));
    // Unreadable totals do not fail the reading: a TS that is no number falls back to the start
    // size, and a negative count becomes 0.
    const auto empty = dicom::ReadMedDiskIndex("garbage\n[MD]\nTS=x\nCnt=-4\n");
    EXPECT_EQ(empty.totalBytes, dicom::kMedDiskStartSize);
    EXPECT_EQ(empty.count, 0);
}

TEST(MedicalDisc, LimitsOfOneDisc) {
    struct Case {
        const char* name;
        std::int64_t tsBefore;  // -1: no in.dat
        int cntBefore;
        // The limit is 640 * 1024 * 1024 = 671088640 bytes. 671000000 + 88640 reaches it exactly
        // and still fits; with 88641 the sum is one byte over.
        std::int64_t size;
        bool notLimited;
        bool added;
    } cases[] = {
        {"first examination of a disc without in.dat", -1, 0, 1000, false, true},
        {"exactly 640 MB", 671000000, 3, 88640, false, true},
        {"one byte more", 671000000, 3, 88641, false, false},
        {"the 301st examination", 400000, 300, 1000, false, false},
        {"the 301st with the limits lifted", 400000, 300, 1000, true, true},
        {"over 640 MB with the limits lifted", 671000000, 3, 88641, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DiscStation s;
        s.AddExam("0012024030510153012");
        fs::create_directories(s.Disc());
        // With -1 the string stays empty and no in.dat is written, so the totals have to start
        // from kMedDiskStartSize.
        const std::string before = c.tsBefore < 0 ? "" : "[MD]\r\nTS=" + std::to_string(c.tsBefore) + "\r\nCnt=" +
                                                           std::to_string(c.cntBefore) + "\r\n";
        if (!before.empty()) testkit::WriteBytes(s.Disc() / "in.dat", before);
        dicom::MedicalDisc& disc = s.Disc({c.size});
        disc.MedDiskNotLimitedFlag = c.notLimited;
        disc.AddImageInMedDisk();
        // The examination's ID cut into its parts: 001, then 20240305, then 10153012, under the
        // TARVIX folder.
        const fs::path file = s.Disc() / "TARVIX" / "001" / "20240305" / "10153012";
        // The file is asked for in the refused cases too. There it must be gone again afterwards,
        // which the next check covers.
        ASSERT_EQ(s.made.size(), 1u);
        EXPECT_EQ(fs::exists(file), c.added);
        EXPECT_EQ(s.checked[0] == 0, c.added);
        if (c.added) {
            EXPECT_EQ(LastBox(s), "The checked examinations were added to the medical disk.");
            const std::int64_t start = c.tsBefore < 0 ? dicom::kMedDiskStartSize : c.tsBefore;
            EXPECT_EQ(s.Read("MD", "TS"), std::to_string(start + c.size));
            EXPECT_EQ(s.Read("MD", "Cnt"), std::to_string(c.cntBefore + 1));
            // The new section takes the number after the old count, so a disc with 3 examinations
            // gets Im004.
            EXPECT_EQ(s.Read(dicom::MedDiskSectionName(c.cntBefore + 1).c_str(), "IP"), "TARVIX\\001\\20240305\\10153012");
            EXPECT_EQ(s.saves, 1);
        } else {
            EXPECT_EQ(LastBox(s), "The medical disk is full.");
            // Compared as whole bytes: a refusal must leave the index exactly as it was, or absent
            // if there was none.
            EXPECT_EQ(s.Index(), before) << "no section, no totals";
            EXPECT_EQ(s.saves, 0);
        }
    }
}

TEST(MedicalDisc, NoCheckedRowOnlySaysSoAndAnExaminationOnTheDiscIsNotAddedTwice) {
    DiscStation s;
    s.AddExam("0012024030510153012");
    dicom::MedicalDisc& disc = s.Disc({1000});
    // Disc() has just checked every row, so the check has to be cleared after that call.
    s.checked[0] = false;
    disc.AddImageInMedDisk();
    EXPECT_EQ(LastBox(s), "No examination is checked in the list.");
    // The list is saved even when no row was checked, unlike on a full disc, where the save count
    // stays 0.
    EXPECT_EQ(s.saves, 1);
    EXPECT_FALSE(fs::exists(s.Disc() / "in.dat"));

    s.checked[0] = true;
    disc.AddImageInMedDisk();
    const std::string once = s.Index();
    s.checked[0] = true;
    // The row is checked again but its path is already in the index. The row loses its check, yet
    // no second file is requested and the index stays the same byte for byte.
    disc.AddImageInMedDisk();
    EXPECT_EQ(s.Index(), once);
    EXPECT_EQ(s.made.size(), 1u);
    EXPECT_FALSE(s.checked[0]);
    EXPECT_EQ(s.Read("MD", "Cnt"), "1");
}

TEST(MedicalDisc, AnExaminationWithoutImageOrWithAFailedFileKeepsItsCheck) {
    DiscStation s;
    s.AddExam("0012024030510153012");
    s.AddExam("0012024030510153013");
    // The size given for this row would make a good file, so it is the missing image alone that
    // keeps the row checked.
    s.Exam(0).imageTaken = 0;
    dicom::MedicalDisc& disc = s.Disc({1000, 0});  // an empty file counts as failed
    disc.AddImageInMedDisk();
    EXPECT_EQ(s.checked, (std::vector<char>{true, true}));
    // No totals are written when nothing was added, so Cnt is absent rather than 0.
    EXPECT_EQ(s.Read("MD", "Cnt"), "");
    EXPECT_EQ(LastBox(s), "The checked examinations were added to the medical disk.");
}

TEST(MedicalDisc, NewDiscEmptiesTheFolderWhollyAndLaysOutTheViewer) {
    DiscStation s;
    // Queued for the first question; the second NewMedDisk below goes through as Yes.
    s.boxes.Answer(MsgResult::No);
    // An earlier disc: 250 files in one date folder, two stations, a foreign file, root files.
    const fs::path day = s.Disc() / "TARVIX" / "001" / "20240305";
    fs::create_directories(day);
    for (int i = 0; i < 250; ++i) testkit::WriteBytes(day / std::to_string(10000000 + i), "d");
    testkit::WriteBytes(day / "notes.txt", "foreign");
    // A folder below the date level, so that emptying by the expected depth alone would leave
    // something behind.
    fs::create_directories(s.Disc() / "TARVIX" / "002" / "20240306" / "deeper");
    testkit::WriteBytes(s.Disc() / "TARVIX" / "002" / "20240306" / "deeper" / "x.gif", "g");
    testkit::WriteBytes(s.Disc() / "DICOMDIR", "old");
    testkit::WriteBytes(s.Disc() / "in.dat", "[MD]\r\nCnt=251\r\n");
    testkit::WriteBytes(s.Disc() / "stray.bin", "stray");
    // The program folder's viewer files, spelt otherwise, and the prepared request.
    testkit::WriteBytes(s.App() / "dovex", "viewer");
    testkit::WriteBytes(s.App() / "IZ.DAT", "iz");
    testkit::WriteBytes(s.App() / "WriteRqMD.xml", "<WriteRq RootDir=\"C:\\MedDisk\" VolumeLabel=\"MEDICALDISC\" Speed=\"0\"/>");
    testkit::WriteBytes(s.App() / "WriteRq.xml", "old request");
    s.Set("Test", "MedDiskNotLimited", "1");
    dicom::MedicalDisc& disc = s.Disc({});

    disc.NewMedDisk();  // No: nothing changes
    EXPECT_TRUE(fs::exists(s.Disc() / "stray.bin"));
    EXPECT_EQ(testkit::ReadBytes(s.App() / "WriteRq.xml"), "old request");
    ASSERT_EQ(s.boxes.shown().size(), 1u);
    // The second button is the default, so pressing Enter by habit does not pick the first one.
    EXPECT_EQ(s.boxes.shown()[0].defaultButton, platform::ui::MsgDefault::Second);

    disc.NewMedDisk();  // Yes
    std::set<std::string> left;
    // The walk yields folders as well as files, so an emptied folder left standing would also show
    // up in the set.
    for (const auto& e : fs::recursive_directory_iterator(s.Disc())) left.insert(e.path().filename().string());
    // The viewer files are found whatever the case of their names and keep the spelling they have
    // in the program folder. in.dat is gone too; it comes back with the first examination added.
    EXPECT_EQ(left, (std::set<std::string>{"dovex", "IZ.DAT"}));
    EXPECT_EQ(testkit::ReadBytes(s.App() / "WriteRq.xml"), testkit::ReadBytes(s.App() / "WriteRqMD.xml"));
    EXPECT_TRUE(disc.MedDiskNotLimitedFlag);
}

TEST(MedicalDisc, AFileThatCannotBeDeletedStopsTheNewDisc) {
    DiscStation s;
    const fs::path day = s.Disc() / "TARVIX" / "001" / "20240305";
    fs::create_directories(day);
    testkit::WriteBytes(day / "10153012", "held");
    testkit::WriteBytes(s.App() / "WriteRqMD.xml", "new request");
    testkit::WriteBytes(s.App() / "WriteRq.xml", "old request");
    // Another program of ours holds it open for writing.
    const int held = platform::OpenFileFd((day / "10153012").string(), platform::OpenMode::ReadWriteExisting);
    ASSERT_GE(held, 0);
    dicom::MedicalDisc& disc = s.Disc({});
    disc.NewMedDisk();
    ::close(held);
    EXPECT_NE(LastBox(s).find("The medical disk folder could not be emptied:"), std::string::npos) << LastBox(s);
    EXPECT_NE(LastBox(s).find("10153012"), std::string::npos) << LastBox(s);
    EXPECT_TRUE(fs::exists(day / "10153012"));
    // The request is replaced after the folder has been emptied, so a failure there leaves the old
    // one in place.
    EXPECT_EQ(testkit::ReadBytes(s.App() / "WriteRq.xml"), "old request");
}

TEST(MedicalDisc, BurnStartsTheToolWithTheBurnersLetter) {
    struct Case {
        const char* drive;  // nullptr: no key
        bool tool;
        std::string argument;
    } cases[] = {{"E:\\", true, "/bE"}, {nullptr, true, "/bL"}, {"d:", true, "/bd"}, {"E:", false, ""}};
    for (const Case& c : cases) {
        DiscStation s;
        if (c.drive) s.Set("MAIN", "CDWriteDrive", c.drive);
        testkit::WriteBytes(s.App() / "WriteRqMD.xml", "request");
        if (c.tool) {
            testkit::WriteBytes(s.App() / "Pyrel", "#!/bin/sh\n");
            // The file needs its execute permission to count as a program that can be started.
            fs::permissions(s.App() / "Pyrel", fs::perms::owner_all);
        }
        s.Disc({}).BurnMedDisk();
        // The request is copied before the tool is looked for, so it is in place even when the
        // start fails.
        EXPECT_EQ(testkit::ReadBytes(s.App() / "WriteRq.xml"), "request");
        if (c.tool) {
            ASSERT_EQ(s.started.size(), 2u);
            EXPECT_EQ(s.started[1], c.argument);
            EXPECT_TRUE(s.boxes.shown().empty());
        } else {
            EXPECT_TRUE(s.started.empty());
            EXPECT_EQ(LastBox(s), "The burning program could not be started.");
        }
    }
}

}  // namespace
}  // namespace dicom_test
