#pragma once
// The viewer's message boxes and its critical messages.
#include <cstdint>
#include <string_view>

#include "core/app_context.h"
#include "platform/ui/message_box.h"

namespace archiveviewer {

platform::ui::MsgResult ShowViewerMessage(const core::AppContext& ctx, std::string_view text,
                                          platform::ui::MsgIcon icon,
                                          platform::ui::MsgButtons buttons = platform::ui::MsgButtons::Ok);
// ErrorText, the decimal code and RebootText joined, with the error icon.
void ShowViewerCritical(const core::AppContext& ctx, std::int32_t code);

}  // namespace archiveviewer
