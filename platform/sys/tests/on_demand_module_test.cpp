// A module that cannot serve gives no address and one stderr line with its name and the
// loader's reason; one that can gives the symbol and says nothing.
#include "platform/sys/on_demand_module.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "testkit/temp_dir.h"

namespace platform {
namespace {

TEST(OnDemandModule, OpensWhatServesAndNamesWhatDoesNot) {
    testkit::TempDir dir;
    const std::string notALibrary = (dir.path() / "garbage.so").string();
    std::ofstream(notALibrary) << std::string(4096, 'x');
    struct Case {
        std::string file;
        const char* symbol;
        bool found;
        std::string said;  // a part of the stderr line; "" when none is due
    };
    const Case cases[] = {
        {"xr_no_such_module.so", "entry", false, "module xr_no_such_module.so not loaded: "},
        {notALibrary, "entry", false, "invalid ELF header"},
        // A module of another build that lacks the entry.
        {"libc.so.6", "xr_no_such_entry", false, "module libc.so.6 has no xr_no_such_entry: "},
        {"libc.so.6", "getpid", true, ""},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        const void* address = OpenModuleSymbol(c.file.c_str(), c.symbol);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(address != nullptr, c.found) << c.file << " " << c.symbol;
        if (c.said.empty()) {
            EXPECT_EQ(err, "") << c.file;
        } else {
            EXPECT_NE(err.find(c.said), std::string::npos) << err;
            EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        }
    }
}

}  // namespace
}  // namespace platform
