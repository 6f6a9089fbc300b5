#pragma once
// What a person would see wrong in a window as it stands on the screen, one line per fault:
// a text the window's language file gives that its control does not show, a button, check
// or option that shows neither caption nor picture, a picture button without tooltip, a
// caption cut off by its control, a control reaching outside its window, and two controls
// side by side that overlap (a control laid wholly over another, as a marker over its
// picture, is meant; so are the children of a control whose property "overlappingChildren"
// is true). Only named, visible controls count; Qt's own parts are left out.
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace testkit {

// [section] key of the window's language file, "" when missing or empty.
using LanguageText = std::function<std::string(const std::string& section, const std::string& key)>;

std::vector<std::string> WindowFaults(const QWidget& window, const LanguageText& text);

// The faults joined one to a line, for a test's failure message.
std::string Lines(const std::vector<std::string>& faults);

}  // namespace testkit
