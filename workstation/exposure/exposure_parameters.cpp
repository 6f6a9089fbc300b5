/*
 * Prepares the devices for an exposure in a fixed sequence: generator, patient age, collimator,
 * pulse. The generator type picks one of two protocols, and both end in an answer code that a
 * single warning function turns into a message. The port is opened and closed within one setting.
 * kV and mAs travel by reference, so clamping done while the packet or the commands are built
 * reaches the caller. A second-protocol port that cannot be opened ends the whole sequence, while
 * a failed first-protocol port still lets the collimator and the pulse run.
 */
#include "workstation/exposure/exposure_parameters.h"

#include "core/device_link_switches.h"
#include "core/settings_access.h"
#include "platform/helper/ff_calls.h"
#include "platform/helper/lpt.h"
#include "platform/sys/numtext.h"
#include "workstation/exposure/collimator_setting.h"
#include "workstation/exposure/generator_protocol1.h"
#include "workstation/exposure/generator_protocol2.h"

namespace exposure {
namespace {

using platform::ui::MsgIcon;

std::optional<std::int32_t> WholeNumber(std::string_view text) {
    if (!platform::IsNumeric(text)) return std::nullopt;
    const std::optional<double> v = platform::ParseNumber(text);
    if (!v || *v < -1e9 || *v > 1e9) return std::nullopt;
    return static_cast<std::int32_t>(platform::RoundHalfEven(*v));
}

// A link cut by a failed port open is tried again at every setting while the settings still
// ask for generator control.
bool GeneratorControlWanted(ExposureDevices& d) {
    return d.settings.GeneratorLinkOn ||
           core::IniGetStr(d.ctx, "Generator", "UseGeneratorControl", "0") != "0";
}

void ShowPacketRefusal(ExposureDevices& d, PacketBuild why) {
    // The second text covers both an unknown stand text and a stand code that does not fit in a
    // byte.
    const char* text = why == PacketBuild::NoMasStep
                           ? "Error: No mAs step for the generator: the mAs table is empty"
                           : "Error: Unknown stand technique of the examination: the generator was not set";
    ShowDeviceMessage(d, text, MsgIcon::Warning);
}

std::int32_t SetFirstProtocol(ExposureDevices& d, std::int32_t exam, std::int32_t projection,
                              std::int32_t& kv, std::int32_t& mas, std::string_view standText,
                              std::int32_t bodyBuild, bool readAnswer, bool showAnswerCode) {
    int handle = core::OpenGeneratorPort(d.ctx, d.settings);
    // Built before the handle is checked, so kV and mAs are clamped for the caller even when the
    // port did not open.
    const PacketBuild built = BuildGeneratorPacket(d, exam, projection, kv, mas, standText, bodyBuild);
    if (handle <= 0) return kAnswerNone;
    d.settings.GeneratorLinkOn = true;
    // A refused packet leaves this code in place, so the operator sees the refusal message without
    // a second warning about the answer.
    std::int32_t code = kAnswerAccepted;
    if (built == PacketBuild::Ready) {
        code = SendGeneratorPacket(d, handle, readAnswer, showAnswerCode);
    } else {
        ShowPacketRefusal(d, built);
    }
    platform::FfClose(handle);
    return code;
}

void PulseCollimator(ExposureDevices& d) {
    d.wire->Sleep(50);
    const bool on = platform::LptWrite(1) > 0;
    d.wire->Sleep(1000);
    // The 0 is written even when writing the 1 failed; the two results are judged together
    // afterwards.
    const bool off = platform::LptWrite(0) > 0;
    if (!on || !off) ShowDeviceMessage(d, "PortIO95 error", MsgIcon::Warning);
}

}  // namespace

std::int32_t PatientAgeYears(std::string_view birthYear, std::string_view birthMonth,
                             const platform::LocalTime& today) {
    const std::optional<std::int32_t> year = WholeNumber(birthYear);
    if (!year) return 255;
    const std::int32_t years = today.year - *year;
    // The month matters only when the calendar years differ by exactly 12. In March, a September
    // birth gives 144 + 3 - 9 = 138 months, below 144, so the age is 11; a March birth gives 144
    // and counts as 12.
    if (years != 12) return years;
    const std::optional<std::int32_t> month = WholeNumber(birthMonth);
    if (!month) return 12;
    return years * 12 + today.month - *month >= 144 ? 12 : 11;
}

void SetExposureParameters(ExposureDevices& d, std::int32_t exam, std::int32_t projection, std::int32_t& kv,
                           std::int32_t& mas, std::string_view standText, std::string_view birthYear,
                           std::string_view birthMonth, std::int32_t& ffd, std::int32_t& filter,
                           std::int32_t bodyBuild) {
    const bool readAnswer = core::IniGetIntSave(d.ctx, "Generator", "ReadAnswerOnSet", 0) == 1;
    const bool showAnswerCode = core::IniGetInt(d.ctx, "TEST", "TestGeneratorAnswer", 0) == 1;
    if (GeneratorControlWanted(d)) {
        // A type other than 0, 1 or 2 sends nothing and leaves this 0, which the warning function
        // reports with its general text.
        std::int32_t code = 0;
        const std::int32_t type = d.settings.GeneratorType;
        if (type == 0 || type == 1) {
            code = SetFirstProtocol(d, exam, projection, kv, mas, standText, bodyBuild, readAnswer,
                                    showAnswerCode);
        } else if (type == 2) {
            if (OpenGen2PortForSet(d) <= 0) {
                ShowDeviceMessage(d, "COM port of Generator is not opened", MsgIcon::Critical);
                return;
            }
            SetExposureSecondProtocol(d, exam, projection, kv, mas, standText, bodyBuild, code);
            d.mirsk.PortUninitialize(d.Gen2PortHandle);
            // The handle is dropped together with the port, so no later call can pick up a closed
            // one.
            d.Gen2PortHandle = 0;
        }
        ShowGeneratorAnswerWarning(d, code);
    }

    const platform::LocalTime today = d.ctx.clock ? d.ctx.clock->Now() : d.wire->Now();
    // An unreadable birth year reaches the collimator as age 255.
    const std::int32_t age = PatientAgeYears(birthYear, birthMonth, today);
    if (d.settings.CollimatorLinkOn && d.settings.SetCollimatorStateOn) {
        SetCollimator(d, exam, projection, age, ffd, filter);
    }
    if (d.settings.XRayStation == 1 && d.settings.OnImpulseCamOn) PulseCollimator(d);
}

}  // namespace exposure
