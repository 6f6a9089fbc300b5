/*
 * Splits a request text at its first "/" and looks up each half in its caption table, with 0 for
 * anything not found.
 */
#include "core/catalogue_lookup.h"

#include "core/control_text.h"
#include "platform/sys/codepage.h"

namespace core {

namespace {

// `count` is the last number, not a size, so the loop includes it; the table's real length also
// bounds it. The first match wins.
std::int32_t FindCaption(std::span<const std::string> captions, std::int32_t count, std::string_view part) {
    for (std::int32_t i = 0; i <= count && i < std::int32_t(captions.size()); ++i) {
        if (CaptionsEqual(captions[i], part)) return i;
    }
    return -1;
}

}  // namespace

bool CaptionsEqual(std::string_view a, std::string_view b) {
    return platform::UpperText(TrimAtControl(a)) == platform::UpperText(TrimAtControl(b));
}

std::int32_t FindExamNumberByText(const CaptionCatalogue& c, std::string_view text) {
    std::string t = TrimAtControl(text);
    if (t.empty()) return 0;
    std::size_t slash = t.find('/');
    if (slash == 0) return 0;
    // Without a slash the position is npos and the whole text is taken.
    std::string_view exam = std::string_view(t).substr(0, slash);
    std::int32_t i = FindCaption(c.ExamCaptions, c.ExamCaptionCount, exam);
    if (i < 0 || i >= std::int32_t(c.ExamOnFlags.size()) || c.ExamOnFlags[i] != '1') return 0;
    return i;
}

std::int32_t FindProjectionNumberByText(const CaptionCatalogue& c, std::string_view text) {
    std::string t = TrimAtControl(text);
    if (t.empty()) return 0;
    std::size_t slash = t.find('/');
    // "Chest/" names no projection and gives 0, "Chest" is looked up whole, and "Chest/PA/2" looks
    // for "PA/2".
    if (slash != std::string::npos && slash + 1 == t.size()) return 0;
    std::string_view projection =
        slash == std::string::npos ? std::string_view(t) : std::string_view(t).substr(slash + 1);
    std::int32_t i = FindCaption(c.ProjectionCaptions, c.ProjectionCount, projection);
    return i < 0 ? 0 : i;
}

}  // namespace core
