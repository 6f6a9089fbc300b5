/*
 * Computes the checksum bit by bit, without a lookup table; CalcCrc16 checks its arguments and
 * splits the value from Crc16Value into two bytes.
 */
#include "platform/helper/crc16.h"

#include <cstddef>

namespace platform {

std::uint16_t Crc16Value(const std::uint8_t* first, std::size_t count) {
    std::uint16_t crc = 0xFFFF;
    for (std::size_t i = 0; i < count; ++i) {
        crc ^= std::uint16_t(first[i] << 8);
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 0x8000) ? std::uint16_t((crc << 1) ^ 0x1021) : std::uint16_t(crc << 1);
        }
    }
    return crc;
}

std::int32_t CalcCrc16(const std::uint8_t* first, std::int32_t count, std::uint8_t& r1, std::uint8_t& r2) {
    // A null pointer with count 0 passes and gives 0xFF, 0xFF, the bytes of the initial value.
    if (count < 0 || (count > 0 && !first)) return 0;
    const std::uint16_t crc = Crc16Value(first, std::size_t(count));
    r1 = std::uint8_t(crc >> 8);
    r2 = std::uint8_t(crc & 0xFF);
    return 1;
}

}  // namespace platform
