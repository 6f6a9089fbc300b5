// Every control a person can use on the loaded main window does something: an enabled button,
// check, option, slider or toolbar button is connected to an action, or it is disabled as a
// function not built yet. (Boxes and combos are inputs the actions read, and so are the
// controls that name the action reading them in their "inputOf" property.)
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QVariant>
#include <QTabWidget>
#include <QToolBar>

#include "installed_station.h"
#include "signal_peek.h"
#include "platform/ixofile/ixo_library.h"

namespace shell_test {
namespace {

bool Connected(const QObject& o, std::initializer_list<const char*> signalNames) {
    for (const char* name : signalNames)
        if (SignalPeek::Connected(o, name)) return true;
    return false;
}

// The usable controls of a window that act on nothing, by name.
std::vector<std::string> IdleControls(const QWidget& window) {
    std::vector<std::string> idle;
    for (const QWidget* c : window.findChildren<QWidget*>()) {
        if (c->objectName().isEmpty() || !c->isVisible() || !c->isEnabled()) continue;
        if (!c->property("inputOf").toString().isEmpty()) continue;
        bool connected = true;
        if (qobject_cast<const QAbstractButton*>(c)) {
            connected = Connected(*c, {"clicked(bool)", "toggled(bool)", "pressed()", "released()"});
        } else if (qobject_cast<const QAbstractSlider*>(c)) {
            connected = Connected(*c, {"valueChanged(int)", "sliderMoved(int)", "actionTriggered(int)"});
        }
        if (!connected) idle.push_back(c->objectName().toStdString());
    }
    for (const QToolBar* bar : window.findChildren<QToolBar*>()) {
        if (!bar->isVisible()) continue;
        for (const QAction* a : bar->actions()) {
            if (a->isVisible() && a->isEnabled() && !a->isSeparator() && !a->objectName().isEmpty() &&
                !Connected(*a, {"triggered(bool)"}) && !Connected(*bar, {"actionTriggered(QAction*)"}))
                idle.push_back(bar->objectName().toStdString() + "/" + a->objectName().toStdString());
        }
    }
    return idle;
}

TEST(ControlActions, NoEnabledControlOfTheMainWindowWithoutAnAction) {
    for (std::int32_t role : {1, 2}) {
        SCOPED_TRACE(role);
        platform::ixo::ResetIxoLibrary();
        InstalledStation st("Eng");
        st.WriteExposedList(2);
        st.ws.settings.UserMode = role;
        st.ws.settings.UseRingBuffer = 1;
        shell::Form_Main w(st.ws);
        ASSERT_EQ(w.Form_Load(), shell::LoadEnd::Shown) << st.Shown();
        std::vector<std::string> idle;
        for (int upper = 0; upper < w.SSTab1->count(); ++upper) {
            for (int lower = 0; lower < w.SSTab2->count(); ++lower) {
                w.SSTab1->setCurrentIndex(upper);
                w.SSTab2->setCurrentIndex(lower);
                for (std::string& n : IdleControls(w))
                    if (std::find(idle.begin(), idle.end(), n) == idle.end()) idle.push_back(std::move(n));
            }
        }
        EXPECT_TRUE(idle.empty()) << testkit::Lines(idle);
        platform::ixo::ResetIxoLibrary();
    }
}

}  // namespace
}  // namespace shell_test
