#pragma once
// The keys a newly created main settings file holds, in the order they are written: each
// write appends a new section at the end of the file and a new key at the end of its
// section, so this order is the order of the file.
#include <span>
#include <string_view>

namespace core {

struct DefaultSetting {
    std::string_view section;
    std::string_view key;
    std::string_view value;  // empty: written as "Key="
};

std::span<const DefaultSetting> DefaultSettings();

}  // namespace core
