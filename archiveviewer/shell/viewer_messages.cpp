/*
 * Shows the viewer's texts under one title through the context's message service, critical ones
 * included.
 */
#include "archiveviewer/shell/viewer_messages.h"

#include <string>

namespace archiveviewer {

platform::ui::MsgResult ShowViewerMessage(const core::AppContext& ctx, std::string_view text,
                                          platform::ui::MsgIcon icon, platform::ui::MsgButtons buttons) {
    // Without a message service nothing appears and the answer is Ok, whatever buttons were asked
    // for.
    if (!ctx.messages) return platform::ui::MsgResult::Ok;
    return ctx.messages->Show(text, "Vornak", icon, buttons);
}

void ShowViewerCritical(const core::AppContext& ctx, std::int32_t code) {
    ShowViewerMessage(ctx, ctx.ErrorText + std::to_string(code) + ctx.RebootText, platform::ui::MsgIcon::Critical);
}

}  // namespace archiveviewer
