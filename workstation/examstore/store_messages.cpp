/*
 * Builds the exam store's numbered error texts from strings held in the application context and
 * passes its message boxes on to the context's message service.
 */
#include "workstation/examstore/store_messages.h"

#include "core/language.h"

namespace examstore {

std::string CriticalCodeText(const core::AppContext& ctx, std::string_view code) {
    return ctx.ErrorText + std::string(code) + ctx.RebootText;
}

std::string WarningCodeText(const core::AppContext& ctx, std::string_view code) {
    return ctx.ErrorText + std::string(code) + ctx.AddressText;
}

platform::ui::MsgResult ShowBox(const core::AppContext& ctx, std::string_view text,
                                platform::ui::MsgIcon icon, platform::ui::MsgButtons buttons,
                                platform::ui::MsgDefault defaultButton) {
    // A question with other buttons also ends in Ok here, so callers must be ready for an answer
    // the box did not offer.
    if (!ctx.messages) return platform::ui::MsgResult::Ok;
    return ctx.messages->ShowWithDefault(text, "", icon, buttons, defaultButton);
}

std::string MainWindowMessage(const core::AppContext& ctx, std::string_view key) {
    return core::LangText(ctx, "Form_Main", "Messages", key);
}

}  // namespace examstore
