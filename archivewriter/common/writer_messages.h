#pragma once
// The archive writer's message boxes and its critical messages.
#include <string>
#include <string_view>

#include "core/app_context.h"
#include "platform/ui/message_box.h"

namespace archivewriter {

// A box with the archive writer's title; Ok when no message service is set.
platform::ui::MsgResult ShowWriterMessage(const core::AppContext& ctx, std::string_view text,
                                          platform::ui::MsgIcon icon,
                                          platform::ui::MsgButtons buttons = platform::ui::MsgButtons::Ok);

// ErrorText + code + RebootText with the error icon; the caller then ends the program.
void ShowCriticalArchival(const core::AppContext& ctx, std::string_view code);

}  // namespace archivewriter
