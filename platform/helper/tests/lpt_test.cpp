/*
 * Exercises a port whose byte, history, observer and availability outlive each call, so the
 * fixture restores all four before and after each test.
 */
#include "platform/helper/lpt.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

class Lpt : public ::testing::Test {
  protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        // Availability comes first, since a refused write would keep the old byte; clearing the
        // history comes last, since the write of 0 is itself recorded.
        LptSetAvailable(true);
        LptSetObserver({});
        LptWrite(0);
        LptClearHistory();
    }
};

TEST_F(Lpt, RegisterKeepsLastByteHistoryAndTellsTheObserver) {
    std::vector<std::uint8_t> seen;
    // 0xEE marks a call made before LptValue() changed, and makes the final comparison fail.
    LptSetObserver([&](std::uint8_t b) { seen.push_back(LptValue() == b ? b : 0xEE); });
    for (std::uint8_t b : {6, 0, 1, 0}) EXPECT_EQ(LptWrite(b), 1);
    EXPECT_EQ(LptValue(), 0);
    EXPECT_EQ(LptHistory(), (std::vector<std::uint8_t>{6, 0, 1, 0}));
    EXPECT_EQ(seen, LptHistory());
}

TEST_F(Lpt, UnavailablePortRefusesAndKeepsTheByte) {
    LptWrite(6);
    LptSetAvailable(false);
    EXPECT_EQ(LptWrite(0), 0);
    EXPECT_EQ(LptValue(), 6);
    EXPECT_EQ(LptHistory().size(), 1u);
}

TEST_F(Lpt, MissingDeviceIsRefused) {
    EXPECT_FALSE(LptUseDevice("/nonexistent/parport9"));
    EXPECT_TRUE(LptUseDevice(""));
    EXPECT_EQ(LptWrite(6), 1);
}

}  // namespace
}  // namespace platform
