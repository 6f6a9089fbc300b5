#pragma once
// Qt's own texts (the standard buttons of message boxes and dialogs, the context menus of
// edit boxes) in the station's language, from the Qt translations Debian installs.
#include <string_view>

namespace platform::ui {

// Installs Qt's translation for the language code ("Rus" → Russian; any other code keeps
// Qt's English). True when the Russian translation was found and installed, or none was
// needed. Needs a QCoreApplication; a second call for the same language changes nothing.
bool UseQtTexts(std::string_view langCode);

}  // namespace platform::ui
