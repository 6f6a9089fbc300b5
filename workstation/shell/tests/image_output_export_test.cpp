// The export buttons of the installed main window: each entry of the save dialog with the
// blinds of the image shown, GIF pictures read back by Qt's reader, DICOM files for names
// ending in "dcm" read by dcmdump, a cancel that writes nothing, and the preview's export.
#include <gtest/gtest.h>

#include <QImageReader>
#include <QProcess>

#include "installed_station.h"
#include "platform/ui/file_dialog.h"

namespace shell_test {
namespace {

struct ExportStation {
    ExportStation() : st("Eng") {
        st.ws.settings.LoginFlag = '0';
        st.WriteExposedList(2);
        auto scripted = std::make_unique<platform::ui::ScriptedFileDialogs>();
        dialogs = scripted.get();
        st.ws.fileDialogs = std::move(scripted);
        w = st.LoadMainWindow();
        if (!w) return;
        w->show();
        w->SSTab1->setCurrentIndex(1);
        QApplication::processEvents();
        st.boxes.Clear();  // the installed folder's missing pick lists
        st.ws.mainDisplay->state().blinds = {10, 16, 1013, 1013};
    }
    fs::path Out(const std::string& name) const { return st.App() / "out" / name; }
    // One export: the name the person types and the entry picked (0: the one offered).
    void Export(const std::string& name, int entry, QPushButton* button = nullptr) {
        fs::create_directories(st.App() / "out");
        dialogs->AnswerSave(name.empty() ? std::nullopt : std::optional<std::string>(Out(name).string()), entry);
        (button ? button : w->Command_ExportImage)->click();
        QApplication::processEvents();
    }
    static QImage Read(const fs::path& file, const char* format) {
        QImageReader reader(QString::fromStdString(file.string()));
        EXPECT_EQ(reader.format(), format) << file;
        return reader.read();
    }

    InstalledStation st;
    platform::ui::ScriptedFileDialogs* dialogs = nullptr;
    std::unique_ptr<shell::Form_Main> w;
};

bool Dumps(const fs::path& dcm) {
    QProcess p;
    p.start("dcmdump", {"-q", QString::fromStdString(dcm.string())});
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

TEST(ImageExport, EachEntryWritesItsPictureCutToTheBlinds) {
    ExportStation e;
    ASSERT_TRUE(e.w) << e.st.Shown();
    EXPECT_TRUE(e.w->Command_ExportImage->isVisible());
    EXPECT_TRUE(e.w->Command_ExportImage->isEnabled());
    struct Case {
        const char* name;
        int entry;
        const char* format;
        QSize size;
    } cases[] = {
        {"full.bmp", 1, "bmp", {2008, 1994}}, {"half.bmp", 2, "bmp", {1004, 997}},
        {"full.gif", 3, "gif", {2008, 1994}}, {"half.gif", 4, "gif", {1004, 997}},
        {"view.bmp", 5, "bmp", {1004, 997}},  {"fullgif.bmp", 3, "bmp", {2008, 1994}},
        {"view.gif", 1, "gif", {2008, 1994}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        e.Export(c.name, c.entry);
        EXPECT_EQ(e.Read(e.Out(c.name), c.format).size(), c.size);
    }
    EXPECT_EQ(e.st.Shown(), "");
    // The same pixels whichever file type holds them; the view as shown is the half picture.
    EXPECT_EQ(e.Read(e.Out("full.gif"), "gif").convertToFormat(QImage::Format_Grayscale8),
              e.Read(e.Out("full.bmp"), "bmp").convertToFormat(QImage::Format_Grayscale8));
    EXPECT_EQ(e.Read(e.Out("half.bmp"), "bmp").convertToFormat(QImage::Format_Grayscale8),
              e.Read(e.Out("view.bmp"), "bmp").convertToFormat(QImage::Format_Grayscale8));
    // The entry chosen last is offered next time.
    EXPECT_EQ(e.dialogs->openedEntries().back(), 3);
    EXPECT_EQ(e.dialogs->filters().back(),
              "Bitmap 2048x2048|*.bmp|Bitmap 1024x1024|*.bmp|Image GIF 2048x2048|*.gif|Image GIF 1024x1024|*.gif|"
              "View Bitmap|*.bmp|DICOM 3.0 |*.dcm");
}

TEST(ImageExport, DcmNamesMakeDicomFilesAndTheDicomEntryNeedsOne) {
    ExportStation e;
    ASSERT_TRUE(e.w) << e.st.Shown();
    for (const char* name : {"a.dcm", "b.DCM"}) {
        SCOPED_TRACE(name);
        e.Export(name, 2);
        ASSERT_TRUE(fs::exists(e.Out(name))) << e.st.Shown();
        EXPECT_TRUE(Dumps(e.Out(name)));
    }
    EXPECT_EQ(e.st.Shown(), "");
    e.Export("c.bmp", 6);
    EXPECT_FALSE(fs::exists(e.Out("c.bmp")));
    EXPECT_NE(e.st.Shown().find("c.bmp"), std::string::npos) << e.st.Shown();
}

TEST(ImageExport, CancelWritesNothingAndAFailedWriteIsReported) {
    ExportStation e;
    ASSERT_TRUE(e.w) << e.st.Shown();
    e.Export("", 1);
    EXPECT_FALSE(fs::exists(e.st.App() / "out") && !fs::is_empty(e.st.App() / "out"));
    EXPECT_EQ(e.st.Shown(), "");
    e.Export("missing-folder/x.bmp", 1);
    EXPECT_NE(e.st.Shown().find("x.bmp"), std::string::npos) << e.st.Shown();
}

TEST(ImageExport, ThePreviewExportIgnoresTheBlindsAndHidesItsButton) {
    ExportStation e;
    ASSERT_TRUE(e.w) << e.st.Shown();
    // The image file of the shown examination is gone: the preview is shown instead.
    const std::string id = e.st.ws.store.ExamList[std::size_t(e.st.ws.store.CurExamIndex)].ExamId;
    fs::remove(e.st.Work() / "IXO" / (id + ".ixo"));
    e.w->Command_OpenSmoolImage->click();
    QApplication::processEvents();
    e.st.boxes.Clear();
    ASSERT_TRUE(e.w->Command_ExportImageSpec->isVisible());
    EXPECT_TRUE(e.w->Command_ExportImageSpec->isEnabled());
    e.st.ws.mainDisplay->state().blinds = {10, 16, 1013, 1013};
    e.Export("small.gif", 0, e.w->Command_ExportImageSpec);
    EXPECT_EQ(e.Read(e.Out("small.gif"), "gif").size(), QSize(512, 512));
    EXPECT_FALSE(e.w->Command_ExportImageSpec->isVisible());
    EXPECT_EQ(e.dialogs->filters().back(), "Bitmap 512x512|*.bmp|Image GIF 512x512|*.gif|DICOM 3.0 |*.dcm");
    EXPECT_TRUE(e.w->Command_ExportImage->isVisible());
}

}  // namespace
}  // namespace shell_test
