// Deleting an examination in the installed main window, by the user's path: a click on
// the row, the right press that opens the book's menu, Delete, the password and the two
// questions; the book then shows the next examination and the list file has lost it.
#include <gtest/gtest.h>

#include <QMenu>
#include <QTimer>
#include <QTest>

#include "installed_station.h"
#include "platform/ixofile/ixo_library.h"
#include "workstation/shell/exam_book_wiring.h"
#include "workstation/shell/subsystem_wiring.h"

namespace shell_test {
namespace {

class BookDeleteWindow : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override { platform::ixo::ResetIxoLibrary(); }
    void TearDown() override { platform::ixo::ResetIxoLibrary(); }
};

TEST_P(BookDeleteWindow, RightPressDeleteWithPasswordAndQuestions) {
    InstalledStation st(GetParam());
    st.ws.settings.LoginFlag = '0';
    st.WriteExposedList(3);
    auto inputs = std::make_unique<platform::ui::ScriptedInputBoxes>();
    platform::ui::ScriptedInputBoxes* typed = inputs.get();
    st.ws.inputs = std::move(inputs);
    auto w = st.LoadMainWindow();
    ASSERT_TRUE(w) << st.Shown();
    w->show();
    QApplication::processEvents();

    exambook::ExamListView* list = w->ListView_Exam;
    ASSERT_EQ(list->RowCount(), 3);
    const std::string gone = list->Text(1, 11);
    const std::string next = list->Text(2, 11);
    const QRect cell = list->visualRect(list->Model().index(1, 2));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_EQ(list->CurrentRow(), 1);
    // The right press opens the book's menu; Delete is chosen from it.
    QMenu* menu = w->Menuc->Menu_List;
    QAction* del = w->Menuc->Item("Menu_Delete");
    ASSERT_TRUE(del->isEnabled());
    QTimer::singleShot(0, [&] {
        if (menu->isVisible()) {
            menu->setActiveAction(del);
            QTest::keyClick(menu, Qt::Key_Return);
        }
    });
    QMetaObject::invokeMethod(list, "customContextMenuRequested", Q_ARG(QPoint, cell.center()));
    for (int i = 0; i < 20 && list->RowCount() == 3; ++i) QApplication::processEvents();
    // Without the password nothing goes.
    EXPECT_EQ(list->RowCount(), 3);
    ASSERT_EQ(typed->shown().size(), 1u);
    EXPECT_FALSE(typed->shown()[0].prompt.empty());

    typed->Answer(std::string("del"));
    st.boxes.Answer(platform::ui::MsgResult::No);   // "Undo delete?"
    st.boxes.Answer(platform::ui::MsgResult::Yes);  // the last question
    st.boxes.Clear();
    del->trigger();
    ASSERT_EQ(list->RowCount(), 2);
    ASSERT_EQ(st.boxes.shown().size(), 2u) << st.Shown();
    for (const auto& b : st.boxes.shown()) EXPECT_FALSE(b.text.empty());
    EXPECT_EQ(list->CurrentRow(), 1);
    EXPECT_EQ(list->Text(1, 11), next);
    EXPECT_EQ(st.ws.store.ShownExamId.substr(0, 19), next);
    EXPECT_FALSE(fs::exists(st.Work() / "IXO" / (gone + ".ixo")));
    // The saved list holds the two examinations left.
    EXPECT_EQ(fs::file_size(st.Work() / "Exams" / "exams.dat"), 284u + 2u * 1116u);
    EXPECT_EQ(st.EmptyBoxes(), 0);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, BookDeleteWindow, ::testing::Values("Rus", "Eng"));

}  // namespace
}  // namespace shell_test
