#pragma once
// Examination and projection numbers from the examination text of an outside request,
// written as "<examination caption>/<projection caption>".
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace core {

// Views of the exam catalogue's caption tables, indexed by number; entry 0 is the unknown
// entry. Indexes beyond a table's end count as missing.
struct CaptionCatalogue {
    std::span<const std::string> ExamCaptions;
    std::int32_t ExamCaptionCount = 0;
    std::span<const char> ExamOnFlags;  // '1' when the examination is offered
    std::span<const std::string> ProjectionCaptions;
    std::int32_t ProjectionCount = 0;
};

// Captions compare cut at their first control character, trimmed and upper-cased.
bool CaptionsEqual(std::string_view a, std::string_view b);

// The offered examination named before the first "/" (or by the whole text), else 0.
std::int32_t FindExamNumberByText(const CaptionCatalogue& c, std::string_view text);
// The projection named after the first "/" (or by the whole text), else 0.
std::int32_t FindProjectionNumberByText(const CaptionCatalogue& c, std::string_view text);

}  // namespace core
