// Not a test: pictures of the loaded main window for a person to look at. Run by hand under
// a 1600 × 1200 screen: workstation_shell_tests --gtest_also_run_disabled_tests
// --gtest_filter='*Screenshot*'; the pictures go to $XR_SCREENSHOT_DIR (default /tmp).
// The language files come from workstation/app/Lang or $XR_SCREENSHOT_LANG.
#include <gtest/gtest.h>

#include <QPixmap>
#include <cstdlib>

#include "ws_station.h"

namespace shell_test {
namespace {

TEST(MainWindowPicture, DISABLED_Screenshot) {
    const char* dirEnv = std::getenv("XR_SCREENSHOT_DIR");
    fs::path out = dirEnv ? dirEnv : "/tmp";
    const char* langEnv = std::getenv("XR_SCREENSHOT_LANG");  // another set of language files
    fs::path lang = langEnv
                        ? fs::path(langEnv)
                        : fs::path(XR_TEST_DATA).parent_path().parent_path().parent_path() / "app" / "Lang";
    for (const char* code : {"Rus", "Eng"}) {
        WsStation st;
        for (const auto& e : fs::directory_iterator(lang))
            fs::copy_file(e.path(), st.App() / "Lang" / e.path().filename(),
                          fs::copy_options::overwrite_existing);
        st.ws.ctx.LangCode = code;
        st.ws.ctx.codePage =
            std::string(code) == "Rus" ? platform::CodePage::Cp1251 : platform::CodePage::Cp1252;
        st.WriteList(12);
        shell::Form_Main w(st.ws);
        ASSERT_EQ(w.Form_Load(), shell::LoadEnd::Shown) << st.Shown();
        w.move(0, 0);
        QApplication::processEvents();
        fs::path file = out / (std::string("form_main_") + code + ".png");
        EXPECT_TRUE(w.grab().save(QString::fromStdString(file.string())));
        std::printf("%s\n", file.c_str());
    }
}

}  // namespace
}  // namespace shell_test
