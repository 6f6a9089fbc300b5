#pragma once
// The examination catalogue in memory: captions by examination number 0 … 99 and projection
// number 0 … 9, the offered flags and the icon of every pair, read from
// <WorkPath>\Exams\organ.ini, or from the main window's language file when that is missing.
// An English interface reads organ.ini too.
#include <array>
#include <cstdint>
#include <string>

#include "core/app_context.h"
#include "core/catalogue_lookup.h"

namespace exposure {

inline constexpr int kExamSlots = 100;
inline constexpr int kProjectionSlots = 10;
inline constexpr const char* kNoIcon = "NPR";

struct ExamCatalogue {
    ExamCatalogue();

    std::array<std::string, kExamSlots> ExamCaptions;
    std::array<char, kExamSlots> ExamOnFlags;  // '1' offered; ' ' when the key is missing
    std::int32_t ExamCaptionCount = 0;
    std::array<std::string, kProjectionSlots> ProjectionCaptions;
    std::int32_t ProjectionCount = 0;
    // Three characters per examination and projection; kNoIcon when the pair has no icon file.
    std::array<std::array<std::string, kProjectionSlots>, kExamSlots> ExamIconTable;
    std::int32_t ExamIconCount = 0;
};

// The tables as the request lookups of core read them.
core::CaptionCatalogue CaptionView(const ExamCatalogue& c);

// Run once each, in this order, at the main window's load. The counts stay as they were
// when the source gives no number (0 at the first load).
void LoadExamProjectionIcons(const core::AppContext& ctx, ExamCatalogue& c);
void LoadExamCatalogue(const core::AppContext& ctx, ExamCatalogue& c);
void LoadProjectionCatalogue(const core::AppContext& ctx, ExamCatalogue& c);

// Caption of a number in the interface language: index 0 for 0 or below, the last entry
// (index = count) above the count; trimmed.
std::string НайтиЗонуДляЛюбогоЯзыка(const ExamCatalogue& c, std::int32_t n);
std::string НайтиПроекциюДляЛюбогоЯзыка(const ExamCatalogue& c, std::int32_t n);

}  // namespace exposure
