// The DICOM files in the installed main window: the load's test file, and the export and
// the examination's file as the running program calls them, each of the examination shown
// with the window the display shows and that examination's own report.
#include <gtest/gtest.h>

#include "installed_station.h"
#include "mouse_drag.h"
#include "platform/ui/rtf_writer.h"
#include "testkit/run_tool.h"
#include "testkit/screen_shot.h"

namespace shell_test {
namespace {

std::unique_ptr<shell::Form_Main> Open(InstalledStation& st) {
    st.ws.settings.LoginFlag = '0';
    auto w = st.LoadMainWindow();
    EXPECT_TRUE(w) << st.Shown();
    if (w) w->show();
    QApplication::processEvents();
    return w;
}

TEST(DicomFilesWindow, TheLoadWritesTheTestFileOrSaysDicomError) {
    for (const bool settingsFile : {true, false}) {
        SCOPED_TRACE(settingsFile ? "with dicom.ini" : "without dicom.ini");
        InstalledStation st("Eng");
        st.WriteExposedList(1);
        ASSERT_TRUE(fs::exists(st.App() / "dicom.ini"));  // the install ships it
        if (!settingsFile) fs::remove(st.App() / "dicom.ini");
        platform::WriteProfileString(st.ws.ctx.MainIniPath, "Test", "NoDICOMTest", "0", st.ws.ctx.codePage);
        auto w = Open(st);
        ASSERT_TRUE(w);
        const fs::path test = st.App() / "test.dcm";
        const bool told = st.Shown().find("DICOM error!") != std::string::npos;
        EXPECT_EQ(fs::exists(test), settingsFile);
        EXPECT_EQ(told, !settingsFile) << st.Shown();
        if (settingsFile) {
            EXPECT_EQ(testkit::DicomValidationErrors(test.string()), std::vector<std::string>{});
        }
    }
}

TEST(DicomFilesWindow, ExportAndFileTakeTheExaminationShownItsWindowAndItsReport) {
    InstalledStation st("Eng");
    // Each examination's report is on disk before the window shows the first one: the report
    // editor holds the shown examination's report and saves it when another is chosen.
    st.WriteExposedList(2, false, [&](examstore::ExamRecord& r, int i) {
        r.surname = "Patient" + std::to_string(i);
        platform::rtf::Document report;
        report.paragraphs.push_back({{}, {{{}, "Report of examination " + std::to_string(i), {}}}});
        testkit::WriteBytes(st.Work() / "RTF" / (r.ExamId.substr(0, 19) + ".rtf"),
                            platform::rtf::WriteRtf(report, st.ws.ctx.codePage));
    });
    st.ws.settings.DICOMViewer = 1;  // the samples as stored: the written window is the display's
    auto w = Open(st);
    ASSERT_TRUE(w);
    shell::Workstation& ws = st.ws;
    ASSERT_EQ(ws.store.ExamCount, 2);
    const auto shownIndex = [&] { return ws.store.CurExamIndex; };
    // The export joins the three name parts; the data set drops one empty trailing part.
    const auto check = [&](const fs::path& file, int exam, const display::DisplayWindow& window, bool exported) {
        const auto d = testkit::DumpDicom(file.string());
        EXPECT_EQ(d.Value("0010,0010"), "Patient" + std::to_string(exam) + (exported ? "^^" : "^")) << file;
        if (exported) {
            EXPECT_EQ(d.Value("0028,1051"), std::to_string(window.DisplayMax - window.DisplayMin)) << file;
        }
        EXPECT_EQ(testkit::DicomValidationErrors(file.string()), std::vector<std::string>{}) << file;
        return d;
    };

    Drag(ws.displayControls.Image_Max, {-60, 0});
    const int first = shownIndex();
    const display::DisplayWindow dragged = ws.mainDisplay->state().window;
    ASSERT_GE(first, 0);
    const fs::path exportFile = st.App() / "12345.dcm", file = st.App() / "exam.dcm";
    ASSERT_EQ(ws.DicomFiles().CreateDICOMFile(exportFile.string()), 1) << st.Shown();
    check(exportFile, first, dragged, true);
    ASSERT_EQ(ws.DicomFiles().CreateDICOM_File(file.string(), first), 1) << st.Shown();
    auto d = check(file, first, dragged, false);
    EXPECT_EQ(d.Value("0028,1051"), std::to_string(dragged.DisplayMax - dragged.DisplayMin));
    EXPECT_EQ(d.Value("0020,4000"), "Report of examination " + std::to_string(first));
    // What the physician has typed and not saved yet goes with the examination shown.
    w->RichTextBox_Report->setPlainText("Typed, not saved");
    ASSERT_EQ(ws.DicomFiles().CreateDICOM_File(file.string(), first), 1) << st.Shown();
    EXPECT_EQ(testkit::DumpDicom(file.string()).Value("0020,4000"), "Typed, not saved");

    // Another selection: that examination, and the one left is written with its own values.
    const int other = 1 - first;
    const int row = ws.book->FindRowById(ws.store.ExamList[std::size_t(other)].ExamId);
    w->ListView_Exam->SelectRow(row);
    emit w->ListView_Exam->clicked(w->ListView_Exam->Model().index(row, 0));
    QApplication::processEvents();
    ASSERT_EQ(shownIndex(), other) << st.Shown();
    Drag(ws.displayControls.Image_Max, {-120, 0});
    const display::DisplayWindow now = ws.mainDisplay->state().window;
    ASSERT_EQ(ws.DicomFiles().CreateDICOMFile(exportFile.string()), 1) << st.Shown();
    check(exportFile, other, now, true);
    ASSERT_EQ(ws.DicomFiles().CreateDICOM_File(file.string(), first), 1) << st.Shown();
    d = check(file, first, {}, false);
    EXPECT_EQ(d.Value("0020,4000"), "Typed, not saved") << "saved when the other examination was chosen";
    EXPECT_NE(d.Value("0028,1051"), std::to_string(now.DisplayMax - now.DisplayMin));
}

// Not a test: the examination on the screen beside what a viewer makes of its export and of
// its file (dcm2pnm through the written window), for a person to compare. Run by hand under
// a 1600 × 1200 × 24 screen with --gtest_also_run_disabled_tests --gtest_filter='*DicomScreens*';
// everything goes to $XR_SCREENSHOT_DIR (default /tmp).
TEST(DicomFilesWindow, DISABLED_DicomScreens) {
    const char* env = std::getenv("XR_SCREENSHOT_DIR");
    const fs::path out = env ? env : "/tmp";
    for (const std::string lang : {"Rus", "Eng"}) {
        InstalledStation st(lang);
        // Each examination's report is on disk before the window shows the first one: the report
    // editor holds the shown examination's report and saves it when another is chosen.
    st.WriteExposedList(2, false, [&](examstore::ExamRecord& r, int i) {
        r.surname = "Patient" + std::to_string(i);
        platform::rtf::Document report;
        report.paragraphs.push_back({{}, {{{}, "Report of examination " + std::to_string(i), {}}}});
        testkit::WriteBytes(st.Work() / "RTF" / (r.ExamId.substr(0, 19) + ".rtf"),
                            platform::rtf::WriteRtf(report, st.ws.ctx.codePage));
    });
        auto w = Open(st);
        ASSERT_TRUE(w);
        w->move(0, 0);
        Drag(st.ws.displayControls.Image_Max, {-60, 0});
        EXPECT_TRUE(testkit::ShootScreen("dicom_exam", lang));
        const fs::path exported = out / ("dicom_export_" + lang + ".dcm"), file = out / ("dicom_file_" + lang + ".dcm");
        ASSERT_EQ(st.ws.DicomFiles().CreateDICOMFile(exported.string()), 1) << st.Shown();
        ASSERT_EQ(st.ws.DicomFiles().CreateDICOM_File(file.string(), st.ws.store.CurExamIndex), 1) << st.Shown();
        for (const fs::path& f : {exported, file}) {
            fs::path png = f;
            png.replace_extension(".png");
            const auto run = testkit::RunTool({"dcm2pnm", "+Wi", "1", "-il", "+on", f.string(), png.string()});
            EXPECT_EQ(run.exitCode, 0) << run.output;
            std::printf("%s\n", png.c_str());
        }
    }
}

}  // namespace
}  // namespace shell_test
