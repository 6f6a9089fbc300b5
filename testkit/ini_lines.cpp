/*
 * Cuts a file's bytes into lines and sorts them, in file order, into sections with their pairs and
 * a list of lines that fit nowhere. A lookup then walks that result without touching the disc, so
 * one read can serve many queries. Repeated sections and keys stay as separate entries, and spaces
 * are kept as they stand.
 */
#include "testkit/ini_lines.h"

#include <algorithm>
#include <cctype>

#include "testkit/temp_dir.h"

namespace testkit {

namespace {

bool SameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

IniLines ReadIniLines(const std::filesystem::path& file) {
    IniLines ini;
    const std::string bytes = ReadBytes(file);
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t end = bytes.find('\n', at);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == ';') continue;
        if (line.front() == '[' && line.back() == ']' && line.size() > 2) {
            ini.sections.push_back({line.substr(1, line.size() - 2), {}});
            continue;
        }
        // The first '=' splits, so "a=b=c" gives key "a" and value "b=c". An empty value is
        // accepted; an empty key, or a pair before the first section, is not.
        const std::size_t eq = line.find('=');
        if (eq == 0 || eq == std::string::npos || ini.sections.empty()) {
            ini.malformed.push_back(line);
            continue;
        }
        ini.sections.back().keys.emplace_back(line.substr(0, eq), line.substr(eq + 1));
    }
    return ini;
}

// The first match in file order wins. A section of the right name that lacks the key does not end
// the search: a later one of the same name may still hold it.
std::string IniValue(const IniLines& ini, const std::string& section, const std::string& key) {
    for (const IniSection& s : ini.sections) {
        if (!SameName(s.name, section)) continue;
        for (const auto& [k, v] : s.keys)
            if (SameName(k, key)) return v;
    }
    return {};
}

}  // namespace testkit
