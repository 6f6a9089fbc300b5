// The day boxes' rule, run as the dialog runs it: each correction is set into the box,
// which checks the new text again as a change.
#include <gtest/gtest.h>

#include "archiveviewer/search/all_archives_day_box.h"

namespace archiveviewer::search {
namespace {

struct Outcome {
    int warnings;
    std::string text;
    bool operator==(const Outcome&) const = default;
};

Outcome Run(std::string text, DayBoxEvent event) {
    int warnings = 0;
    for (std::optional<std::string> fix; (fix = DayBoxCorrection(text, event)); event = DayBoxEvent::Change) {
        ++warnings;
        text = *fix;
    }
    return {warnings, text};
}

TEST(DayBox, ChangeAndLostFocus) {
    struct Case {
        std::string typed;
        Outcome change, lostFocus;
    };
    const Case cases[] = {
        {"", {0, ""}, {0, ""}},
        {"  ", {0, "  "}, {0, "  "}},
        {"0", {0, "0"}, {1, ""}},
        {"00", {0, "00"}, {1, ""}},
        {"1", {0, "1"}, {0, "1"}},
        {"01", {0, "01"}, {0, "01"}},
        {"9", {0, "9"}, {0, "9"}},
        {"31", {0, "31"}, {0, "31"}},
        {"32", {1, ""}, {1, ""}},
        {"-1", {1, ""}, {1, ""}},
        {"ab", {1, ""}, {1, ""}},
        {"123", {1, "12"}, {1, "12"}},
        {"456", {2, ""}, {2, ""}},
        {".5", {1, ""}, {1, ""}},
        {" 7", {0, " 7"}, {0, " 7"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.typed, DayBoxEvent::Change), c.change) << '"' << c.typed << '"';
        EXPECT_EQ(Run(c.typed, DayBoxEvent::LostFocus), c.lostFocus) << '"' << c.typed << '"';
    }
}

TEST(DayBox, TheWarningIsFiftyCharacters) {
    core::AppContext ctx;  // no language file: fifty blanks
    ctx.AppPath = "/nonexistent";
    EXPECT_EQ(DayBoxWarning(ctx), std::string(50, ' '));
}

}  // namespace
}  // namespace archiveviewer::search
