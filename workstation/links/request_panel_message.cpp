/*
 * Shows the given panel text only where the interface language code is "RUS" in any letter case,
 * and otherwise does nothing.
 */
#include "workstation/links/request_panel_message.h"

#include <cctype>
#include <string>

#include "workstation/examstore/store_messages.h"

namespace links {

bool RussianStation(const core::AppContext& ctx) {
    std::string code = ctx.LangCode;
    // The cast is needed because toupper is undefined for negative char values.
    for (char& c : code) c = char(std::toupper(static_cast<unsigned char>(c)));
    return code == "RUS";
}

void ShowPanelMessage(const core::AppContext& ctx, std::string_view text) {
    if (RussianStation(ctx)) examstore::ShowBox(ctx, text, platform::ui::MsgIcon::Warning);
}

}  // namespace links
