#pragma once
// English captions of examinations and projections, whatever the language of the user
// interface (for the DICOM body part and view position), and the English language files.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/app_context.h"

namespace examstore {

// [Examinations] ExamCaption<nn> of <WorkPath>\Exams\engorgan.ini when that file exists,
// else of Lang\Form_Main.Eng; "" for n ≤ 0.
std::string НайтиЗону(const core::AppContext& ctx, std::int32_t n);
// The same with [Projection] ProjectionCaption<nn>.
std::string НайтиПроекцию(const core::AppContext& ctx, std::int32_t n);

// [section] key of <AppPath>\Lang\<window>.Eng (or <AppPath>\<window>.Eng when that is
// missing), cut at its first control character, leading blanks removed.
std::string ВзятьСтрокуEng(const core::AppContext& ctx, std::string_view section, std::string_view key,
                           std::string_view window);

}  // namespace examstore
