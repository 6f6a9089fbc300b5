// The medical disc on the installed main window: the examinations ticked in the book go
// through the disc menu onto the staging folder with their index and a DICOMDIR that
// dcmmkdir makes alike; "Disk info" tells what is on it; a new disc empties the folder and
// the burn starts the real burning tool, a second process, on it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTest>
#include <signal.h>

#include <map>

#include "installed_station.h"
#include "platform/sys/paths.h"
#include "platform/sys/process.h"
#include "platform/ui/rtf_writer.h"
#include "testkit/run_tool.h"
#include "testkit/screen_shot.h"

namespace shell_test {
namespace {

using platform::ui::MsgResult;

// Runs the medical disc menu on a loaded main window, from ticked examinations to a staging
// folder, a burned image and the viewer. Drive letters are mapped to folders below the station's
// own directory, so C holds the staging folder and L acts as the burner. A test first writes its
// examinations, then opens the window, ticks rows and triggers menu items, and finally reads
// message boxes, the in.dat index and the files. Where a directory or image is produced, an
// outside tool such as dcmmkdir or xorriso gives the independent view. The burning tool and viewer
// run as real processes whose ids the tests keep in order to stop them.
struct DiscStation : InstalledStation {
    // The base is complete before the drive map is built, so Drives can already use its directory.
    // The folder for C is created here; L is left to whatever writes to it.
    explicit DiscStation(const std::string& lang = "Eng") : InstalledStation(lang), drives(platform::DriveMap(Drives())) {
        fs::create_directories(Drives() / "C");
    }
    fs::path Drives() const { return dir.path() / "drives"; }
    fs::path Disc() const { return Drives() / "C" / "MedDisk"; }
    std::string Index(const std::string& section, const std::string& key) const {
        std::string out;
        // The question mark is the default for a missing section or key, which keeps a missing
        // entry apart from one that is present but empty.
        platform::GetProfileString((Disc() / "in.dat").string(), section, key, "?", out, ws.ctx.codePage);
        return out;
    }

    // Three examinations of two stations and two days, each with its image; the first with
    // its report and small preview.
    void WriteThree() {
        // An id is 3 digits of station, 8 of date and 8 of time: 0012024030510153012 splits into
        // 001, 20240305 and 10153012. The same three parts become the folders and file name on the
        // disc.
        const char* ids[] = {"0012024030510153012", "0012024030611000000", "0022024030509000000"};
        WriteList(3, [&](examstore::ExamRecord& r, int i) {
            r.ExamId = ids[i];
            r.firstName = "Ivan";
            r.secondName = "Ilyich";
            r.historyNumber = "H" + std::to_string(i);
            r.birthYear = "1975";
            r.birthMonth = "07";
            r.birthDay = "04";
            // The three records cover the three sex codes 2, 0 and 1, which the index must show as
            // M, O and F.
            r.sex = std::uint8_t(i == 0 ? 2 : i == 1 ? 0 : 1);
            r.organNumber = 1;
            r.projectionNumber = 1;
            r.imageTaken = 1;
            // Turns the id's date into day, month, year: 20240305 becomes 05032024. The time is
            // taken over unchanged.
            r.xrayDate = std::string(ids[i]).substr(9, 2) + std::string(ids[i]).substr(7, 2) + std::string(ids[i]).substr(3, 4);
            r.xrayTime = std::string(ids[i]).substr(11, 8);
            platform::ixo::Error err;
            // Each examination passes a different number to the phantom.
            platform::ixo::WriteIxoFile(Work() / "IXO" / (r.ExamId + ".ixo"), platform::ixo::NewHeader(),
                                        platform::ixo::MakeChestPhantom(std::uint32_t(i + 1)).pixels, false, err);
        });
        platform::rtf::Document report;
        // Two paragraphs, so that the index's comment line has a paragraph break to flatten.
        report.paragraphs.push_back({{}, {{{}, "Both lungs clear.", {}}}});
        report.paragraphs.push_back({{}, {{{}, "No effusion.", {}}}});
        testkit::WriteBytes(Work() / "RTF" / (std::string(ids[0]) + ".rtf"), platform::rtf::WriteRtf(report, ws.ctx.codePage));
        fs::create_directories(Big() / "BMPS" / "202403");
        // Stand-alone text rather than a drawable picture; the disc test compares it byte for
        // byte, so it has to be copied unchanged.
        testkit::WriteBytes(Big() / "BMPS" / "202403" / (std::string("s") + ids[0] + ".gif"), "GIF89a preview");
    }

    std::unique_ptr<shell::Form_Main> Open() {
        // Set before loading so that no login stands between the test and the window. A failed
        // load is returned as null, which callers must check before using the window.
        ws.settings.LoginFlag = '0';
        auto w = LoadMainWindow();
        EXPECT_TRUE(w) << Shown();
        if (w) w->show();
        QApplication::processEvents();
        return w;
    }
    // Ticks a row as the person does, through the list's check box.
    static void Tick(shell::Form_Main& w, int row) {
        auto& m = w.ListView_Exam->Model();
        // Checks the flag first, since writing to the model directly would bypass what the person
        // can actually click.
        ASSERT_TRUE(m.flags(m.index(row, 0)) & Qt::ItemIsUserCheckable);
        ASSERT_TRUE(m.setData(m.index(row, 0), Qt::Checked, Qt::CheckStateRole));
    }
    static void Trigger(shell::Form_Main& w, const char* item) {
        QAction* a = w.Menuc->Item(item);
        ASSERT_TRUE(a);
        // Triggering a disabled action does nothing in Qt, so without this check a greyed item
        // would show up only as a puzzling later failure.
        ASSERT_TRUE(a->isEnabled()) << item;
        a->trigger();
        QApplication::processEvents();
    }

    // Being a member of the derived class, the map is released before the base and its directory
    // go away.
    platform::ScopedDriveMap drives;
};

TEST(MedicalDiscWindow, TickedExaminationsGoOntoTheDiscWithTheirIndexAndDirectory) {
    DiscStation st;
    st.WriteThree();
    auto w = st.Open();
    ASSERT_TRUE(w);
    ASSERT_EQ(w->ListView_Exam->RowCount(), 3);
    for (int row = 0; row < 3; ++row) DiscStation::Tick(*w, row);
    DiscStation::Trigger(*w, "Menu_AddImageInMedDisk");
    EXPECT_EQ(st.boxes.shown().back().text, core::LangText(st.ws.ctx, "Form_Main", "Messages", "String1109")) << st.Shown();
    EXPECT_EQ(st.boxes.shown().back().icon, platform::ui::MsgIcon::Information) << "a success, not a warning";
    // A successful run clears the ticks, so the next run starts with an empty selection.
    for (int row = 0; row < 3; ++row) EXPECT_FALSE(w->ListView_Exam->Model().Checked(row)) << row;

    const fs::path disc = st.Disc();
    for (const char* f : {"TARVIX/001/20240305/10153012", "TARVIX/001/20240305/10153012.gif",
                          "TARVIX/001/20240306/11000000", "TARVIX/002/20240305/09000000", "DICOMDIR", "in.dat"})
        EXPECT_TRUE(fs::exists(disc / f)) << f;
    EXPECT_EQ(testkit::ReadBytes(disc / "TARVIX/001/20240305/10153012.gif"), "GIF89a preview");
    EXPECT_EQ(st.Index("MD", "Cnt"), "3");

    // The sections by the examination each names, in the order the book listed them.
    std::vector<std::string> order;
    // Adds up the DICOM files alone; the preview, the index and the DICOMDIR are not counted in
    // it.
    std::int64_t sizes = 0;
    for (int n = 1; n <= 3; ++n) {
        const std::string section = "Im00" + std::to_string(n);
        const std::string ip = st.Index(section, "IP");
        order.push_back(ip);
        std::string file = ip;
        // The index stores paths with backslashes, which have to be turned before the file can be
        // opened here.
        std::replace(file.begin(), file.end(), '\\', '/');
        sizes += std::int64_t(fs::file_size(disc / file));
        const auto d = testkit::DumpDicom((disc / file).string());
        EXPECT_EQ(d.Value("0010,0020").empty(), false) << ip;
        // The full text is checked for the first examination, the one with a report and preview;
        // the others still had their size and patient id read above.
        if (ip != "TARVIX\\001\\20240305\\10153012") continue;
        // The section's lines as the file holds them.
        const std::string bytes = testkit::ReadBytes(disc / "in.dat");
        EXPECT_TRUE(bytes.starts_with("[MD]\r\nTS=")) << bytes;
        // Shows the conversions in one block: birth parts 04, 07, 1975 become 1975/07/04, date
        // 05032024 becomes 2024/03/05 and time 10153012 becomes 10:15:30,12. Organ and projection
        // number 1 are replaced by their captions from the catalogue.
        const std::string expected = "[" + section + "]\r\nImN=1000\r\nPID=H0\r\nNm=Patient0 Ivan Ilyich\r\nS=M\r\n"
                                     "BD=1975/07/04\r\nBPE=" + st.ws.catalogue.catalogue.ExamCaptions[1] + "/" +
                                     st.ws.catalogue.catalogue.ProjectionCaptions[1] +
                                     "\r\nID=2024/03/05\r\nIT=10:15:30,12\r\nIP=TARVIX\\001\\20240305\\10153012\r\n"
                                     "Com=Both lungs clear.  No effusion.\r\n";  // the paragraph break as blanks
        EXPECT_NE(bytes.find(expected), std::string::npos) << bytes;
    }
    // The total is a fixed amount plus the bytes of the DICOM files added.
    EXPECT_EQ(st.Index("MD", "TS"), std::to_string(384535 + sizes));
    for (const auto& [id, sex] : {std::pair{"TARVIX\\001\\20240306\\11000000", "O"}, {"TARVIX\\002\\20240305\\09000000", "F"}}) {
        const auto at = std::find(order.begin(), order.end(), id);
        ASSERT_NE(at, order.end()) << id;
        // Finds the section from the path's position, so the test does not depend on the list's
        // sorting: position 1 belongs to Im002.
        EXPECT_EQ(st.Index("Im00" + std::to_string(at - order.begin() + 1), "S"), sex);
    }

    // dcmmkdir's directory of the same files, in the same order, on a copy of the disc.
    const fs::path copy = st.dir.path() / "witness";
    fs::copy(disc, copy, fs::copy_options::recursive);
    // Removed so that the directory compared below can only be the one dcmmkdir writes.
    fs::remove(copy / "DICOMDIR");
    std::vector<std::string> argv = {"dcmmkdir", "+id", copy.string(), "+F", "TARVIX", "+D", (copy / "DICOMDIR").string()};
    // Files are handed over in index order because the record lists are compared in sequence.
    for (std::string f : order) {
        std::replace(f.begin(), f.end(), '\\', '/');
        argv.push_back(f);
    }
    const auto run = testkit::RunTool(argv);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Compares records rather than bytes, since the two directories come from different writers.
    EXPECT_EQ(testkit::DicomDirRecords((disc / "DICOMDIR").string()), testkit::DicomDirRecords((copy / "DICOMDIR").string()));

    // Disk info, and an examination already on the disc is not added twice.
    DiscStation::Trigger(*w, "Menu_Info");
    // The size is rounded to the nearest whole megabyte of 1024 * 1024 bytes: 25000000 bytes are
    // 23.84 and are shown as 24.
    const long long mb = std::llround(double(384535 + sizes) / 1024 / 1024);
    EXPECT_EQ(st.boxes.shown().back().text,
              "On medical disc: DICOM files = 3, DICOMDIR files = 1, total size = " + std::to_string(mb) + " Mb");
    DiscStation::Tick(*w, 0);
    DiscStation::Trigger(*w, "Menu_AddImageInMedDisk");
    EXPECT_EQ(st.Index("MD", "Cnt"), "3");
    // The tick is cleared even though the examination was already there and the count stayed at 3.
    EXPECT_FALSE(w->ListView_Exam->Model().Checked(0));
}

// A disc that fills up midway keeps the examinations added before in its DICOMDIR.
TEST(MedicalDiscWindow, ADiscFullMidwayListsTheExaminationsAddedBefore) {
    DiscStation st;
    st.WriteThree();
    fs::create_directories(st.Disc());
    // A prepared index claiming 298 entries leaves room for two of the three ticked examinations:
    // the count ends at 300 and the third brings the message checked below.
    testkit::WriteBytes(st.Disc() / "in.dat", "[MD]\r\nTS=400000\r\nCnt=298\r\n");
    auto w = st.Open();
    ASSERT_TRUE(w);
    for (int row = 0; row < 3; ++row) DiscStation::Tick(*w, row);
    DiscStation::Trigger(*w, "Menu_AddImageInMedDisk");
    EXPECT_EQ(st.boxes.shown().back().text, core::LangText(st.ws.ctx, "Form_Main", "Messages", "String1107")) << st.Shown();
    EXPECT_EQ(st.Index("MD", "Cnt"), "300");

    const fs::path copy = st.dir.path() / "witness";
    fs::create_directories(copy);
    std::vector<std::string> argv = {"dcmmkdir", "+id", st.Disc().string(), "+D", (copy / "DICOMDIR").string()};
    // Numbering continues from the existing count, so the two that fitted are sections 299 and
    // 300. The 298 claimed entries have no files, and the witness directory is built from these
    // two alone.
    for (const char* section : {"Im299", "Im300"}) {
        std::string f = st.Index(section, "IP");
        std::replace(f.begin(), f.end(), '\\', '/');
        argv.push_back(f);
    }
    const auto run = testkit::RunTool(argv);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(testkit::DicomDirRecords((st.Disc() / "DICOMDIR").string()), testkit::DicomDirRecords((copy / "DICOMDIR").string()));
}

TEST(MedicalDiscWindow, NewDiscThenBurnWithTheToolAsASecondProcess) {
    DiscStation st;
    st.WriteThree();
    // The burning tool is placed in the program folder before the window opens, together with its
    // settings.
    fs::copy_file(fs::path(XR_BINARY_DIR) / "bin" / "Pyrel", st.App() / "Pyrel");
    testkit::WriteBytes(st.App() / "Pyrel.ini", "[Pyrel]\r\nMinTracksMs=0\r\n");
    // An earlier disc with a foreign file.
    fs::create_directories(st.Disc() / "TARVIX" / "009" / "20200101");
    testkit::WriteBytes(st.Disc() / "TARVIX" / "009" / "20200101" / "readme.txt", "foreign");
    testkit::WriteBytes(st.Disc() / "in.dat", "[MD]\r\nCnt=1\r\nTS=5000000\r\n");
    auto w = st.Open();
    ASSERT_TRUE(w);
    // The answer is queued ahead of the trigger, because the question is asked while the trigger
    // is still running.
    st.boxes.Answer(MsgResult::Yes);
    DiscStation::Trigger(*w, "Menu_NewMedDisk");
    // Both the foreign file and the old index must be gone, not just the examinations listed in
    // it.
    EXPECT_TRUE(fs::is_empty(st.Disc())) << "the install ships no viewer files yet";
    EXPECT_EQ(testkit::ReadBytes(st.App() / "WriteRq.xml"), testkit::ReadBytes(st.App() / "WriteRqMD.xml"));

    DiscStation::Tick(*w, 0);
    DiscStation::Trigger(*w, "Menu_AddImageInMedDisk");
    // The count restarts at 1, so nothing is left of the earlier index.
    ASSERT_EQ(st.Index("MD", "Cnt"), "1");
    int pid = -1;
    // Wraps the launch instead of faking it: the arguments are recorded, the process really
    // starts, and its id is kept for the signal sent later.
    st.ws.startProgram = [&](const std::vector<std::string>& argv, int state) {
        st.started = argv;
        return pid = platform::StartProgramArgs(argv, state);
    };
    DiscStation::Trigger(*w, "Menu_BurnMedDisk");
    ASSERT_EQ(st.started.size(), 2u);
    // The letter after the switch is the target drive, which is why the image is looked for in the
    // folder of L.
    EXPECT_EQ(st.started[1], "/bL");
    ASSERT_GT(pid, 0);
    const fs::path image = st.Drives() / "L" / "MEDICALDISC.iso";
    // Polls for up to 60 seconds while events keep running. The report may not exist yet or may be
    // half written, so both its presence and its closing phrase are tested each time.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        const std::string v = fs::exists(st.App() / "Verify.xml") ? testkit::ReadBytes(st.App() / "Verify.xml") : "";
        return v.find("Verification passed") != std::string::npos;
    }, 60000));
    ::kill(pid, SIGTERM);  // its window waits for the person to close it
    ASSERT_TRUE(fs::exists(image));
    const fs::path back = st.dir.path() / "back";
    const auto run = testkit::RunTool({"xorriso", "-osirrox", "on", "-indev", image.string(), "-extract", "/", back.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Walks the staging folder and demands each entry in the extracted image, with equal bytes for
    // files. Extra entries in the image would not be noticed.
    for (const auto& e : fs::recursive_directory_iterator(st.Disc())) {
        const fs::path rel = fs::relative(e.path(), st.Disc());
        ASSERT_TRUE(fs::exists(back / rel)) << rel;
        if (e.is_regular_file()) {
            EXPECT_EQ(testkit::ReadBytes(back / rel), testkit::ReadBytes(e.path())) << rel;
        }
    }
}

// Every file's bytes and time below a folder.
std::map<std::string, std::pair<std::string, fs::file_time_type>> Snapshot(const fs::path& folder) {
    // Folders are recorded with empty content but with their time, so creating or deleting a file
    // inside one also shows up as a difference.
    std::map<std::string, std::pair<std::string, fs::file_time_type>> files;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        files[e.path().string()] = {e.is_regular_file() ? testkit::ReadBytes(e.path()) : "", e.last_write_time()};
    return files;
}

// The staging folder, once burned, lies in the burner drive; the check opens it with the
// viewer installed here, a process of its own on the disc's folder, which reads it only.
TEST(MedicalDiscWindow, DiscCheckOpensTheWrittenDiscWithTheInstalledViewer) {
    DiscStation st;
    st.WriteThree();
    // Has to be in the program folder before the new disc is made, since the disc's copy is taken
    // then.
    fs::copy_file(fs::path(XR_BINARY_DIR) / "bin" / "Dovex", st.App() / "Dovex");
    auto w = st.Open();
    ASSERT_TRUE(w);
    st.boxes.Answer(MsgResult::Yes);
    DiscStation::Trigger(*w, "Menu_NewMedDisk");
    ASSERT_TRUE(fs::exists(st.Disc() / "Dovex")) << "the new disc carries the viewer";
    for (int row = 0; row < 3; ++row) DiscStation::Tick(*w, row);
    DiscStation::Trigger(*w, "Menu_AddImageInMedDisk");
    ASSERT_EQ(st.Index("MD", "Cnt"), "3");
    const fs::path burned = st.Drives() / "L";
    // Copying the staging folder to L takes the place of a burn; the snapshot follows the copy, as
    // copying sets new file times.
    fs::copy(st.Disc(), burned, fs::copy_options::recursive);
    const auto before = Snapshot(burned);

    int pid = -1;
    st.ws.startProgram = [&](const std::vector<std::string>& argv, int state) {
        st.started = argv;
        return pid = platform::StartProgramArgs(argv, state);
    };
    DiscStation::Trigger(*w, "Menu_CheckMedicalDisk");
    ASSERT_EQ(st.started.size(), 2u);
    // The copy on the disc has the same name, so the full path is compared to show that the
    // installed one was started.
    EXPECT_EQ(fs::path(st.started[0]), st.App() / "Dovex");
    ASSERT_GT(pid, 0);
    // The viewer runs in its program folder on the disc's folder.
    const fs::path proc = "/proc/" + std::to_string(pid);
    std::error_code ec;
    // Right after the start the process may not have changed folder yet, hence the wait of up to
    // 10 seconds. The error code overload keeps a failed read from throwing.
    EXPECT_TRUE(QTest::qWaitFor([&] { return fs::read_symlink(proc / "cwd", ec) == st.App(); }, 10000));
    const std::string cmdline = testkit::ReadBytes(proc / "cmdline");
    // The arguments in this file are separated by zero bytes, so the folder is searched for in the
    // whole text, in its canonical form.
    EXPECT_NE(cmdline.find(fs::weakly_canonical(burned).string()), std::string::npos) << cmdline;
    // Gives the viewer half a second to touch the folder or exit before both are checked.
    QTest::qWait(500);
    // Signal 0 delivers nothing and just tests that the process id exists.
    EXPECT_EQ(::kill(pid, 0), 0) << "the viewer stays open until the person closes it";
    ::kill(pid, SIGTERM);
    EXPECT_EQ(Snapshot(burned), before);
}

TEST(MedicalDiscWindow, BurnWithoutTheToolSaysSo) {
    DiscStation st;
    st.WriteList(1);
    auto w = st.Open();
    ASSERT_TRUE(w);
    // Removed after loading, so the file found at the end must have been written by the burn
    // command itself.
    fs::remove(st.App() / "WriteRq.xml");
    DiscStation::Trigger(*w, "Menu_BurnMedDisk");
    EXPECT_EQ(st.boxes.shown().back().text, core::LangText(st.ws.ctx, "Form_Main", "Messages", "String1110"));
    // The request is prepared from the medical disc template even though the burn ends in a
    // message.
    EXPECT_EQ(testkit::ReadBytes(st.App() / "WriteRq.xml"), testkit::ReadBytes(st.App() / "WriteRqMD.xml"));
}

// Not a test: the disc menu and the progress window of an adding run, in both languages,
// for a person to look at. Run under a 1600 × 1200 × 24 screen with
// --gtest_also_run_disabled_tests --gtest_filter='*Screenshots*'.
TEST(MedicalDiscWindow, DISABLED_Screenshots) {
    for (const std::string lang : {"Rus", "Eng"}) {
        DiscStation st(lang);
        st.WriteThree();
        auto w = st.Open();
        ASSERT_TRUE(w);
        w->move(0, 0);
        for (int row = 0; row < 3; ++row) DiscStation::Tick(*w, row);
        // Armed before exec, which blocks until the menu closes; the 300 ms let it paint, and
        // closing it lets the test go on.
        QTimer::singleShot(300, [&] {
            EXPECT_TRUE(testkit::ShootScreen("med_disc_menu", lang));
            w->Menuc->Menu_MedDisk->close();
        });
        w->Menuc->Menu_MedDisk->exec(w->Command_MedicalDisc->mapToGlobal(QPoint(0, w->Command_MedicalDisc->height())));
        // The progress window while the second examination is written.
        dicom::MedicalDisc& disc = *st.ws.medicalDisc;
        int calls = 0;
        // Takes the disc's present links, wraps the file writer and puts them back. The original
        // writer is captured by value because the local copy is gone when the run starts; the
        // picture is taken on the second call, before that file is written.
        disc.SetLinks([&] {
            dicom::MedDiscLinks l = disc.Links();
            auto create = l.createDicomFile;
            l.createDicomFile = [&, create](const std::string& path, std::int32_t index) {
                if (++calls == 2) {
                    EXPECT_TRUE(testkit::ShootScreen("med_disc_progress", lang));
                }
                return create(path, index);
            };
            return l;
        }());
        DiscStation::Trigger(*w, "Menu_AddImageInMedDisk");
        EXPECT_TRUE(testkit::ShootScreen("med_disc_added", lang));
    }
}

}  // namespace
}  // namespace shell_test
