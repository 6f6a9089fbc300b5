/*
 * Runs the whole program inside the test process on temporary disc folders and checks its window
 * while the event loop is running. RunOn queues the case's callback first, then RunDovex builds
 * the window and blocks; the callback looks the window up by object name and has to end the loop
 * itself, by the exit button or by closing. Message boxes go to a NotingBoxes that records them
 * and answers at once, so what was shown is checked after RunOn has returned.
 */
#include <gtest/gtest.h>

#include <QTimer>
#include <functional>

#include "discviewer/disc_exam_row.h"
#include "discviewer/dovex.h"
#include "discviewer/tests/disc_files.h"
#include "discviewer/tests/qt_app.h"
#include "testkit/screen_shot.h"
#include "testkit/window_check.h"

namespace discviewer_test {
namespace {

using platform::ui::MsgButtons;
using platform::ui::MsgIcon;
using platform::ui::MsgResult;
using discviewer::Form_View;

Form_View* Window() {
    // RunDovex makes the window itself and hands out no pointer, so it is looked up among the
    // top-level widgets. The cast is unchecked: the object name has to stay unique to Form_View.
    // Null means the window is not built yet.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "Form_View") return static_cast<discviewer::Form_View*>(w);
    return nullptr;
}

// Boxes that note whether the window was already on the screen when each was shown.
class NotingBoxes final : public platform::ui::MessageBoxes {
  public:
    struct Shown {
        std::string text, caption;
        MsgIcon icon;
        MsgButtons buttons;
        bool windowVisible;
    };
    MsgResult Show(std::string_view text, std::string_view caption, MsgIcon icon, MsgButtons buttons) override {
        const Form_View* w = Window();
        // The views are copied into strings because their text need not outlive the call.
        // windowVisible is false both for a hidden window and for one not built yet.
        shown.push_back({std::string(text), std::string(caption), icon, buttons, w && w->isVisible()});
        // Returning without waiting keeps a box shown during start-up from blocking the test run.
        return MsgResult::Ok;
    }
    std::vector<Shown> shown;
};

// Runs the program on `folder` as its start-up runs it; `act` sees the shown window and
// ends it. The program's exit code.
int RunOn(const fs::path& folder, NotingBoxes& boxes, const std::function<void(Form_View&)>& act) {
    App();
    // A zero timer fires once an event loop runs, so `act` is called from within RunDovex below.
    // Capturing by reference holds because this frame lives until RunDovex returns.
    QTimer::singleShot(0, [&] {
        Form_View* w = Window();
        if (!w) {
            ADD_FAILURE() << "no window";
            // Without this the loop would go on with nobody to end it; 9 also differs from the 0
            // that the tests expect.
            QCoreApplication::exit(9);
            return;
        }
        act(*w);
    });
    return discviewer::RunDovex({"Dovex", QString::fromStdString(folder.string())}, boxes);
}

TEST(FormView, ListsTheDiscAndExitEndsTheProgram) {
    testkit::TempDir dir;
    testkit::WriteBytes(dir.path() / "exams.dat", ListFile(20, NumberedRecords(20)));
    const auto before = Snapshot(dir.path());
    NotingBoxes boxes;
    const int code = RunOn(dir.path(), boxes, [](Form_View& w) {
        EXPECT_EQ(w.windowTitle(), "Exams_1");
        EXPECT_EQ(w.size(), QSize(870, 557));
        EXPECT_EQ(w.Label1->text(), "20");
        ASSERT_EQ(w.List_Image->count(), 20);
        EXPECT_TRUE(w.List_Image->item(0)->text().startsWith("0001 "));
        EXPECT_TRUE(w.List_Image->item(19)->text().startsWith("0020 "));
        EXPECT_EQ(w.Label2->text().toStdString(), std::string(discviewer::kTitleLine));
        EXPECT_TRUE(w.Label2->font().fixedPitch() && w.List_Image->font().fixedPitch());
        const auto faults = testkit::WindowFaults(w, [](const std::string&, const std::string&) { return ""; });
        EXPECT_TRUE(faults.empty()) << testkit::Lines(faults);
        w.Command_Exit->click();
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(Snapshot(dir.path()), before);  // the disc keeps its bytes and times
}

TEST(FormView, TheCloseBoxEndsTheProgram) {
    testkit::TempDir dir;
    testkit::WriteBytes(dir.path() / "exams.dat", ListFile(1, NumberedRecords(1)));
    NotingBoxes boxes;
    EXPECT_EQ(RunOn(dir.path(), boxes, [](Form_View& w) { w.close(); }), 0);
}

// Every message is a critical box titled by the program, shown before the window.
TEST(FormView, MessagesComeBeforeTheWindow) {
    struct Case {
        const char* what;
        std::string bytes;  // of exams.dat; none when empty
        std::string label;
        int rows;
        std::string message;
    } cases[] = {
        {"no list", "", "", 0, "Exams.dat not found!"},
        {"a short header", std::string(100, '\0'), "", 0, "Exams.dat is bad (Header)!"},
        {"a count beyond the file", ListFile(5, NumberedRecords(2)), "5", 2,
         "Exams.dat is bad: the header counts 5 records, the file holds 2."},
    };
    for (const Case& c : cases) {
        testkit::TempDir dir;
        // Empty bytes leave the file out altogether, so the first case is a missing list and not
        // one of zero length. In the last case the header says 5 and two records follow: the label
        // shows 5, the list 2 rows.
        if (!c.bytes.empty()) testkit::WriteBytes(dir.path() / "exams.dat", c.bytes);
        NotingBoxes boxes;
        EXPECT_EQ(RunOn(dir.path(), boxes,
                      [&](Form_View& w) {
                          EXPECT_EQ(w.Label1->text().toStdString(), c.label) << c.what;
                          EXPECT_EQ(w.List_Image->count(), c.rows) << c.what;
                          w.Command_Exit->click();
                      }),
                  0);
        // Has to be an assertion that stops the test, since the lines below index shown[0].
        ASSERT_EQ(boxes.shown.size(), 1u) << c.what;
        EXPECT_EQ(boxes.shown[0].text, c.message);
        EXPECT_EQ(boxes.shown[0].caption, "Dovex");
        EXPECT_EQ(boxes.shown[0].icon, MsgIcon::Critical);
        EXPECT_EQ(boxes.shown[0].buttons, MsgButtons::Ok);
        EXPECT_FALSE(boxes.shown[0].windowVisible) << c.what;
    }
}

TEST(FormView, FolderOfTheArgumentElseTheProgramFolder) {
    EXPECT_EQ(discviewer::DovexFolder({"Dovex"}, "/opt/xr"), "/opt/xr");
    EXPECT_EQ(discviewer::DovexFolder({"Dovex", "/media/cd"}, "/opt/xr"), "/media/cd");
}

// Not a test: the window as a person sees it, 20 examinations with Cyrillic surnames. Run
// by hand under Xvfb at 1600 x 1200 x 24 with QT_QPA_PLATFORM=xcb.
TEST(FormViewScreens, DISABLED_TwentyExaminations) {
    testkit::TempDir dir;
    testkit::WriteBytes(dir.path() / "exams.dat", ListFile(20, NumberedRecords(20)));
    NotingBoxes boxes;
    RunOn(dir.path(), boxes, [](Form_View& w) {
        EXPECT_TRUE(testkit::ShootScreen("dovex_list", "Eng"));
        w.close();
    });
}

}  // namespace
}  // namespace discviewer_test
