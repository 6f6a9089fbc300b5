#include "core/rich_font.h"

#include <QStringList>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace core {

void RichSetFontEachChar(QTextEdit& box, std::uint8_t charSet) {
    const QTextCursor saved = box.textCursor();
    const int start = saved.selectionStart();
    const int end = saved.selectionEnd();
    if (start == end) return;
    QTextCursor cursor(box.document());
    cursor.beginEditBlock();
    for (int pos = start; pos < end; ++pos) {
        // A paragraph end is no character of the text; its format would be read from the next line.
        if (box.document()->characterAt(pos) == QChar::ParagraphSeparator) continue;
        cursor.setPosition(pos);
        cursor.setPosition(pos + 1, QTextCursor::KeepAnchor);
        QTextCharFormat format = cursor.charFormat();
        // Formats read from older files may still carry the single-family property.
        format.clearProperty(QTextFormat::FontFamily);
        format.setFontFamilies(QStringList{QStringLiteral("Arial")});
        format.setProperty(kCharSetProperty, int(charSet));
        cursor.setCharFormat(format);
    }
    cursor.endEditBlock();
    box.setTextCursor(saved);
}

}  // namespace core
