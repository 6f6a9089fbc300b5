#pragma once
// The small files that carry the book's and the waiting list's column widths from run to
// run: signed 16-bit little-endian widths, column 1 first, nothing else.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace exambook {

// Exactly `count` widths, or nothing when the file is missing, unreadable or shorter.
std::optional<std::vector<std::int16_t>> ReadColumnWidthFile(std::string_view path, int count);
// Writes the widths into `tmpPath` (made anew), then puts it in place of `path`: moved, or
// copied over it (keeping the temporary file) when copyOver is set. The old file stays
// when the new one could not be written whole.
bool WriteColumnWidthFile(std::string_view tmpPath, std::string_view path,
                          const std::vector<std::int16_t>& widths, bool copyOver);
// Widths as the list reports them, rounded half to even.
std::vector<std::int16_t> RoundWidths(const std::vector<double>& widths);

}  // namespace exambook
