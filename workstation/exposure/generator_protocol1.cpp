/*
 * Builds the 15-byte setting packet in the shared device state, sends it and interprets what comes
 * back. Building and sending are separate steps linked by GeneratorSetPacket, so the sender must
 * run only after a build that returned Ready. Answers are reduced to a few codes, which steer the
 * resends and later select the warning text. A test setting replaces the answer by an echo of the
 * whole packet, which is logged byte by byte. The COM1 probe stands apart, with its own handle and
 * line settings.
 */
#include "workstation/exposure/generator_protocol1.h"

#include <algorithm>
#include <string>

#include "core/control_text.h"
#include "core/event_log.h"
#include "core/language.h"
#include "core/settings_access.h"
#include "platform/helper/crc16.h"
#include "platform/helper/ff_calls.h"
#include "platform/serial/comm_api.h"
#include "workstation/exposure/organ_program_params.h"

namespace exposure {
namespace {

using platform::ui::MsgIcon;

constexpr int kAnswerWaitMs = 300;
constexpr int kBusyWaitMs = 120;
constexpr int kMaxResends = 4;

// In packet order: the name at index i labels byte i in the echo log.
constexpr const char* kPacketNames[15] = {"DLE1  (16)", "STX    (2)", "CONS_RM(9)", "kV________",
                                          "mAs_ind___", "Set5______", "Density___", "Tomo  time",
                                          "TextNumber", "Auto Organ", "OS_Technik", "DLE2  (16)",
                                          "ETX    (3)", "CRCh______", "CRCl______"};

std::string Pad2(int n) { return core::ZeroPad(static_cast<std::int16_t>(n), 2); }

// One byte within the port's read time-outs; false when the read failed or nothing came.
bool ReadOneByte(int handle, std::uint8_t& b) {
    std::uint32_t moved = 0;
    return platform::serial::ReadFile(handle, &b, 1, moved) > 0 && moved == 1;
}

}  // namespace

std::int32_t CalcPacketCrc(std::span<const std::uint8_t> buffer, std::int32_t first, std::int32_t count,
                           std::uint8_t& r1, std::uint8_t& r2) {
    // The sum is formed in size_t after the sign checks, so it cannot wrap in int32. A range
    // outside the buffer leaves r1 and r2 unchanged.
    if (first < 0 || count < 0 || std::size_t(first) + std::size_t(count) > buffer.size()) return 1;
    platform::CalcCrc16(buffer.data() + first, count, r1, r2);
    return 1;
}

std::uint8_t Set5ByteOf(std::int32_t focus, std::int32_t aecField) {
    int b = focus == 1 ? 1 : 0;
    // -2 means AEC off, and -1 means on without a measuring field. Focus 1 with field 3 (LC) gives
    // 1 + 2 + 24 = 27.
    if (aecField > -2) b += 2;
    constexpr int kFields[] = {16, 8, 4, 24, 20, 12, 28};  // L C R LC LR CR LCR
    if (aecField >= 0 && aecField <= 6) b += kFields[aecField];
    return static_cast<std::uint8_t>(b);
}

void MakeSet5Byte(ExposureDevices& d, std::int32_t exam, std::int32_t projection, std::uint8_t& byte) {
    const std::int32_t focus = OrganFocus(d.ctx, d.settings, exam, projection);
    byte = Set5ByteOf(focus, OrganAecField(d.ctx, d.settings, exam, projection));
}

bool StandCodeOfText(ExposureDevices& d, std::string_view standText, std::int32_t& code) {
    const std::string stand = core::TrimAtControl(standText);
    if (stand == "1") {
        code = StandCodeBor(d.ctx, d.settings);
    } else if (stand == "2") {
        code = StandCodeWwr(d.ctx, d.settings);
    } else if (stand == "3") {
        code = StandCodeBwr(d.ctx, d.settings);
    } else if (stand.empty()) {
        code = StandCodeWor(d.ctx, d.settings);
    } else {
        // The code is left as the caller set it, so a value put there beforehand survives an
        // unknown text.
        return false;
    }
    return true;
}

PacketBuild BuildGeneratorPacket(ExposureDevices& d, std::int32_t exam, std::int32_t projection,
                                 std::int32_t& kv, std::int32_t& mas, std::string_view standText,
                                 std::int32_t bodyBuild) {
    // The packet outlives this call. When the build is refused, the step, stand or CRC bytes can
    // still hold values of an earlier setting, so the result must be checked before sending.
    auto& p = d.GeneratorSetPacket;
    p[0] = kDle;
    p[1] = kStx;
    p[2] = 9;
    kv = std::clamp(kv, 40, 150);
    p[3] = static_cast<std::uint8_t>(kv);
    // The clamp keeps the value inside the range the step search accepts, so a step of -1 can only
    // come from an empty table.
    mas = std::clamp(mas, 10, 5000);
    const std::int32_t step = NearestMasStep(d.tables, mas);
    MakeSet5Byte(d, exam, projection, p[5]);
    // Shifts the density from -5 … 5 to 0 … 10, so a neutral 0 is sent as 5.
    p[6] = static_cast<std::uint8_t>(
        std::clamp(OrganDensity(d.ctx, d.settings, exam, projection, bodyBuild), -5, 5) + 5);
    p[7] = p[8] = p[9] = 0;
    if (d.settings.UseOrganButton == 1) {
        p[9] = static_cast<std::uint8_t>(std::clamp(OrganButtonCode(d.ctx, exam, projection), 0, 255));
    }
    std::int32_t stand = 0;
    const bool knownStand = StandCodeOfText(d, standText, stand);
    p[11] = kDle;
    p[12] = kEtx;
    // The refusals come after the clamping and the framing bytes, so the caller's kV and mAs are
    // already adjusted whichever result is returned.
    if (step < 0 || step > 255) return PacketBuild::NoMasStep;
    p[4] = static_cast<std::uint8_t>(step);
    if (!knownStand) return PacketBuild::UnknownStand;
    if (stand < 0 || stand > 255) return PacketBuild::StandCodeOutOfByte;
    p[10] = static_cast<std::uint8_t>(stand);
    // Covers bytes 2 to 12, up to and including the ETX; the leading DLE and STX stay out. It has
    // to run last, when those 11 bytes are final.
    CalcPacketCrc(p, 2, 11, p[13], p[14]);
    return PacketBuild::Ready;
}

std::int32_t ReadGeneratorAnswer(ExposureDevices& d, int handle) {
    const std::int64_t start = d.wire->MonotonicMs();
    std::uint8_t b = 0;
    bool dle = false;
    // Bytes other than DLE are skipped until the time is up. The clock is checked between reads,
    // so a read that is still waiting can stretch the 300 ms.
    while (d.wire->MonotonicMs() - start < kAnswerWaitMs) {
        if (ReadOneByte(handle, b) && b == kDle) {
            dle = true;
            break;
        }
    }
    if (!dle) return kAnswerNone;
    // Once a DLE has arrived, silence counts as a wrong answer and no longer as none.
    if (!ReadOneByte(handle, b)) return kAnswerWrong;
    switch (b) {
        case kAck:
            return kAnswerAccepted;
        case kNak:
            return kAnswerNak;
        case kSyn:
            return kAnswerBusy;
        default:
            return kAnswerWrong;
    }
}

void LogGeneratorTestEcho(ExposureDevices& d, std::int32_t kind, std::span<const std::uint8_t, 15> bytes) {
    const platform::LocalTime t = d.ctx.clock ? d.ctx.clock->Now() : d.wire->Now();
    const std::string section = "Test Gen Set " + std::to_string(t.year) + "." + Pad2(t.month) + "." +
                                Pad2(t.day) + " " + Pad2(t.hour) + ":" + Pad2(t.minute) + ":" +
                                Pad2(t.second);
    const char* kindText = kind == 0   ? "No errors"
                           : kind == 1 ? "lpNumberOfBytesRead <> 15"
                           : kind == 2 ? "ReadFile <> 1"
                                       : "Unknown error  of generator transfer";
    core::WriteErrorEntry(d.ctx, section, "Error type", kindText, kGenErrorLog);
    // The span's fixed length of 15 matches the name table, so both can share one index.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        core::WriteErrorEntry(d.ctx, section, kPacketNames[i], std::to_string(bytes[i]), kGenErrorLog);
    }
}

void ReadGeneratorTestEcho(ExposureDevices& d, int handle) {
    // Starts as zeros, so after a short read the bytes that never came are logged as 0.
    std::array<std::uint8_t, 15> echo{};
    std::uint32_t moved = 0;
    std::int32_t kind = 0;
    if (platform::serial::ReadFile(handle, echo.data(), 15, moved) <= 0) {
        kind = 2;
    } else if (moved < 15) {
        kind = 1;
    }
    if (kind != 0) ShowDeviceMessage(d, "Error COM read", MsgIcon::Warning);
    LogGeneratorTestEcho(d, kind, echo);
}

// Repeats the packet until it is accepted or the tries run out. Busy answers and failures are
// counted apart: four resends are allowed after failures, plus one after a busy answer, so at most
// six writes happen.
std::int32_t SendGeneratorPacket(ExposureDevices& d, int handle, bool readAnswer, bool showAnswerCode) {
    std::int32_t code = kAnswerAccepted;
    int resends = 0;
    bool busyWaitDone = false;
    for (;;) {
        platform::FfWrite(handle, d.GeneratorSetPacket.data(), std::int32_t(d.GeneratorSetPacket.size()));
        code = kAnswerAccepted;
        // The echo test consumes the incoming bytes itself, so the normal answer is not read and
        // the setting counts as accepted.
        if (core::IniGetInt(d.ctx, "TEST", "TestGeneratorSet", 0) == 1) {
            ReadGeneratorTestEcho(d, handle);
            return code;
        }
        // Without answer reading a packet counts as accepted once it has been handed to the port;
        // the result of the write is not looked at.
        if (!readAnswer) return code;
        code = ReadGeneratorAnswer(d, handle);
        if (showAnswerCode) {
            ShowDeviceMessage(d, "AnswerCode of Dantor50 =" + std::to_string(code), MsgIcon::None);
        }
        if (code == kAnswerAccepted) return code;
        if (code == kAnswerBusy) {
            // A second busy answer ends the attempt, even if failures came between the two.
            if (busyWaitDone) return code;
            d.wire->Sleep(kBusyWaitMs);
            busyWaitDone = true;
            continue;
        }
        if (resends >= kMaxResends) return code;
        ++resends;
    }
}

void ShowGeneratorAnswerWarning(ExposureDevices& d, std::int32_t code) {
    if (code == kAnswerAccepted) return;
    // These defaults serve a wrong answer and also codes without a branch of their own, such as
    // the 0 left by an unsupported generator type.
    std::string key = "String1087";
    std::string text = "Error: The answer of the generator is not correct";
    if (code == kAnswerNak) {
        key = "String1089";
        text = "Error: The generator has not understood the request";
    } else if (code == kAnswerBusy) {
        key = "String1090";
        text = "Error: The generator is busy";
    } else if (code == kAnswerNone) {
        key = "String1088";
        text = "Error: The generator does not answer";
    }
    ShowDeviceMessage(d, core::LangTextSave(d.ctx, "Form_Main", "Messages", key, text), MsgIcon::Warning);
}

std::int32_t ProbeCom1(ExposureDevices&) {
    namespace serial = platform::serial;
    int handle = serial::CreateFile("COM1");
    if (handle <= 0) return 1;
    // Stays 1 through each failure of the set-up or the write; only a completed write followed by
    // silence changes it to -1.
    std::int32_t result = 1;
    serial::DCB state;
    // The present line state is read first, so the fields not set below keep the port's own
    // values.
    if (serial::GetCommState(handle, state) > 0) {
        state.BaudRate = 19200;
        state.ByteSize = 8;
        state.Parity = 0;
        state.StopBits = 0;
        serial::COMMTIMEOUTS timeouts;
        timeouts.ReadIntervalTimeout = 15;
        timeouts.ReadTotalTimeoutMultiplier = 1;
        // The read limit is this constant plus the multiplier per requested byte: 250 + 1 * 1 =
        // 251 ms for the single answer byte.
        timeouts.ReadTotalTimeoutConstant = 250;
        timeouts.WriteTotalTimeoutMultiplier = 1;
        timeouts.WriteTotalTimeoutConstant = 250;
        const std::uint8_t probe = 0xF5;
        std::uint32_t moved = 0;
        if (serial::SetCommState(handle, state) > 0 && serial::SetCommTimeouts(handle, timeouts) > 0 &&
            serial::WriteFile(handle, &probe, 1, moved) > 0 && moved == 1) {
            std::uint8_t b = 0;
            result = ReadOneByte(handle, b) ? 1 : -1;
        }
    }
    // Reached on success and failure alike, so an opened COM1 is closed in each case.
    platform::FfClose(handle);
    return result;
}

}  // namespace exposure
