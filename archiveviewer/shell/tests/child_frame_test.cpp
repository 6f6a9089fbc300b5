// The frames of the viewer's child windows in an MDI area, and the window check that judges
// every window a test opens: a frame opens whole inside the area, stays inside however its
// window grows, and closes with its window.
#include "archiveviewer/shell/child_frame.h"

#include <gtest/gtest.h>

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include "testkit/qt_app.h"
#include "testkit/window_check.h"
#include "testkit/window_watch.h"

namespace archiveviewer::testing {
namespace {

class ChildFrames : public ::testing::Test {
  public:
    ChildFrames() {
        main.setCentralWidget(area);
        main.resize(1000, 700);
        main.show();
        QApplication::processEvents();
    }
    // A window laid out by hand, as the viewer's windows are: no layout, so no size hint.
    static QWidget* Window(QSize size, QPoint buttonAt = {10, 10}) {
        auto* w = new QWidget;
        w->setObjectName("Window");
        w->setWindowTitle("Caption");
        w->resize(size);
        auto* b = new QPushButton("Close", w);
        b->setObjectName("Command_Close");
        b->setGeometry(QRect(buttonAt, QSize(100, 30)));
        return w;
    }
    QRect Room() const { return area->viewport()->rect(); }
    std::size_t Frames() const { return std::size_t(area->subWindowList().size()); }

    QApplication& app = testkit::QtApp();
    QMainWindow main;
    QMdiArea* area = new QMdiArea;
};

TEST_F(ChildFrames, OpenWholeAtTheirDesignSizeInsideTheArea) {
    struct Case {
        const char* what;
        QSize own;       // the window as built
        QSize design;    // outer, pixels; empty: none given
        QPoint button;   // where the window's layout places its one control
        QSize least;     // the frame is at least this
    };
    const Case cases[] = {
        {"no design: the size it was built at", {514, 256}, {}, {10, 10}, {514, 256}},
        {"design given", {300, 200}, {660, 373}, {10, 10}, {660, 373}},
        {"a control below the design's inner area", {915, 650}, {915, 650}, {760, 608}, {915, 638 + 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget* w = Window(c.own, c.button);
        QMdiSubWindow* frame = OpenChildFrame(*area, w, c.design);
        QApplication::processEvents();
        EXPECT_GE(frame->width(), c.least.width());
        EXPECT_GE(frame->height(), c.least.height());
        EXPECT_TRUE(testkit::WindowIsWhole(*w, {}, c.design));
        frame->close();
    }
    // Larger than the area: clamped to it.
    QWidget* big = Window({3000, 2000});
    QMdiSubWindow* frame = OpenChildFrame(*area, big, {});
    EXPECT_TRUE(Room().contains(frame->geometry())) << frame->geometry().width() << " " << Room().width();
    EXPECT_EQ(frame->size(), Room().size());
}

TEST_F(ChildFrames, ManyFramesCascadeAndEachStaysInside) {
    std::vector<QMdiSubWindow*> frames;
    for (int i = 0; i < 30; ++i) frames.push_back(OpenChildFrame(*area, Window({600, 400}), {}));
    QApplication::processEvents();
    EXPECT_NE(frames[0]->pos(), frames[1]->pos()) << "cascaded, not on top of each other";
    for (QMdiSubWindow* f : frames) {
        EXPECT_TRUE(Room().contains(f->geometry())) << f->x() << "," << f->y();
        EXPECT_TRUE(testkit::WindowIsWhole(*f->widget()));
    }
}

TEST_F(ChildFrames, AGrowingWindowKeepsItsCloseBoxInside) {
    QWidget* w = Window({400, 300});
    QMdiSubWindow* frame = OpenChildFrame(*area, w, {});
    frame->move(Room().width() - 450, Room().height() - 350);
    for (QSize grown : {QSize(800, 300), QSize(2000, 1500), QSize(400, 300)}) {
        ResizeChild(*w, grown);
        QApplication::processEvents();
        EXPECT_TRUE(Room().contains(frame->geometry()))
            << grown.width() << ": " << frame->x() << "," << frame->y() << " " << frame->width();
    }
    EXPECT_EQ(w->size(), QSize(400, 300)) << "a size that fits is given whole";
    QWidget alone;
    ResizeChild(alone, {321, 123});
    EXPECT_EQ(alone.size(), QSize(321, 123)) << "a window without frame";
}

TEST_F(ChildFrames, ClosingTheWindowClosesItsFrame) {
    QWidget* w = Window({400, 300});
    OpenChildFrame(*area, w, {});
    ASSERT_EQ(Frames(), 1u);
    CloseChild(*w);
    QApplication::processEvents();
    EXPECT_EQ(Frames(), 0u);
}

// The check itself: what it must catch on a frame that stands wrong.
TEST_F(ChildFrames, TheWindowCheckCatchesAFrameThatIsNotWhole) {
    struct Case {
        const char* what;
        std::function<QWidget*()> open;
        QSize design;
        const char* finding;
    };
    // Each is judged here, not by the watch over shown windows.
    const auto Faulty = [](QSize size) {
        QWidget* w = Window(size);
        testkit::ExpectFaults(*w);
        return w;
    };
    const auto raw = [this](QWidget* w) {
        // Added the way a frame collapses: no size, the window has no size hint.
        area->addSubWindow(w)->show();
        return w;
    };
    const Case cases[] = {
        {"collapsed frame", [&] { return raw(Faulty({400, 300})); }, {}, "collapsed"},
        {"a control pushed outside",
         [&] {
             QWidget* w = OpenChildFrame(*area, Faulty({400, 300}), {})->widget();
             w->findChild<QWidget*>("Command_Close")->move(w->width() - 20, 10);
             return w;
         },
         {}, "reaches outside its window"},
        {"smaller than its design",
         [&] {
             QWidget* w = Faulty({400, 300});
             OpenChildFrame(*area, w, {})->resize(300, 200);
             return w;
         },
         {400, 300}, "smaller than its design"},
        {"beyond the area's edge",
         [&] {
             QWidget* w = Faulty({400, 300});
             OpenChildFrame(*area, w, {})->move(Room().width() - 100, 0);
             return w;
         },
         {}, "reaches outside the visible part"},
        {"empty caption",
         [&] {
             QWidget* w = Faulty({400, 300});
             OpenChildFrame(*area, w, {});
             w->setWindowTitle("");
             return w;
         },
         {}, "empty caption"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget* w = c.open();
        QApplication::processEvents();
        const auto faults = testkit::WindowFaults(*w, {}, c.design);
        EXPECT_NE(testkit::Lines(faults).find(c.finding), std::string::npos) << testkit::Lines(faults);
        EXPECT_FALSE(testkit::WindowIsWhole(*w, {}, c.design));
        qobject_cast<QMdiSubWindow*>(w->parentWidget())->close();
    }
}

}  // namespace
}  // namespace archiveviewer::testing
