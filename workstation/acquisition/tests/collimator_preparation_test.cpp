/*
 * Runs the collimator preparation against a simulated device on a mapped serial port, from
 * connecting through reset to activation. The tests compare three things: the state flags and the
 * port, what the device received, and the labels and bar steps shown on the recording view. Every
 * refusal must end in one warning and a fully released collimator, while a station with another
 * type or with control off passes through without any contact.
 */
#include "workstation/acquisition/collimator_preparation.h"

#include <gtest/gtest.h>

#include <optional>

#include "acquisition_fixture.h"
#include "platform/devices/kolmex_collimator.h"
#include "platform/serial/port_map.h"

using namespace acquisition;
using acquisition::testing::RecordingView;
using platform::devices::KolmexCollimator;
using platform::ui::MsgIcon;

namespace {

// The simulated collimator on COM2.
class CollimatorPreparation : public acquisition::testing::Station {
  protected:
    // The device must be started before its path can be mapped to COM2, and the mapping must stand
    // before a test opens the port. The short restart time keeps the resets from slowing the
    // tests.
    CollimatorPreparation() {
        EXPECT_TRUE(device_.Start());
        platform::serial::PortMap map;
        map.Map(2, device_.SlavePath());
        ports_.emplace(map);
        device_.SetRestartMs(20);
        s.CollimatorType = 1;
        s.CollimatorLinkOn = true;
        Set("Collimator", "CollimatorCOM", "2");
    }
    // The library lets go of the port before the simulator closes it.
    ~CollimatorPreparation() override { st.reset(); }

    void Prepare() { MakeCollimatorPrepare(ctx, s, *st, view_); }
    // After a refusal the station's link flag is off too, so a later preparation will not try the
    // collimator again until the flag is set.
    void ExpectReleased() {
        EXPECT_FALSE(st->CollimatorPrepared);
        EXPECT_FALSE(s.CollimatorLinkOn);
        EXPECT_FALSE(st->kolmex.Initialised());
        EXPECT_FALSE(st->kolmex.PortOpen());
        EXPECT_FALSE(st->kolmex.Accepting());
    }

    KolmexCollimator device_;
    std::optional<platform::serial::ScopedPortMap> ports_;
    RecordingView view_;
};

}  // namespace

TEST_F(CollimatorPreparation, NodeOneIsActivatedAndStaysOpen) {
    // Both baud rates must be accepted. The second round gets a new state, since the first one
    // ends with the port open and the collimator prepared.
    for (const char* baud : {"38400", "200000"}) {
        SCOPED_TRACE(baud);
        Set("Collimator", "CollimatorComBaudrate", baud);
        st = std::make_unique<AcquisitionState>(ctx);
        view_.calls.clear();
        Prepare();
        EXPECT_TRUE(boxes.shown().empty());
        EXPECT_TRUE(st->CollimatorPrepared);
        EXPECT_TRUE(s.CollimatorLinkOn);
        EXPECT_TRUE(st->kolmex.PortOpen());
        EXPECT_TRUE(st->kolmex.Accepting());
        EXPECT_TRUE(device_.Active());
        EXPECT_EQ(device_.LastSearch(), std::make_pair(std::uint8_t(99), std::uint8_t(255)));
        EXPECT_EQ(view_.Of("label1"), std::vector<std::string>{"Collimator preparation"});
        // Labels and bar advance together, from the empty label at 0 to the last step at 4. The
        // texts are compared exactly as spelled in the program.
        EXPECT_EQ(view_.Of("label2"),
                  (std::vector<std::string>{"", "Connect...", "Reset...", "Activation...", "Succefull..."}));
        EXPECT_EQ(view_.Of("bar"), (std::vector<std::string>{"0", "1", "2", "3", "4"}));
        EXPECT_EQ(view_.Of("pointers").back(), "normal");
    }
    // The caption was not in the language file before; the run writes its default there under this
    // key.
    EXPECT_EQ(GetIn(ctx.AppPath + "/Lang/Form_CameraPraparation.Eng", "Labels", "CoolBar6_C"),
              "Succefull...");

    // The unload lets the collimator go.
    CloseCollimator(ctx, *st);
    EXPECT_FALSE(st->CollimatorPrepared);
    EXPECT_FALSE(st->kolmex.PortOpen());
    // The device runs on its own thread and notices the release a little later, so this polls for
    // up to 200 × 10 ms, about 2 seconds.
    for (int i = 0; i < 200 && device_.Active(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(device_.Active());
}

// The device announces itself as node 2. The preparation resets it three times before giving up,
// yet shows a single warning and never reaches the final label.
TEST_F(CollimatorPreparation, WrongNodeIsRefusedAfterThreeResets) {
    device_.SetAnnouncedNode(2);
    Prepare();
    EXPECT_EQ(device_.ResetCount(), 3);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "Error  Collimator Node 2");
    EXPECT_EQ(boxes.shown()[0].icon, MsgIcon::Warning);
    ExpectReleased();
    EXPECT_EQ(view_.Of("label2").back(), "Activation...");
}

TEST_F(CollimatorPreparation, BadSettingsAreRefusedBeforeAnyLibraryCall) {
    struct Case {
        const char *port, *baud;
        const char* warning;
    };
    // The first four are refused for their values alone, with 200001 one above the highest rate
    // used in these tests. The last has valid values but fails when the port is opened.
    const Case cases[] = {
        {"5", "38400", "Error COM 5"},
        {"0", "38400", "Error COM 0"},
        {"2", "19200", "Error Baudrate 19200"},
        {"2", "200001", "Error Baudrate 200001"},
        {"3", "38400", "Error Open Collimator Port 3"},  // no such port here
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.warning);
        boxes.Clear();
        // The refusal in the previous round cleared this flag; without setting it again the
        // preparation would skip the collimator and show no warning.
        s.CollimatorLinkOn = true;
        Set("Collimator", "CollimatorCOM", c.port);
        Set("Collimator", "CollimatorComBaudrate", c.baud);
        Prepare();
        EXPECT_EQ(Shown(), std::vector<std::string>{c.warning});
        ExpectReleased();
    }
    // Checked once after all cases: no reset and no byte reached the device in any of them.
    EXPECT_EQ(device_.ResetCount(), 0);
    EXPECT_TRUE(device_.Received().empty());
}

TEST_F(CollimatorPreparation, OtherCollimatorsOrControlOffAreLeftAlone) {
    // Each pair fails one of the two conditions: a type other than 1 with the link on, and type 1
    // with the link off.
    for (auto [type, on] : {std::pair{0, true}, {1, false}}) {
        s.CollimatorType = type;
        s.CollimatorLinkOn = on;
        view_.calls.clear();
        Prepare();
        EXPECT_TRUE(boxes.shown().empty());
        EXPECT_FALSE(st->kolmex.Initialised());
        EXPECT_FALSE(st->CollimatorPrepared);
        EXPECT_EQ(s.CollimatorLinkOn, on);
        // The window still gets its bar range, picture and pointers, but no label, since no
        // collimator step begins.
        EXPECT_EQ(view_.calls, (std::vector<std::string>{"pointers:hourglass", "range:4", "bar:0",
                                                         "picture:", "pointers:normal"}));
    }
    EXPECT_EQ(Get("Collimator", "CollimatorCOM"), "2");
    EXPECT_EQ(device_.ResetCount(), 0);
}
