/*
 * Loads a character replacement table from the language's file into the context and rewrites texts
 * through it. LoadTransliteration must run first, and again after a change of AppPath, LangCode or
 * the settings, as the lookups read only the copy in ctx.Transliteration. TransliterateIfEnabled
 * trims a text and, when the switch is on, passes it to TransliterateText, which joins the results
 * of TransliterateChar; that one searches the slots from 0 upwards.
 */
#include "core/transliteration.h"

#include "core/control_text.h"
#include "core/file_helpers.h"
#include "core/settings_access.h"
#include "core/utf8_chars.h"
#include "platform/sys/ini.h"

namespace core {

namespace {

constexpr int kTargetChars = 4;

std::string TrimBlanks(std::string_view s) {
    std::size_t a = s.find_first_not_of(' ');
    if (a == std::string_view::npos) return {};
    std::size_t b = s.find_last_not_of(' ');
    return std::string(s.substr(a, b - a + 1));
}

void LoadSlot(const AppContext& ctx, TransliterationTable& t, const std::string& file, int key, int slot) {
    std::string raw;
    platform::GetProfileString(file, "Lang", ZeroPad(static_cast<std::int16_t>(key), 3), "", raw,
                               ctx.codePage);
    std::string value = CutAtControl(raw);
    std::vector<std::string_view> chars = SplitUtf8Chars(value);
    // Both strings start as blanks, so a missing or empty key leaves a slot that matches nothing.
    t.TranslitSource[slot].assign(1, ' ');
    t.TranslitTarget[slot].assign(kTargetChars, ' ');
    if (!chars.empty()) t.TranslitSource[slot] = std::string(chars[0]);
    // Character 0 is the source, character 1 any separator, and the target starts at 2: "Щ=SHCHH"
    // gives "SHCH", while "Ъ" with nothing behind the separator keeps the blank target, which
    // removes it.
    if (chars.size() > 2) {
        // Only the first four replacement characters count; shorter ones are blank-padded.
        std::string target;
        std::size_t n = 0;
        for (std::size_t i = 2; i < chars.size() && n < kTargetChars; ++i, ++n) target.append(chars[i]);
        target.append(kTargetChars - n, ' ');
        t.TranslitTarget[slot] = std::move(target);
    }
}

}  // namespace

void LoadTransliteration(AppContext& ctx) {
    // A fresh table replaces the old one whole, so a missing file also clears what an earlier call
    // loaded.
    TransliterationTable table;
    std::string file = ctx.AppPath + "\\" + ctx.LangCode + ".eng";
    if (FileExists(file) > 0) {
        table.TranslitTableLoaded = true;
        table.TranslitEnabled = IniGetInt(ctx, "Network", "LangTrans", 0) == 1;
        for (int k = 0; k <= 34; ++k) LoadSlot(ctx, table, file, k, k);
        // Keys 100 to 134 follow on as slots 35 to 69, which fills the 70 slots exactly.
        for (int k = 100; k <= 134; ++k) LoadSlot(ctx, table, file, k, k - 65);
    }
    ctx.Transliteration = std::move(table);
}

std::string TransliterateChar(const AppContext& ctx, std::string_view ch) {
    std::vector<std::string_view> chars = SplitUtf8Chars(ch);
    if (chars.size() != 1) return {};
    if (ch == " ") return std::string(ch);  // a blank slot source never matches
    const TransliterationTable& t = ctx.Transliteration;
    for (int s = 0; s < kTranslitSlots; ++s) {
        if (t.TranslitSource[s] == ch) {
            const std::string& target = t.TranslitTarget[s];
            std::size_t end = target.find_last_not_of(' ');
            return end == std::string::npos ? std::string() : target.substr(0, end + 1);
        }
    }
    return std::string(ch);
}

std::string TransliterateText(const AppContext& ctx, std::string_view text) {
    std::string out;
    for (std::string_view c : SplitUtf8Chars(text)) out += TransliterateChar(ctx, c);
    return out;
}

std::string TransliterateIfEnabled(const AppContext& ctx, std::string_view text) {
    std::string t = TrimBlanks(text);
    return ctx.Transliteration.TranslitEnabled ? TransliterateText(ctx, t) : t;
}

}  // namespace core
