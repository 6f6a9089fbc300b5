#include "platform/helper/crc16.h"

#include <gtest/gtest.h>

#include <string_view>

namespace platform {
namespace {

struct Vector {
    std::string_view data;
    std::uint8_t high, low;
};

// Published check values of CRC-16/CCITT-FALSE (CRC-16/IBM-3740).
TEST(CalcCrc16, KnownVectorsHighByteFirst) {
    for (const Vector& v :
         {Vector{"123456789", 0x29, 0xB1}, Vector{"A", 0xB9, 0x15}, Vector{"", 0xFF, 0xFF}}) {
        std::uint8_t r1 = 0, r2 = 0;
        EXPECT_EQ(CalcCrc16(reinterpret_cast<const std::uint8_t*>(v.data.data()), std::int32_t(v.data.size()),
                            r1, r2),
                  1);
        EXPECT_EQ(r1, v.high) << v.data;
        EXPECT_EQ(r2, v.low) << v.data;
    }
}

TEST(CalcCrc16, CoversOnlyTheGivenRangeOfAFrame) {
    // A set packet: DLE STX, the 11 bytes from index 2, DLE ETX, then the two CRC bytes.
    std::uint8_t packet[15] = {0x10, 0x02, '1', '2', '3', '4', '5', '6', '7', '8', '9', 0x10, 0x03, 0, 0};
    EXPECT_EQ(CalcCrc16(&packet[2], 9, packet[13], packet[14]), 1);
    EXPECT_EQ(packet[13], 0x29);
    EXPECT_EQ(packet[14], 0xB1);
}

TEST(CalcCrc16, RejectsBadArgumentsWithoutTouchingResults) {
    std::uint8_t r1 = 5, r2 = 6, b = 0;
    EXPECT_EQ(CalcCrc16(nullptr, 3, r1, r2), 0);
    EXPECT_EQ(CalcCrc16(&b, -1, r1, r2), 0);
    EXPECT_EQ(r1, 5);
    EXPECT_EQ(r2, 6);
}

}  // namespace
}  // namespace platform
