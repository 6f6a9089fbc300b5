#include "workstation/datacard/mas_text.h"

#include <cctype>
#include <cmath>
#include <optional>

#include "platform/sys/numtext.h"
#include "workstation/datacard/field_checks.h"

namespace datacard {
namespace {

// "<whole>.<digit>": the part before the last two characters numeric, then "." and a digit.
std::optional<std::int32_t> TenthsForm(std::string_view t) {
    if (t.size() < 3 || t[t.size() - 2] != '.' || !std::isdigit(static_cast<unsigned char>(t.back())))
        return std::nullopt;
    std::string_view whole = t.substr(0, t.size() - 2);
    if (!platform::IsNumeric(whole)) return std::nullopt;
    return WholeNumberOrZero(whole) * 10 + (t.back() - '0');
}

}  // namespace

std::string MasLoadText(std::int32_t mas, std::int32_t tenthsFlag) {
    if (mas == 0) return {};
    if (tenthsFlag == 0) return std::to_string(mas);
    return std::to_string(mas / 10) + "." + std::to_string(std::abs(mas % 10));
}

int NearestMasIndex(std::string_view text, const std::vector<std::string>& items) {
    std::optional<double> v = platform::ParseNumber(text);
    if (!v) return -1;
    int best = -1;
    double bestGap = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        std::optional<double> e = platform::ParseNumber(items[i]);
        if (!e) continue;
        double gap = std::fabs(*e - *v);
        if (best < 0 || gap < bestGap) {
            best = static_cast<int>(i);
            bestGap = gap;
        }
    }
    return best;
}

MasValue MasFromText(std::string_view text, bool setGeneratorStateOn, bool masDivBy10,
                     const std::vector<std::string>& items, MasValue loaded) {
    std::string t(text);
    if (setGeneratorStateOn) {
        int i = NearestMasIndex(t, items);
        if (i < 0) return {0, masDivBy10 ? 1 : 0};
        const std::string& e = items[static_cast<std::size_t>(i)];
        if (masDivBy10) {
            if (auto v = TenthsForm(e)) return {*v, 1};
            return {WholeNumberOrZero(e) * 10, 1};
        }
        return {WholeNumberOrZero(e), 0};
    }
    if (!masDivBy10) return {platform::IsNumeric(t) ? WholeNumberOrZero(t) : 0, 0};
    if (CharCount(t) < 3) return {platform::IsNumeric(t) ? WholeNumberOrZero(t) * 10 : 0, 1};
    if (auto v = TenthsForm(t)) return {*v, 1};
    if (platform::IsNumeric(t)) return {WholeNumberOrZero(t) * 10, 1};
    return {loaded.mas, 1};
}

}  // namespace datacard
