/*
 * Fills a program folder with log files of chosen sizes, runs УдалитьLogFiles and checks which
 * remain. Three rules are covered: the size, the first day of the month, and an empty marker file
 * that raises the pending flag. The flag is handed in by reference, so its state carries over from
 * call to call.
 */
#include "core/log_trimming.h"

#include <gtest/gtest.h>

#include "core/tests/program_folder_fixture.h"

namespace core::testing {
namespace {

class LogTrimming : public ProgramFolder {
  protected:
    void Make(const fs::path& file, std::size_t size) { testkit::WriteBytes(file, std::string(size, 'x')); }
    bool Exists(std::string_view rel) const { return fs::exists(App() / rel); }
    bool pending = false;
};

TEST_F(LogTrimming, DeletesOnlyLogsLargerThanTheLimit) {
    // The limit itself is still allowed: 1024000 bytes stay and 1024001 go. None of the four logs
    // deleted monthly appears here, so the date does not affect the result.
    Make(App() / "Error" / "Restore.Log", 1024000);
    Make(App() / "Error" / "GenColl.Log", 1024001);
    Make(App() / "Error" / "dicomstore.log", 1024001);  // any letter case
    Make(App() / "gcam_debug.log", 1024001);
    Make(App() / "Error" / "error.log", 2000000);  // never trimmed
    УдалитьLogFiles(ctx, pending);
    EXPECT_TRUE(Exists("Error/Restore.Log"));
    EXPECT_FALSE(Exists("Error/GenColl.Log"));
    EXPECT_FALSE(Exists("Error/dicomstore.log"));
    EXPECT_FALSE(Exists("gcam_debug.log"));
    EXPECT_TRUE(Exists("Error/error.log"));
    EXPECT_FALSE(pending);
}

TEST_F(LogTrimming, FirstOfTheMonthDeletesFourLogsWhateverTheirSize) {
    clock_.Set({2024, 4, 1, 8, 0, 0, 0});
    for (auto name :
         {"Gen_error.log", "Camera.log", "IxoUpdate1.log", "Capture.Log", "Chamber.Log", "error.log"}) {
        // Ten bytes are far below the size limit, so a deletion here comes from the date.
        Make(App() / "Error" / name, 10);
    }
    УдалитьLogFiles(ctx, pending);
    EXPECT_FALSE(Exists("Error/Gen_error.log"));
    EXPECT_FALSE(Exists("Error/Camera.log"));
    EXPECT_FALSE(Exists("Error/IxoUpdate1.log"));
    EXPECT_FALSE(Exists("Error/Capture.Log"));
    EXPECT_TRUE(Exists("Error/Chamber.Log"));
    EXPECT_TRUE(Exists("Error/error.log"));
}

TEST_F(LogTrimming, EmptyRepairMarkerIsConsumed) {
    Make(App() / "Error" / "idb.dat", 0);
    УдалитьLogFiles(ctx, pending);
    EXPECT_FALSE(Exists("Error/idb.dat"));
    EXPECT_TRUE(pending);
    УдалитьLogFiles(ctx, pending);  // nothing resets it
    EXPECT_TRUE(pending);
}

}  // namespace
}  // namespace core::testing
