/*
 * Talks to the generator by the second protocol, where a setting is a series of short framed
 * commands, each with its own answer. The values become letter and parameter pairs, every pair is
 * wrapped into a frame with an XOR byte, and the frames go out one by one with a pause between
 * them. The port handle is kept in the shared device state: the open functions set it, the write
 * and read functions use it, and a successful open leaves closing to the caller. The port test
 * uses a local handle instead and leaves the shared one alone.
 */
#include "workstation/exposure/generator_protocol2.h"

#include <algorithm>

#include "core/control_text.h"
#include "core/event_log.h"
#include "core/settings_access.h"
#include "platform/serial/port_map.h"
#include "workstation/exposure/generator_protocol1.h"
#include "workstation/exposure/organ_program_params.h"

namespace exposure {
namespace {

using platform::ui::MsgIcon;

constexpr int kCommandPauseMs = 55;

std::string Num(std::int64_t n) { return std::to_string(n); }

// A settings value that the library takes as a byte; one that does not fit is passed as
// 255, which the library refuses, rather than cut to a valid code.
std::uint8_t ByteValue(std::int32_t v) { return v >= 0 && v <= 255 ? std::uint8_t(v) : std::uint8_t(255); }

struct LineValues {
    std::int32_t baud, parity, byteSize, stopBits;
};

// Baud rate and stop bits take their defaults from the caller, because the two open functions fall
// back to different ones; parity and byte size have common defaults.
LineValues ReadLine(ExposureDevices& d, std::int32_t baud, std::int32_t stopBits) {
    return {core::IniGetInt(d.ctx, "Generator", "ComBaudrate", baud),
            core::IniGetInt(d.ctx, "Generator", "ComParity", 0),
            core::IniGetInt(d.ctx, "Generator", "ComByteSize", 8),
            core::IniGetInt(d.ctx, "Generator", "ComStopBits", stopBits)};
}

// Sets the line in the order the library wants; the name and result of the first call that
// failed, or an empty name.
std::pair<std::string, std::int32_t> SetLine(ExposureDevices& d, std::int32_t h, const LineValues& v) {
    auto& m = d.mirsk;
    std::int32_t r = m.SetBaudRate(h, v.baud);
    // Stops at the first negative result, so the later line values are not set after a failure and
    // the caller can report the call that failed.
    if (r < 0) return {"SetBaudRate", r};
    r = m.SetParity(h, ByteValue(v.parity));
    if (r < 0) return {"SetParity", r};
    r = m.SetByteSize(h, ByteValue(v.byteSize));
    if (r < 0) return {"SetByteSize", r};
    r = m.SetStopBits(h, ByteValue(v.stopBits));
    if (r < 0) return {"SetStopBits", r};
    return {"", 0};
}

void CloseGen2Port(ExposureDevices& d) {
    d.mirsk.PortUninitialize(d.Gen2PortHandle);
    d.Gen2PortHandle = 0;
}

std::string GeneratorComName(ExposureDevices& d, std::string_view def) {
    return core::IniGetStr(d.ctx, "Generator", "ComName", def);
}

}  // namespace

std::optional<std::uint8_t> PortNumberOfName(std::string_view comName) {
    const std::optional<int> n = platform::serial::ParseComName(comName);
    // The range check comes before the cast, since a number above 255 would otherwise wrap to a
    // different port.
    if (!n || *n < 1 || *n > 255) return std::nullopt;
    return static_cast<std::uint8_t>(*n);
}

std::uint8_t CalcFrameXor(std::span<const std::uint8_t> frame, std::int32_t first, std::int32_t count) {
    std::uint8_t x = 0;
    // The range ends at the frame's last byte even if the count asks for more. A negative start
    // gives 0.
    for (std::int32_t i = first; i < first + count && i >= 0 && std::size_t(i) < frame.size(); ++i)
        x ^= frame[i];
    return x;
}

// The frame is SYN SYN SYN STX 'D', the letter, the parameter, ETX and the check byte. For 'P'
// with "2" it is 16 16 16 02 44 50 32 03 25 in hexadecimal.
std::vector<std::uint8_t> MakeGen2Frame(char letter, std::string_view parameter) {
    std::vector<std::uint8_t> f;
    f.reserve(8 + parameter.size());
    for (std::uint8_t b : {kSyn, kSyn, kSyn, kStx, std::uint8_t('D'), std::uint8_t(letter)}) f.push_back(b);
    for (char c : parameter) f.push_back(std::uint8_t(c));
    f.push_back(kEtx);
    // Starts at index 4, the 'D', and runs through the ETX just added. In the example for 'P', 44
    // ^ 50 ^ 32 ^ 03 = 25 (hexadecimal).
    f.push_back(CalcFrameXor(f, 4, std::int32_t(f.size()) - 4));
    return f;
}

// Translates one setting into commands in sending order. With AEC off there are six; with AEC on
// the density and one further command make it eight. The letter 'G' occurs twice, first for the
// focus and at the end for the stand. mAs comes by value, so its conversion does not reach the
// caller.
std::vector<Gen2Command> Gen2SettingCommands(ExposureDevices& d, std::int32_t exam, std::int32_t projection,
                                             std::int32_t& kv, std::int32_t mas, std::string_view standText,
                                             std::int32_t bodyBuild) {
    std::vector<Gen2Command> c;
    c.push_back({'P', "2"});
    kv = std::clamp(kv, 40, 150);
    c.push_back({'A', core::ZeroPad(std::int16_t(kv), 3)});
    // The generator takes whole mAs; the station's value is in tenths while MasDivBy10 is on.
    const std::int32_t wholeMas =
        d.settings.MasDivBy10 ? (std::clamp(mas, 10, 6000) + 5) / 10 : std::clamp(mas, 1, 600);
    c.push_back({'E', core::ZeroPad(std::int16_t(wholeMas), 3)});
    c.push_back({'G', OrganFocus(d.ctx, d.settings, exam, projection) == 1 ? "k" : "g"});
    const std::int32_t field = OrganAecField(d.ctx, d.settings, exam, projection);
    if (field == -2) {
        c.push_back({'M', "0"});
    } else {
        // Each digit is a sum of L 1, C 2 and R 4, so LR is 5 and LCR is 7. A code outside 0 … 6,
        // including -1, falls back to '2', the centre field.
        constexpr char kDigits[] = {'1', '2', '4', '3', '5', '6', '7'};  // L C R LC LR CR LCR
        c.push_back({'M', std::string(1, field >= 0 && field <= 6 ? kDigits[field] : '2')});
        // Clamped to -4 … 4 and shifted to 0 … 8, so the value stays a single digit; a neutral 0
        // is sent as '4'.
        const std::int32_t density =
            std::clamp(OrganDensity(d.ctx, d.settings, exam, projection, bodyBuild), -4, 4) + 4;
        c.push_back({'F', std::string(1, char('0' + density))});
        c.push_back({'T', "0"});
    }
    // An unknown stand text keeps the technique of the last setting.
    std::int32_t stand = d.GeneratorSetPacket[10];
    StandCodeOfText(d, standText, stand);
    c.push_back({'G', std::string(1, std::to_string(stand)[0])});
    return c;
}

// Returns 1 with the port open and its line set; the caller must then close it. Failures are shown
// to the operator here, and a port whose line could not be set is closed again before returning.
std::int32_t OpenGen2PortForSet(ExposureDevices& d) {
    const std::string name = GeneratorComName(d, "COM2");
    const std::optional<std::uint8_t> port = PortNumberOfName(name);
    if (!port) {
        ShowDeviceMessage(d, name + " is not numeric", MsgIcon::Critical);
        return -1;
    }
    d.Gen2PortHandle = d.mirsk.PortInitialize(*port);
    if (d.Gen2PortHandle < 0) {
        ShowDeviceMessage(d, "hCreateComGen = " + Num(d.Gen2PortHandle), MsgIcon::Critical);
        return -1;
    }
    const auto [failed, result] = SetLine(d, d.Gen2PortHandle, ReadLine(d, 19200, 2));
    if (!failed.empty()) {
        ShowDeviceMessage(d, failed + " = " + Num(result), MsgIcon::Critical);
        CloseGen2Port(d);
        return -1;
    }
    return 1;
}

std::int32_t WriteGen2Frame(ExposureDevices& d, std::span<const std::uint8_t> frame) {
    const std::int32_t n = std::int32_t(frame.size());
    // A partly written frame counts as a failure, the same as a refused write.
    return d.mirsk.WritePort(d.Gen2PortHandle, frame.data(), n) == n ? 1 : -1;
}

std::int32_t ReadGen2Answer(ExposureDevices& d, std::string& answerText) {
    const std::int32_t h = d.Gen2PortHandle;
    const std::int32_t started = d.mirsk.StartReceive(h);
    core::LogGenColl(d.ctx, "hCreateCom=" + Num(h) + ", StartReceive=" + Num(started));
    // Waits a fixed time and does not watch for bytes, so AnswerDelay must be long enough for the
    // whole answer to arrive before receiving is stopped.
    d.wire->Sleep(core::IniGetInt(d.ctx, "Generator", "AnswerDelay", 40));
    d.mirsk.StopReceive(h);
    core::LogGenColl(d.ctx, "hCreateCom=" + Num(h) + ", StopReceive");
    // Zero-filled, so the seven values put into the text are defined even when fewer bytes came.
    std::vector<std::uint8_t> buffer(1000, 0);
    const std::int32_t n = d.mirsk.GetData(h, buffer.data(), 999);
    d.mirsk.EmptyReceiveBuf(h);
    answerText.clear();
    for (int i = 0; i < 7; ++i) answerText += (i ? "," : "") + Num(buffer[std::size_t(i)]);
    // Accepted means exactly seven bytes with SYN first and ACK at index 4. The text is made
    // before this test, so a rejected answer can be logged too.
    return n == 7 && buffer[0] == kSyn && buffer[4] == kAck ? 1 : -1;
}

// Sends one frame and logs the outcome under its command letter. The code is 1 for success or when
// answers are not read, -2 for a failed write and -1 for a missing or wrong answer. These match
// the first protocol's numbers, so the shared warning shows the "does not answer" text for -1.
void SendGen2Frame(ExposureDevices& d, std::span<const std::uint8_t> frame, std::int32_t& answerCode) {
    const bool readAnswer = core::IniGetInt(d.ctx, "Generator", "ReadAnswerOnSet", 1) == 1;
    const bool showMissing = core::IniGetInt(d.ctx, "TEST", "TestGeneratorAnswer", 0) == 1;
    answerCode = 1;
    std::string logValue;
    if (WriteGen2Frame(d, frame) <= 0) {
        answerCode = -2;
        logValue = " WriteCodeToCOMforKerwald()<=0";
    } else if (readAnswer) {
        std::string text;
        if (ReadGen2Answer(d, text) <= 0) {
            answerCode = -1;
            if (showMissing) ShowDeviceMessage(d, "AnswerCode of Kerwald =False", MsgIcon::None);
            logValue = text + " ReadCodeFromCOMforKerwald()<=0";
        } else {
            logValue = text;
        }
    } else {
        logValue = " ReadCodeFromCOMforKerwald <> 1";
    }
    // Index 5 holds the command letter, behind three SYN, the STX and the 'D'.
    const std::string letter(1, frame.size() > 5 ? char(frame[5]) : '?');
    core::WriteErrorEntry(d.ctx, "Kerwald", letter, logValue, kGenErrorLog);
}

void SetExposureSecondProtocol(ExposureDevices& d, std::int32_t exam, std::int32_t projection,
                               std::int32_t& kv, std::int32_t& mas, std::string_view standText,
                               std::int32_t bodyBuild, std::int32_t& answerCode) {
    answerCode = 1;
    core::LogGenColl(d.ctx, "Kerwald_Gen_DialogForSet_Begin");
    const std::vector<Gen2Command> commands =
        Gen2SettingCommands(d, exam, projection, kv, mas, standText, bodyBuild);
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const std::vector<std::uint8_t> frame = MakeGen2Frame(commands[i].letter, commands[i].parameter);
        std::int32_t code = 1;
        SendGen2Frame(d, frame, code);
        // A failure does not stop the series; the remaining commands are still sent. The last
        // failing code is reported: -2 followed later by -1 gives -1, and a later success does not
        // clear it.
        if (code != 1) answerCode = code;
        core::LogGenColl(d.ctx, "Kerwald_Gen_DialogForSet, Param=" + std::string(1, commands[i].letter) +
                                    ", Answer=" + Num(code));
        // No pause follows the last command.
        if (i + 1 < commands.size()) d.wire->Sleep(kCommandPauseMs);
    }
    core::LogGenColl(d.ctx, "Kerwald_Gen_DialogForSet_End");
    core::LogGenColl(d.ctx, "");
}

// Opens the shared port and leaves it open and receiving when it returns 1. Unlike the opening for
// a setting, it writes its failures to the log and shows no message.
std::int32_t COMPortForGen2Inizialise(ExposureDevices& d) {
    const std::string name = GeneratorComName(d, "COM2");
    const std::optional<std::uint8_t> port = PortNumberOfName(name);
    if (!port) {
        core::LogGenColl(d.ctx, "COMPortForGen2Inizialise, ComName=" + name + " is not numeric");
        return -1;
    }
    d.Gen2PortHandle = d.mirsk.PortInitialize(*port);
    core::LogGenColl(
        d.ctx, "COMPortForGen2Inizialise, hCreateComGen=" + Num(d.Gen2PortHandle) + ", COMNum=" + Num(*port));
    if (d.Gen2PortHandle < 0) return -1;
    const auto [failed, result] = SetLine(d, d.Gen2PortHandle, ReadLine(d, 9600, 0));
    if (failed.empty()) {
        const std::int32_t started = d.mirsk.StartReceive(d.Gen2PortHandle);
        core::LogGenColl(d.ctx, "hCreateCom=" + Num(d.Gen2PortHandle) + ", StartReceive=" + Num(started));
        if (started >= 0) return 1;
        // Reached when the line was set but receiving did not start; a line failure goes straight
        // to closing the port.
        d.mirsk.EmptyReceiveBuf(d.Gen2PortHandle);
    }
    CloseGen2Port(d);
    return -1;
}

// Sends two bytes and checks whether the same two come back. A result of 0 means the test could
// not be completed and `answer` is unchanged; -1 means it ran and `answer` holds 1 for a matching
// echo or -1 otherwise.
std::int32_t TestGeneratorComPort(ExposureDevices& d, std::int32_t& answer) {
    auto& m = d.mirsk;
    auto log = [&](const std::string& text) { core::LogGenColl(d.ctx, text); };
    const std::string name = GeneratorComName(d, "COM1");
    const std::optional<std::uint8_t> port = PortNumberOfName(name);
    if (!port) {
        log("CheckCOM_ComName=" + name + " is not numeric");
        return 0;
    }
    const std::int32_t h = m.PortInitialize(*port);
    log("CheckCOM_hCreateCom=" + Num(h));
    if (h < 0) return 0;
    // Only the baud rate comes from the settings; the other line values are fixed for the test.
    const LineValues line{core::IniGetInt(d.ctx, "Generator", "ComBaudrate", 19200), 0, 8, 0};
    if (!SetLine(d, h, line).first.empty()) {
        m.PortUninitialize(h);
        return 0;
    }
    // Common exit for failures after the line is set: it clears the receive buffer, closes the
    // port and supplies the 0 to return.
    auto giveUp = [&] {
        m.EmptyReceiveBuf(h);
        log("EmptyReceiveBufFor hCreateCom=" + Num(h));
        log("CheckCOM_PortUninitialize=" + Num(m.PortUninitialize(h)));
        return 0;
    };
    const std::int32_t started = m.StartReceive(h);
    log("CheckCOM_StartReceive=" + Num(started));
    if (started < 0) return giveUp();
    const std::uint8_t probe[] = {kDle, kStx};
    const std::int32_t written = m.WritePort(h, probe, 2);
    log("CheckCOM_WritePort=" + Num(written));
    if (written < 0) {
        // Receiving is already running at this point, so it is stopped before the common exit
        // closes the port.
        m.StopReceive(h);
        return giveUp();
    }
    d.wire->Sleep(core::IniGetInt(d.ctx, "Generator", "AnswerDelay", 10));
    m.StopReceive(h);
    log("CheckCOM_StopReceive");
    const std::int32_t count = m.GetReceiveBytesCount(h);
    log("CheckCOM_GetReceiveBytesCount=" + Num(count));
    std::uint8_t echo[100] = {};
    const std::int32_t got = m.GetData(h, echo, 99);
    log("CheckCOM_GetData=" + Num(got));
    m.EmptyReceiveBuf(h);
    log("EmptyReceiveBufFor hCreateCom=" + Num(h));
    log("CheckCOM_PortUninitialize=" + Num(m.PortUninitialize(h)));
    // Exactly two received bytes are needed for a match. Silence, with nothing counted and nothing
    // read, lands in the last branch and gives -1.
    if (count == 2 && got > 0) {
        answer = echo[0] == kDle && echo[1] == kStx ? 1 : -1;
    } else if (got < 0) {
        log("CheckCOM_GetData=False");
        return 0;
    } else {
        answer = -1;
    }
    log("CheckCOM_Answer=" + Num(answer));
    return -1;
}

}  // namespace exposure
