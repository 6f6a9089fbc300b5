#include "workstation/acquisition/filter_params.h"

#include <algorithm>
#include <vector>

#include "core/control_text.h"
#include "core/settings_access.h"

namespace acquisition {

namespace {

using platform::ui::MsgIcon;

constexpr std::string_view kOrganOther = "OrganOther";
constexpr std::string_view kAabSection = "FiltrPreproc_AAB";
constexpr std::string_view kFourierSection = "FiltrPreproc_Fourie";
constexpr std::int32_t kMissing = -1;

std::string Two(std::int32_t n) { return core::ZeroPad(static_cast<std::int16_t>(n), 2); }

std::string ExamSection(std::int32_t exam, std::int32_t projection) {
    return "Organ" + Two(exam) + "_" + Two(projection);
}

std::string Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return "";
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// The code word of a filter-mode text, each code pushed in the order the filters need
// their parameters; 0 when the text is not 1, 2, 4, 6 or 8 digits or a push is refused.
template <class Push>
std::int32_t ParseFilterMode(std::string_view text, Push push) {
    const std::string t = Trimmed(text);
    if (t.empty() || t.size() > 8) return 0;
    if (!std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; })) return 0;
    std::vector<std::string> codes;
    if (t.size() <= 2) {
        codes.push_back(t);
    } else if (t.size() % 2 == 0) {
        for (std::size_t i = 0; i < t.size(); i += 2) codes.push_back(t.substr(i, 2));
    } else {
        return 0;
    }
    // Pushed first, then last, then the middle ones.
    std::vector<std::size_t> order{0};
    if (codes.size() > 1) order.push_back(codes.size() - 1);
    for (std::size_t i = 1; i + 1 < codes.size(); ++i) order.push_back(i);
    bool accepted = true;
    for (std::size_t i : order)
        if (push(codes[i]) != 1) accepted = false;
    if (!accepted) return 0;
    std::int32_t word = 0;
    for (std::size_t i = 0; i < codes.size(); ++i) word |= std::stoi(codes[i]) << (8 * i);
    return word;
}

std::int32_t CodeNumber(std::string_view code) {
    const std::string t = Trimmed(code);
    if (t.empty() || t.size() > 2 ||
        !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return -1;
    return std::stoi(t);
}

std::int32_t Accepted(std::int32_t libraryResult) { return libraryResult > 0 ? 1 : -1; }

std::int32_t LimitType(std::int32_t type) { return std::clamp(type, 0, 4); }

// Reads `count` points of `section` into the table; refused (with the message) above 210.
bool ReadPoints(CaptureScope& sc, std::string_view file, std::string_view section, std::string_view prefix,
                std::int32_t count, std::string_view refusal) {
    if (count > platform::grabber::kMaxFourierPoints) {
        if (sc.ctx.messages) sc.ctx.messages->Show(refusal, "", MsgIcon::Warning);
        return false;
    }
    for (std::int32_t i = 0; i < count; ++i) {
        const std::string key = std::string(prefix) + core::ZeroPad(static_cast<std::int16_t>(i), 2);
        const std::int32_t f = core::IniFileGetIntSave(sc.ctx, section, key + "f", i, file);
        const std::int32_t g = core::IniFileGetIntSave(sc.ctx, section, key + "g", 100, file);
        sc.st.FourierPoints[std::size_t(2 * i)] = static_cast<float>(f) / 10000.0f;
        sc.st.FourierPoints[std::size_t(2 * i + 1)] = static_cast<float>(g) / 100.0f;
    }
    sc.st.FourierPointCount = count;
    return true;
}

std::int32_t SendFourier(CaptureScope& sc, std::int32_t type) {
    return Accepted(sc.st.grava.IxoSetFouriePrm(type, sc.st.FourierPointCount, sc.st.FourierPoints));
}

}  // namespace

std::int32_t ParseOrganFilterMode(CaptureScope& sc, std::string_view text, const std::string& organPath) {
    return ParseFilterMode(text,
                           [&](const std::string& c) { return PushOrganFilterParams(sc, c, organPath); });
}

std::int32_t ParseExamFilterMode(CaptureScope& sc, std::int32_t exam, std::int32_t projection) {
    const std::string text =
        core::IniGetStr(sc.ctx, "Preprocessing", "ModeFilt" + Two(exam) + "_" + Two(projection), "");
    return ParseFilterMode(
        text, [&](const std::string& c) { return PushExamFilterParams(sc, c, exam, projection); });
}

std::int32_t ParseDefaultFilterMode(CaptureScope& sc) {
    const std::string text = core::IniGetStr(sc.ctx, "Preprocessing", "ModeFilt0", "");
    return ParseFilterMode(text, [&](const std::string& c) { return PushExamFilterParams(sc, c, 99, 99); });
}

std::int32_t PushOrganFilterParams(CaptureScope& sc, std::string_view code, const std::string& organPath) {
    const std::int32_t n = CodeNumber(code);
    if (n == kFourierFilter) return PushOrganFourierParams(sc, organPath);
    if (n == 6 || n == 7) return PushOrganAabParams(sc, organPath);
    return 1;
}

std::int32_t PushExamFilterParams(CaptureScope& sc, std::string_view code, std::int32_t exam,
                                  std::int32_t projection) {
    const std::int32_t n = CodeNumber(code);
    if (n == kFourierFilter) return PushExamFourierParams(sc, exam, projection);
    if (n == 6 || n == 7) return PushExamAabParams(sc, exam, projection);
    return 1;
}

std::int32_t PushOrganAabParams(CaptureScope& sc, const std::string& organPath) {
    auto get = [&](std::string_view key, std::int32_t def) {
        return core::IniFileGetIntSave(sc.ctx, kAabSection, key, def, organPath);
    };
    const std::int32_t left = get("Left", 10), top = get("Top", 10), width = get("Width", 32),
                       height = get("Height", 32), diff = get("DiffScale", 100), slope = get("Slope", 10);
    return Accepted(sc.st.grava.IxoSetAabPrm(left, top, width, height, static_cast<float>(diff) / 100.0f,
                                             static_cast<float>(slope) / 100.0f));
}

std::int32_t PushExamAabParams(CaptureScope& sc, std::int32_t exam, std::int32_t projection) {
    const std::string& file = sc.s.FilterIniPath;
    std::string section = ExamSection(exam, projection);
    std::int32_t left = core::IniFileGetInt(sc.ctx, section, "AAB_X", kMissing, file);
    if (left == kMissing) {
        section = kOrganOther;
        left = core::IniFileGetIntSave(sc.ctx, section, "AAB_X", 10, file);
    }
    auto get = [&](std::string_view key, std::int32_t def) {
        return core::IniFileGetIntSave(sc.ctx, section, key, def, file);
    };
    const std::int32_t top = get("AAB_Y", 10), width = get("AAB_W", 32), height = get("AAB_H", 32),
                       diff = get("AAB_DiffScale", 100), slope = get("AAB_Slope", 10);
    return Accepted(sc.st.grava.IxoSetAabPrm(left, top, width, height, static_cast<float>(diff) / 100.0f,
                                             static_cast<float>(slope) / 100.0f));
}

std::int32_t PushOrganFourierParams(CaptureScope& sc, const std::string& organPath) {
    const std::int32_t type =
        LimitType(core::IniFileGetIntSave(sc.ctx, kFourierSection, "Type", 1, organPath));
    if (!ReadOrganFourierPoints(sc, organPath)) return -1;
    return SendFourier(sc, type);
}

std::int32_t PushExamFourierParams(CaptureScope& sc, std::int32_t exam, std::int32_t projection) {
    const std::string& file = sc.s.FilterIniPath;
    std::int32_t type =
        core::IniFileGetInt(sc.ctx, ExamSection(exam, projection), "FourieCap_Type", kMissing, file);
    if (type == kMissing) type = core::IniFileGetIntSave(sc.ctx, kOrganOther, "FourieCap_Type", 1, file);
    type = LimitType(type);
    if (!ReadExamFourierPoints(sc, exam, projection)) return -1;
    return SendFourier(sc, type);
}

bool ReadOrganFourierPoints(CaptureScope& sc, const std::string& organPath) {
    const std::int32_t count = core::IniFileGetIntSave(sc.ctx, kFourierSection, "PointNum", 21, organPath);
    return ReadPoints(sc, organPath, kFourierSection, "Point", count, "Critical error, code 41011");
}

bool ReadExamFourierPoints(CaptureScope& sc, std::int32_t exam, std::int32_t projection) {
    const std::string& file = sc.s.FilterIniPath;
    std::string section = ExamSection(exam, projection);
    std::int32_t count = core::IniFileGetInt(sc.ctx, section, "FourieCap_PointNum", kMissing, file);
    if (count == kMissing) {
        section = kOrganOther;
        count = core::IniFileGetIntSave(sc.ctx, section, "FourieCap_PointNum", 3, file);
    }
    return ReadPoints(sc, file, section, "FourieCap_Point", count, "Critical error, code 4101");
}

}  // namespace acquisition
