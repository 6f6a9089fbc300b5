#pragma once
// The book's background colours (0x00BBGGRR): the filter command knows a filtered book by
// its light cyan; a Find that filtered nothing leaves it light grey.
#include <QWidget>
#include <cstdint>

namespace exambook {

inline constexpr std::uint32_t kPlainBack = 0xF0F0F0;
inline constexpr std::uint32_t kImageViewBack = 0x807070;
inline constexpr std::uint32_t kFilteredBack = 0xFFFFC0;
inline constexpr std::uint32_t kNothingFilteredBack = 0xE0E0E0;

void SetListBack(QWidget* list, std::uint32_t bgr);
bool ListBackIs(const QWidget* list, std::uint32_t bgr);

}  // namespace exambook
