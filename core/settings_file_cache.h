#pragma once
// The program folder's settings and language files, read hundreds of times during a start
// (each setting and each window text is a read of its file), are parsed once while they
// stay as they were. Every read still looks at the file: its identity, size and times must
// be those of the parsed text, and the text is only kept when the file had not changed
// within a moment of its reading, so a change made since, by this or any other program,
// is always read anew.
#include <memory>
#include <string_view>

#include "core/app_context.h"
#include "platform/sys/ini_batch.h"

namespace core {

// The text of `file` as ProfileText::Read gives it now; indexed for `cp` (the station's code
// page unless given) when it comes from the program folder.
std::shared_ptr<const platform::ProfileText> ReadSettingsFile(const AppContext& ctx, std::string_view file);
std::shared_ptr<const platform::ProfileText> ReadSettingsFile(const AppContext& ctx, std::string_view file,
                                                              platform::CodePage cp);

}  // namespace core
