// The report window on reports in a temporary folder: Save only outside the archives and
// never over a report another process holds, Save As, the word processor's copy, the paste
// of the internal clipboard picture and printing.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QTextCursor>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "archiveviewer/viewers/form2.h"
#include "archiveviewer/viewers/report_files.h"
#include "archiveviewer/viewers/tests/viewer_fixture.h"
#include "platform/bitmap/save_image.h"
#include "platform/sys/files.h"
#include "platform/sys/process.h"
#include "platform/ui/printers.h"
#include "platform/ui/rich_text_caret.h"

namespace viewers {
namespace {

using test::ViewerFixture;

// \fs counts half points, so the text is in 11 points. Tests that expect an untouched file compare
// its bytes with this string.
const char kReport[] = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs22 Conclusion: no changes.\\par}";

struct ReportFixture : ViewerFixture {
    std::string report;
    ReportFixture() {
        std::filesystem::create_directories(dir / "Work/RTF");
        report = Path("Work/RTF/r.rtf");
        testkit::WriteBytes(report, kReport);
    }
    // Appends at the end through a cursor of its own and then hands it back, so the caret stands
    // behind the new text.
    void Type(Form2& f, const std::string& text) {
        QTextCursor c = f.RichTextBox_Report->textCursor();
        c.movePosition(QTextCursor::End);
        c.insertText(QString::fromStdString(text));
        f.RichTextBox_Report->setTextCursor(c);
    }
};

TEST(Form2Save, WritesTheReportBackOutsideTheArchivesOnly) {
    ReportFixture fx;
    std::filesystem::create_directories(fx.dir / "Arc1/RTF");
    const std::string archived = fx.Path("Arc1/RTF/r.rtf");
    testkit::WriteBytes(archived, kReport);
    // On a file system that tells the cases apart ARC1 does not exist, so the match has to come
    // from comparing the folder names in lower case.
    fx.values.ArchiveLocations = {fx.Path("ARC1")};  // another spelling of the same folder
    {
        Form2 f(fx.Scope());
        f.OpenReport(archived);
        fx.Type(f, " Added.");
        f.Command_Save_Click();
        // The typed text stays out of the archived file although the handler itself was called.
        EXPECT_EQ(testkit::ReadBytes(archived), kReport);
    }
    Form2 f(fx.Scope());
    f.OpenReport(fx.report);
    fx.Type(f, " Added.");
    f.Command_Save_Click();
    EXPECT_NE(testkit::ReadBytes(fx.report).find("Added."), std::string::npos);
    EXPECT_TRUE(fx.messages.shown().empty());
    // Spaces alone are blank; this is decided before a path is resolved.
    EXPECT_EQ(CheckReportSave(fx.values, "   "), ReportSaveCheck::Blank);
    // The same report that was just saved is refused once the archive-disc root is a folder two
    // levels above it.
    fx.values.ArcDrive = fx.Path("Work");
    EXPECT_EQ(CheckReportSave(fx.values, fx.report), ReportSaveCheck::OnArchive);
}

// A child process holds the report open, since the lock has to work between processes. One pipe
// tells the parent that the file is open, the other tells the child to let go.
TEST(Form2Save, AReportAnotherProcessHoldsIsNotReplaced) {
    ReportFixture fx;
    int ready[2], release[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        const int fd = platform::OpenFileFd(fx.report, platform::OpenMode::Read);
        // The result of the open is sent as a digit, so that a failure in the child stops the test
        // in the parent.
        char c = fd >= 0 ? '1' : '0';
        (void)!::write(ready[1], &c, 1);
        (void)!::read(release[0], &c, 1);
        ::_exit(0);
    }
    char c = 0;
    // Blocks until the child has opened the file; without it Save could run first and succeed.
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, '1');
    Form2 f(fx.Scope());
    f.OpenReport(fx.report);
    fx.Type(f, " Added.");
    f.Command_Save_Click();
    EXPECT_EQ(testkit::ReadBytes(fx.report), kReport);
    ASSERT_EQ(fx.messages.shown().size(), 1u);
    EXPECT_EQ(fx.messages.shown()[0].text, "The report is open at another station and was not saved.");
    (void)!::write(release[1], &c, 1);
    // The child's end closes its descriptor. Waiting for it makes sure the report is free before
    // the second Save.
    int status = 0;
    ::waitpid(child, &status, 0);
    // The refused Save kept the text in the window, so a second click is enough.
    f.Command_Save_Click();
    EXPECT_NE(testkit::ReadBytes(fx.report).find("Added."), std::string::npos);
}

TEST(Form2Save, ReadOnlyViewerDisablesSaveButNotSaveAs) {
    ReportFixture fx;
    fx.values.ViewerIsReadOnly = 1;
    Form2 f(fx.Scope());
    f.OpenReport(fx.report);
    EXPECT_FALSE(f.Command_Save->isEnabled());
    EXPECT_TRUE(f.Command_SaveAs->isEnabled());
    // Three answers for three clicks: two names ending in rtf and one without, which is written as
    // plain text and so begins with the first word of the report.
    fx.dialogs.AnswerSave(fx.Path("a.rtf"));
    fx.dialogs.AnswerSave(fx.Path("b.RTF"));
    fx.dialogs.AnswerSave(fx.Path("c"));
    for (int i = 0; i < 3; ++i) f.Command_SaveAs_Click();
    EXPECT_EQ(testkit::ReadBytes(fx.dir / "a.rtf").substr(0, 5), "{\\rtf");
    EXPECT_EQ(testkit::ReadBytes(fx.dir / "b.RTF").substr(0, 5), "{\\rtf");  // any case
    EXPECT_EQ(testkit::ReadBytes(fx.dir / "c").substr(0, 10), "Conclusion");
    // Onto an existing file only after a Yes.
    testkit::WriteBytes(fx.dir / "a.rtf", "keep");
    fx.dialogs.AnswerSave(fx.Path("a.rtf"));
    // No leaves the existing file as it is. The question starts with the full path and preselects
    // the second button.
    fx.messages.Answer(platform::ui::MsgResult::No);
    f.Command_SaveAs_Click();
    EXPECT_EQ(testkit::ReadBytes(fx.dir / "a.rtf"), "keep");
    ASSERT_EQ(fx.messages.shown().size(), 1u);
    EXPECT_EQ(fx.messages.shown()[0].defaultButton, platform::ui::MsgDefault::Second);
    EXPECT_EQ(fx.messages.shown()[0].text.rfind(fx.Path("a.rtf") + " ", 0), 0u);
}

// Replaces PATH for the rest of the scope. The old value is read by the member initialiser, before
// the constructor body overwrites it. Guards in one scope unwind in reverse order, so the original
// comes back last.
struct PathGuard {
    std::string old = std::getenv("PATH") ? std::getenv("PATH") : "";
    explicit PathGuard(const std::string& path) { ::setenv("PATH", path.c_str(), 1); }
    ~PathGuard() { ::setenv("PATH", old.c_str(), 1); }
};

// An executable script in place of a word processor: it writes each argument on a line of its own
// to a log named after it.
std::string Stub(const ViewerFixture& fx, const std::string& name) {
    const std::string path = fx.Path(name);
    testkit::WriteBytes(path, "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > \"" + fx.Path(name + ".log") + "\"\n");
    ::chmod(path.c_str(), 0755);
    return path;
}

std::string WaitForLog(const std::string& file) {
    for (int i = 0; i < 100; ++i) {
        // The shell creates the log before it writes to it, so an empty file means the script is
        // still running. The wait ends after 100 × 50 ms, about five seconds, with an empty
        // string.
        if (std::filesystem::exists(file) && std::filesystem::file_size(file) > 0) return testkit::ReadBytes(file);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return {};
}

TEST(Form2Export, StartsTheConfiguredOrFoundWordProcessorWithAPrivateCopy) {
    ReportFixture fx;
    std::filesystem::create_directories(fx.dir / "bin");
    const std::string configured = Stub(fx, "word.sh");
    Stub(fx, "bin/libreoffice");
    ViewerScope scope = fx.Scope();
    scope.links.startProgram = [](const std::vector<std::string>& argv) { return platform::StartProgramArgs(argv, 1); };
    // The search path holds the stub libreoffice alone, so a word processor installed on the
    // machine cannot be started. The configured program must still win over the one found there.
    PathGuard path(fx.Path("bin"));
    fx.values.PathWord = configured;
    {
        Form2 f(scope);
        f.OpenReport(fx.report);
        EXPECT_TRUE(f.Command1->isEnabled());
        f.Command1_Click();
        const std::string args = WaitForLog(fx.Path("word.sh.log"));
        ASSERT_FALSE(args.empty());
        // Drops the line end of echo. What remains is used as one path, which also shows that the
        // copy is the only argument.
        const std::string copy = args.substr(0, args.size() - 1);
        EXPECT_NE(copy.find("/Report/Report"), std::string::npos);
        struct stat st {};
        ASSERT_EQ(::stat(copy.c_str(), &st), 0);
        // The copy may be read and written by its owner and by nobody else.
        EXPECT_EQ(st.st_mode & 0777, 0600u);
    }
    // Without a configured program the one on the search path is taken.
    fx.values.PathWord = "";
    {
        Form2 f(scope);
        f.OpenReport(fx.report);
        f.Command1_Click();
        EXPECT_FALSE(WaitForLog(fx.Path("bin/libreoffice.log")).empty());
    }
    // This folder holds no word processor, so the button is disabled with a reason in its tool tip
    // and no message box.
    PathGuard none(fx.Path("Temp"));
    Form2 f(scope);
    EXPECT_FALSE(f.Command1->isEnabled());
    EXPECT_EQ(f.Command1->toolTip().toStdString(), "The word processor is not available");
    EXPECT_TRUE(fx.messages.shown().empty());
}

TEST(Form2Export, CopiesOlderThanADayAreRemovedAtStart) {
    ReportFixture fx;
    // Both names have the 18 characters the cleaning looks for, so age alone decides between them.
    const auto old = fx.dir / "Report/Report01020304.rtf", young = fx.dir / "Report/Report01020305.rtf";
    testkit::WriteBytes(old, "x");
    testkit::WriteBytes(young, "x");
    std::filesystem::last_write_time(old, std::filesystem::file_time_type::clock::now() - std::chrono::hours(25));
    // Constructing the window is enough to clean the folder; no report needs to be opened.
    Form2 f(fx.Scope());
    EXPECT_FALSE(std::filesystem::exists(old));
    EXPECT_TRUE(std::filesystem::exists(young));
    // 456 ms are cut to 45 hundredths, not rounded.
    EXPECT_EQ(ExportCopyPath("C:\\App", {2024, 1, 2, 9, 5, 7, 456, 2}), "C:\\App\\Report\\Report09050745.rtf");
}

TEST(Form2Paste, ThePictureLandsAfterTheFirstSelectedCharacter) {
    ReportFixture fx;
    Form2 f(fx.Scope());
    f.OpenReport(fx.report);
    platform::ui::RichTextCaret caret = f.RichTextBox_Report->Caret();
    caret.SetSelStart(0);
    caret.SetSelLength(3);
    f.Command_Paste_Click();  // no clipboard picture yet: nothing
    EXPECT_EQ(caret.PictureCount(), 0);
    std::vector<std::uint8_t> grey(64u * 64u, 128);
    // The same file the image viewer's Copy writes, here as an even grey square.
    platform::SaveImage(fx.Path("Temp/tmpf1.bmp"), 64, 64, grey, 0);
    // The selection is set again so that the second paste starts from the same three characters,
    // "Con".
    caret.SetSelStart(0);
    caret.SetSelLength(3);
    f.Command_Paste_Click();
    EXPECT_EQ(caret.PictureCount(), 1);
    const QString text = f.RichTextBox_Report->toPlainText();
    // U+FFFC is the placeholder for a picture in plain text. The letters "on" after it show that
    // the selection was not replaced.
    EXPECT_EQ(text.left(5), QString("C") + QChar(0xFFFC) + "onc");
}

TEST(Form2Tools, TheToolRowFollowsTheCaretAndSetsTheFormat) {
    ReportFixture fx;
    // A font this system has, in 14 points.
    const std::string face = QFontDatabase::families().front().toStdString();
    // \fs28 is 14 points, a size that differs from both possible defaults.
    testkit::WriteBytes(fx.report, "{\\rtf1\\ansi{\\fonttbl{\\f0 " + face + ";}}\\f0\\fs28 Conclusion: no changes.\\par}");
    Form2 f(fx.Scope());
    f.OpenReport(fx.report);
    const bool arial = f.Combo_Font->findText("Arial") >= 0;
    EXPECT_EQ(f.Combo_FontSize->currentText().toStdString(), arial ? "11" : "8");  // the defaults
    EXPECT_EQ(f.Combo_FontSize->count(), 16);
    platform::ui::RichTextCaret caret = f.RichTextBox_Report->Caret();
    caret.SetSelStart(2);
    caret.SetSelLength(4);
    f.Chk_Font[0]->setChecked(true);
    f.Chk_Font_Click(0);
    EXPECT_EQ(f.RichTextBox_Report->SelBold(), true);
    f.Check_Aligm[1]->setChecked(true);
    f.Check_Aligm_Click(1);
    EXPECT_EQ(f.RichTextBox_Report->SelAlignment(), platform::rtf::Alignment::Centre);
    f.Check_Aligm[2]->setChecked(true);
    f.Check_Aligm_Click(2);
    // The alignment boxes exclude one another: pressing the third releases the second.
    EXPECT_FALSE(f.Check_Aligm[1]->isChecked());
    // The caret goes away first and then to 3, inside the bold range of characters 2 to 5, so the
    // row has to be filled from the new place.
    caret.SetSelStart(10);
    caret.SetSelStart(3);
    f.RichTextBox_Report_SelChange();
    EXPECT_TRUE(f.Chk_Font[0]->isChecked());
    EXPECT_EQ(f.LastSelStart, 3);
    EXPECT_EQ(f.Combo_FontSize->currentText().toStdString(), "14");
    EXPECT_EQ(f.Combo_Font->currentText().toStdString(), face);
}

// Sets up three printers that write into PDF files, which lets a test see which one was used.
struct PrintingReport : ReportFixture {
    PrintingReport() {
        std::ofstream(dir / "printers.ini") << "[PdfPrinters]\r\nName0=A\r\nFile0=" << Path("a.pdf") << "\r\nName1=B\r\nFile1="
                                            << Path("b.pdf") << "\r\nName2=C\r\nFile2=" << Path("c.pdf") << "\r\n";
    }
    // The system's own print queues come before the three of the file, and their number differs
    // between machines, so the tests count from here.
    int Queues() { return int(platform::ui::InstalledPrinters(ctx.AppPath, ctx.codePage).size()) - 3; }
};

TEST(Form2Print, PrintsWithoutPicturesAndKeepsThemInTheWindow) {
    PrintingReport fx;
    std::vector<std::uint8_t> grey(64u * 64u, 0);
    platform::SaveImage(fx.Path("Temp/tmpf1.bmp"), 64, 64, grey, 0);
    // The number counts from 0, so Queues() + 2 is the last printer and + 3 is one too far.
    std::ofstream(fx.ctx.MainIniPath) << "[Report]\r\nPrinter=" << fx.Queues() + 3 << "\r\n";  // the fourth of three
    Form2 f(fx.Scope());
    f.OpenReport(fx.report);
    f.Command_Paste_Click();
    f.Command2_Click();
    ASSERT_EQ(fx.messages.shown().size(), 1u);
    EXPECT_EQ(fx.messages.shown()[0].text, "Printer error, Code 1001_1");
    // Printing leaves pictures out, but a failed attempt must not take them from the window
    // either.
    EXPECT_EQ(f.RichTextBox_Report->Caret().PictureCount(), 1);
    // The window is still open, so the printer has to be read from the settings again at the
    // click.
    std::ofstream(fx.ctx.MainIniPath) << "[Report]\r\nPrinter=" << fx.Queues() + 2 << "\r\n";
    f.Command2_Click();
    // Still the one message from before: this time the printing succeeded, into the file of the
    // third printer.
    EXPECT_EQ(fx.messages.shown().size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(fx.dir / "c.pdf"));
    EXPECT_EQ(f.RichTextBox_Report->Caret().PictureCount(), 1);
}

}  // namespace
}  // namespace viewers
