/*
 * Talks to the dose chamber in two exchanges that share ChamberPortHandle. CheckChamber opens and
 * sets up the port, sends the reset and leaves the port open on success; GetDataFromChamber later
 * uses that open port for one reading and closes it, so a further reading needs a new CheckChamber
 * first. Both start reception, write a four-byte command, wait a configured delay, stop reception
 * and empty the buffer after copying it.
 */
#include "workstation/exposure/dose_chamber.h"

#include <algorithm>
#include <cctype>

#include "core/control_text.h"
#include "core/event_log.h"
#include "core/settings_access.h"
#include "platform/sys/codepage.h"
#include "platform/sys/numtext.h"
#include "workstation/exposure/generator_protocol2.h"

namespace exposure {
namespace {

constexpr std::size_t kDoseFieldLength = 6;
constexpr std::size_t kMaxDoseChars = 21;
constexpr std::uint8_t kResetCommand[] = {'A', 'r', '\r', '\n'};
constexpr std::uint8_t kReadCommand[] = {'A', 'd', '\r', '\n'};

std::string Num(std::int64_t n) { return std::to_string(n); }

std::int32_t Key(ExposureDevices& d, std::string_view key, std::int32_t def) {
    return core::IniGetInt(d.ctx, "MeasChamber", key, def);
}

// Out-of-range settings become 255 instead of wrapping: 256 would otherwise turn into 0, a
// plausible value.
std::uint8_t ByteValue(std::int32_t v) { return v >= 0 && v <= 255 ? std::uint8_t(v) : std::uint8_t(255); }

void Log(ExposureDevices& d, const std::string& text) { core::LogChamber(d.ctx, text); }

// The -1 lets a failing check close the port and return its result in one statement.
std::int32_t CloseChamber(ExposureDevices& d) {
    d.mirsk.PortUninitialize(d.ChamberPortHandle);
    d.ChamberPortHandle = 0;
    return -1;
}

std::string BytesText(ExposureDevices& d, const std::uint8_t* bytes, std::size_t n) {
    return platform::FromAnsi(std::string_view(reinterpret_cast<const char*>(bytes), n), d.ctx.codePage);
}

std::string DoseField(std::string text) {
    text.resize(kDoseFieldLength, ' ');
    return text;
}

}  // namespace

std::optional<double> ParseChamberNumber(std::string_view text) {
    std::string t(text);
    // Both the reading and Div pass here, so "1,25" and "1.25" give 1.25 for either.
    std::replace(t.begin(), t.end(), ',', '.');
    if (!platform::IsNumeric(t)) return std::nullopt;
    return platform::ParseNumber(t);
}

std::int32_t CheckChamber(ExposureDevices& d) {
    auto& m = d.mirsk;
    d.ChamberPortHandle = 0;
    const std::string name = core::IniGetStr(d.ctx, "MeasChamber", "ComName", "COM2");
    const std::optional<std::uint8_t> port = PortNumberOfName(name);
    if (!port) {
        Log(d, "CheckChamber_ComName=" + name + " is not a port");
        return -1;
    }
    d.ChamberPortHandle = m.PortInitialize(*port);
    const std::int32_t h = d.ChamberPortHandle;
    Log(d, "CheckChamber_hCreateComMeasChamber=" + Num(h));
    // Nothing was opened, so there is nothing to close; the negative result stays in
    // ChamberPortHandle.
    if (h < 0) return -1;
    if (m.SetBaudRate(h, Key(d, "ComBaudrate", 9600)) < 0 ||
        m.SetParity(h, ByteValue(Key(d, "ComParity", 0))) < 0 ||
        m.SetByteSize(h, ByteValue(Key(d, "ComByteSize", 8))) < 0 ||
        m.SetStopBits(h, ByteValue(Key(d, "ComStopBits", 0))) < 0) {
        return CloseChamber(d);
    }
    // Reception starts before the command goes out so that an early answer is not missed.
    const std::int32_t started = m.StartReceive(h);
    Log(d, "CheckChamber_StartReceive=" + Num(started));
    if (started < 0) return CloseChamber(d);
    const std::int32_t written = m.WritePort(h, kResetCommand, 4);
    Log(d, "CheckChamber_WritePort=" + Num(written));
    if (written < 0) return CloseChamber(d);

    d.wire->Sleep(Key(d, "ResetDelay", 2000));
    m.StopReceive(h);
    const std::int32_t count = m.GetReceiveBytesCount(h);
    std::uint8_t buffer[100] = {};
    const std::int32_t n = m.GetData(h, buffer, 99);
    m.EmptyReceiveBuf(h);
    // The buffer starts zeroed, so fewer than four copied bytes leave zeros that cannot match
    // "O.K."; bytes after the fourth, such as a line end, are ignored.
    std::string answer = count >= 4 && n >= 1 ? BytesText(d, buffer, 4) : std::string();
    Log(d, "CheckChamber_ExText=" + answer);
    std::transform(answer.begin(), answer.end(), answer.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    if (answer == "O.K.") return 1;
    return CloseChamber(d);
}

std::string GetDataFromChamber(ExposureDevices& d, examstore::ExamRecord& record) {
    if (d.ChamberReady <= 0) return "";
    auto& m = d.mirsk;
    const std::int32_t h = d.ChamberPortHandle;
    const std::int32_t started = m.StartReceive(h);
    Log(d, "GetData_StartReceive=" + Num(started));
    if (started < 0) {
        CloseChamber(d);
        return "";
    }
    const std::int32_t written = m.WritePort(h, kReadCommand, 4);
    Log(d, "GetData_WritePort=" + Num(written));
    if (written < 0) {
        CloseChamber(d);
        return "";
    }
    d.wire->Sleep(Key(d, "AnswerDelay", 2000));
    m.StopReceive(h);
    const std::int32_t count = m.GetReceiveBytesCount(h);
    std::uint8_t buffer[100] = {};
    const std::int32_t n = m.GetData(h, buffer, 99);
    m.EmptyReceiveBuf(h);
    // The bytes are already copied, so the port can close here and the exits below need no
    // cleanup.
    CloseChamber(d);
    Log(d, "GetData_GetData=" + Num(n));

    std::size_t length = 0;
    // The dose ends at the first TAB or after 21 characters: "12,50", a TAB and more gives length
    // 5. An answer of 20 bytes or fewer leaves length 0 and so an empty reading.
    if (count > 20 && n > 0) {
        const std::size_t limit = std::min<std::size_t>(std::size_t(n), kMaxDoseChars);
        while (length < limit && buffer[length] != '\t') ++length;
    }
    const std::string reading = BytesText(d, buffer, length);
    Log(d, "GetData_ExText=" + reading);

    // Blanked first, so a failed conversion below leaves six spaces instead of an older dose.
    record.doseText = DoseField("");
    const std::optional<double> value = ParseChamberNumber(reading);
    const std::optional<double> div = ParseChamberNumber(core::IniGetStr(d.ctx, "MeasChamber", "Div", "1"));
    // A reading of 12,50 with Div 10 gives 1.25; a Div that is zero or not a number yields no
    // dose.
    if (!value || !div || *div == 0) return "";
    const std::optional<std::int64_t> dose = platform::ToCurrency(*value / *div);
    if (!dose) return "";
    record.doseText = DoseField(platform::FormatCurrency(*dose));
    Log(d, "GetData_CCurExText=" + record.doseText);
    if (d.settings.AddAssOrPhys == 2 && d.onDoseShown) {
        d.onDoseShown(record.ExamId, core::TrimAtControl(record.doseText));
    }
    return "";
}

}  // namespace exposure
