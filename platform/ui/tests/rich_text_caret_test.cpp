#include "platform/ui/rich_text_caret.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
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
    caret.SetSelStart(caret.SelStart() + 1);
    EXPECT_EQ(caret.SelLength(), 0);
    ASSERT_TRUE(caret.InsertPictureFile(file));
    EXPECT_EQ(caret.SelStart(), 4);
    caret.SetSelText(caret.SelText() + "\r\n");
    EXPECT_EQ(box.toPlainText(), QString("abc") + QChar(QChar::ObjectReplacementCharacter) + "\ndef");
    EXPECT_EQ(caret.PictureCount(), 1);

    // Limits: past the end is the end; a file without a picture embeds nothing.
    caret.SetSelStart(100);
    EXPECT_EQ(caret.SelStart(), 8);
    caret.SetSelStart(0);
    caret.SetSelLength(100);
    EXPECT_EQ(caret.SelLength(), 8);
    EXPECT_EQ(caret.SelText(), "abc\xEF\xBF\xBC\r\ndef");
    caret.SetSelStart(0);
    EXPECT_FALSE(caret.InsertPictureFile((dir.path() / "none.bmp").string()));
    EXPECT_EQ(caret.PictureCount(), 1);
}

}  // namespace
}  // namespace platform::ui
