/*
 * Both boxes go out through ctx.messages; the critical one turns its code into text and passes
 * through the general one, so it too shows nothing when no message service is set. Nothing here
 * ends the program.
 */
#include "archivewriter/common/writer_messages.h"

#include "archivewriter/common/writer_settings.h"
#include "workstation/examstore/store_messages.h"

namespace archivewriter {

platform::ui::MsgResult ShowWriterMessage(const core::AppContext& ctx, std::string_view text,
                                          platform::ui::MsgIcon icon, platform::ui::MsgButtons buttons) {
    if (!ctx.messages) return platform::ui::MsgResult::Ok;
    return ctx.messages->Show(text, kWriterCaption, icon, buttons);
}

void ShowCriticalArchival(const core::AppContext& ctx, std::string_view code) {
    ShowWriterMessage(ctx, examstore::CriticalCodeText(ctx, code), platform::ui::MsgIcon::Critical);
}

}  // namespace archivewriter
