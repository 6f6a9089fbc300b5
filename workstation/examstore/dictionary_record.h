#pragma once
// A coded pick list: a signed 32-bit count, then count entries of 20 bytes (a flag byte,
// 1 = in use, and 19 characters). An entry's code is its index; entry 0 is "!?".
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sys/codepage.h"

namespace examstore {

inline constexpr std::size_t kDictionaryRecordSize = 20;
inline constexpr std::size_t kDictionaryTextLength = 19;
inline constexpr std::string_view UnknownEntryText = "!?";

struct DictionaryRecord {
    std::uint8_t flag = 1;
    std::string text;  // 19 characters, blank-padded (UTF-8)

    bool operator==(const DictionaryRecord&) const = default;
};

using DictionaryList = std::vector<DictionaryRecord>;

// The file form of a whole list: count, then the entries.
std::string DictionaryToBytes(const DictionaryList& list, std::int32_t count, platform::CodePage cp);

}  // namespace examstore
