#pragma once
// An ini file read line by line as it stands on disc, for tests that check a whole file:
// its sections in order, each with its keys and raw values, and the lines that are neither.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace testkit {

struct IniSection {
    std::string name;
    std::vector<std::pair<std::string, std::string>> keys;  // bytes as stored
};

struct IniLines {
    std::vector<IniSection> sections;
    std::vector<std::string> malformed;  // neither "[name]", "key=value", blank nor ';' comment
};

IniLines ReadIniLines(const std::filesystem::path& file);

// The raw value of [section] key (names compared without regard to ASCII case), "" when missing.
std::string IniValue(const IniLines& ini, const std::string& section, const std::string& key);

}  // namespace testkit
