// The user font: kept only when a family of exactly that name is installed.
#include "archivewriter/common/user_font.h"

#include <gtest/gtest.h>

#include "archivewriter/common/tests/writer_fixture.h"

namespace archivewriter::testing {
namespace {

using UserFont = WriterFolder;

TEST_F(UserFont, OnlyAnExactlyNamedInstalledFamilyIsKept) {
    const std::vector<std::string> installed = {"DejaVu Sans", "Liberation Sans"};
    struct Case {
        const char* stored;
        const char* font;
    };
    for (const Case c : {Case{"Liberation Sans ", "Liberation Sans"}, Case{"liberation sans", "MS Sans Serif"},
                         Case{"Nowhere Font", "MS Sans Serif"}, Case{"", ""}}) {
        SCOPED_TRACE(c.stored);
        Set("Main", "UserFont", c.stored);
        LoadUserFont(ctx, installed);
        EXPECT_EQ(ctx.UserFont, c.font);
    }
}

}  // namespace
}  // namespace archivewriter::testing
