#pragma once
// The numbered messages of the exam store and the texts of the main window's language file.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/app_context.h"
#include "platform/ui/message_box.h"

namespace examstore {

// ErrorText + code + RebootText.
std::string CriticalCodeText(const core::AppContext& ctx, std::string_view code);
// ErrorText + code + AddressText.
std::string WarningCodeText(const core::AppContext& ctx, std::string_view code);

// A box with the application's default title; Ok when no message service is set.
platform::ui::MsgResult ShowBox(const core::AppContext& ctx, std::string_view text,
                                platform::ui::MsgIcon icon,
                                platform::ui::MsgButtons buttons = platform::ui::MsgButtons::Ok,
                                platform::ui::MsgDefault defaultButton = platform::ui::MsgDefault::First);

// [Messages] <key> of the main window's language file (empty when missing).
std::string MainWindowMessage(const core::AppContext& ctx, std::string_view key);

}  // namespace examstore
