#pragma once
// The examination and projection names the archive writer writes into the index of all
// archives, by number; entry 0 is "!?" for a name that cannot be found.
#include <array>
#include <cstdint>
#include <string>

#include "core/app_context.h"

namespace archivewriter {

struct CaptionTables {
    std::array<std::string, 100> ExamCaptions;
    std::int32_t ExamCount = 0;  // at most 99
    std::array<std::string, 10> ProjectionCaptions;
    std::int32_t ProjectionCount = 0;  // at most 9
};

// From <WorkPath>\Exams\organ.ini, or engorgan.ini when LangCode is exactly "Eng"; from the
// Form_Main language file when that catalogue is missing. A NumExam that is no number counts
// as 1; a count of 100 or more as 99.
void LoadExamCatalogueLang(const core::AppContext& ctx, CaptionTables& t);
// The same sources; NumProjection that is no number counts as 1, above 9 as 9.
void LoadProjectionCatalogueLang(const core::AppContext& ctx, CaptionTables& t);

}  // namespace archivewriter
