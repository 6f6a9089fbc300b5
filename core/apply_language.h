#pragma once
// A window's title, captions and tooltips from its language file, and the inverse. The
// window is a QWidget whose objectName is the window's class name; its controls are the
// descendant widgets, each named by its objectName, in creation order. The first characters
// of a control's name (case-sensitive) decide which texts it takes.
#include <optional>
#include <string>
#include <string_view>

#include "core/app_context.h"

class QWidget;

namespace core {

// Which texts of the language file a control of this name takes: the section, and whether
// a caption (<name>_C) and a tooltip (<name>_TTT) come from it. Nullopt for a name that no
// prefix rule handles (and for "Text" controls, which take only the font).
struct ControlTextKeys {
    std::string_view section;
    bool caption = false;
    bool tooltip = false;
};
std::optional<ControlTextKeys> ControlTextKeysFor(std::string_view name);

// Sets every text the name prefixes call for, empty ones included (a missing key blanks
// its caption), and the user font where the prefix allows it. False when a control's kind
// lacks a text its prefix asks for: the operation stops there, the controls before it keep
// their new texts.
bool ApplyLanguage(const AppContext& ctx, QWidget& window);
// The same rules with another window's language file, whose controls bear the same names;
// the window's own title stays.
bool ApplyLanguageOf(const AppContext& ctx, QWidget& window, std::string_view windowName);

// The same rules with <AppPath>\Lang\<window>.<LangCode> alone (no file beside the programs
// is tried): the form the archive programs use. The archive writer's text boxes keep their
// font; the archive viewer's take the user font too.
bool ApplyLanguageNoFallback(const AppContext& ctx, QWidget& window, bool textBoxFont = false);
// The same with another window's file <AppPath>\Lang\<windowName>.<LangCode>; the window's
// own title stays.
bool ApplyLanguageNoFallbackOf(const AppContext& ctx, QWidget& window, std::string_view windowName,
                               bool textBoxFont = false);
// Writes the window's current title, captions and tooltips into the ini file at `path`
// (other keys stay). False under the same condition as ApplyLanguage.
bool WriteLanguageFile(const AppContext& ctx, QWidget& window, std::string_view path);

}  // namespace core
