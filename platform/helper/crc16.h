#pragma once
// The CRC-16 of the first generator protocol's frames: polynomial 0x1021, initial value
// 0xFFFF, no reflection, no final XOR (the CCITT "false" variant; "123456789" gives 0x29B1).
#include <cstddef>
#include <cstdint>

namespace platform {

// r1 gets the high byte, r2 the low byte; callers store r1 at the lower frame position.
// 1, or 0 (results untouched) for a null pointer with a positive count or a negative count.
std::int32_t CalcCrc16(const std::uint8_t* first, std::int32_t count, std::uint8_t& r1, std::uint8_t& r2);

// The 16-bit value itself, for the simulated generator and tests.
std::uint16_t Crc16Value(const std::uint8_t* first, std::size_t count);

}  // namespace platform
