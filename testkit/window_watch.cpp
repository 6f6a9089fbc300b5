#include "testkit/window_watch.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "core/layout_font.h"
#include "platform/ui/main_thread.h"
#include "testkit/window_check.h"

namespace testkit {

namespace {

constexpr const char* kExpectFaults = "testkitExpectFaults";

const WatchedLanguage* gLanguage = nullptr;

// The program's own windows: a named top-level window or dialog, or the window in an MDI frame.
// Menus, tooltips and Qt's own unnamed dialogs are not the program's layout.
QWidget* WatchedWindow(QWidget* w) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) w = sub->widget();
    if (!w) return nullptr;
    const bool inFrame = qobject_cast<QMdiSubWindow*>(w->parentWidget()) != nullptr;
    const Qt::WindowType type = w->windowType();
    const bool ownWindow = w->isWindow() && type != Qt::Popup && type != Qt::ToolTip && type != Qt::Desktop;
    if (!inFrame && !ownWindow) return nullptr;
    const QString name = w->objectName();
    if (name.isEmpty() || name.startsWith("qt_")) return nullptr;
    return w;
}

class Watch : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override {
        platform::ui::SeeHandOver(e);  // events handed from other threads come this way first
        if (e->type() != QEvent::Show) return false;
        QWidget* window = o->isWidgetType() ? WatchedWindow(static_cast<QWidget*>(o)) : nullptr;
        if (!window || Pending(window)) return false;
        // The program may still place and fill the window after show(): judge it as it stands
        // when the event loop next runs, before the test works on it.
        pending_.emplace_back(window);
        const ::testing::TestInfo* owner = ::testing::UnitTest::GetInstance()->current_test_info();
        QTimer::singleShot(0, this, [this, p = QPointer<QWidget>(window), owner] {
            if (!p || !Take(p.data())) return;
            if (::testing::UnitTest::GetInstance()->current_test_info() == owner) Judge(p.data());
        });
        return false;
    }

private:
    bool Pending(const QWidget* window) const {
        return std::any_of(pending_.begin(), pending_.end(), [&](const QPointer<QWidget>& p) { return p == window; });
    }

    // Whether the window was waiting; windows destroyed meanwhile leave the list too.
    bool Take(const QWidget* window) {
        const bool was = Pending(window);
        std::erase_if(pending_, [&](const QPointer<QWidget>& p) { return !p || p == window; });
        return was;
    }

    static void Judge(QWidget* window) {
        if (window->property(kExpectFaults).toBool()) return;
        const std::string name = window->objectName().toStdString();
        // Without a program folder's language files a window's texts are blank by the test's
        // making: then only its layout is judged.
        const std::vector<std::string> faults = gLanguage
                                                    ? WindowFaults(*window, gLanguage->FileOf(name))
                                                    : LayoutFaults(*window);
        if (!faults.empty())
            ADD_FAILURE() << "the window as the test opened it: " << name << " \""
                          << window->windowTitle().toStdString() << "\", " << window->width() << " x "
                          << window->height() << ":\n"
                          << Lines(faults);
    }

    std::vector<QPointer<QWidget>> pending_;
};

void Install() {
    // The windows are judged in the fonts every program lays them out with.
    core::SubstituteLayoutFont();
    static Watch* watch = new Watch;
    QCoreApplication::instance()->installEventFilter(watch);
}

}  // namespace

WatchedLanguage::WatchedLanguage(std::function<LanguageText(const std::string& window)> files)
    : files_(std::move(files)), before_(gLanguage) {
    gLanguage = this;
}

WatchedLanguage::~WatchedLanguage() {
    if (gLanguage == this) gLanguage = before_;
}

void ExpectFaults(QWidget& window) { window.setProperty(kExpectFaults, true); }

void WatchShownWindows() {
    static const bool started = (qAddPreRoutine(&Install), true);
    (void)started;
}

}  // namespace testkit
