#pragma once
// The key reads of the organ program readers. A "saving" read writes the value it returns
// back into the file it read (a missing key is added with the default); a read with a
// sentinel writes only a real value back, never the sentinel that stands for "missing",
// and a stored sentinel still reads as missing. A file path of "" (a device whose control
// is off) reads as missing and is never written.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/app_context.h"

namespace exposure {

std::int32_t PlainInt(const core::AppContext& ctx, std::string_view file, std::string_view section,
                      std::string_view key, std::int32_t def);
std::int32_t SavingInt(const core::AppContext& ctx, std::string_view file, std::string_view section,
                       std::string_view key, std::int32_t def);
std::int32_t SavingIntOrSentinel(const core::AppContext& ctx, std::string_view file, std::string_view section,
                                 std::string_view key, std::int32_t sentinel);

std::string PlainStr(const core::AppContext& ctx, std::string_view file, std::string_view section,
                     std::string_view key, std::string_view def);
std::string SavingStr(const core::AppContext& ctx, std::string_view file, std::string_view section,
                      std::string_view key, std::string_view def);
// An empty text stands for "missing" and is not written.
std::string SavingStrOrEmpty(const core::AppContext& ctx, std::string_view file, std::string_view section,
                             std::string_view key);

void WriteInt(const core::AppContext& ctx, std::string_view file, std::string_view section,
              std::string_view key, std::int32_t value);

std::int32_t ClampInt(std::int64_t v, std::int32_t lo, std::int32_t hi);

}  // namespace exposure
