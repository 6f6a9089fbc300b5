// Not a test: pictures of the data card of the capture station for a person to look at, in
// Russian and English. Run by hand on a screen of 1600 × 1200 × 24 (e.g. under Xvfb with
// QT_QPA_PLATFORM=xcb) with --gtest_also_run_disabled_tests --gtest_filter='*DataCardScreens*';
// the pictures go to $XR_SCREENSHOT_DIR (default /tmp) as data_card_body_map_<language>.png.
#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>

#include "installed_station.h"
#include "platform/ixofile/ixo_library.h"
#include "testkit/screen_shot.h"

namespace shell_test {
namespace {

// The data card of the capture station with the chest chosen on the body map: the spot lit,
// the kV, mAs and collimator hints shown, the chest's menu open over the figure.
TEST(DataCardScreens, DISABLED_BodyMap) {
    for (const std::string lang : {"Rus", "Eng"}) {
        platform::ixo::ResetIxoLibrary();
        InstalledStation st(lang);
        st.ws.settings.LoginFlag = '0';
        st.ws.settings.GeneratorLinkOn = true;
        st.ws.settings.GeneratorPortPresent = true;
        st.ws.settings.CollimatorType = 1;
        st.WriteExposedList(3, true);
        auto w = st.LoadMainWindow();
        ASSERT_TRUE(w) << st.Shown();
        w->move(0, 0);
        w->show();
        QTimer::singleShot(0, [&] {
            auto* card = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!card) return;
            auto* spot = card->findChild<QLabel*>("Image_Organ06");
            auto* menu = card->findChild<QMenu*>("Menu_I06");
            auto* frontal = card->findChild<QAction*>("Menu_Im06(0)");
            if (!spot || !menu || !frontal) return;
            frontal->trigger();
            QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), spot->mapToGlobal(QPointF(5, 5)),
                              Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(spot, &press);
            EXPECT_TRUE(testkit::ShootScreen("data_card_body_map", lang));
            menu->close();
            card->reject();
        });
        w->Command_DataExam->click();
    }
}

}  // namespace
}  // namespace shell_test
