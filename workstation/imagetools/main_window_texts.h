#pragma once
// [Messages] texts of the main window that have a built-in English default: an empty text
// is replaced by the default, which is written into the main window's language file (found
// whatever the letter case of its name) so that it is there next time.
#include <string>
#include <string_view>

#include "core/app_context.h"

namespace imagetools {

std::string MainWindowText(const core::AppContext& ctx, std::string_view key, std::string_view builtIn);

}  // namespace imagetools
