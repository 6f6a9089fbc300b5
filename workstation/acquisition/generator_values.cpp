/*
 * Replaces the preset exposure values of an examination with those read back from the generator
 * and keeps a trace of the answer. The read fills local variables and returns a signed result:
 * negative for a failed read, zero for a revised answer, positive for a good one. That result
 * decides which fields of the record change and whether the answer is logged. The log prints
 * d.GeneratorAnswer, not the values passed back, so a dump belongs directly after the read it
 * describes.
 */
#include "workstation/acquisition/generator_values.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "core/control_text.h"
#include "core/event_log.h"
#include "core/file_helpers.h"
#include "core/settings_access.h"
#include "platform/helper/ff_calls.h"
#include "platform/sys/numtext.h"
#include "workstation/exposure/generator_protocol1.h"
#include "workstation/exposure/generator_readback.h"

namespace acquisition {

namespace {

using platform::ui::MsgIcon;

std::int32_t RoundEven(double v) { return static_cast<std::int32_t>(std::nearbyint(v)); }

std::string NegativeResultMessage(std::int32_t r) {
    switch (r) {
        case -3:
            return "Critical error of data of generator transfer";
        case -2:
            return "Critical error of check summ of generator transfer";
        case -1:
            return "No answer from generator";
        default:
            return "Unknown error  of generator transfer";
    }
}

// mAs scaled by 10,000 as decimal text with its fraction, trailing zeros dropped.
std::string MasText(std::int64_t scaled) { return platform::FormatCurrency(scaled); }

// A position in the table is the byte's index in the answer, so the entries must keep their order.
// The last two are null because their keys are built at run time around the computed check sum; a
// loop over the table has to stop at 37.
constexpr std::array<const char*, 39> kByteKeys = {"00_DLE1    (16)", "01_STX      (2)", "02_OxOB    (11)",
                                                   "03_as_gen_state", "04_os_technique", "05_os_focus____",
                                                   "06_os_tube_____", "07_os_speed____", "08_os_tubeload_",
                                                   "09_os_kv_______", "10_os_mas_i   _", "11_gd_mas_stepH",
                                                   "12_gd_mas_stepL", "13_os_stopmode_", "14_os_pickup  _",
                                                   "15_os_field   _", "16_os_screen  _", "17_os_density _",
                                                   "18_as_message H", "19_as_message L", "20_os_expo_coHH",
                                                   "21_os_expo_coLH", "22_os_expo_coHL", "23_os_expo_coLL",
                                                   "24_ns_mas H   _", "25_ns_mas L   _", "26_ns_preexptmH",
                                                   "27_ns_preexptmL", "28_as_mas H   _", "29_as_mas L   _",
                                                   "30_as_ms10 H  _", "31_as_ms10 L  _", "32_os_apr_i   _",
                                                   "33_os_time_i  _", "34_as_expodata_", "35_DLE2    (16)",
                                                   "36_ETX      (3)", nullptr,           nullptr};

std::string ThreeDigits(std::uint8_t v) {
    char b[8];
    std::snprintf(b, sizeof b, "%03u", unsigned(v));
    return b;
}

}  // namespace

// The file is read in two ways: raw for its two leading characters, then as settings for the [T]
// key. A file starting with 05 gives 5, but for organ 7 the entry O_07=1 turns that into 0.
// `found` stays true then, since it only reports that the file opened.
std::int32_t KvCorrection(const core::AppContext& ctx, std::int32_t organNumber, bool& found) {
    const std::string path = ctx.AppPath + "/KVG.dat";
    found = false;
    const int h = core::OpenFileRead(path);
    if (h < 1) return 0;
    found = true;
    std::array<std::uint8_t, 2> two{};
    platform::FfRead(h, two.data(), 2);
    int handle = h;
    platform::FfClose(handle);
    const std::string text(reinterpret_cast<const char*>(two.data()), 2);
    std::int32_t correction = 0;
    if (platform::IsNumeric(text)) {
        if (const auto v = platform::ParseNumber(text)) correction = RoundEven(*v);
    }
    const std::string key = "O_" + core::ZeroPad(static_cast<std::int16_t>(organNumber), 2);
    if (core::IniFileGetInt(ctx, "T", key, -1, path) == 1) return 0;
    return correction;
}

std::string GeneratorResultText(std::int32_t r) {
    switch (r) {
        case 1:
            return "No errors";
        case 0:
            return "Error of check summ or data. Answer is revised";
        case -1:
            return "No awswer from generator";
        case -2:
            return "Critical error of check summ of generator transfer";
        case -3:
            return "Critical error of data of generator transfer";
        default:
            return "Unknown error  of generator transfer";
    }
}

// After a negative result the kV is not touched here; any other result overwrites kV, time and
// mAs. A value outside its limits is stored as 0, not left at the preset, and forces a log entry.
void ИзменитьДанныеСнимковFromGenerator(exposure::ExposureDevices& d, examstore::ExamRecord& record) {
    const core::AppContext& ctx = d.ctx;
    if (!d.settings.GetGeneratorStateOn) return;
    const bool loud = core::IniGetInt(ctx, "Generator", "NoMessageReadError", 0) != 0;
    bool logIt = false;
    auto warn = [&](const std::string& text) {
        if (loud) exposure::ShowDeviceMessage(d, text, MsgIcon::Warning);
    };

    std::int32_t kv = 0, masIndex = 0, timeMs = 0, technique = 0;
    std::int64_t mas = 0;
    std::int32_t r =
        core::IniGetInt(ctx, "Demo", "Demo", 0) == 1
            ? exposure::ПолучитьСостояниеГенератораДемо(d, record, kv, masIndex, mas, timeMs, technique)
            : exposure::ПолучитьСостояниеГенератора(d, record, kv, masIndex, mas, timeMs, technique);
    // One more attempt after a negative result, following a pause. Its result replaces the first,
    // so everything below judges the last read alone.
    if (core::IniGetIntSave(ctx, "Generator", "UseDoubleGet", 0) == 1 && r < 0) {
        d.ctx.clock->Sleep(core::IniGetIntSave(ctx, "Generator", "SleepDoubleGet", 1000));
        r = exposure::ПолучитьСостояниеГенератора(d, record, kv, masIndex, mas, timeMs, technique);
    }

    if (r < 0) {
        warn(NegativeResultMessage(r));
        // A frame whose check sum failed says nothing reliable: the preset values stay.
        if (r != exposure::kStateChecksum) {
            record.exposureMs = 0;
            record.mas = 0;
        }
        logIt = true;
    } else {
        // A revised answer is used like a good one, but it is logged.
        if (r == 0) logIt = true;
        record.standCode = technique == 0 ? "1" : " ";
        const std::int32_t masWhole = RoundEven(static_cast<double>(mas) / 10000.0);
        // `mas` is scaled by 10,000. Below 10 mAs the record holds tenths: 52000 is stored as 52
        // with masTenths 1, that is 5.2 mAs. From 100000 up it holds whole mAs: 125000 is 12.5,
        // rounded to the even 12, with masTenths 0. The two fields only make sense together.
        if (mas < 100000) {
            record.mas = RoundEven(static_cast<double>(mas) / 1000.0);
            record.masTenths = 1;
        } else {
            record.mas = masWhole;
            record.masTenths = 0;
        }
        // Clears the local as well as the record, because record.kv is assigned from the local at
        // the end and would otherwise get the rejected number back.
        auto badKv = [&](std::int32_t value) {
            warn("Value kV (" + std::to_string(value) + "), obtained from generator,  is incorrect!");
            kv = 0;
            record.kv = 0;
            logIt = true;
        };
        if (kv > 150 || kv < 40) {
            badKv(kv);
        } else {
            bool found = false;
            const std::int32_t correction = KvCorrection(ctx, record.organNumber, found);
            if (found) {
                // The correction is subtracted, so a negative one raises kV. Low results are
                // lifted to 40 (41 with a correction of 3 gives 38, stored as 40), while high ones
                // are rejected: 149 with a correction of -5 gives 154, stored as 0.
                kv -= correction;
                if (kv < 40) kv = 40;
                // A correction must not carry the value out of the range checked above.
                if (kv > 150) badKv(kv);
            }
        }
        if (timeMs > 1000) {
            warn("Value time (" + std::to_string(timeMs) + "), obtained from generator,  is too big!");
            timeMs = 0;
            record.exposureMs = 0;
            logIt = true;
        }
        // Tested on whole mAs, because record.mas may hold tenths: 9.5 mAs stands there as 95.
        // Unlike kV and time, mAs is already in the record and is not assigned again below, so
        // clearing it here is enough.
        if (masWhole > 500) {
            warn("Value mAs (" + std::to_string(masWhole) + "), obtained from generator,  is too big!");
            record.mas = 0;
            logIt = true;
        }
        record.kv = kv;
        record.exposureMs = timeMs;
    }

    if (core::IniGetIntSave(ctx, "Generator", "PrintErrorLog", 0) == 1 || logIt) РаспечататьDantorState(d, r);
}

void РаспечататьDantorState(exposure::ExposureDevices& d, std::int32_t result) {
    const auto& a = d.GeneratorAnswer;
    std::uint8_t crcHigh = 0, crcLow = 0;
    exposure::CalcPacketCrc(a, 2, 35, crcHigh, crcLow);
    // The clock is read once, so that all entries of a dump share one section name even when the
    // writing runs into the next second.
    const platform::LocalTime t = d.ctx.clock->Now();
    char section[32];
    std::snprintf(section, sizeof section, "%d.%02d.%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    const std::string file(exposure::kGenErrorLog);
    core::WriteErrorEntry(d.ctx, section, "Error   type", GeneratorResultText(result), file);
    for (std::size_t i = 0; i < 37; ++i)
        core::WriteErrorEntry(d.ctx, section, kByteKeys[i], std::to_string(a[i]), file);
    // The key carries the check sum computed here and the value carries the byte received, so a
    // mismatch shows within a single entry.
    core::WriteErrorEntry(d.ctx, section, "37_ChH  (" + ThreeDigits(crcHigh) + ") _", std::to_string(a[37]),
                          file);
    core::WriteErrorEntry(d.ctx, section, "38_ChL  (" + ThreeDigits(crcLow) + ") _", std::to_string(a[38]),
                          file);
}

// Shows the values as read: no kV correction, no limits and no second attempt, so they can differ
// from what an exposure would store.
void Command_GetGenState_Click(exposure::ExposureDevices& d, examstore::ExamRecord& current) {
    std::int32_t kv = 0, masIndex = 0, timeMs = 0, technique = 0;
    std::int64_t mas = 0;
    // The record is only the protocol's scratch: the service read changes no examination.
    examstore::ExamRecord scratch = current;
    const std::int32_t r =
        exposure::ПолучитьСостояниеГенератора(d, scratch, kv, masIndex, mas, timeMs, technique);
    const std::string values = "kV=" + std::to_string(kv) + ", IndmAs=" + std::to_string(masIndex) +
                               ", OS_TECH=" + std::to_string(technique) + ", mAs_Actual=" + MasText(mas);
    if (r > 0)
        exposure::ShowDeviceMessage(
            d, "Generator answer: " + values + ", ms_Actual=" + std::to_string(timeMs), MsgIcon::None);
    else if (r == 0)
        exposure::ShowDeviceMessage(d, "Error of check summ or data. Revised answer: " + values,
                                    MsgIcon::Warning);
    else
        exposure::ShowDeviceMessage(d, NegativeResultMessage(r), MsgIcon::Warning);
    РаспечататьDantorState(d, r);
}

}  // namespace acquisition
