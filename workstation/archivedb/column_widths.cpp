/*
 * Turns stored 16-bit width values into usable column widths and back. Both readers take the
 * stored vector only when it holds exactly 21 values; a missing, shorter or longer one is replaced
 * whole by the defaults, never merged with them.
 */
#include "workstation/archivedb/column_widths.h"

#include <algorithm>

namespace archivedb {

namespace {

constexpr int kArchiveMinWidth = 20, kArchiveMaxWidth = 500;
constexpr int kLegacyColumns = 19;

}  // namespace

std::vector<std::int16_t> NewArchiveWidthFile() { return std::vector<std::int16_t>(kWidthFileValues, kArchiveDefaultWidth); }

std::vector<std::int16_t> NewLegacyWidthFile() {
    std::vector<std::int16_t> v(kWidthFileValues, 0);
    std::fill_n(v.begin(), kLegacyColumns, kLegacyDefaultWidth);
    return v;
}

std::vector<int> ArchiveColumnWidths(const std::optional<std::vector<std::int16_t>>& stored) {
    const std::vector<std::int16_t> v = stored && stored->size() == kWidthFileValues ? *stored : NewArchiveWidthFile();
    std::vector<int> out;
    // A stored 5 comes out as 20 and a 900 as 500.
    for (std::int16_t w : v) out.push_back(std::clamp<int>(w, kArchiveMinWidth, kArchiveMaxWidth));
    return out;
}

std::vector<int> LegacyColumnWidths(const std::optional<std::vector<std::int16_t>>& stored) {
    const std::vector<std::int16_t> v = stored && stored->size() == kWidthFileValues ? *stored : NewLegacyWidthFile();
    std::vector<int> out;
    for (int i = 0; i < kLegacyColumns; ++i) out.push_back(std::max<int>(v[std::size_t(i)], 0));
    return out;
}

std::vector<std::int16_t> WidthFileValues(const std::vector<int>& widths) {
    std::vector<std::int16_t> out(kWidthFileValues, 0);
    // Clamping comes before the narrowing, so 40000 is stored as 32767 instead of wrapping
    // negative. Widths past the 21st are dropped.
    for (std::size_t i = 0; i < widths.size() && i < out.size(); ++i)
        out[i] = std::int16_t(std::clamp(widths[i], 0, 32767));
    return out;
}

}  // namespace archivedb
