/*
 * Drives the second generator protocol from frame building to report parsing, against a simulated
 * generator on a numbered port and settings held in ini files. The setting path turns an organ
 * program and exposure values into a command list, sends it frame by frame, and ends in message
 * boxes and a log that the tests read back. The report path turns text into kV, mAs, time and dose
 * without needing a port. Within a test on the fixture, a changed ini key or a set fault stays in
 * force until the test changes it again.
 */
#include "workstation/exposure/generator_protocol2.h"

#include <gtest/gtest.h>

#include <tuple>

#include "device_station.h"
#include "platform/devices/kerwald_generator.h"
#include "workstation/exposure/exposure_parameters.h"
#include "workstation/exposure/kerwald_report.h"

namespace exposure_test {
namespace {

using namespace exposure;
using platform::devices::Fault;
using platform::devices::KerwaldGenerator;

// Two digits, a space and the terminating zero fill the four characters of b exactly. The last
// space is dropped so that expected strings do not have to end in one.
std::string Hex(const std::vector<std::uint8_t>& bytes) {
    std::string out;
    char b[4];
    for (std::uint8_t x : bytes) {
        std::snprintf(b, sizeof b, "%02X ", x);
        out += b;
    }
    if (!out.empty()) out.pop_back();
    return out;
}

// Comparing one joined string checks the content, the number and the order of the commands
// together.
std::string Letters(const std::vector<Gen2Command>& commands) {
    std::string out;
    for (const auto& c : commands) out += std::string(out.empty() ? "" : " ") + c.letter + c.parameter;
    return out;
}

class SecondProtocol : public DeviceStation {
  protected:
    SecondProtocol() {
        settings.GeneratorType = 2;
        // mAs arguments then count tenths, so 200 stands for 20.0 mAs and goes out as E020.
        settings.MasDivBy10 = true;
        // The number in ComName has to match the one a test gives to Attach, otherwise there is
        // nothing behind the port.
        Write(MainIni(),
              "[Generator]\nUseGeneratorControl=1\nComName=COM2\nAnswerDelay=60\nReadAnswerOnSet=1\n");
    }

    void SetExposure(std::int32_t kv, std::int32_t mas, std::string_view stand = "1") {
        std::int32_t ffd = 0, filter = 0;
        SetExposureParameters(devices, 1, 1, kv, mas, stand, "1980", "05", ffd, filter, 0);
    }
};

TEST(Gen2Frames, FramesCarryTheXorOfDToEtx) {
    // The check byte covers D up to and including ETX: 44 xor 50 is 14, xor 32 is 26, xor 03 is
    // 25. The leading 16 16 16 02 stays out of it.
    EXPECT_EQ(Hex(MakeGen2Frame('P', "2")), "16 16 16 02 44 50 32 03 25");
    EXPECT_EQ(Hex(MakeGen2Frame('A', "081")), "16 16 16 02 44 41 30 38 31 03 3F");
}

// mAs goes out whole and limited: 125 tenths are 12.5 and round up to 013, 7 tenths are 0.7 and
// give 001, 9000 tenths are 900 and are cut to 600. Zero also gives 001, so an exposure is never
// set to no mAs.
TEST_F(SecondProtocol, CommandsOfOneSetting) {
    struct Case {
        const char* organ;
        std::int32_t kv, mas;
        bool tenths;
        const char* stand;
        // F carries Density plus 4, held to 0 to 8: 6 gives 10 and is sent as F8, -6 gives -2 and
        // is sent as F0. With AEC=N the mode is M0 and neither F nor T is sent.
        const char* commands;
        // The kV is limited in the caller's variable too, so after 160 the caller holds the 150
        // that was really sent.
        std::int32_t kvBack;
    } cases[] = {
        {"[Generator]\nFocus=S\nAEC=N\n", 160, 125, true, "1", "P2 A150 E013 Gk M0 G1", 150},
        {"[Generator]\nFocus=L\nAEC=LC\nDensity=6\n", 81, 7, true, "2", "P2 A081 E001 Gg M3 F8 T0 G2", 81},
        {"[Generator]\nFocus=L\nAEC=R\nDensity=-6\n", 70, 9000, true, "3", "P2 A070 E600 Gg M4 F0 T0 G0", 70},
        // Whole mAs while the station does not count tenths.
        {"[Generator]\nFocus=L\nAEC=N\n", 70, 125, false, " ", "P2 A070 E125 Gg M0 G3", 70},
        {"[Generator]\nFocus=L\nAEC=N\n", 70, 0, false, " ", "P2 A070 E001 Gg M0 G3", 70},
    };
    for (const Case& c : cases) {
        Organ01(c.organ);
        settings.MasDivBy10 = c.tenths;
        // The call changes kv through a reference, so each case works on a copy of its table
        // value.
        std::int32_t kv = c.kv;
        EXPECT_EQ(Letters(Gen2SettingCommands(devices, 1, 1, kv, c.mas, c.stand, 0)), c.commands) << c.organ;
        EXPECT_EQ(kv, c.kvBack);
    }
    // A technique code of two digits sends its first.
    Set(MainIni(), "OS_Technique", "CodeTABLEBUCKY(BOR)", "12");
    std::int32_t kv = 70;
    const std::vector<Gen2Command> commands = Gen2SettingCommands(devices, 1, 1, kv, 100, "1", 0);
    EXPECT_EQ(commands.back().letter, 'G');
    EXPECT_EQ(commands.back().parameter, "1");
}

TEST_F(SecondProtocol, SettingGoesFrameByFrameAndIsLogged) {
    KerwaldGenerator generator;
    Attach(2, generator);
    Organ01("[Generator]\nFocus=S\nAEC=LC\nDensity=1\n");
    std::int32_t kv = 90, mas = 200, ffd = 0, filter = 0;
    SetExposureParameters(devices, 1, 1, kv, mas, "1", "1980", "05", ffd, filter, 0);
    EXPECT_EQ(Shown(), "");
    std::string sent;
    for (const auto& c : generator.Commands())
        sent += std::string(sent.empty() ? "" : " ") + c.letter + c.parameter;
    // 200 tenths become E020, and Density=1 becomes F5 (1 + 4).
    EXPECT_EQ(sent, "P2 A090 E020 Gk M3 F5 T0 G1");
    // A handle of 0 means the port was closed again after the last frame.
    EXPECT_EQ(devices.Gen2PortHandle, 0);
    const std::string log = GenErrorLog();
    // The log lists answer bytes in decimal: 22, 2, 68, 80, 6, 3 are 16 02 44 50 06 03, the echoed
    // letter P followed by ACK and ETX. The check byte follows and is left out of the comparison.
    EXPECT_NE(log.find("[Kerwald]\nP=22,2,68,80,6,3,"), std::string::npos) << log;
    EXPECT_NE(log.find("T=22,2,68,84,6,3,"), std::string::npos) << log;
}

// Every kind of bad answer has to end in the same message for the operator, with the cause left to
// the log.
TEST_F(SecondProtocol, OnlyASevenByteAnswerWithAckCounts) {
    KerwaldGenerator generator;
    Attach(2, generator);
    Organ01("[Generator]\nFocus=S\nAEC=N\n");
    for (Fault f : {Fault::ShortAnswer, Fault::WrongAnswer, Fault::Nak, Fault::Silence}) {
        boxes.Clear();
        // Queued faults are used up one per frame. The leading None lets P through, which proves
        // that a failure in the middle of a setting is reported as well.
        generator.QueueFaults({Fault::None, f});  // the second command, A, goes wrong
        SetExposure(70, 200);
        EXPECT_EQ(Shown(), "Error: The generator does not answer") << int(f);
        EXPECT_NE(GenErrorLog().find(" ReadCodeFromCOMforKerwald()<=0"), std::string::npos);
    }
    // Answers not read: every frame counts as answered.
    Set(MainIni(), "Generator", "ReadAnswerOnSet", "0");
    // SetFault stays in force for every frame, unlike the queue, so not one command of this
    // setting is answered.
    generator.SetFault(Fault::Silence);
    boxes.Clear();
    SetExposure(70, 200);
    EXPECT_EQ(Shown(), "");
    EXPECT_NE(GenErrorLog().find("A= ReadCodeFromCOMforKerwald <> 1\n"), std::string::npos);
}

// A port number of two digits must not be cut to its first digit, or COM12 would open COM1.
TEST_F(SecondProtocol, PortNamesAreTheWholeNumberAfterCom) {
    KerwaldGenerator generator;
    Attach(12, generator);
    Organ01("[Generator]\nFocus=S\nAEC=N\n");
    Set(MainIni(), "Generator", "ComName", "COM12");
    SetExposure(70, 200);
    EXPECT_EQ(Shown(), "");
    // P, A, E, focus, M0 and stand make six; AEC=N adds no F and no T.
    EXPECT_EQ(generator.Commands().size(), 6u);

    // The prefix is compared with its case, and the number must be above zero. Each refusal shows
    // two boxes, the reason and then the failed opening, which Shown joins with a bar.
    for (const char* name : {"COMX", "COM0", "com2"}) {
        Set(MainIni(), "Generator", "ComName", name);
        boxes.Clear();
        SetExposure(70, 200);
        EXPECT_EQ(Shown(), std::string(name) + " is not numeric|COM port of Generator is not opened");
    }
    Set(MainIni(), "Generator", "ComName", "COM7");  // nothing behind it
    boxes.Clear();
    SetExposure(70, 200);
    // A well-formed name gets as far as opening the port, so the first box gives the failed handle
    // instead of a complaint about the name.
    EXPECT_EQ(Shown(), "hCreateComGen = -3|COM port of Generator is not opened");
}

// The return value tells only whether the port opened (-1 yes, 0 no). Whether the generator echoed
// is told by answer, 1 or -1, so a caller has to look at both.
TEST_F(SecondProtocol, PortTestExpectsTheEcho) {
    std::int32_t answer = 0;
    EXPECT_EQ(TestGeneratorComPort(devices, answer), 0);  // nothing behind COM2 yet
    KerwaldGenerator generator;
    Attach(2, generator);
    EXPECT_EQ(TestGeneratorComPort(devices, answer), -1);
    EXPECT_EQ(answer, 1);
    generator.SetFault(Fault::Silence);
    EXPECT_EQ(TestGeneratorComPort(devices, answer), -1);
    EXPECT_EQ(answer, -1);
}

TEST(KerwaldReport, PlusNumericReadsNonNegativeDecimals) {
    struct Case {
        const char* text;
        // Values are fixed-point with four decimals: 12.5 is 125000. Unreadable text, the empty
        // string included, gives -10000, which is -1 on the same scale and cannot be mistaken for
        // a reading.
        std::int64_t scaled;
    } cases[] = {{"12.5", 125000},    {".25", 2500}, {"7.", 70000},   {" 070 ", 700000},
                 {"0012.50", 125000}, {"", -10000},  {"x.5", -10000}, {"1.x", -10000}};
    for (const Case& c : cases) {
        std::int64_t v = 0;
        GetPlusNumeric(c.text, v);
        EXPECT_EQ(v, c.scaled) << c.text;
    }
}

TEST(KerwaldReport, TheFiveFieldsOfTheReport) {
    platform::devices::KerwaldReport r;
    r.dose = 3.25;
    r.kv = 81;
    r.mas = 12.5;
    r.timeMs = 40;
    std::int32_t kv = 0, time = 0;
    std::int64_t mas = 0;
    float dose = 0;
    ASSERT_EQ(
        ПолучитьПараметрыОтГенератораKerwald(platform::devices::KerwaldReportText(r), kv, mas, time, dose),
        1);
    EXPECT_EQ(kv, 81);
    EXPECT_EQ(mas, 125000);
    EXPECT_EQ(time, 40);
    EXPECT_FLOAT_EQ(dose, 3.25f);

    // The fields start after a header of 20 characters, so its length matters here and its text
    // does not.
    const std::string header(20, 'H');
    // The second report has a dose without its unit; the third has a current of 30 digits and ends
    // before any time field.
    for (std::string bad : {header + std::string(37, '1'),  // 57 characters
                            header + "12.5;070kV;0020.0mAs;320mA;0063ms;;;;;;;;;;;;;;;;;;;;;;;;",  // no unit
                            header + "0012.50cGycm2;070kV;0020.0mAs;" + std::string(30, '3') + "mA;"}) {
        EXPECT_EQ(ПолучитьПараметрыОтГенератораKerwald(bad, kv, mas, time, dose), -1) << bad;
    }
}

// Fields no generator sends in good order: numbers too long for their type, signs and
// exponents. None may reach the values as a wrapped or negative number.
TEST(KerwaldReport, OutOfRangeAndSignedFieldsAreNotParsed) {
    const std::string header = "KERWALD EXPOSURE    ";
    // Builds a report that is correct except for the field under test, so a refusal can only come
    // from that field. With the plain values it is 64 characters long.
    auto report = [&](std::string dose, std::string kv, std::string mas, std::string time) {
        return header + dose + "cGycm2;" + kv + "kV;" + mas + "mAs;320mA;" + time + "ms\r\n";
    };
    // 2147483648 is one more than a signed 32-bit value can hold. The mAs limit lies lower than
    // its digits suggest, because the number is also multiplied by 10000. In -0.5 the whole part
    // reads as zero, so the sign has to be caught in the text.
    struct Case {
        const char* what;
        std::string text;
        std::int32_t result;
    } cases[] = {
        {"plain", report("0012.50", "070", "0020.0", "0063"), 1},
        {"11-digit kV", report("0012.50", "99999999999", "0020.0", "0063"), -1},
        {"11-digit time", report("0012.50", "070", "0020.0", "99999999999"), -1},
        {"kV just past a Long", report("0012.50", "2147483648", "0020.0", "0063"), -1},
        {"mAs past the fixed-point range", report("0012.50", "070", "99999999999999999999", "0063"), -1},
        {"dose past the fixed-point range", report("99999999999999999999", "070", "0020.0", "0063"), -1},
        {"negative time", report("0012.50", "070", "0020.0", "-063"), -1},
        {"negative mAs", report("0012.50", "070", "-020.0", "0063"), -1},
        {"negative fraction", report("0012.50", "070", "-0.5", "0063"), -1},
        {"negative dose", report("-012.50", "070", "0020.0", "0063"), -1},
        {"plus sign", report("0012.50", "+70", "0020.0", "0063"), -1},
        {"exponent", report("0012.50", "070", "0020.0", "1e3"), -1},
        {"time not a number", report("0012.50", "070", "0020.0", "00x3"), -1},
    };
    for (const Case& c : cases) {
        std::int32_t kv = 0, time = 0;
        std::int64_t mas = 0;
        float dose = 0;
        EXPECT_EQ(ПолучитьПараметрыОтГенератораKerwald(c.text, kv, mas, time, dose), c.result) << c.what;
        if (c.result == 1) {
            EXPECT_EQ(std::tie(kv, mas, time), std::make_tuple(70, std::int64_t(200000), 63)) << c.what;
        } else {
            // A refused report must leave no partial result: fields that parsed before the bad one
            // do not show up in the outputs either.
            EXPECT_EQ(std::tie(kv, mas, time), std::make_tuple(0, std::int64_t(0), 0)) << c.what;
        }
    }
}

}  // namespace
}  // namespace exposure_test
