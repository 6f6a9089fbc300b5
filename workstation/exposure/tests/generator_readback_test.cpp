/*
 * Checks how exposure values are read back from a generator, first on bare state frames and then
 * through the full read over a simulated port. With the first protocol the station asks for a
 * frame, checks its checksum and then its plausibility. With the second, the port has to be open
 * before the generator sends its report unasked, and the read closes it afterwards. Both paths
 * deliver kV, mAs in ten-thousandths and time in whole milliseconds, with a result code that
 * separates good, repaired, damaged and implausible data.
 */
#include "workstation/exposure/generator_readback.h"

#include <gtest/gtest.h>

#include <vector>

#include "device_station.h"
#include "platform/devices/dantor_generator.h"
#include "platform/devices/kerwald_generator.h"
#include "workstation/exposure/generator_protocol2.h"

namespace exposure_test {
namespace {

using namespace exposure;
using platform::devices::BuildDantorStateFrame;
using platform::devices::DantorState;
using platform::devices::Fault;

// mAs and time are given in tenths, as the frame carries them: 800 is 80.0 mAs and 200 is 20.0 ms.
DantorState State(std::uint8_t kv, std::uint16_t masTimes10, std::uint16_t timeTenths,
                  std::uint8_t index = 20) {
    DantorState s;
    s.kv = kv;
    s.technique = 2;
    s.masIndex = index;
    s.masTimes10 = masTimes10;
    s.timeTenthsMs = timeTenths;
    return s;
}

// The frame as a generator that doubles data bytes equal to DLE sends it.
std::vector<std::uint8_t> Doubled(const DantorState& s) {
    std::vector<std::uint8_t> out;
    const auto f = BuildDantorStateFrame(s);
    for (std::size_t i = 0; i < f.size(); ++i) {
        out.push_back(f[i]);
        // Only positions 3 to 34 are doubled. The framing bytes around them stay single, otherwise
        // the frame could not be recognised at all.
        if (i >= 3 && i <= 34 && f[i] == 0x10) out.push_back(0x10);
    }
    return out;
}

std::vector<std::uint8_t> Plain(const DantorState& s) {
    const auto f = BuildDantorStateFrame(s);
    return {f.begin(), f.end()};
}

TEST(StateAnswer, ChecksumRepairAndPlausibility) {
    auto badCrc = Plain(State(70, 800, 200));
    // Xor with a nonzero mask changes the byte whatever it was, so the checksum cannot match by
    // chance.
    badCrc[38] ^= 0x5A;
    // kV, step index and both bytes of the mAs are 0x10 here, so several extra bytes push the
    // frame out of place, more than the repair accepts.
    auto threeDoubled = Doubled(State(0x10, 0x1010, 200, 0x10));
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        // Result 1 is a frame with a good checksum, 0 a repaired one, -2 a checksum that stays
        // wrong and -3 a value outside the limits. The repair needs ignore 1 together with type 0;
        // with type 1 the same doubled frame is refused.
        std::int32_t type, ignore, result, kv;
        std::int64_t mas;
        // Time is rounded before it is compared with 1100: 1100.5 goes to the even 1100 and
        // passes, 1101.5 goes to 1102 and fails.
        std::int32_t time;
    } cases[] = {
        {"as_mas 0x0320, as_ms10 0x00C8", Plain(State(70, 0x0320, 0x00C8)), 1, 0, 1, 70, 800000, 20},
        {"510.1 mAs", Plain(State(70, 5101, 200)), 1, 0, -3, 70, 5101000, 20},
        {"kV 34", Plain(State(34, 800, 200)), 1, 0, -3, 34, 800000, 20},
        {"kV 156", Plain(State(156, 800, 200)), 1, 0, -3, 156, 800000, 20},
        {"time 1100.5 ms rounds to even", Plain(State(70, 800, 11005)), 1, 0, 1, 70, 800000, 1100},
        {"time 1101.5 ms", Plain(State(70, 800, 11015)), 1, 0, -3, 70, 800000, 1102},
        {"bad checksum", badCrc, 0, 0, -2, 0, 0, 0},
        {"bad checksum, repair asked", badCrc, 0, 1, -2, 0, 0, 0},
        {"bad checksum, checksum ignored", badCrc, 0, 2, -2, 0, 0, 0},
        {"step index 16 doubled", Doubled(State(70, 800, 200, 16)), 0, 1, 0, 70, 800000, 20},
        {"step index 16 doubled, no repair", Doubled(State(70, 800, 200, 16)), 0, 0, -2, 0, 0, 0},
        {"step index 16 doubled, type 1", Doubled(State(70, 800, 200, 16)), 1, 1, -2, 0, 0, 0},
        {"three doubled", threeDoubled, 0, 1, -2, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // A fresh v for each case shows what the call leaves behind: after -3 the implausible
        // values are still in it, after -2 it holds zeros. Callers must go by the result, not by
        // the values.
        GeneratorValues v;
        EXPECT_EQ(EvaluateStateAnswer(c.bytes, c.type, c.ignore, v), c.result) << c.what;
        EXPECT_EQ(v.kv, c.kv) << c.what;
        EXPECT_EQ(v.mas, c.mas) << c.what;
        EXPECT_EQ(v.timeMs, c.time) << c.what;
    }
    // The repaired frame gives every value from its own place.
    GeneratorValues v;
    EvaluateStateAnswer(Doubled(State(70, 800, 200, 16)), 0, 1, v);
    EXPECT_EQ(v.masIndex, 16);
    EXPECT_EQ(v.technique, 2);
}

class ReadBack : public DeviceStation {
  protected:
    std::int32_t Read() {
        return ПолучитьСостояниеГенератора(devices, record, kv, index, mas, time, technique);
    }

    examstore::ExamRecord record = examstore::BlankExamRecord();
    // Everything starts at -1, so a 0 found after Read was written by it. The fields keep their
    // values from one Read to the next within a test.
    std::int32_t kv = -1, index = -1, time = -1, technique = -1;
    std::int64_t mas = -1;
};

TEST_F(ReadBack, FirstProtocolAsksAndChecksTheStateFrame) {
    platform::devices::DantorGenerator generator;
    Attach(2, generator);
    generator.SetState(State(81, 125, 634, 11));
    EXPECT_EQ(Read(), 1);
    // 125 tenths are 12.5 mAs, stored as 125000, and 63.4 ms are cut to 63 by rounding.
    EXPECT_EQ(std::tie(kv, index, mas, time, technique),
              std::make_tuple(81, 11, std::int64_t(125000), 63, 2));
    // The raw answer stays in devices after the read, with the kV at byte 9.
    EXPECT_EQ(devices.GeneratorAnswer[9], 81);

    generator.QueueFaults({Fault::Busy});
    EXPECT_EQ(Read(), 1);
    // One request served the first read; the busy answer cost the second read one repeat, hence
    // three.
    EXPECT_EQ(generator.StateRequestCount(), 3);

    generator.SetFault(Fault::Nak);
    EXPECT_EQ(Read(), -1);
    // Five further requests, 3 to 8: a refusal is repeated a limited number of times and then
    // given up with -1.
    EXPECT_EQ(generator.StateRequestCount(), 8);
    generator.SetFault(Fault::BadCrc);
    EXPECT_EQ(Read(), -2);
    // The 81 of the earlier reads must not survive a damaged frame.
    EXPECT_EQ(kv, 0);
    generator.SetFault(Fault::ShortAnswer);
    EXPECT_EQ(Read(), -1);

    // Doubled DLE bytes on the line: the check bytes come after the 39 bytes read.
    Set(MainIni(), "Generator", "IgnoreErrorCheckSum", "1");
    generator.SetState(State(70, 800, 200, 16));
    generator.SetFault(Fault::DoubledDle);
    EXPECT_EQ(Read(), 0);
    EXPECT_EQ(std::tie(kv, index, mas, time), std::make_tuple(70, 16, std::int64_t(800000), 20));
}

TEST_F(ReadBack, SecondProtocolTakesTheReportAndStoresTheDose) {
    settings.GeneratorType = 2;
    platform::devices::KerwaldGenerator generator;
    Attach(2, generator);
    Write(MainIni(), "[Generator]\nComName=COM2\n[MeasChamber]\nDiv=10\n");

    // The port is opened ahead of the report because the generator sends it on its own; nothing in
    // the second protocol asks for it.
    devices.Gen2PortReady = COMPortForGen2Inizialise(devices);
    ASSERT_EQ(devices.Gen2PortReady, 1);
    platform::devices::KerwaldReport report;
    report.dose = 12.5;
    report.kv = 77;
    report.mas = 16.0;
    report.timeMs = 45;
    generator.SendReport(report);
    // Bytes arrive in the background, so the test waits for the whole 64-byte report. Reading
    // earlier could find only part of it.
    ASSERT_TRUE(Eventually([&] { return devices.mirsk.GetReceiveBytesCount(devices.Gen2PortHandle) >= 64; }));
    EXPECT_EQ(Read(), 1);
    // The report carries neither step index nor technique, so both come back as 0 and not as the
    // -1 they started with.
    EXPECT_EQ(std::tie(kv, mas, time, index, technique), std::make_tuple(77, std::int64_t(160000), 45, 0, 0));
    // The dose is divided by Div, 12.5 / 10 = 1.25, and padded with spaces to six characters.
    EXPECT_EQ(record.doseText, "1.25  ");
    EXPECT_EQ(devices.Gen2PortHandle, 0);

    // A port that did not open at the button, and a report that does not parse.
    devices.Gen2PortReady = -1;
    EXPECT_EQ(Read(), -3);
    // The earlier read closed the port, so it has to be opened again before another report can
    // arrive.
    devices.Gen2PortReady = COMPortForGen2Inizialise(devices);
    generator.SendReport(report);
    ASSERT_TRUE(Eventually([&] { return devices.mirsk.GetReceiveBytesCount(devices.Gen2PortHandle) >= 64; }));
    devices.mirsk.StopReceive(devices.Gen2PortHandle);
    std::uint8_t header[10];
    devices.mirsk.GetData(devices.Gen2PortHandle, header, 8);  // 56 bytes stay: no longer a report
    EXPECT_EQ(Read(), -3);
    EXPECT_EQ(devices.Gen2PortHandle, 0);
}

// A report that parses is held to the first protocol's limits: an absurd mAs or time, and
// its dose, never reach the record.
TEST_F(ReadBack, SecondProtocolReportMustBePlausible) {
    settings.GeneratorType = 2;
    platform::devices::KerwaldGenerator generator;
    Attach(2, generator);
    Write(MainIni(), "[Generator]\nComName=COM2\n");
    struct Case {
        const char* what;
        int kv;
        double mas;
        int timeMs;
        std::int32_t result;
    } cases[] = {
        {"plausible", 81, 510.0, 1100, 1},
        {"mAs above 510", 81, 9999.9, 40, -3},
        {"time above 1100 ms", 81, 16.0, 9999, -3},
        {"kV 34", 34, 16.0, 40, -3},
        {"kV 156", 156, 16.0, 40, -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Six characters, the width of a stored dose, so that an untouched field can be told from
        // a rewritten one.
        record.doseText = "keep  ";
        devices.Gen2PortReady = COMPortForGen2Inizialise(devices);
        ASSERT_EQ(devices.Gen2PortReady, 1);
        platform::devices::KerwaldReport report;
        report.kv = c.kv;
        report.mas = c.mas;
        report.timeMs = c.timeMs;
        generator.SendReport(report);
        ASSERT_TRUE(
            Eventually([&] { return devices.mirsk.GetReceiveBytesCount(devices.Gen2PortHandle) >= 64; }));
        EXPECT_EQ(Read(), c.result);
        // The dose changes exactly when the report is accepted; a refused report leaves the
        // earlier text alone.
        EXPECT_EQ(record.doseText == "keep  ", c.result != 1);
        if (c.result != 1) {
            // The plausible case has already filled these fields, so the zeros must come from the
            // read itself. A bare frame evaluation differs here and leaves the refused values in
            // place.
            EXPECT_EQ(std::tie(kv, mas, time), std::make_tuple(0, std::int64_t(0), 0));
        }
    }
}

TEST_F(ReadBack, DemonstrationValuesComeFromTheOrganProgram) {
    Organ01("[Generator]\nOSTechnik=BWR\nkV=66\nmAs=200\nmAs_ideal=250\ntime_ideal=333\n");
    record.organNumber = record.projectionNumber = 1;
    EXPECT_EQ(ПолучитьСостояниеГенератораДемо(devices, record, kv, index, mas, time, technique), 1);
    // The ideal values win over mAs=200: 250 tenths are 25.0 mAs, stored as 250000, and 333 tenths
    // of a millisecond give 33. BWR is technique 0.
    EXPECT_EQ(std::tie(kv, index, mas, time, technique),
              std::make_tuple(66, 13, std::int64_t(250000), 33, 0));
}

}  // namespace
}  // namespace exposure_test
