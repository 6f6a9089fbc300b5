/*
 * Checks that RichSetFontEachChar changes face and character set over a selection and leaves the
 * rest of the formatting alone. The first test gives some characters their own look, runs the call
 * over a backward selection and reads the formats back one character at a time; the second does
 * the same with nothing selected.
 */
#include "core/rich_font.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>

namespace core {
namespace {

void EnsureApp() {
    // QApplication keeps references to argc and argv, so they are static and live as long as it
    // does.
    static int argc = 1;
    static char name[] = "core_tests";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
}

QTextCharFormat FormatAt(QTextEdit& box, int pos) {
    QTextCursor c(box.document());
    c.setPosition(pos);
    // QTextCursor::charFormat describes the character before the cursor's position, so the cursor
    // must end at pos + 1 to read the one at pos.
    c.setPosition(pos + 1, QTextCursor::KeepAnchor);
    return c.charFormat();
}

TEST(RichFont, SetsFaceAndCharSetKeepingEachCharactersLook) {
    EnsureApp();
    QTextEdit box;
    box.setPlainText("abcdef\nghi");
    QTextCursor c(box.document());
    c.setPosition(1);
    c.setPosition(3, QTextCursor::KeepAnchor);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setFontPointSize(14);
    c.mergeCharFormat(bold);
    c.setPosition(3);
    c.setPosition(4, QTextCursor::KeepAnchor);
    QTextCharFormat red;
    red.setForeground(QColor(255, 0, 0));
    red.setFontItalic(true);
    red.setFontFamilies({"Courier"});
    c.mergeCharFormat(red);

    // Selection made backwards, over a line end.
    QTextCursor sel(box.document());
    // Anchor 9 and position 1 cover characters 1 to 8, "bcdef", the line end at 6 and "gh";
    // characters 0 and 9 lie just outside and must stay untouched.
    sel.setPosition(9);
    sel.setPosition(1, QTextCursor::KeepAnchor);
    box.setTextCursor(sel);
    RichSetFontEachChar(box, 204);

    for (int pos : {1, 2, 3, 4, 5, 7, 8}) {
        const QTextCharFormat f = FormatAt(box, pos);
        EXPECT_EQ(f.fontFamilies().toStringList(), QStringList{"Arial"}) << pos;
        EXPECT_EQ(f.property(kCharSetProperty).toInt(), 204) << pos;
    }
    EXPECT_EQ(FormatAt(box, 1).fontWeight(), QFont::Bold);
    EXPECT_EQ(FormatAt(box, 2).fontPointSize(), 14);
    EXPECT_TRUE(FormatAt(box, 3).fontItalic());
    EXPECT_EQ(FormatAt(box, 3).foreground().color(), QColor(255, 0, 0));
    // Guards against one format being spread over the whole selection: the bold of characters 1
    // and 2 must not reach 4.
    EXPECT_NE(FormatAt(box, 4).fontWeight(), QFont::Bold);
    EXPECT_FALSE(FormatAt(box, 0).hasProperty(kCharSetProperty));
    EXPECT_FALSE(FormatAt(box, 9).hasProperty(kCharSetProperty));
    EXPECT_EQ(box.toPlainText(), "abcdef\nghi");
    // The user's selection must come back with its direction, not just its extent.
    EXPECT_EQ(box.textCursor().anchor(), 9);
    EXPECT_EQ(box.textCursor().position(), 1);
}

TEST(RichFont, EmptySelectionChangesNothing) {
    EnsureApp();
    QTextEdit box;
    box.setPlainText("abc");
    QTextCursor c(box.document());
    c.setPosition(2);
    box.setTextCursor(c);
    RichSetFontEachChar(box, 0);
    // Looks for the property itself and not its value, since a character set of 0 would read the
    // same as none.
    for (int pos = 0; pos < 3; ++pos) EXPECT_FALSE(FormatAt(box, pos).hasProperty(kCharSetProperty));
    // The cursor's own format counts too, as it would carry over to text typed next.
    EXPECT_FALSE(box.textCursor().charFormat().hasProperty(kCharSetProperty));
    EXPECT_EQ(box.textCursor().position(), 2);
}

}  // namespace
}  // namespace core
