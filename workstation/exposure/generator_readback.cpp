/*
 * Reads back the values of an exposure and decides whether they can be used. The generator type
 * picks the path: type 2 collects the data from the port left receiving since the exposure button,
 * while other types open a port, send a state request and read a 39-byte answer. Both paths share
 * the answer buffer in the devices object, zero the caller's outputs first and report through a
 * result code. The demonstration path takes its values from the organ program and touches no port.
 * The same plausibility limits serve all three.
 */
#include "workstation/exposure/generator_readback.h"

#include <algorithm>
#include <vector>

#include "core/control_text.h"
#include "core/device_link_switches.h"
#include "core/event_log.h"
#include "core/settings_access.h"
#include "platform/helper/ff_calls.h"
#include "platform/serial/comm_api.h"
#include "platform/sys/numtext.h"
#include "workstation/exposure/dose_chamber.h"
#include "workstation/exposure/generator_protocol1.h"
#include "workstation/exposure/kerwald_report.h"
#include "workstation/exposure/organ_program_params.h"

namespace exposure {
namespace {

using platform::ui::MsgIcon;

constexpr int kDleWaitMs = 1000;
constexpr int kBusyWaitMs = 120;
constexpr int kFrameWaitMs = 220;
constexpr int kMaxRequests = 5;
// A report must be longer than this: 55 bytes are refused, 56 go on to the parser.
constexpr std::size_t kReportMinimum = 55;
constexpr std::size_t kDoseFieldLength = 6;

std::string Num(std::int64_t n) { return std::to_string(n); }

std::int32_t Be16(std::span<const std::uint8_t> b, std::size_t at) { return b[at] * 256 + b[at + 1]; }

// mAs × 10 and time in tenths of ms from the bytes at `masAt` and `masAt` + 2.
void TakeMasAndTime(std::span<const std::uint8_t> b, std::size_t masAt, GeneratorValues& v) {
    // A raw 125 means 12.5 mAs and is stored as 125,000.
    v.mas = std::int64_t(Be16(b, masAt)) * (platform::kCurrencyScale / 10);
    // Halves go to the even neighbour: raw 125 is 12.5 ms and gives 12, raw 135 gives 14.
    v.timeMs = std::int32_t(platform::RoundHalfEven(Be16(b, masAt + 2) / 10.0));
}

void TakeSettings(std::span<const std::uint8_t> b, GeneratorValues& v) {
    v.technique = b[4];
    v.kv = b[9];
    v.masIndex = b[10];
}

// The check bytes are passed in rather than taken from the frame, because in an answer with
// doubled DLE bytes they lie one or two places further on.
bool CrcMatches(std::span<const std::uint8_t> frame, std::uint8_t high, std::uint8_t low) {
    std::uint8_t r1 = 0, r2 = 0;
    CalcPacketCrc(frame, 2, 35, r1, r2);
    return r1 == high && r2 == low;
}

bool ReadOneByte(int handle, std::uint8_t& b) {
    std::uint32_t moved = 0;
    return platform::serial::ReadFile(handle, &b, 1, moved) > 0 && moved == 1;
}

// Needs at least 39 bytes, since it indexes up to 38 unchecked. After a checksum failure the
// output is zero, but kStateData leaves the implausible values in it, so callers must go by the
// code.
std::int32_t Evaluate(std::span<const std::uint8_t> in, std::int32_t type, std::int32_t ignore,
                      GeneratorValues& out) {
    out = {};
    TakeSettings(in, out);
    if (CrcMatches(in, in[37], in[38])) {
        TakeMasAndTime(in, 28, out);
        if (PlausibleGeneratorValues(out.kv, out.mas, out.timeMs)) return kStateValid;
        if (type != 0) return kStateData;
        // The generator doubled the DLE of the step index and the frame moved by one byte.
        if (in[36] == kDle && in[37] == kEtx && in[10] == kDle) {
            // With the step index doubled at 10 and 11, mAs moves from 28 to 29 and time from 30
            // to 31. Technique, kV and the index itself lie before the extra byte and stay as
            // read.
            TakeMasAndTime(in, 29, out);
            return kStateRepaired;
        }
        return kStateData;
    }
    out = {};
    if (ignore != 1 || type != 0) return kStateChecksum;

    const std::int32_t k = DoubledDleCount(in);
    // The shifted check bytes end at 38 + k, so a shorter input cannot be repaired.
    if (k > 2 || in.size() < kStateAnswerSize + std::size_t(k)) return kStateChecksum;
    std::vector<std::uint8_t> r(kStateAnswerSize, 0);
    std::copy(in.begin(), in.begin() + 3, r.begin());
    std::size_t shift = 0;
    for (std::size_t i = 3; i <= 34; ++i) {
        r[i] = in[i + shift];
        // The second byte of a pair is skipped by the larger shift. With DLE at 10 and 11, r[10]
        // takes the first and r[11] takes in[12]. This must walk exactly as DoubledDleCount does,
        // or the size check above no longer covers the reads.
        if (in[i + shift] == kDle && in[i + shift + 1] == kDle) ++shift;
    }
    r[35] = in[35 + shift];
    r[36] = in[36 + shift];
    // Fixed bytes and two repeated fields must fall into place before the checksum is tried again,
    // which catches a pair that was real data and not a doubling.
    const bool framed =
        r[34] == 1 && r[33] == 0 && r[35] == kDle && r[36] == kEtx && r[11] == r[24] && r[12] == r[25];
    if (!framed || !CrcMatches(r, in[37 + shift], in[38 + shift])) return kStateChecksum;
    TakeSettings(r, out);
    TakeMasAndTime(r, 28, out);
    return PlausibleGeneratorValues(out.kv, out.mas, out.timeMs) ? kStateRepaired : kStateData;
}

// Holds references to the caller's variables, so Set writes straight through to them.
struct Outputs {
    std::int32_t& kv;
    std::int32_t& masIndex;
    std::int64_t& mas;
    std::int32_t& timeMs;
    std::int32_t& technique;

    void Set(const GeneratorValues& v) {
        kv = v.kv;
        masIndex = v.masIndex;
        mas = v.mas;
        timeMs = v.timeMs;
        technique = v.technique;
    }
};

std::int32_t FirstProtocol(ExposureDevices& d, Outputs& o) {
    int handle = core::OpenGeneratorPort(d.ctx, d.settings);
    if (handle <= 0) return kStateNoAnswer;
    СформироватьDantorRequest(d);
    // Once the port is open, each early exit goes through here so that the handle is closed.
    auto fail = [&] {
        platform::FfClose(handle);
        return kStateNoAnswer;
    };
    int requests = 0;
    // A SYN reply earns one pause and a new request; a second SYN ends the attempt. A NAK repeats
    // the request at once until five have been sent.
    bool busyWaitDone = false;
    for (;;) {
        platform::FfWrite(handle, d.GeneratorStateRequest.data(),
                          std::int32_t(d.GeneratorStateRequest.size()));
        ++requests;
        // The one-second window starts anew with each request. Bytes that arrive before the DLE
        // are dropped.
        const std::int64_t start = d.wire->MonotonicMs();
        std::uint8_t b = 0;
        bool dle = false;
        while (!dle && d.wire->MonotonicMs() - start < kDleWaitMs) dle = ReadOneByte(handle, b) && b == kDle;
        if (!dle || !ReadOneByte(handle, b)) return fail();
        if (b == kNak) {
            if (requests >= kMaxRequests) return fail();
            continue;
        }
        if (b == kSyn) {
            if (busyWaitDone) return fail();
            d.wire->Sleep(kBusyWaitMs);
            busyWaitDone = true;
            continue;
        }
        break;
    }
    auto& answer = d.GeneratorAnswer;
    // The buffer is longer than the answer; bytes from 39 on keep what an earlier exchange left
    // there.
    std::fill(answer.begin(), answer.begin() + kStateAnswerSize, std::uint8_t(0));
    // Gives the frame time to arrive, because the single read below must deliver all 39 bytes.
    d.wire->Sleep(kFrameWaitMs);
    std::uint32_t moved = 0;
    if (platform::serial::ReadFile(handle, answer.data(), kStateAnswerSize, moved) <= 0 ||
        moved != kStateAnswerSize) {
        return fail();
    }
    const std::int32_t ignore = core::IniGetIntSave(d.ctx, "Generator", "IgnoreErrorCheckSum", 0);
    std::size_t size = kStateAnswerSize;
    // Doubled DLE bytes push the check bytes past the 39 read; they are already on the line.
    const std::int32_t k = DoubledDleCount(std::span(answer).first(kStateAnswerSize));
    // Matches the conditions for the repair in Evaluate, so no further read is made when its bytes
    // would not be used.
    if (ignore == 1 && d.settings.GeneratorType == 0 && k > 0 && k <= 2 &&
        !CrcMatches(answer, answer[37], answer[38])) {
        std::uint32_t extra = 0;
        platform::serial::ReadFile(handle, answer.data() + kStateAnswerSize, std::uint32_t(k), extra);
        // Grows by the bytes really received, so after a short read the size check refuses the
        // repair instead of using old buffer contents.
        size += extra;
    }
    platform::FfClose(handle);
    GeneratorValues v;
    const std::int32_t result = Evaluate(std::span(answer).first(size), d.settings.GeneratorType, ignore, v);
    o.Set(v);
    return result;
}

// Fills kV, mAs, time and the dose text; step index and technique stay at the zero set by the
// caller.
std::int32_t SecondProtocol(ExposureDevices& d, examstore::ExamRecord& current, Outputs& o) {
    auto& m = d.mirsk;
    const std::int32_t h = d.Gen2PortHandle;
    auto close = [&] {
        m.PortUninitialize(h);
        d.Gen2PortHandle = 0;
    };
    // Receiving is stopped first, then the data is fetched, and the buffer is emptied after that;
    // emptying it earlier would lose the report.
    m.StopReceive(h);
    core::LogGenColl(d.ctx, "hCreateCom=" + Num(h) + ", StopReceive");
    if (d.Gen2PortReady < 1) {
        m.EmptyReceiveBuf(h);
        close();
        return kStateData;
    }
    // The report lands in the answer buffer, which the state log prints whatever filled it.
    auto& buffer = d.GeneratorAnswer;
    const std::int32_t n = m.GetData(h, buffer.data(), 999);
    core::LogGenColl(d.ctx, "GetDataFromGen2=" + Num(n));
    m.EmptyReceiveBuf(h);
    core::LogGenColl(d.ctx, "EmptyReceiveBuf hCreateComGen");
    close();
    core::LogGenColl(d.ctx, "PortUninitialize hCreateComGen");
    // Also turns away zero and negative counts, which must not become a string length below.
    if (n <= std::int32_t(kReportMinimum)) return kStateData;

    // The parser gets the raw bytes; the converted text serves the log and the test message.
    const std::string report(reinterpret_cast<const char*>(buffer.data()), std::size_t(n));
    const std::string shown = platform::FromAnsi(report, d.ctx.codePage);
    core::LogGenColl(d.ctx, "KerwaldString=" + shown + ", GetData=" + Num(n));
    if (core::IniGetInt(d.ctx, "Generator", "TestGenerator2Get", 0) == 1) {
        ShowDeviceMessage(d, "GetData=" + Num(n) + ", Answer=" + shown, MsgIcon::None);
    }
    float dose = 0;
    if (ПолучитьПараметрыОтГенератораKerwald(report, o.kv, o.mas, o.timeMs, dose) != 1) return kStateData;
    // The report is held to the limits of the first protocol's state answer: an absurd time
    // or mAs from a garbled report never reaches the record, nor its dose.
    if (!PlausibleGeneratorValues(o.kv, o.mas, o.timeMs)) {
        o.Set(GeneratorValues{});
        return kStateData;
    }
    const std::optional<double> div = ParseChamberNumber(core::IniGetStr(d.ctx, "MeasChamber", "Div", "1"));
    std::string doseText;
    // A divisor that is zero or not a number leaves the field as six blanks.
    if (div && *div != 0) doseText = platform::FormatSingle(float(dose / *div));
    // Fixes the width at six: "12.5" gets two trailing blanks, and a longer text is cut.
    doseText.resize(kDoseFieldLength, ' ');
    current.doseText = doseText;
    return kStateValid;
}

}  // namespace

// All limits are inclusive: 35 to 155 kV, 0 to 510 mAs (5,100,000 scaled) and 0 to 1100 ms.
bool PlausibleGeneratorValues(std::int32_t kv, std::int64_t mas, std::int32_t timeMs) {
    return mas >= 0 && mas <= 510 * platform::kCurrencyScale && kv >= 35 && kv <= 155 && timeMs >= 0 &&
           timeMs <= 1100;
}

void СформироватьDantorRequest(ExposureDevices& d) {
    auto& r = d.GeneratorStateRequest;
    // The two closing zeros are placeholders that the checksum call overwrites.
    r = {kDle, kStx, 0x0A, 0x01, kDle, kEtx, 0, 0};
    CalcPacketCrc(r, 2, 4, r[6], r[7]);
}

std::int32_t DoubledDleCount(std::span<const std::uint8_t> in) {
    if (in.size() < kStateAnswerSize) return 0;
    std::size_t k = 0;
    for (std::size_t i = 3; i <= 34; ++i) {
        if (in[i + k] == kDle && in[i + k + 1] == kDle) ++k;
        // Stopping at the third pair keeps the reads inside 39 bytes: with k at most 2 the highest
        // index is 34 + 2 + 1 = 37.
        if (k > 2) return 3;
    }
    return std::int32_t(k);
}

std::int32_t EvaluateStateAnswer(std::span<const std::uint8_t> answer, std::int32_t generatorType,
                                 std::int32_t ignoreErrorCheckSum, GeneratorValues& out) {
    // Guards the unchecked indexing in Evaluate. FirstProtocol calls that directly because it
    // already holds at least 39 bytes.
    if (answer.size() < kStateAnswerSize) {
        out = {};
        return kStateNoAnswer;
    }
    return Evaluate(answer, generatorType, ignoreErrorCheckSum, out);
}

std::int32_t ПолучитьСостояниеГенератора(ExposureDevices& d, examstore::ExamRecord& current, std::int32_t& kv,
                                         std::int32_t& masIndex, std::int64_t& mas, std::int32_t& timeMs,
                                         std::int32_t& technique) {
    Outputs o{kv, masIndex, mas, timeMs, technique};
    // Zeroed up front, so a port that does not open leaves no old values with the caller.
    o.Set({});
    if (d.settings.GeneratorType == 2) return SecondProtocol(d, current, o);
    return FirstProtocol(d, o);
}

std::int32_t ПолучитьСостояниеГенератораДемо(ExposureDevices& d, const examstore::ExamRecord& current,
                                             std::int32_t& kv, std::int32_t& masIndex, std::int64_t& mas,
                                             std::int32_t& timeMs, std::int32_t& technique) {
    const std::int32_t exam = current.organNumber, projection = current.projectionNumber;
    const std::int32_t build = current.bodyBuild;
    const std::string stand = core::TrimAtControl(OrganStandTechnique(d.ctx, d.settings, exam, projection));
    // A stand name outside these four gives technique 0.
    technique = stand == "BOR"   ? StandCodeBor(d.ctx, d.settings)
                : stand == "WWR" ? StandCodeWwr(d.ctx, d.settings)
                : stand == "BWR" ? StandCodeBwr(d.ctx, d.settings)
                : stand == "WOR" ? StandCodeWor(d.ctx, d.settings)
                                 : 0;
    kv = OrganKv(d.ctx, d.settings, exam, projection, build);
    masIndex = OrganMasIndex(d.ctx, d.settings, d.tables, exam, projection, build);
    // The organ value counts tenths of a mAs: 125 becomes 125,000, as in a real state answer.
    mas = std::int64_t(OrganIdealMas(d.ctx, exam, projection, build)) * (platform::kCurrencyScale / 10);
    timeMs = std::int32_t(platform::RoundHalfEven(OrganIdealTime(d.ctx, exam, projection, build) / 10.0));
    return PlausibleGeneratorValues(kv, mas, timeMs) ? kStateValid : kStateData;
}

}  // namespace exposure
