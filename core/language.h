#pragma once
// Texts of a window's language file <AppPath>\Lang\<WindowName>.<LangCode> (ini format).
// Nothing is cached, so an edited file takes effect the next time a text is asked for.
#include <string>
#include <string_view>

#include "core/app_context.h"

namespace core {

// The code page of the language files of ctx.LangCode: they are shipped in their language's
// own code page (Russian 1251, English 1252) whatever the station's code page is.
platform::CodePage LanguageCodePage(const AppContext& ctx);

// <AppPath>\Lang\<window>.<LangCode>, or <AppPath>\<window>.<LangCode> when the first is not
// there (the fallback that LangText and ApplyLanguage use).
std::string LanguageFilePath(const AppContext& ctx, std::string_view windowName);

// A text of the window's language file read as the windows get it: up to its first control
// character, blanks trimmed; "" when the file, section or key is missing.
std::string ReadLanguageValue(const AppContext& ctx, std::string_view file, std::string_view section,
                              std::string_view key);

// [section] key of <AppPath>\Lang\<window>.<LangCode> alone (a file beside the programs is
// never looked at); "" when the file, section or key is missing or the value is empty.
std::string LangTextNoFallback(const AppContext& ctx, std::string_view windowName, std::string_view section,
                               std::string_view key);

// [section] key of the window's language file; "" when missing or empty. Never writes.
std::string LangText(const AppContext& ctx, std::string_view windowName, std::string_view section,
                     std::string_view key);

// The stored text, or builtInDefault when it is missing or empty; either way the result is
// written back into <AppPath>\Lang\<window>.<LangCode>, so running the program completes older
// language files. Reads no fallback file. A failed write is ignored.
std::string LangTextSave(const AppContext& ctx, std::string_view windowName, std::string_view section,
                         std::string_view key, std::string_view builtInDefault);

}  // namespace core
