// Exposure values read back from a simulated generator into the examination record.
#include "workstation/acquisition/generator_values.h"

#include <gtest/gtest.h>

#include "device_fixture.h"
#include "workstation/exposure/generator_protocol1.h"

using namespace acquisition;
using platform::devices::Fault;
namespace fs = std::filesystem;

namespace {

// The presets differ from what the tests load into the generator, so a kept value can be told from
// one read back. Calls to State give mAs and time in tenths: 500 stands for 50 ms.
class ReadBack : public acquisition::testing::DeviceStation {
  protected:
    ReadBack() {
        s.GetGeneratorStateOn = true;
        record.organNumber = 7;
        record.kv = 66;
        record.mas = 250;
        record.exposureMs = 80;
    }
    void Run() { ИзменитьДанныеСнимковFromGenerator(devices, record); }
    bool Logged() const { return fs::exists(App() / "Error" / "Gen_error.log"); }
    static constexpr const char* kSection = "2024.03.14 09:30:00";

    examstore::ExamRecord record = examstore::BlankExamRecord();
};

}  // namespace

TEST_F(ReadBack, OffByDefaultDoesNothing) {
    // The generator holds a valid answer with other values, so an unchanged record together with a
    // request count of zero shows that the generator was not even asked.
    s.GetGeneratorStateOn = false;
    generator.SetState(State(81, 99, 500));
    Run();
    EXPECT_EQ(std::tie(record.kv, record.mas, record.exposureMs), std::make_tuple(66, 250, 80));
    EXPECT_EQ(generator.StateRequestCount(), 0);
    EXPECT_FALSE(Logged());
}

TEST_F(ReadBack, MasTimeAndStandCodeAreTaken) {
    // Below 10 mAs the tenths are stored as they come and masTenths is set: 99 gives 99 with 1,
    // meaning 9.9. From 100 on, whole mAs are stored, with ties going to the even number: 12.5
    // gives 12 and 13.5 gives 14.
    struct Case {
        std::uint16_t masTimes10;
        std::uint8_t technique;
        int mas, tenths;
        const char* stand;
    } cases[] = {
        {99, 0, 99, 1, "1"},
        {100, 2, 10, 0, " "},
        {125, 1, 12, 0, " "},
        {135, 3, 14, 0, " "},
    };
    for (const auto& c : cases) {
        generator.SetState(State(81, c.masTimes10, 634, c.technique));
        // The record is not reset between cases, so the second one also proves that masTenths goes
        // back to 0 after the first has set it.
        Run();
        EXPECT_EQ(record.mas, c.mas) << c.masTimes10;
        EXPECT_EQ(record.masTenths, c.tenths) << c.masTimes10;
        EXPECT_EQ(record.standCode, c.stand) << c.masTimes10;
        EXPECT_EQ(record.kv, 81);
        EXPECT_EQ(record.exposureMs, 63);
    }
    // Valid answers are logged only on request; the switches are written back.
    EXPECT_FALSE(Logged());
    EXPECT_EQ(Get("Generator", "PrintErrorLog"), "0");
    EXPECT_EQ(Get("Generator", "UseDoubleGet"), "0");
}

TEST_F(ReadBack, KvRangeAndCorrectionFile) {
    // The number in KVG.dat is subtracted: 81 - 5 = 76, while 42 - 5 = 37 is raised to 40. A value
    // of -5 adds instead, so 150 becomes 155 and is stored as 0. The O_07 entry exempts the
    // fixture's organ number 7; O_08 does not touch it.
    struct Case {
        const char* what;
        std::uint8_t kv;
        const char* kvg;  // nullptr: no file
        int stored;
    } cases[] = {
        {"below range", 39, nullptr, 0},
        {"above range", 151, nullptr, 0},
        {"correction 05", 81, "05", 76},
        {"raised to 40", 42, "05", 40},
        {"not a number", 81, "x5", 81},
        {"exempt examination", 81, "05\r\n[T]\r\nO_07=1\r\n", 81},
        {"other examination exempt", 81, "05\r\n[T]\r\nO_08=1\r\n", 76},
        // The corrected value is checked too.
        {"carried above range", 150, "-5", 0},
    };
    for (const auto& c : cases) {
        // Without the removal, a case that has no file would inherit the correction of the case
        // before it.
        fs::remove(App() / "KVG.dat");
        if (c.kvg) testkit::WriteBytes(App() / "KVG.dat", c.kvg);
        generator.SetState(State(c.kv, 200, 500));
        record.kv = 66;
        Run();
        EXPECT_EQ(record.kv, c.stored) << c.what;
    }
}

TEST_F(ReadBack, FailedReadsAndTheirLog) {
    // The switch reads the opposite way to its name: "1" brings up the message boxes and "0" keeps
    // them away.
    Set("Generator", "NoMessageReadError", "1");
    // 10500 tenths are 1050 ms. Only the time is cleared; the 200 tenths of mAs still arrive as
    // 20. The transfer itself succeeded, hence "No errors" in a log entry that is written all the
    // same.
    generator.SetState(State(81, 200, 10500));
    Run();  // 1050 ms is too long
    EXPECT_EQ(record.exposureMs, 0);
    EXPECT_EQ(record.mas, 20);
    ASSERT_FALSE(Shown().empty());
    EXPECT_EQ(Shown().back(), "Value time (1050), obtained from generator,  is too big!");
    EXPECT_EQ(GenLog(kSection, "Error   type"), "No errors");
    EXPECT_EQ(GenLog(kSection, "09_os_kv_______"), "81");
    EXPECT_EQ(GenLog(kSection, "00_DLE1    (16)"), "16");

    // A check-sum failure keeps the preset values.
    boxes.Clear();
    record.mas = 250;
    record.exposureMs = 80;
    generator.SetFault(Fault::BadCrc);
    // Log sections are named after the clock, so moving it a minute on gives this failure a
    // section of its own.
    clock_.Set(platform::LocalTime{2024, 3, 14, 9, 31, 0, 0});
    Run();
    // The kV of 81 is left over from the run before, not taken from the failed answer.
    EXPECT_EQ(std::tie(record.kv, record.mas, record.exposureMs), std::make_tuple(81, 250, 80));
    EXPECT_EQ(Shown(), std::vector<std::string>{"Critical error of check summ of generator transfer"});
    EXPECT_EQ(GenLog("2024.03.14 09:31:00", "Error   type"),
              "Critical error of check summ of generator transfer");
    // The key names carry the computed check bytes, the values those received.
    std::uint8_t hi = 0, lo = 0;
    // This must come before the next Run, while GeneratorAnswer still holds the damaged answer
    // that the log entry describes.
    exposure::CalcPacketCrc(devices.GeneratorAnswer, 2, 35, hi, lo);
    char key[32];
    std::snprintf(key, sizeof key, "37_ChH  (%03u) _", unsigned(hi));
    EXPECT_EQ(GenLog("2024.03.14 09:31:00", key), std::to_string(devices.GeneratorAnswer[37]));
    EXPECT_NE(GenLog("2024.03.14 09:31:00", key), std::to_string(hi));

    // No answer clears mAs and time; kV stays.
    boxes.Clear();
    // A refusal differs from a check-sum failure, which leaves mAs and time as they were.
    generator.SetFault(Fault::Nak);
    Run();
    EXPECT_EQ(std::tie(record.kv, record.mas, record.exposureMs), std::make_tuple(81, 0, 0));
    EXPECT_EQ(Shown(), std::vector<std::string>{"No answer from generator"});

    // Silent unless configured.
    boxes.Clear();
    // The fault is still set, so this run fails as well and only the switch explains the missing
    // box.
    Set("Generator", "NoMessageReadError", "0");
    Run();
    EXPECT_TRUE(Shown().empty());
}

TEST_F(ReadBack, FailedReadIsTriedOnceMore) {
    Set("Generator", "UseDoubleGet", "1");
    Set("Generator", "SleepDoubleGet", "10");
    generator.SetState(State(90, 160, 500));
    // Five refusals use up five requests and the sixth is answered. A count of exactly six shows
    // that asking stops at the first good answer.
    generator.QueueFaults({Fault::Nak, Fault::Nak, Fault::Nak, Fault::Nak, Fault::Nak});
    Run();
    EXPECT_EQ(generator.StateRequestCount(), 6);
    EXPECT_EQ(std::tie(record.kv, record.mas, record.exposureMs), std::make_tuple(90, 16, 50));
    EXPECT_EQ(Get("Generator", "SleepDoubleGet"), "10");
}

TEST_F(ReadBack, ServiceButtonShowsTheAnswer) {
    generator.SetState(State(81, 99, 634, 2));
    // The button only displays: the record keeps its 66 kV. Unlike a normal read of a valid
    // answer, it writes a log entry without PrintErrorLog being set.
    Command_GetGenState_Click(devices, record);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0], "Generator answer: kV=81, IndmAs=20, OS_TECH=2, mAs_Actual=9.9, ms_Actual=63");
    EXPECT_EQ(record.kv, 66);
    EXPECT_EQ(GenLog(kSection, "Error   type"), "No errors");
}
