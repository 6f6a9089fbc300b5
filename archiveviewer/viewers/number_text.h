#pragma once
// A decimal number read from a settings text without regard to the locale: digits with at
// most one "." or "," between them, blanks around allowed.
#include <cstdint>
#include <string_view>

namespace viewers {

// 1 with `number` set, or −1 with it unchanged.
std::int32_t НайтиЧисло(std::string_view text, double& number);

}  // namespace viewers
