#pragma once
// Column widths of the two archive windows as their width files give them (21 signed 16-bit
// values each): the archive browser's in pixels, kept between 20 and 500; the legacy window's
// in twips, of which the first 19 are its columns.
#include <cstdint>
#include <optional>
#include <vector>

namespace archivedb {

inline constexpr int kWidthFileValues = 21;
inline constexpr std::int16_t kArchiveDefaultWidth = 100;
inline constexpr std::int16_t kLegacyDefaultWidth = 1500;

// The values a new width file gets.
std::vector<std::int16_t> NewArchiveWidthFile();
std::vector<std::int16_t> NewLegacyWidthFile();

// The 21 browser columns' widths from the file's values (defaults without a whole file).
std::vector<int> ArchiveColumnWidths(const std::optional<std::vector<std::int16_t>>& stored);
// The 19 legacy columns' widths in twips (a negative value counts as 0).
std::vector<int> LegacyColumnWidths(const std::optional<std::vector<std::int16_t>>& stored);

// The values to store for the columns' current widths: the legacy window's two unused
// values stay 0.
std::vector<std::int16_t> WidthFileValues(const std::vector<int>& widths);

}  // namespace archivedb
