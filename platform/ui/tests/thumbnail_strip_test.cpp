// The thumbnail strip on real picture files: keys by item number, the item events of left
// and right presses and of a double click.
#include "platform/ui/thumbnail_strip.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <vector>

#include "testkit/temp_dir.h"

namespace {

// Built on the first call and kept for the whole process. An application that already exists is
// reused, since Qt allows one at a time. QApplication keeps references to argc and argv, so both
// are static and outlive it.
QApplication& App() {
    static int argc = 1;
    static char name[] = "thumbnail_strip_test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = qobject_cast<QApplication*>(QApplication::instance())
                                   ? qobject_cast<QApplication*>(QApplication::instance())
                                   : new QApplication(argc, argv);
    return *app;
}

// A press and its release (or a double click) on the strip's viewport at `at`.
void Press(platform::ui::ThumbnailStrip& strip, Qt::MouseButton button, QPoint at, bool twice = false) {
    // A list view gets its mouse events through its viewport, so they are sent there and not to
    // the strip itself. sendEvent delivers at once: the strip's callbacks have run by the time
    // Press returns.
    QWidget* v = strip.viewport();
    const QPointF local(at), global(v->mapToGlobal(at));
    QMouseEvent press(twice ? QEvent::MouseButtonDblClick : QEvent::MouseButtonPress, local, global, button, button,
                      {});
    QApplication::sendEvent(v, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, button, Qt::NoButton, {});
    QApplication::sendEvent(v, &release);
}

TEST(ThumbnailStrip, KeysAndTheItemEventsOfBothPressesAndTheDoubleClick) {
    App();
    testkit::TempDir dir;
    const std::string picture = (dir.path() / "s1.bmp").string();
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::gray);
    ASSERT_TRUE(image.save(QString::fromStdString(picture), "BMP"));
    platform::ui::ThumbnailStrip strip;
    strip.resize(96, 600);
    strip.setFlow(QListView::TopToBottom);
    strip.setGridSize(QSize(90, 80));
    const char* keys[] = {"0012025030410203001", "Not found", "0012025030410203003"};
    for (const char* key : keys) strip.Add(key, picture, "0001");
    strip.Add("0012025030410203004", (dir.path() / "missing.gif").string(), "0004");  // no picture: still an item
    strip.show();
    // Lets the shown list lay out its items, so that the rectangles asked for below are the real
    // ones.
    QApplication::processEvents();

    // Item numbers count from 1, so with four items 0, 5 and -1 name none and give an empty key.
    const struct {
        int n;
        std::string key;
    } lookups[] = {{1, keys[0]}, {2, "Not found"}, {3, keys[2]}, {4, "0012025030410203004"}, {0, ""}, {5, ""}, {-1, ""}};
    for (const auto& l : lookups) EXPECT_EQ(strip.KeyOf(l.n), l.key) << l.n;

    std::vector<int> events, doubles;
    strip.itemEvent = [&](std::int16_t n) { events.push_back(n); };
    strip.itemDoubleClick = [&](std::int16_t n) { doubles.push_back(n); };
    const auto centre = [&](int i) { return strip.visualItemRect(strip.item(i)).center(); };
    // Left on row 2 reports 2 + 1 = 3; right on rows 0 and 1 reports 0 and -1. Four items in
    // 80-pixel cells end near y = 320, far above 590. The double click on row 1 reports 2 through
    // its own callback and adds nothing to events.
    Press(strip, Qt::LeftButton, centre(2));
    Press(strip, Qt::RightButton, centre(0));
    Press(strip, Qt::RightButton, centre(1));
    Press(strip, Qt::LeftButton, QPoint(5, 590));  // below the items: nothing
    Press(strip, Qt::LeftButton, centre(1), true);
    EXPECT_EQ(events, (std::vector<int>{3, 0, -1}));
    EXPECT_EQ(doubles, std::vector<int>{2});

    strip.Clear();
    EXPECT_EQ(strip.KeyOf(1), "");
}

}  // namespace
