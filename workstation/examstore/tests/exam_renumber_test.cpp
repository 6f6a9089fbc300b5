/*
 * Checks that a list of image numbers is renumbered from 1 by position, in the three-digit style
 * with letters and the four-digit style without.
 */
#include "workstation/examstore/exam_renumber.h"

#include <gtest/gtest.h>

namespace examstore {
namespace {

using Numbers = std::vector<std::string>;

// An entry gets its position as number, so gaps appear after lettered images. A lettered entry
// with the same old number as the one before it keeps its letter and takes that entry's new
// number.
TEST(ExamRenumber, ThreeAndFourDigitStyles) {
    const struct {
        Numbers old;
        std::int32_t size;
        Numbers renumbered;
    } cases[] = {
        {{"001 ", "001a", "002 ", "002 ", "009b"}, 3, {"001 ", "001a", "003 ", "004 ", "005 "}},
        {{"004 ", "004a", "004b"}, 3, {"001 ", "001a", "001b"}},
        {{"017a", "017b", "   ", "0"}, 3, {"001 ", "001b", "003 ", "004 "}},
        {{"012б", "012в"}, 3, {"001 ", "001в"}},
        {{"9999", "0005", "x", "", "0001", "0001", "0001", "0001", "0001", "0001", "0001", "0001"},
         4,
         {"0001", "0002", "0003", "0004", "0005", "0006", "0007", "0008", "0009", "0010", "0011", "0012"}},
        {{}, 3, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(RenumberedImageNumbers(c.old, c.size), c.renumbered);
}

}  // namespace
}  // namespace examstore
