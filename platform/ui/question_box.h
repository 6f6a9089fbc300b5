#pragma once
// A Yes/No question whose default button is No, so that Enter never confirms what cannot
// be undone. Scripted boxes record it as a Yes/No question and answer from their queue.
#include <string_view>

#include "platform/ui/message_box.h"

namespace platform::ui {

MsgResult AskNoByDefault(MessageBoxes& boxes, std::string_view text, std::string_view caption = {});

}  // namespace platform::ui
