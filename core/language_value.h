#pragma once
// ReadLanguageValue (language.h) on a language file read once, for a caller that reads many
// keys of it.
#include <string>
#include <string_view>

#include "core/app_context.h"
#include "platform/sys/ini_batch.h"

namespace core {

std::string ReadLanguageValue(const AppContext& ctx, const platform::ProfileText& file, std::string_view section,
                              std::string_view key);

}  // namespace core
