// The book's menu in the installed main window, by the user's path: the right press on a
// row opens it, Filtr... narrows the book (light cyan, the blink timer running), Restore
// brings it back, Find... finds first and next; the items of windows not built yet are
// visibly disabled. The filter and find windows show their texts in both languages and
// the installed pictures on their sex boxes.
#include <gtest/gtest.h>

#include <QMenu>
#include <QTest>
#include <QTimer>
#include <functional>

#include "installed_station.h"
#include "platform/ixofile/ixo_library.h"
#include "workstation/exambook/book_colours.h"
#include "workstation/shell/exam_book_wiring.h"
#include "workstation/shell/subsystem_wiring.h"

namespace shell_test {
namespace {

class BookMenuWindow : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override { platform::ixo::ResetIxoLibrary(); }
    void TearDown() override { platform::ixo::ResetIxoLibrary(); }
};

// The right press on `row`, then `item` chosen from the menu that opens.
void Choose(shell::Form_Main& w, int row, const char* item) {
    exambook::ExamListView* list = w.ListView_Exam;
    const QPoint at = list->visualRect(list->Model().index(row, 2)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QMenu* menu = w.Menuc->Menu_List;
    QAction* action = w.Menuc->Item(item);
    QTimer::singleShot(0, [menu, action] {
        if (!menu->isVisible()) return;
        menu->setActiveAction(action);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QMetaObject::invokeMethod(list, "customContextMenuRequested", Q_ARG(QPoint, at));
    QApplication::processEvents();
}

// Runs `act` on the filter window once it is shown modally (the menu's own loop comes first).
void WhenFilterShown(std::function<void(exambook::Form_Filtr&)> act) {
    QTimer::singleShot(10, [act] {
        if (auto* filter = dynamic_cast<exambook::Form_Filtr*>(QApplication::activeModalWidget()))
            act(*filter);
        else
            WhenFilterShown(act);
    });
}

TEST_P(BookMenuWindow, FilterRestoreAndFindFromTheBooksMenu) {
    InstalledStation st(GetParam());
    st.ws.settings.LoginFlag = '0';
    st.WriteExposedList(5);
    auto w = st.LoadMainWindow();
    ASSERT_TRUE(w) << st.Shown();
    w->show();
    QApplication::processEvents();
    exambook::ExamListView* list = w->ListView_Exam;
    ASSERT_EQ(list->RowCount(), 5);
    const std::string wanted = list->Text(3, 2);

    EXPECT_TRUE(w->Menuc->Item("Menu_FindArc")->isVisible());
    EXPECT_TRUE(w->Menuc->Item("Menu_FindArc")->isEnabled());
    EXPECT_TRUE(w->Menuc->Item("Menu_Export")->isEnabled());

    // Filtr...: the surname typed in the filter window, then Find.
    std::vector<std::string> faults;
    WhenFilterShown([&](exambook::Form_Filtr& f) {
        exambook::Form_Filtr* filter = &f;
        faults = st.Faults(*filter, "Form_DataExam");
        for (const std::string& box : st.SexBoxesWithoutPicture(*filter)) faults.push_back(box + ": no picture");
        for (QWidget* c : {static_cast<QWidget*>(filter->Command_Find), static_cast<QWidget*>(filter->Cmd_Mark),
                           static_cast<QWidget*>(filter->Command_ClearFields),
                           static_cast<QWidget*>(filter->Command_Cancel), static_cast<QWidget*>(filter->Frame_XRay),
                           static_cast<QWidget*>(filter->results.Option_NoData)})
            EXPECT_FALSE(c->property("text").toString().isEmpty() && c->property("title").toString().isEmpty())
                << c->objectName().toStdString();
        filter->Text_SurName->setText(QString::fromStdString(wanted));
        QTest::mouseClick(filter->Command_Find, Qt::LeftButton);
    });
    Choose(*w, 0, "Menu_Filtr");
    EXPECT_EQ(faults, std::vector<std::string>{}) << testkit::Lines(faults);
    ASSERT_EQ(list->RowCount(), 1) << st.Shown();
    EXPECT_EQ(list->Text(0, 2), wanted);
    EXPECT_TRUE(list->isVisible());
    EXPECT_TRUE(exambook::ListBackIs(list, exambook::kFilteredBack));
    EXPECT_TRUE(st.ws.store.ExamListFiltered);
    EXPECT_TRUE(w->Timer_DataIsFiltred->isActive());
    EXPECT_EQ(w->StatusPanels[4]->text().toStdString(), "Count=1");

    Choose(*w, 0, "Menu_Restore");
    EXPECT_EQ(list->RowCount(), 5);
    EXPECT_FALSE(w->Timer_DataIsFiltred->isActive());
    EXPECT_TRUE(exambook::ListBackIs(list, exambook::kPlainBack));
    EXPECT_EQ(w->StatusPanels[4]->text().toStdString(), "Count=5");

    // Find...: the window stays over the main window while the book is searched.
    Choose(*w, 0, "Menu_Find");
    exambook::Form_Find* find = st.ws.bookCommands->FindWindow();
    ASSERT_NE(find, nullptr);
    EXPECT_TRUE(find->isVisible());
    faults = st.Faults(*find, "Form_DataExam");
    for (const std::string& box : st.SexBoxesWithoutPicture(*find)) faults.push_back(box + ": no picture");
    EXPECT_EQ(faults, std::vector<std::string>{}) << testkit::Lines(faults);
    EXPECT_FALSE(find->Command_FindNext->text().isEmpty());
    find->Text_SurName->setText(QString::fromStdString(wanted));
    QTest::mouseClick(find->Command_FindErste, Qt::LeftButton);
    EXPECT_EQ(list->CurrentRow(), 3);
    EXPECT_EQ(st.ws.store.ShownExamId.substr(0, 19), list->Text(3, 11));
    QTest::mouseClick(find->Command_FindNext, Qt::LeftButton);
    EXPECT_EQ(list->CurrentRow(), 3);
    EXPECT_FALSE(find->Label_Message->text().isEmpty());
    QTest::mouseClick(find->Command_Cancel, Qt::LeftButton);
    EXPECT_EQ(st.EmptyBoxes(), 0);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, BookMenuWindow, ::testing::Values("Rus", "Eng"));

}  // namespace
}  // namespace shell_test
