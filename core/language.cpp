/*
 * Finds a window's language file and takes single texts from it in the language's own code page.
 * The plain lookups choose a path, load the file through ReadSettingsFile and end in the
 * ReadLanguageValue overload that takes a ProfileText, which does the cleaning. LangTextSave goes
 * its own way: it reads with a built-in default and then writes the result to the file.
 */
#include "core/language.h"
#include "core/language_value.h"

#include "core/control_text.h"
#include "core/file_helpers.h"
#include "core/settings_file_cache.h"
#include "platform/sys/ini.h"

namespace core {

platform::CodePage LanguageCodePage(const AppContext& ctx) { return platform::CodePageForLang(ctx.LangCode); }

namespace {

std::string PrimaryPath(const AppContext& ctx, std::string_view windowName) {
    return ctx.AppPath + "\\Lang\\" + std::string(windowName) + "." + ctx.LangCode;
}

std::string LeftTrim(std::string s) {
    std::size_t i = s.find_first_not_of(' ');
    return i == std::string::npos ? std::string() : s.substr(i);
}

}  // namespace

std::string LanguageFilePath(const AppContext& ctx, std::string_view windowName) {
    std::string path = PrimaryPath(ctx, windowName);
    // The second path is returned without a check of its own, so a file missing from both places
    // shows up only as empty texts from the readers.
    if (FileExists(path) != 1) path = ctx.AppPath + "\\" + std::string(windowName) + "." + ctx.LangCode;
    return path;
}

std::string ReadLanguageValue(const AppContext& ctx, std::string_view file, std::string_view section,
                              std::string_view key) {
    return ReadLanguageValue(ctx, *ReadSettingsFile(ctx, file, LanguageCodePage(ctx)), section, key);
}

std::string ReadLanguageValue(const AppContext& ctx, const platform::ProfileText& file, std::string_view section,
                              std::string_view key) {
    std::string value;
    // The default is a single blank; whether the call reports that blank or nothing at all, the
    // caller ends up with an empty text.
    if (file.GetString(section, key, " ", value, LanguageCodePage(ctx)) <= 0) return {};
    // Cutting comes before trimming: a value of two blanks, "Open", a tab and "x" is first cut
    // before the tab and then becomes "Open".
    return LeftTrim(CutAtControl(value));
}

std::string LangText(const AppContext& ctx, std::string_view windowName, std::string_view section,
                     std::string_view key) {
    return ReadLanguageValue(ctx, LanguageFilePath(ctx, windowName), section, key);
}

std::string LangTextNoFallback(const AppContext& ctx, std::string_view windowName, std::string_view section,
                               std::string_view key) {
    return ReadLanguageValue(ctx, PrimaryPath(ctx, windowName), section, key);
}

std::string LangTextSave(const AppContext& ctx, std::string_view windowName, std::string_view section,
                         std::string_view key, std::string_view builtInDefault) {
    std::string path = PrimaryPath(ctx, windowName);
    std::string value;
    std::string result;
    const platform::CodePage cp = LanguageCodePage(ctx);
    if (ReadSettingsFile(ctx, path, cp)->GetString(section, key, builtInDefault, value, cp) <= 0) {
        result = std::string(builtInDefault);
    } else {
        result = TrimAtControl(value);
    }
    // What goes back is the trimmed text rather than the raw value, and its target is the Lang
    // path even if only a file beside the programs exists.
    platform::WriteProfileString(path, section, key, result, LanguageCodePage(ctx));
    return result;
}

}  // namespace core
