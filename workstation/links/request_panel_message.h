#pragma once
// The request panel's two built-in texts, "Лист заданий пуст!" and "Функция при данных
// настройках отключена!": shown with the warning icon on a Russian station only; other
// languages show nothing.
#include <string_view>

#include "core/app_context.h"

namespace links {

inline constexpr std::string_view kRequestListEmpty = "Лист заданий пуст!";
inline constexpr std::string_view kRequestFunctionOff = "Функция при данных настройках отключена!";

bool RussianStation(const core::AppContext& ctx);
void ShowPanelMessage(const core::AppContext& ctx, std::string_view text);

}  // namespace links
