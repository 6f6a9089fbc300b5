#pragma once
// The archive writer's texts from its windows' language files <AppPath>\Lang\<form>.<LangCode>
// (no file beside the program is tried).
#include <string>
#include <string_view>

#include "core/app_context.h"

class QWidget;

namespace archivewriter {

// The text of [section] key, cut at its first control character and left-trimmed, or
// `def` exactly as given (blanks kept, so "Insert the disk with label " joins what follows)
// when the file has none. The result is written back in every case, so a missing text is
// added to the language file.
std::string LangTextSaveArchival(const core::AppContext& ctx, std::string_view section, std::string_view key,
                                 std::string_view def, std::string_view form);

// The window's title, captions and tooltips by the name prefixes of its controls; a missing
// text blanks its caption. False when a control lacks a text its prefix asks for.
bool ApplyLanguageArchival(const core::AppContext& ctx, QWidget& window);

// ErrorText, AddressText and RebootText (8, 27 and 26 characters) from [Global] Error,
// AddressToDevelopers and RebootComputer of Form_Arh.
void LoadGlobalTextsArchival(core::AppContext& ctx);

// "File Form_Arh.<LangCode> is not found" (then the same for Form_UserArh) with the error
// icon for each of the two windows' files that is missing; the start goes on.
void CheckLanguageFilesArchival(const core::AppContext& ctx);

// <AppPath>\Lang\<form>.<LangCode>.
std::string WriterLanguageFile(const core::AppContext& ctx, std::string_view form);

}  // namespace archivewriter
