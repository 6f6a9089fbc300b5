/*
 * Reads and edits the selection of the wrapped QTextEdit through its text cursor. textCursor()
 * hands out a copy, so a method that moves the caret or inserts must give the cursor back with
 * setTextCursor, or the box keeps its old caret. The format setters merge a format holding just
 * what they set, which leaves the selection's other formatting alone.
 */
#include "platform/ui/rich_text_caret.h"

#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>
#include <QVariant>
#include <algorithm>

#include "platform/sys/paths.h"
#include "platform/ui/rtf_qt.h"

namespace platform::ui {

namespace {

int TextEnd(const QTextEdit& box) {
    QTextCursor c(box.document());
    c.movePosition(QTextCursor::End);
    return c.position();
}

}  // namespace

int RichTextCaret::SelStart() const { return box_.textCursor().selectionStart(); }

int RichTextCaret::SelLength() const {
    const QTextCursor c = box_.textCursor();
    return c.selectionEnd() - c.selectionStart();
}

void RichTextCaret::SetSelStart(int start) {
    QTextCursor c = box_.textCursor();
    c.setPosition(std::clamp(start, 0, TextEnd(box_)));
    box_.setTextCursor(c);
}

void RichTextCaret::SetSelLength(int length) {
    QTextCursor c = box_.textCursor();
    // Measured from the lower end of the present selection, whichever way it was drawn. The first
    // setPosition collapses it there and sets the anchor; KeepAnchor then moves the caret alone.
    // In a text of 10 positions, start 8 and length 5 select 8 to 10.
    const int start = c.selectionStart();
    c.setPosition(start);
    c.setPosition(std::clamp(start + std::max(length, 0), 0, TextEnd(box_)), QTextCursor::KeepAnchor);
    box_.setTextCursor(c);
}

std::string RichTextCaret::SelText() const {
    // Qt writes a paragraph break as U+2029; callers see CR LF.
    return box_.textCursor().selectedText().replace(QChar(0x2029), "\r\n").toStdString();
}

void RichTextCaret::SetSelText(const std::string& text) {
    QTextCursor c = box_.textCursor();
    // insertText begins a new paragraph at each "\n", so the pair is first cut to one character.
    c.insertText(QString::fromStdString(text).replace("\r\n", "\n"));
    box_.setTextCursor(c);
}

bool RichTextCaret::InsertPictureFile(const std::string& path) {
    const QString file = QString::fromStdString(platform::ResolvePath(path).string());
    QImage picture(file);
    // Leaving before the cursor is touched keeps the selection when the file cannot be loaded.
    if (picture.isNull()) return false;
    // No picture bytes are put in the format, so GetDocument later encodes this resource's pixels
    // as PNG.
    const QUrl name = AddPictureResource(*box_.document(), picture);
    QTextImageFormat f;
    f.setName(name.toString());
    f.setWidth(picture.width());
    f.setHeight(picture.height());
    QTextCursor c = box_.textCursor();
    c.insertImage(f);
    box_.setTextCursor(c);
    return true;
}

void RichTextCaret::SetSelCharOffset(int twips) {
    QTextCharFormat f;
    f.setProperty(kCharOffsetTwips, twips);
    // Shown as a share of the line's font height: a point is 20 twips.
    const double points = box_.currentFont().pointSizeF() > 0 ? box_.currentFont().pointSizeF() : 10.0;
    // 60 twips at 12 points: 60 / 240 * 100 = 25 percent.
    f.setBaselineOffset(twips / (points * 20.0) * 100.0);
    box_.mergeCurrentCharFormat(f);
}

int RichTextCaret::SelCharOffset() const { return box_.currentCharFormat().intProperty(kCharOffsetTwips); }

void RichTextCaret::SetSelUnderline(bool on) {
    QTextCharFormat f;
    f.setFontUnderline(on);
    box_.mergeCurrentCharFormat(f);
}

bool RichTextCaret::SelUnderline() const { return box_.currentCharFormat().fontUnderline(); }

void RichTextCaret::SetSelFontName(const std::string& face) {
    QTextCharFormat f;
    f.setFontFamilies({QString::fromStdString(face)});
    box_.mergeCurrentCharFormat(f);
}

int RichTextCaret::PictureCount() const {
    int n = 0;
    for (QTextBlock b = box_.document()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat()) ++n;
    return n;
}

}  // namespace platform::ui
