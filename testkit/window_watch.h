#pragma once
// Every window a test shows goes through the window check (testkit/window_check.h) without the
// test asking: a top-level window of the program, or the window inside an MDI frame, is judged
// as it was opened, once the event loop next runs after it was shown (a window the test closes
// or changes before that is left to the test); a finding fails the test that showed it. Its
// layout is judged always (frame, controls cut or overlapping); its texts only with a
// WatchedLanguage standing, against the window's language file.
//
// Every test program linking xr_testkit_installation watches from its start, with the layout
// font substituted as every program's start does (core/layout_font.h). A test that builds
// a window at fault on purpose (the check's own tests) marks it with ExpectFaults.
#include <functional>
#include <string>

#include "testkit/window_check.h"

class QWidget;

namespace testkit {

// While one stands, the watch judges each window by its language file too: `files` gives the
// texts of a window's file from the window's name (its objectName). A test's station sets it
// up with its own program folder and language; the latest one stands.
class WatchedLanguage {
public:
    explicit WatchedLanguage(std::function<LanguageText(const std::string& window)> files);
    ~WatchedLanguage();
    WatchedLanguage(const WatchedLanguage&) = delete;
    WatchedLanguage& operator=(const WatchedLanguage&) = delete;

    LanguageText FileOf(const std::string& window) const { return files_(window); }

private:
    std::function<LanguageText(const std::string&)> files_;
    const WatchedLanguage* before_;
};

// Leaves `window` to the test: the watch never judges it.
void ExpectFaults(QWidget& window);

// Starts the watch (done for every test program; a second call does nothing).
void WatchShownWindows();

}  // namespace testkit
