#pragma once
// The examination text kept in every image header ([Other] PatExam), from which a lost
// list can be rebuilt: 29 fixed-width fields (236 characters) and "EndPacExam".
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/app_context.h"
#include "workstation/examstore/exam_store.h"

namespace examstore {

inline constexpr std::size_t kExamHeaderBlockLength = 246;
inline constexpr std::string_view kPatExamSection = "Other";
inline constexpr std::string_view kPatExamKey = "PatExam";

// The block of one record, always 246 characters. Control characters never reach it, so
// its zero-terminated single-byte form is never cut short.
std::string BuildExamHeaderBlock(const ExamRecord& record);

// The block of ExamList[index]; "" when index is not 0 … ExamCount − 1.
std::string ПолучитьСтрокуДанныхСнимкаДляЗаголовкаIXO(const ExamStore& store, std::int32_t index);

// [Other] PatExam of an image file, held in the station's code page like every other
// header text, so that the block keeps one byte a character and fits its 255. The text
// goes in and comes out in memory form; the results are the image library's.
std::int32_t WriteExamHeaderText(const core::AppContext& ctx, std::string_view imagePath, std::string_view text);
// Above 0 when the value was found; `text` is "" otherwise.
std::int32_t ReadExamHeaderText(const core::AppContext& ctx, std::string_view imagePath, std::string& text);

// The zero-terminated single-byte names of the header value, made once at start.
struct PatExamNames {
    std::vector<std::uint8_t> PatExamSectionBytes;
    std::vector<std::uint8_t> PatExamKeyBytes;
};
PatExamNames ПодготовитьПрочиеКонстанты(const core::AppContext& ctx);

// Field 1 … 14 of ExamList[index] as trimmed text, codes as their dictionary texts; ""
// for another field number or a position outside the table.
std::string ОтдатьСтрокуПоНомеруПоля(const ExamStore& store, int field, std::int32_t index);

}  // namespace examstore
