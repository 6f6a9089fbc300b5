/*
 * Drives the folder check tick by tick while the tests remove and restore the folders it looks at.
 * A tick reports in two ways, an indicator state through the callback and a message box through
 * the context; the tests collect both and compare the whole sequences at the end, so an extra
 * report fails as well as a lost one.
 */
#include "core/request_path_check.h"

#include <gtest/gtest.h>

#include "core/tests/program_folder_fixture.h"

namespace core::testing {
namespace {

class RequestPaths : public ProgramFolder {
  protected:
    RequestPaths() {
        fs::create_directories(tmp_ / "work");
        fs::create_directories(tmp_ / "requests");
        // fs::remove deletes only empty folders, so the work folder is moved out of the program
        // folder, which holds Error and Lang.
        ctx.WorkPath = (tmp_ / "work").string();
        s.UseRegistrarRequest = 1;
        s.RequestType = 1;
        s.RequestPath = (tmp_ / "requests").string();
    }
    void Tick(DataMode mode = {}) {
        check.CheckRequestAndWorkPaths(ctx, s, mode, [&](RequestIndicator i) { colours.push_back(i); });
    }
    // One object serves all ticks of a test, as it remembers between them whether it has warned.
    RequestPathCheck check;
    std::vector<RequestIndicator> colours;
};

// Five ticks give five colours but two boxes, at ticks 2 and 5. Tick 3 stays silent because the
// loss is already reported, and the folder's return at tick 4 arms the warning again.
TEST_F(RequestPaths, RequestFolderWarnsOncePerLoss) {
    Tick();
    fs::remove(tmp_ / "requests");
    Tick();
    Tick();
    fs::create_directories(tmp_ / "requests");
    Tick();
    fs::remove(tmp_ / "requests");
    Tick();
    using I = RequestIndicator;
    EXPECT_EQ(colours,
              (std::vector<I>{I::Reachable, I::Unreachable, I::Unreachable, I::Reachable, I::Unreachable}));
    EXPECT_EQ(Shown(),
              (std::vector<std::string>{"RequestPath is inaccessible!", "RequestPath is inaccessible!"}));
    EXPECT_TRUE(check.RequestPathWarned());
    // The test never writes this key, so finding it shows that the check stored its default text
    // in the language file.
    EXPECT_EQ(ReadIni(App() / "Lang" / "Form_Main.Rus", "Messages", "String1084"),
              "RequestPath is inaccessible!");
    EXPECT_EQ(RequestIndicatorColour(I::Unreachable), (RgbColour{169, 149, 149}));
    EXPECT_EQ(RequestIndicatorColour(I::Reachable), (RgbColour{149, 160, 149}));
    EXPECT_EQ(RequestIndicatorColour(I::NoFolder), (RgbColour{149, 149, 149}));
}

TEST_F(RequestPaths, BlankRequestFolderOrOtherExchangeKind) {
    s.RequestPath = "  ";
    Tick();
    s.RequestType = 2;
    Tick();
    // Two ticks but one colour: with RequestType 2 the callback is not called at all.
    EXPECT_EQ(colours, std::vector<RequestIndicator>{RequestIndicator::NoFolder});
    EXPECT_TRUE(Shown().empty());
}

TEST_F(RequestPaths, WorkFolderWarnsAtEveryTickUnlessAnArchiveIsShown) {
    s.UseRegistrarRequest = 0;
    fs::remove(tmp_ / "work");
    Tick();
    Tick();
    Tick({.ArchiveMode = true, .TempArchiveMode = false});
    EXPECT_EQ(Shown(), (std::vector<std::string>{"WorkPath is inaccessible!", "WorkPath is inaccessible!"}));
}

// A message box runs an event loop; a tick that comes while it is open must not open another.
class ReenteringBoxes final : public platform::ui::MessageBoxes {
  public:
    std::function<void()> whileOpen;
    int shown = 0;
    platform::ui::MsgResult Show(std::string_view, std::string_view, platform::ui::MsgIcon,
                                 platform::ui::MsgButtons) override {
        // Counted before the callback runs, so that a nested box would be counted too.
        ++shown;
        if (whileOpen) whileOpen();
        return platform::ui::MsgResult::Ok;
    }
};

TEST_F(RequestPaths, TickDuringItsOwnMessageBoxReturnsAtOnce) {
    ReenteringBoxes reentering;
    reentering.whileOpen = [&] { Tick(); };
    ctx.messages = &reentering;
    s.UseRegistrarRequest = 0;
    fs::remove(tmp_ / "work");
    Tick();
    EXPECT_EQ(reentering.shown, 1);
    Tick();
    // A second box must come now; a re-entry guard left set after the first tick would keep the
    // count at 1.
    EXPECT_EQ(reentering.shown, 2);
}

}  // namespace
}  // namespace core::testing
