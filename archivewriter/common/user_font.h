#pragma once
// The user font of the archive writer's windows.
#include <string>
#include <vector>

#include "core/app_context.h"

namespace archivewriter {

// ctx.UserFont = [Main] UserFont trimmed; when it is not empty and no installed family has
// exactly that name (letter case counts), "MS Sans Serif". Empty: no font is set on controls.
void LoadUserFont(core::AppContext& ctx, const std::vector<std::string>& installedFamilies);

}  // namespace archivewriter
