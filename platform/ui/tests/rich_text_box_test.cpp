// The report box over the document model: what a report holds survives being shown,
// edited and saved; the selection's format reads and sets as the windows use it; a
// failed save leaves the old file.
#include "platform/ui/rich_text_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <filesystem>

#include "platform/sys/files.h"
#include "platform/sys/folder_listing.h"
#include "platform/ui/rtf_pictures.h"
#include "platform/ui/rtf_reader.h"
#include "platform/ui/rtf_writer.h"
#include "platform/ui/tests/rtf_samples.h"
#include "testkit/temp_dir.h"

namespace platform::ui {
namespace {

using namespace platform::rtf;

// Each test has its own application, as the other tests of this program do.
struct WithApp {
    // QApplication keeps a reference to argc, so argc is declared before app: it is built first
    // and destroyed last.
    int argc = 0;
    QApplication app{argc, nullptr};
};

// Everything a report of ours may hold.
Document Sample() {
    // Sizes are in half points: 28 is 14 points, 24 is 12.
    CharFormat title{.face = "Arial", .charset = 204, .halfPoints = 28, .bold = true};
    CharFormat body{.face = "Times New Roman", .charset = 204, .halfPoints = 24};
    CharFormat raised = body;
    raised.raise = 6;
    CharFormat coloured = body;
    coloured.underline = true;
    coloured.italic = true;
    coloured.color = 0xC00000;
    CharFormat latin{.face = "Courier New", .charset = 238, .halfPoints = 20};
    Embedded shown = Picture(40, 30, '\x60');
    // 900 / 40 and 675 / 30 both come to 22.5 twips a pixel, where 96 dpi would give 15, so the
    // shown size does not follow from the pixels and has to be carried by itself.
    shown.widthTwips = 900;
    shown.heightTwips = 675;
    Embedded sound = Picture(16, 16, '\x30');
    // The length is given because the bytes hold zeros, which would end a plain literal early: 4 +
    // 4 + 4 = 12.
    sound.wav = std::string("RIFF\x04\0\0\0WAVE", 12);
    Document doc;
    doc.paragraphs.push_back({{.alignment = Alignment::Centre, .tabs = {}}, {TextRun("Протокол", title)}});
    // The first line hangs: it starts at 450 - 150 = 300 twips, the following ones at 450.
    doc.paragraphs.push_back({{.leftIndent = 450, .rightIndent = 300, .firstIndent = -150, .tabs = {450, 4200}},
                              {TextRun("Площадь:\t12 см", body), TextRun("2", raised), TextRun(" норма", coloured)}});
    // The smiley is not in the code page of character set 238, so this text cannot be saved as
    // bytes of that set alone. The two neighbouring objects share one format and must still stay
    // two runs.
    doc.paragraphs.push_back({{.alignment = Alignment::Right, .tabs = {}},
                              {TextRun("Łódź ☺", latin), ObjectRun(shown, latin), ObjectRun(sound, latin),
                               TextRun(std::string("a") + kLineBreak + "b", latin)}});
    // The empty last paragraph has to survive as well; it accounts for the final CR LF in the
    // expected text of the test below.
    doc.paragraphs.push_back({});
    return doc;
}

TEST(RichTextBox, ShowsAndGivesBackEveryPartOfAReport) {
    WithApp qt;
    RichTextBox box;
    const Document doc = Sample();
    box.SetDocumentModel(doc);
    EXPECT_EQ(box.Document(), doc);
    EXPECT_EQ(box.ObjectCount(), 2);
    // Objects leave no trace in Text(), so "a" follows the smiley directly, and the line break
    // inside the paragraph comes out as CR LF just as a paragraph end does.
    EXPECT_EQ(box.Text(), "Протокол\r\nПлощадь:\t12 см2 норма\r\nŁódź ☺a\r\nb\r\n");

    // Written, read into another box and written again: the same bytes.
    const std::string rtf = box.Rtf();
    RichTextBox again;
    ASSERT_TRUE(again.SetRtf(rtf));
    EXPECT_EQ(again.Rtf(), rtf);
}

TEST(RichTextBox, EditsSurviveASaveAndAReload) {
    WithApp qt;
    testkit::TempDir dir;
    const std::string bmp = (dir.path() / "sm.bmp").string();
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(qRgb(10, 200, 30));
    ASSERT_TRUE(picture.save(QString::fromStdString(bmp), "BMP"));

    RichTextBox box;
    box.SetDefaultFont("Liberation Sans", 12, 204);
    // The caret and the box share one insertion point: a format set through the box applies to
    // what the caret inserts next, so the order of the calls below decides the runs.
    RichTextCaret caret = box.Caret();
    caret.SetSelText("S=4 cm");
    box.SetSelCharOffset(60);  // a raised "2" typed next
    caret.SetSelText("2");
    // The offset stays in force until it is set back; without this line " ok" would be raised too.
    box.SetSelCharOffset(0);
    box.SetSelUnderline(true);
    caret.SetSelText(" ok");
    box.SetSelUnderline(false);
    ASSERT_TRUE(caret.InsertPictureFile(bmp));
    box.InsertSound(std::string("RIFF\x24\0\0\0WAVEdata", 16));

    const std::string file = (dir.path() / "r.rtf").string();
    ASSERT_TRUE(box.SaveFile(file));
    RichTextBox back;
    ASSERT_TRUE(back.LoadFile(file));
    const Document d = back.Document();
    ASSERT_EQ(d.paragraphs.size(), 1u);
    const std::vector<platform::rtf::Run>& runs = d.paragraphs[0].runs;
    // A change of format or an object starts a new run: text, raised text, underlined text,
    // picture, sound.
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].text, "S=4 cm");
    EXPECT_EQ(runs[0].format.face, "Liberation Sans");
    EXPECT_EQ(runs[0].format.charset, 204);
    EXPECT_EQ(runs[1].text, "2");
    // The 60 twips set above are 60 / 20 = 3 points, which the model holds as 6 half points.
    EXPECT_EQ(runs[1].format.raise, 6);
    EXPECT_EQ(runs[2].text, " ok");
    EXPECT_TRUE(runs[2].format.underline);
    EXPECT_EQ(runs[2].format.raise, 0);
    ASSERT_TRUE(runs[3].object);
    EXPECT_EQ(runs[3].object->width, 8);
    // The picture is decoded before it is compared, so the check does not depend on the encoding
    // it was stored in.
    EXPECT_EQ(QImage::fromData(QByteArray::fromStdString(runs[3].object->picture)).pixel(2, 2), qRgb(10, 200, 30));
    ASSERT_TRUE(runs[4].object);
    EXPECT_EQ(runs[4].object->wav.size(), 16u);
    // Loading loses nothing the writer puts out: writing the loaded box again gives the bytes of
    // the file.
    EXPECT_EQ(back.Rtf(), testkit::ReadBytes(file));
}

TEST(RichTextBox, SelectionFormatIsMixedOrOneAndSetsWhatIsTypedNext) {
    WithApp qt;
    RichTextBox box;
    CharFormat plain{.face = "Arial", .halfPoints = 24};
    CharFormat bold = plain;
    bold.bold = true;
    bold.halfPoints = 28;
    Document doc;
    doc.paragraphs.push_back({{}, {TextRun("ab", plain), TextRun("cd", bold)}});
    doc.paragraphs.push_back({{.alignment = Alignment::Centre, .tabs = {}}, {TextRun("ef", plain)}});
    box.SetDocumentModel(doc);
    RichTextCaret caret = box.Caret();

    caret.SetSelStart(0);
    caret.SetSelLength(2);
    // A selection getter returns a value when the whole selection agrees on it and nullopt when it
    // does not, so false here means "not bold" and differs from "mixed".
    EXPECT_EQ(box.SelBold(), false);
    EXPECT_EQ(box.SelFontSize(), 12);
    EXPECT_EQ(box.SelAlignment(), Alignment::Left);
    caret.SetSelLength(4);
    EXPECT_EQ(box.SelBold(), std::nullopt);
    EXPECT_EQ(box.SelFontSize(), std::nullopt);
    // Each property is judged by itself: weight and size differ between "ab" and "cd", but both
    // runs are Arial.
    EXPECT_EQ(box.SelFontName(), "Arial");
    // The paragraph break counts as one position: a, b, c, d, the break and e make six, so the
    // selection reaches into the centred paragraph.
    caret.SetSelLength(6);
    EXPECT_EQ(box.SelAlignment(), std::nullopt) << "two paragraphs of two alignments";

    // A format set on a selection changes those characters only.
    caret.SetSelStart(0);
    caret.SetSelLength(1);
    box.SetSelItalic(true);
    box.SetSelColor(0x0000FF);
    // Formatting "a" alone splits the run "ab": runs[0] is now "a" and runs[1] is "b" with its old
    // format.
    EXPECT_TRUE(box.Document().paragraphs[0].runs[0].format.italic);
    EXPECT_EQ(box.Document().paragraphs[0].runs[0].format.color, 0x0000FF);
    EXPECT_FALSE(box.Document().paragraphs[0].runs[1].format.italic);

    // With nothing selected it is the format of what is typed next.
    caret.SetSelStart(box.Length());
    box.SetSelBold(true);
    caret.SetSelText("!");
    EXPECT_TRUE(box.Document().paragraphs[1].runs.back().format.bold);
    EXPECT_EQ(box.Document().paragraphs[1].runs.back().text, "!");
}

TEST(RichTextBox, AFailedLoadOrSaveLeavesTextAndFile) {
    WithApp qt;
    testkit::TempDir dir;
    RichTextBox box;
    box.setPlainText("kept");
    const std::string damaged = (dir.path() / "damaged.rtf").string();
    // Both groups are left open, so the reader has to refuse the file.
    testkit::WriteBytes(damaged, "{\\rtf1 {\\b open");
    std::string why;
    EXPECT_FALSE(box.LoadFile(damaged, TextFileKind::Rtf, &why));
    EXPECT_FALSE(why.empty());
    EXPECT_FALSE(box.LoadFile((dir.path() / "missing.rtf").string()));
    // Neither failed load may clear the box: its old text is still there after a damaged and after
    // a missing file.
    EXPECT_EQ(box.Text(), "kept");

    const std::string old = (dir.path() / "old.rtf").string();
    testkit::WriteBytes(old, "{\\rtf1 old}");
    platform::SetAttributes(old, platform::kAttrReadOnly);
    EXPECT_FALSE(box.SaveFile(old)) << "a read-only file is not replaced";
    // Missing folders are not created for a save; it fails instead.
    EXPECT_FALSE(box.SaveFile((dir.path() / "no" / "such" / "r.rtf").string()));
    EXPECT_EQ(testkit::ReadBytes(old), "{\\rtf1 old}");
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++files;
    // The two are damaged.rtf and old.rtf, so the failed saves added nothing to the folder.
    EXPECT_EQ(files, 2u) << "no temporary file is left behind";

    // Plain text in the station's code page with CR LF, both ways.
    const std::string txt = (dir.path() / "r.txt").string();
    box.SetCodePage(platform::CodePage::Cp1251);
    box.setPlainText(QString::fromUtf8("Норма\nдва"));
    ASSERT_TRUE(box.SaveFile(txt, TextFileKind::Plain));
    // One byte a letter: 5 + CR LF + 3 = 10 bytes, with no line end added after the last line.
    EXPECT_EQ(testkit::ReadBytes(txt), "\xCD\xEE\xF0\xEC\xE0\r\n\xE4\xE2\xE0");
    RichTextBox plain;
    // Plain text does not name its code page, so the box that loads it must be told the same one
    // before LoadFile.
    plain.SetCodePage(platform::CodePage::Cp1251);
    ASSERT_TRUE(plain.LoadFile(txt, TextFileKind::Plain));
    EXPECT_EQ(plain.Text(), "Норма\r\nдва");
}

// Within an operation that lists its folders once, a report is found as a fresh lookup
// would find it: under another spelling of its name, and after this program saved it into
// a folder listed while it was missing.
TEST(RichTextBox, ALoadWithinListedFoldersFindsWhatAFreshLookupFinds) {
    WithApp qt;
    testkit::TempDir dir;
    testkit::WriteBytes(dir.path() / "Old.RTF", "{\\rtf1 old}");
    // The scope lasts to the end of the test, so the loads and the save below all run within it.
    const platform::ListedFolderScope listed;
    RichTextBox box;
    ASSERT_TRUE(box.LoadFile((dir.path() / "old.rtf").string()));
    EXPECT_EQ(box.Text(), "old");

    const std::string fresh = (dir.path() / "new.rtf").string();
    // This failed load is needed for the test: it gets the folder listed while new.rtf is still
    // missing, which the save then has to make good.
    EXPECT_FALSE(box.LoadFile(fresh)) << "not there yet: the folder is listed without it";
    box.setPlainText("new");
    ASSERT_TRUE(box.SaveFile(fresh));
    RichTextBox back;
    // The other spelling means that, where file names are case sensitive, the file is found
    // through the folder's listing and not by opening the name as given.
    ASSERT_TRUE(back.LoadFile((dir.path() / "NEW.rtf").string()));
    EXPECT_EQ(back.Text(), "new");
}

TEST(RichTextBox, PrintsTheSelectionOrAllWithThePrintIndentsOnACopy) {
    WithApp qt;
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty()) GTEST_SKIP() << "poppler-utils is not installed";
    testkit::TempDir dir;
    RichTextBox box;
    box.setPlainText("Заключение: норма\nВторая строка");
    // Prints the box to a PDF and returns the text pdftotext finds in it. simplified() turns line
    // ends and runs of spaces into single spaces, so the page layout does not affect the
    // comparison.
    auto printed = [&](const char* name) {
        const std::string pdf = (dir.path() / name).string();
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf));
        box.PrintTo(printer, 450, 300);
        QProcess p;
        // The printer still exists here, so the PDF is complete only because PrintTo has finished
        // painting before it returns.
        p.start(pdftotext, {QString::fromStdString(pdf), "-"});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput()).simplified().toStdString();
    };
    // This has to come before the selection is made: with nothing selected the whole text is
    // printed.
    EXPECT_EQ(printed("all.pdf"), "Заключение: норма Вторая строка");
    RichTextCaret caret = box.Caret();
    // The first word and its colon take positions 0 to 10 and the space 11, so the five letters of
    // the second word start at 12.
    caret.SetSelStart(12);
    caret.SetSelLength(5);
    EXPECT_EQ(printed("sel.pdf"), "норма");
    EXPECT_EQ(box.Document().paragraphs[0].format.leftIndent, 0) << "the box keeps its own indents";
}

}  // namespace
}  // namespace platform::ui
