/*
 * Runs the first generator protocol against a simulated generator on COM2: building the 15-byte
 * setting packet from the organ program, sending it, judging the answer, and warning the user.
 * SetExposure goes through the whole path as the data card does, and the tests compare what the
 * device received with the message boxes shown. When answers are not read, the program moves on
 * before the device thread has counted the packet, so those tests wait with Eventually. The
 * remaining tests cover the echo test log, the COM1 probe and the patient's age.
 */
#include "workstation/exposure/generator_protocol1.h"

#include <gtest/gtest.h>

#include <array>

#include "core/device_link_switches.h"
#include "device_station.h"
#include "platform/devices/dantor_generator.h"
#include "platform/helper/crc16.h"
#include "platform/helper/ff_calls.h"
#include "workstation/exposure/exposure_parameters.h"

namespace exposure_test {
namespace {

using namespace exposure;

using platform::devices::DantorGenerator;
using platform::devices::Fault;

// The packet as the generator must see it, its CRC from the helper library's own value.
std::array<std::uint8_t, 15> Packet(std::uint8_t kv, std::uint8_t step, std::uint8_t set5,
                                    std::uint8_t density, std::uint8_t button, std::uint8_t stand) {
    // Only 13 bytes are listed; the last two start as 0 and take the CRC.
    std::array<std::uint8_t, 15> p = {0x10, 0x02, 9,      kv,    step, set5, density,
                                      0,    0,    button, stand, 0x10, 0x03};
    // The CRC covers the 11 bytes from index 2 to 12, so the closing 0x10 0x03 is included and the
    // opening pair is not. It is stored high byte first.
    const std::uint16_t crc = platform::Crc16Value(&p[2], 11);
    p[13] = std::uint8_t(crc >> 8);
    p[14] = std::uint8_t(crc & 0xFF);
    return p;
}

class FirstProtocol : public DeviceStation {
  protected:
    void SetUp() override { Attach(2, generator); }

    // One setting as the data card makes it; kV and mAs as they came back.
    std::pair<std::int32_t, std::int32_t> SetExposure(std::int32_t kv, std::int32_t mas,
                                                      std::string_view stand = "1", std::int32_t build = 0) {
        std::int32_t ffd = 0, filter = 0;
        // Examination 1 and projection 1 select the program that Organ01 writes. kV and mAs are
        // passed on as variables the call may change, and the returned pair shows the limited
        // values.
        SetExposureParameters(devices, 1, 1, kv, mas, stand, "1980", "05", ffd, filter, build);
        return {kv, mas};
    }

    DantorGenerator generator;
};

TEST_F(FirstProtocol, PacketBytesFollowTheOrganProgram) {
    struct Case {
        const char* organ;
        std::int32_t kv, mas;
        const char* stand;
        std::int32_t build;
        std::int32_t useOrganButton;
        std::array<std::uint8_t, 15> packet;
        std::int32_t kvBack, masBack;
    } cases[] = {
        // kV and mAs are clamped before the step lookup, in the caller's variables too.
        {"[Generator]\nFocus=L\nAEC=N\nDensity=0\n", 35, 5, "1", 0, 0, Packet(40, 0, 0, 5, 0, 1), 40, 10},
        {"[Generator]\nFocus=S\nAEC=LR\nDensity=7\n", 81, 22, "2", 0, 0, Packet(81, 3, 23, 10, 0, 2), 81, 22},
        {"[Generator]\nFocus=L\nAEC=LCR\nDensity=-9\n", 160, 9000, "3", 0, 0, Packet(150, 13, 30, 0, 0, 0),
         150, 5000},
        {"[Generator]\nFocus=S\nAEC=N\nDensity_small=2\nOrganButton=42\n", 70, 125, " ", 1, 1,
         Packet(70, 11, 1, 7, 42, 3), 70, 125},
    };
    // Reading the answer makes the call wait for the device, so the packet has arrived by the time
    // it is compared.
    Write(MainIni(), "[Generator]\nUseGeneratorControl=1\nComName=COM2\nReadAnswerOnSet=1\n");
    for (const Case& c : cases) {
        Organ01(c.organ);
        // The button number of the organ program goes into the packet only with this setting on;
        // otherwise that byte is 0.
        settings.UseOrganButton = c.useOrganButton;
        EXPECT_EQ(SetExposure(c.kv, c.mas, c.stand, c.build), std::make_pair(c.kvBack, c.masBack)) << c.organ;
        // Has to be a fatal check, because the next line dereferences the optional.
        ASSERT_TRUE(generator.LastSetPacket()) << c.organ;
        EXPECT_EQ(*generator.LastSetPacket(), c.packet) << c.organ;
    }
    // The simulated generator checks the CRC too, which confirms the comparison from the receiving
    // side.
    EXPECT_EQ(generator.CrcErrorCount(), 0);
    EXPECT_EQ(Shown(), "");
}

TEST_F(FirstProtocol, AnswersDecideResendsAndTheWarning) {
    struct Case {
        std::vector<Fault> faults;
        int packets;
        const char* warning;
    } cases[] = {
        {{}, 1, ""},
        {{Fault::Nak, Fault::Nak, Fault::Nak, Fault::Nak, Fault::Nak},
         5,
         "Error: The generator has not understood the request"},
        {{Fault::Busy}, 2, ""},
        {{Fault::Busy, Fault::Busy}, 2, "Error: The generator is busy"},
        {{Fault::WrongAnswer, Fault::ShortAnswer}, 3, ""},
        {{Fault::Silence, Fault::Silence, Fault::Silence, Fault::Silence, Fault::Silence},
         5,
         "Error: The generator does not answer"},
    };
    Write(MainIni(), "[Generator]\nUseGeneratorControl=1\nComName=COM2\nReadAnswerOnSet=1\n");
    Organ01("[Generator]\nFocus=L\nAEC=N\n");
    // Refused, wrong, short or absent answers are retried up to five packets in all, but a busy
    // generator gets only one more. A warning appears only when the last attempt fails: a wrong
    // and a short answer followed by a good one cost three packets and show nothing.
    for (const Case& c : cases) {
        boxes.Clear();
        // The device counts packets across the cases, so only the difference belongs to this one.
        const int before = generator.SetPacketCount();
        for (Fault f : c.faults) generator.QueueFaults({f});
        SetExposure(70, 20);
        EXPECT_EQ(generator.SetPacketCount() - before, c.packets) << c.warning;
        EXPECT_EQ(Shown(), c.warning);
    }
}

TEST_F(FirstProtocol, AnswerMustStartWithin300Ms) {
    // Works below SetExposure, with the port, packet and answer handled one by one, so that a
    // single exchange is timed without resends.
    int handle = core::OpenGeneratorPort(ctx, settings);
    ASSERT_GT(handle, 0);
    std::int32_t kv = 70, mas = 20;
    ASSERT_EQ(BuildGeneratorPacket(devices, 1, 1, kv, mas, "1", 0), PacketBuild::Ready);
    // The 800 ms case comes last; its late answer could otherwise be read as the answer to a
    // following packet.
    for (auto [delayMs, code] : {std::pair{150, kAnswerAccepted}, std::pair{800, kAnswerNone}}) {
        generator.SetAnswerDelayMs(delayMs);
        platform::FfWrite(handle, devices.GeneratorSetPacket.data(), 15);
        EXPECT_EQ(ReadGeneratorAnswer(devices, handle), code) << delayMs;
    }
    platform::FfClose(handle);
}

TEST_F(FirstProtocol, WithoutReadingAnswersOnePacketGoesAndNothingIsShown) {
    generator.SetFault(Fault::Silence);
    SetExposure(70, 20);
    // Nobody waits for the answer here, so the device thread may count the packet after
    // SetExposure has returned.
    EXPECT_TRUE(Eventually([&] { return generator.SetPacketCount() == 1; }));
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(Key(MainIni(), "Generator", "ReadAnswerOnSet"), "0");  // written back
}

TEST_F(FirstProtocol, APacketThatWouldBeMadeUpIsNeverSent) {
    Organ01("[Generator]\nFocus=L\n");
    // Stand "7" has no code in the packet, and sending a substitute would set the generator for
    // another technique.
    SetExposure(70, 20, "7");
    EXPECT_EQ(Shown(), "Error: Unknown stand technique of the examination: the generator was not set");
    // -1 is the count the loader leaves when the ini file has no usable mAs table.
    tables.MasStepCount = -1;
    boxes.Clear();
    SetExposure(70, 20, "1");
    EXPECT_EQ(Shown(), "Error: No mAs step for the generator: the mAs table is empty");
    // Checked once at the end, this covers both refusals.
    EXPECT_EQ(generator.SetPacketCount(), 0);
}

TEST_F(FirstProtocol, BadOrMissingPortsWarnAtEverySettingAndRecover) {
    struct Case {
        const char* name;
        const char* box;
    } cases[] = {
        {"COM5", "Invalid value of key \"ComName\" in section [Generator] of \"lumbra.ini\"."},
        {"com2", "Invalid value of key \"ComName\" in section [Generator] of \"lumbra.ini\"."},
        {"COM0", "Invalid value of key \"ComName\" in section [Generator] of \"lumbra.ini\"."},
        {"COMX", "Invalid value of key \"ComName\" in section [Generator] of \"lumbra.ini\"."},
        {"COM3", "COM3 are forbidden"},  // a name with no device behind it
    };
    // The port name is read again at each setting, so neither the failure nor the later recovery
    // needs a restart. COM5 is well formed but is still reported as an invalid value, unlike COM3,
    // which passes the name check and fails at the open.
    for (const Case& c : cases) {
        Set(MainIni(), "Generator", "ComName", c.name);
        boxes.Clear();
        SetExposure(70, 20);
        // The open failed, so no answer follows.
        EXPECT_EQ(Shown(), std::string(c.box) + "|Error: The generator does not answer") << c.name;
        // A failed open switches the link off, yet the next setting still tries again as long as
        // UseGeneratorControl is 1.
        EXPECT_FALSE(settings.GeneratorLinkOn);
    }
    Set(MainIni(), "Generator", "ComName", "COM2");
    boxes.Clear();
    SetExposure(70, 20);
    EXPECT_EQ(Shown(), "");
    EXPECT_TRUE(settings.GeneratorLinkOn);
    EXPECT_TRUE(Eventually([&] { return generator.SetPacketCount() == 1; }));

    // Generator control switched off in the settings: nothing is tried.
    settings.GeneratorLinkOn = false;
    Set(MainIni(), "Generator", "UseGeneratorControl", "0");
    SetExposure(70, 20);
    EXPECT_EQ(generator.SetPacketCount(), 1);
}

TEST_F(FirstProtocol, UnknownGeneratorTypeSendsNothingButStillSetsTheCollimator) {
    settings.GeneratorType = 5;
    // The collimator needs its own switches, and the callback below stands in for the hardware and
    // counts the calls.
    settings.CollimatorLinkOn = settings.SetCollimatorStateOn = true;
    int dacCalls = 0;
    devices.GrabSetDAC = [&](std::int32_t, std::int32_t) { return ++dacCalls; };
    SetExposure(70, 20);
    EXPECT_EQ(generator.SetPacketCount(), 0);
    EXPECT_EQ(Shown(), "Error: The answer of the generator is not correct");
    // The warning about the generator does not cut the setting short: the collimator step still
    // runs, exactly once.
    EXPECT_EQ(dacCalls, 1);
}

TEST_F(FirstProtocol, EchoTestLogsTheBytesThatCameBack) {
    Write(
        MainIni(),
        "[Generator]\nUseGeneratorControl=1\nComName=COM2\nReadAnswerOnSet=1\n[TEST]\nTestGeneratorSet=1\n");
    Organ01("[Generator]\nFocus=S\nAEC=N\n");
    SetExposure(70, 20);
    // The generator answers DLE ACK, not an echo of 15 bytes.
    EXPECT_EQ(Shown(), "Error COM read");
    const std::string log = GenErrorLog();
    // The number in brackets is the byte sent and the one after the equals sign is the byte that
    // came back. The answer has two bytes, 16 and 6, so from the third on the log shows 0.
    EXPECT_NE(log.find("[Test Gen Set 2025.01.02 14:05:09]\nError type=lpNumberOfBytesRead <> 15\n"
                       "DLE1  (16)=16\nSTX    (2)=6\nCONS_RM(9)=0\n"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("CRCl______=0\n"), std::string::npos);
}

TEST_F(FirstProtocol, Com1ProbeIsNegativeOnlyForASilentPort) {
    // A port that cannot be opened gives 1, so a positive result does not prove that a device is
    // there.
    EXPECT_EQ(ProbeCom1(devices), 1);  // no COM1
    DantorGenerator silent;            // takes the byte and says nothing
    Attach(1, silent);
    EXPECT_EQ(ProbeCom1(devices), -1);
}

TEST(PatientAge, WholeYearsFromTheBirthTexts) {
    const platform::LocalTime today{2025, 3, 10};
    struct Case {
        const char* year;
        const char* month;
        std::int32_t age;
    } cases[] = {{"    ", "03", 255}, {"1980", "03", 45}, {"2012", "03", 13}, {"2013", "03", 12},
                 {"2013", "04", 11},  {"2013", "  ", 12}, {"2020", "12", 5}};
    // A blank year gives 255 in place of an age. A blank month leaves the plain difference of the
    // years, 2025 - 2013 = 12, while a birth month of 04 in the same year gives 11, as April has
    // not come yet.
    for (const Case& c : cases)
        EXPECT_EQ(PatientAgeYears(c.year, c.month, today), c.age) << c.year << c.month;
}

}  // namespace
}  // namespace exposure_test
