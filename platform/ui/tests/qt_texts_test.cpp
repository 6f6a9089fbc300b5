// Message boxes of a Russian station show Qt's standard buttons in Russian, of an English
// one in English.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <vector>

#include "platform/ui/qt_texts.h"

namespace {

QString CancelText() {
    QMessageBox box(QMessageBox::Warning, "", "text", QMessageBox::Ok | QMessageBox::Cancel);
    return box.button(QMessageBox::Cancel)->text();
}

// The buttons of a question (a deletion asks Yes / No / Cancel), without their shortcut marks.
std::vector<QString> QuestionTexts() {
    QMessageBox box(QMessageBox::Question, "", "text", QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    std::vector<QString> out;
    for (auto b : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
        out.push_back(box.button(b)->text().remove('&'));
    return out;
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
    EXPECT_EQ(QuestionTexts(), (std::vector<QString>{QString::fromUtf8("Да"), QString::fromUtf8("Нет"),
                                                     QString::fromUtf8("Отмена")}));
    EXPECT_TRUE(platform::ui::UseQtTexts("Rus"));  // once is enough
    EXPECT_EQ(CancelText(), QString::fromUtf8("Отмена"));

    EXPECT_TRUE(platform::ui::UseQtTexts("Eng"));
    EXPECT_EQ(CancelText(), english);
    EXPECT_EQ(QuestionTexts(), (std::vector<QString>{"Yes", "No", "Cancel"}));
}

}  // namespace
