#include "workstation/exposure/kerwald_report.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "platform/sys/numtext.h"

namespace exposure {
namespace {

constexpr std::int64_t kScale = platform::kCurrencyScale;
constexpr std::size_t kHeaderLength = 20;

std::string_view Trim(std::string_view t) {
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    return t;
}

// Digits only: a report comes from a device, and a sign, exponent or separator in it is
// a garbled field, not a value.
std::optional<double> Number(std::string_view t) {
    if (t.empty() || t.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    return platform::ParseNumber(t);
}

// Outside the fixed-point range the field counts as not a number.
std::int64_t Scaled(double v) { return platform::ToCurrency(v).value_or(-kScale); }

// The whole value of a scaled field, nullopt when it is not a number (negative) or does
// not fit a Long.
std::optional<std::int32_t> RoundedLong(std::int64_t scaled) {
    if (scaled < 0) return std::nullopt;
    const double v = platform::RoundHalfEven(double(scaled) / kScale);
    if (!(v <= double(std::numeric_limits<std::int32_t>::max()))) return std::nullopt;
    return static_cast<std::int32_t>(v);
}

}  // namespace

void GetPlusNumeric(std::string_view text, std::int64_t& value) {
    value = -kScale;
    const std::string_view t = Trim(text);
    if (t.empty()) return;
    const std::size_t dot = t.find('.');
    if (dot == std::string_view::npos) {
        if (auto v = Number(t)) value = Scaled(*v);
        return;
    }
    const std::string_view before = t.substr(0, dot), after = t.substr(dot + 1);
    const auto fraction = [](std::string_view digits) -> std::optional<double> {
        auto v = Number(digits);
        if (!v) return std::nullopt;
        return *v / std::pow(10.0, double(digits.size()));
    };
    if (after.empty()) {
        if (auto v = Number(before)) value = Scaled(*v);
    } else if (before.empty()) {
        if (auto f = fraction(after)) value = Scaled(*f);
    } else {
        auto whole = Number(before);
        auto f = fraction(after);
        if (whole && f) value = Scaled(*whole + *f);
    }
}

std::int32_t ПолучитьПараметрыОтГенератораKerwald(std::string_view answer, std::int32_t& kv,
                                                  std::int64_t& mas, std::int32_t& timeMs, float& dose) {
    if (answer.size() <= 57) return -1;
    std::string_view rest = answer.substr(kHeaderLength);
    constexpr std::size_t kUnits[4] = {6, 2, 3, 2};
    std::int64_t values[5] = {};
    for (int f = 0; f < 4; ++f) {
        const std::size_t semi = rest.find(';');
        if (semi == std::string_view::npos || semi + 1 == rest.size()) return -1;
        const std::string_view field = rest.substr(0, semi);
        if (field.size() <= kUnits[f]) return -1;
        GetPlusNumeric(field.substr(0, field.size() - kUnits[f]), values[f]);
        rest = rest.substr(semi + 1);
    }
    const std::size_t end = rest.find_first_of(";\r");
    const std::string_view last = rest.substr(0, end);
    if (last.size() < 2) return -1;
    GetPlusNumeric(last.substr(0, last.size() - 2), values[4]);

    // A field that is no number, or one out of range, must not reach the record as -1 or
    // as a wrapped value: the report as a whole is not parsed.
    const std::optional<std::int32_t> kvWhole = RoundedLong(values[1]), timeWhole = RoundedLong(values[4]);
    if (values[0] < 0 || values[2] < 0 || !kvWhole || !timeWhole) return -1;
    dose = static_cast<float>(double(values[0]) / kScale);
    kv = *kvWhole;
    mas = values[2];
    timeMs = *timeWhole;
    return 1;
}

}  // namespace exposure
