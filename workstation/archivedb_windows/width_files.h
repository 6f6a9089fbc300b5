#pragma once
// The width file of an archive window's grid, <stem>.dat (written through <stem>.tmp).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace archivedb {

// The stored values; a missing file (or a folder in its place) is first made anew from the
// defaults.
std::optional<std::vector<std::int16_t>> ReadWidthFile(const std::string& stem, const std::vector<std::int16_t>& defaults);

void WriteWidthFile(const std::string& stem, const std::vector<std::int16_t>& values);

}  // namespace archivedb
