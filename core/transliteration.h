#pragma once
// Transliteration of texts that leave the workstation for outside systems, from the table
// file <AppPath>\<LangCode>.eng, section [Lang]: keys 000-034 and 100-134, each value the
// source character, one separator character and up to four replacement characters.
#include <string>
#include <string_view>

#include "core/app_context.h"

namespace core {

// Fills ctx.Transliteration. A missing file leaves the table empty and both flags false;
// with the file, [Network] LangTrans = 1 also turns TranslitEnabled on.
void LoadTransliteration(AppContext& ctx);

// The replacement of one character (its target without trailing blanks; the first matching
// slot wins); a character without a slot comes back unchanged, a text that is not exactly one
// character gives "".
std::string TransliterateChar(const AppContext& ctx, std::string_view ch);
// Every character through TransliterateChar, in order.
std::string TransliterateText(const AppContext& ctx, std::string_view text);
// The text trimmed of blanks, transliterated when TranslitEnabled.
std::string TransliterateIfEnabled(const AppContext& ctx, std::string_view text);

}  // namespace core
