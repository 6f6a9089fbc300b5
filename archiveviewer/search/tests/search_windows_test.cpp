// What a list window's Find learns from the dialog, answered the way a user closes it.
#include "archiveviewer/search/search_windows.h"

#include <gtest/gtest.h>

#include <QTimer>
#include <functional>
#include <memory>

#include "archiveviewer/search/form_find.h"
#include "archiveviewer/search/tests/search_station.h"

namespace archiveviewer::testing {
namespace {

using search::Form_Find;

// Plays the user for a dialog that blocks its caller: Find returns what the list window would get,
// and caption keeps the title seen while the dialog was open.
class ListFind : public SearchStation {
  public:
    // Runs the dialog and lets `answer` act on it once it is open.
    bool Find(std::function<void(Form_Find&)> answer) {
        // FindInExamList does not return until the dialog closes, so the answer is queued first
        // and runs inside the dialog's own event loop. Capturing by reference works because that
        // happens before Find returns.
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = dynamic_cast<Form_Find*>(w); d && d->isVisible()) {
                    caption = d->windowTitle().toStdString();
                    answer(*d);
                }
        });
        return search::SearchWindows(*v).FindInExamList("G:", "Current Examinations", nullptr);
    }
    std::string caption;
};

TEST_F(ListFind, OnlyAFindWithACriterionAsksTheListToSearch) {
    EXPECT_FALSE(Find([](Form_Find& d) {
        d.Text_SurName->setText("Ivanov");
        d.Command_Cancel_Click();
    }));
    EXPECT_EQ(caption, "Find |Current Examinations");
    EXPECT_EQ(v->FindConfirmed, 0);
    EXPECT_FALSE(search::CriterionGiven(v->FindCriteria)) << "Cancel leaves the criteria";

    EXPECT_FALSE(Find([](Form_Find& d) { d.Command_Find_Click(); })) << "nothing given";
    EXPECT_EQ(v->FindConfirmed, 0);

    EXPECT_TRUE(Find([](Form_Find& d) {
        d.Text_SurName->setText("Ivanov");
        d.Command_Find_Click();
    }));
    // The dialog's answer is consumed by the call, so a later Find starts from 0 and cannot see an
    // old confirmation.
    EXPECT_EQ(v->FindConfirmed, 0) << "read and reset";
    // Only the first six characters are compared; what follows them in the field is left open.
    EXPECT_EQ(v->FindCriteria.surname.substr(0, 6), "Ivanov");

    // Petrov was typed but never confirmed, so Ivanov from the search before must still stand.
    EXPECT_FALSE(Find([](Form_Find& d) {
        d.Text_SurName->setText("Petrov");
        d.close();
    })) << "the close box answers nothing";
    EXPECT_EQ(v->FindCriteria.surname.substr(0, 6), "Ivanov");
}

TEST_F(ListFind, TheCardIsANewWindowEachTime) {
    examstore::ExamRecord exam;
    selection::ArchiveIndexRecord row;
    search::SearchWindows w(*v);
    // The caller owns the returned windows; the unique_ptrs delete both at the end of the test.
    std::unique_ptr<QWidget> a(w.CreateExamDataWindow(exam, row)), b(w.CreateExamDataWindow(exam, row));
    ASSERT_TRUE(a && b);
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(a->objectName(), "Form_DataExam");
}

}  // namespace
}  // namespace archiveviewer::testing
