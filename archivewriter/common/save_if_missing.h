#pragma once
// The archive writer's settings reads that write their default back only when the main
// settings file leaves the key empty (for numbers also when it holds no number). A missing
// key is not added, except by the text read with an empty default. The workstation's Save
// forms, by contrast, write on every call.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/app_context.h"

namespace archivewriter {

std::string IniGetStrSaveIfMissing(const core::AppContext& ctx, std::string_view section, std::string_view key,
                                   std::string_view def);

// A number from 2,147,483,640 on gives the default and is left in the file; so is one
// below the 32-bit range.
std::int32_t IniGetIntSaveIfMissing(const core::AppContext& ctx, std::string_view section, std::string_view key,
                                    std::int32_t def);

}  // namespace archivewriter
