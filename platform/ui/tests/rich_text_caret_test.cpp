/*
 * Drives a RichTextCaret over a plain QTextEdit and checks the result in the box's own text and
 * character formats. Caret and box share one document, so an insertion through the caret can be
 * read back from the box at once. Positions count a picture and a paragraph break as one each,
 * although SelText returns the break as CR LF. A format set with nothing selected holds for the
 * insertions that follow until it is set back, so the order of calls matters.
 */
#include "platform/ui/rich_text_caret.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTextCursor>
#include <QTextDocument>
#include <filesystem>

#include "testkit/temp_dir.h"

namespace platform::ui {
namespace {

TEST(RichTextCaret, PictureAtCaretTakesOnePositionAndTheSelectionRules) {
    int argc = 0;
    QApplication app(argc, nullptr);
    testkit::TempDir dir;
    const std::string file = (dir.path() / "sm.bmp").string();
    QImage picture(8, 8, QImage::Format_Grayscale8);
    picture.fill(90);
    ASSERT_TRUE(picture.save(QString::fromStdString(file), "BMP"));

    QTextEdit box;
    box.setPlainText("abcdef");
    RichTextCaret caret(box);
    caret.SetSelStart(2);
    caret.SetSelLength(3);
    EXPECT_EQ(caret.SelText(), "cde");
    EXPECT_EQ(caret.SelLength(), 3);
    // Moving the start from 2 to 3 drops the selection, so the picture goes in after "abc" and
    // replaces nothing.
    caret.SetSelStart(caret.SelStart() + 1);
    EXPECT_EQ(caret.SelLength(), 0);
    ASSERT_TRUE(caret.InsertPictureFile(file));
    EXPECT_EQ(caret.SelStart(), 4);
    // Nothing is selected after the insertion, so this adds just the line end behind the picture.
    caret.SetSelText(caret.SelText() + "\r\n");
    EXPECT_EQ(box.toPlainText(), QString("abc") + QChar(QChar::ObjectReplacementCharacter) + "\ndef");
    EXPECT_EQ(caret.PictureCount(), 1);

    // Limits: past the end is the end; a file without a picture embeds nothing.
    caret.SetSelStart(100);
    // 3 letters + picture + break + 3 letters = 8 positions.
    EXPECT_EQ(caret.SelStart(), 8);
    caret.SetSelStart(0);
    caret.SetSelLength(100);
    EXPECT_EQ(caret.SelLength(), 8);
    // The same 8 positions give 11 bytes: the picture is U+FFFC, three bytes in UTF-8, and the
    // break is two.
    EXPECT_EQ(caret.SelText(), "abc\xEF\xBF\xBC\r\ndef");
    caret.SetSelStart(0);
    EXPECT_FALSE(caret.InsertPictureFile((dir.path() / "none.bmp").string()));
    EXPECT_EQ(caret.PictureCount(), 1);
}

TEST(RichTextCaret, RaisedAndUnderlinedRunsAtTheCaret) {
    int argc = 0;
    QApplication app(argc, nullptr);
    QTextEdit box;
    RichTextCaret caret(box);
    caret.SetSelText(" 45 (135) ");
    caret.SetSelCharOffset(50);
    caret.SetSelText("o");
    caret.SetSelCharOffset(0);
    caret.SetSelText(" +");
    caret.SetSelUnderline(true);
    caret.SetSelText("+");
    caret.SetSelUnderline(false);
    caret.SetSelText("3");
    ASSERT_EQ(box.toPlainText(), " 45 (135) o ++3");
    // The format of each character: after position p is the one of character p - 1.
    auto at = [&](int p) {
        QTextCursor c(box.document());
        c.setPosition(p + 1);
        return c.charFormat();
    };
    // Character 9 is the space before the raised "o" at 10; the two plus signs are 12 and 13.
    EXPECT_EQ(at(9).intProperty(kCharOffsetTwips), 0);
    EXPECT_EQ(at(10).intProperty(kCharOffsetTwips), 50);
    EXPECT_GT(at(10).baselineOffset(), 0);
    EXPECT_EQ(at(11).intProperty(kCharOffsetTwips), 0);
    EXPECT_FALSE(at(12).fontUnderline());
    EXPECT_TRUE(at(13).fontUnderline());
    EXPECT_FALSE(at(14).fontUnderline());
    // A selection takes the format at once.
    caret.SetSelStart(1);
    caret.SetSelLength(2);
    caret.SetSelUnderline(true);
    EXPECT_TRUE(at(1).fontUnderline() && at(2).fontUnderline());
    EXPECT_FALSE(at(3).fontUnderline());
}

}  // namespace
}  // namespace platform::ui
