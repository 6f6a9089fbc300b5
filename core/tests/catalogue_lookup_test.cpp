/*
 * Checks the lookup that turns a request text such as "Chest/PA" into an exam number and a
 * projection number, with 0 for not found. The two functions take the same text but search
 * independently, so one can succeed where the other fails.
 */
#include "core/catalogue_lookup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace core {
namespace {

TEST(CatalogueLookup, RequestTextsToNumbers) {
    const std::vector<std::string> exams = {"!?", "Skull", "Chest ", "Knee"};
    // The flags run parallel to the captions; the '0' hides Knee, so "Knee/AP" gives exam 0 but
    // still projection 1.
    const std::vector<char> offered = {'1', '1', '1', '0'};
    const std::vector<std::string> projections = {"!?", "AP", "PA"};
    // The counts leave out the placeholder at index 0: 3 exams for four captions, 2 projections
    // for three.
    const CaptionCatalogue c{exams, 3, offered, projections, 2};

    struct Case {
        const char* text;
        std::int32_t exam, projection;
    };
    // Blanks around each part, letter case and everything from the tab on are ignored, so the
    // second case still gives 2 and 2. Without a slash the text is tried as both, so "PA" gives 0
    // and 2.
    for (Case k : {Case{"Chest/PA", 2, 2}, Case{"  chest / pa\tjunk", 2, 2}, Case{"CHEST", 2, 0},
                   Case{"PA", 0, 2}, Case{"/PA", 0, 2}, Case{"Chest/", 2, 0}, Case{"Chest/PA/extra", 2, 0},
                   Case{"Knee/AP", 0, 1}, Case{"", 0, 0}, Case{"Ribs/AP", 0, 1}}) {
        EXPECT_EQ(FindExamNumberByText(c, k.text), k.exam) << k.text;
        EXPECT_EQ(FindProjectionNumberByText(c, k.text), k.projection) << k.text;
    }
}

TEST(CatalogueLookup, CyrillicCaptionsCompareWithoutCase) {
    const std::vector<std::string> exams = {"!?", "Грудная клетка"};
    const std::vector<char> offered = {'1', '1'};
    const std::vector<std::string> projections = {"!?", "Прямая"};
    const CaptionCatalogue c{exams, 1, offered, projections, 1};
    EXPECT_EQ(FindExamNumberByText(c, "ГРУДНАЯ КЛЕТКА/прямая"), 1);
    EXPECT_EQ(FindProjectionNumberByText(c, "ГРУДНАЯ КЛЕТКА/прямая"), 1);
}

// Chest is at index 1 but has no flag there, so it counts as not offered; a count of 9 over an
// empty projection table must end the search, not read past it.
TEST(CatalogueLookup, CountsBeyondTheTablesFindNothing) {
    const std::vector<std::string> exams = {"!?", "Chest"};
    const std::vector<char> offered = {'1'};  // shorter than the captions
    const CaptionCatalogue c{exams, 40, offered, {}, 9};
    EXPECT_EQ(FindExamNumberByText(c, "Chest/PA"), 0);
    EXPECT_EQ(FindProjectionNumberByText(c, "Chest/PA"), 0);
}

}  // namespace
}  // namespace core
