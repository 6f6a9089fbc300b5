#pragma once
// What a person would see wrong in a window as it stands on the screen, one line per fault.
//
// The window's frame: a window in an MDI frame must lie wholly inside the area's visible
// part, a top-level window wholly on its screen (unless maximised or as large as its screen,
// when the window system places it), and neither may be collapsed or smaller
// than its design size when one is given; a frame's caption may not be empty.
//
// Its controls: a text the window's language file gives that its control does not show, a
// button, check or option that shows neither caption nor picture, a picture button without
// tooltip, a caption in the other language's letters than the file's text for it
// (Cyrillic where the file gives Latin letters only, Latin letters only where it gives
// Cyrillic; Latin terms in a Russian text are fine), a caption cut off by its control, a
// control reaching outside its window, and two controls side by side that overlap (a control
// laid wholly over another, as a marker over its picture, is meant; so are the children of a
// control whose property "overlappingChildren" is true, and a control whose property
// "overlay" is true, as a blind over a picture's edge, and lines and shapes of the design
// ("Line…", "Shape…"), which are drawings; a picture whose property "pannedView"
// is true may be larger than its window; a control whose property "parkedOutside" is true
// lies outside its window by the window's design and shows nothing). Only named, visible
// controls count; Qt's own parts and the controls of dialogs the window owns are left out.
//
// Call it on the window the program opened (the widget inside an MDI frame, or a top-level
// window), after it has been shown.
#include <gtest/gtest.h>

#include <QSize>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace core {
struct AppContext;
}

namespace testkit {

// [section] key of the window's language file, "" when missing or empty. An empty function
// stands for a window without language file.
using LanguageText = std::function<std::string(const std::string& section, const std::string& key)>;

// The texts of the program's language file for `window` ("Form_DataExam": Lang/Form_DataExam.<language>).
LanguageText LanguageFileOf(const core::AppContext& ctx, std::string_view window);

// `designOuter`: the frame's outer design size in pixels (twips / 15); empty: none given.
std::vector<std::string> WindowFaults(const QWidget& window, const LanguageText& text = {},
                                      QSize designOuter = {});

// Only what does not depend on the window's texts: its frame, controls cut by their window
// or overlapping. For a window built without its language files, whose texts are all blank.
std::vector<std::string> LayoutFaults(const QWidget& window);

// The faults joined one to a line, for a test's failure message.
std::string Lines(const std::vector<std::string>& faults);

// For EXPECT_TRUE(testkit::WindowIsWhole(...)): fails with the faults as the message.
::testing::AssertionResult WindowIsWhole(const QWidget& window, const LanguageText& text = {},
                                         QSize designOuter = {});

}  // namespace testkit
