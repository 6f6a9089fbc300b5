#pragma once
// The rule of the find dialog's day boxes: at most two characters holding a day number.
// A wrong text is warned about and replaced; setting the replacement checks it again as a
// change, so "123" ends as "12" after one warning and "456" empty after two.
#include <optional>
#include <string>
#include <string_view>

#include "core/app_context.h"

namespace archiveviewer::search {

enum class DayBoxEvent {
    Change,     // 0 passes, while a leading zero is being typed
    LostFocus,  // 1 … 31 only
};

// The text the box is set to after a warning; nullopt when the text stays as typed.
std::optional<std::string> DayBoxCorrection(std::string_view text, DayBoxEvent event);

// [Mesages] String2038 of the data card's language file, held in exactly 50 characters.
std::string DayBoxWarning(const core::AppContext& ctx);

}  // namespace archiveviewer::search
