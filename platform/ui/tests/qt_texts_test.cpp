// Message boxes of a Russian station show Qt's standard buttons in Russian, of an English
// one in English.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "platform/ui/qt_texts.h"

namespace {

QString CancelText() {
    QMessageBox box(QMessageBox::Warning, "", "text", QMessageBox::Ok | QMessageBox::Cancel);
    return box.button(QMessageBox::Cancel)->text();
}

TEST(QtTexts, StandardButtonsFollowTheStationsLanguage) {
    int argc = 1;
    char name[] = "qt_texts_test";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    const QString english = CancelText();
    EXPECT_EQ(english, "Cancel");

    ASSERT_TRUE(platform::ui::UseQtTexts("RUS"));
    EXPECT_EQ(CancelText(), QString::fromUtf8("Отмена"));
    EXPECT_TRUE(platform::ui::UseQtTexts("Rus"));  // once is enough
    EXPECT_EQ(CancelText(), QString::fromUtf8("Отмена"));

    EXPECT_TRUE(platform::ui::UseQtTexts("Eng"));
    EXPECT_EQ(CancelText(), english);
}

}  // namespace
