#pragma once
// The captions of an examination's organ and projection numbers in the archive writer's
// language: from the work folder's catalogue, else from the workstation's main window
// language file when that catalogue is absent.
#include <cstdint>
#include <string>

#include "core/app_context.h"

namespace selection {

std::string НайтиЗону(const core::AppContext& ctx, std::int32_t examNumber);
std::string НайтиПроекцию(const core::AppContext& ctx, std::int32_t projectionNumber);

}  // namespace selection
