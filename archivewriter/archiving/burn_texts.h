#pragma once
// The burn's own texts on the window and in its boxes. They have always been written in
// Russian; an English station shows the same in English, so no caption or question of the
// burn stays in a language its operator may not read.
#include <string>

#include "core/app_context.h"

namespace archivewriter {

// `russian` as the station's language gives it: itself on a Russian station, its English
// wording on any other (the Russian text where the table has none).
const char* BurnText(const core::AppContext& ctx, const char* russian);

}  // namespace archivewriter
