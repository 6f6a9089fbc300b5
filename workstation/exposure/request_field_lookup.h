#pragma once
// The codes of an ExamRecord from the texts of an outside request. Entry 0 of every list is
// the unknown entry, so 0 stands both for a text not found and for the unknown entry.
#include <cstdint>
#include <string>
#include <string_view>

#include "workstation/examstore/exam_store.h"

namespace exposure {

// The parts of "<examination>/<projection>": before the first "/" (the whole text without
// one) cut at a control character and trimmed; after it, untrimmed ("" without one).
std::string НайтиОрганИзТекста(std::string_view text);
std::string НайтиПроекциюИзТекста(std::string_view text);

// "O" 0, "F" 1, "M" 2 (trimmed, any case); anything else 0.
std::uint8_t НайтиПолПоЗапросу(std::string_view text);
// The number when the text is numeric and lies in 0 … 9, else 0.
std::int32_t НайтиСтатус(std::string_view text);
// Index of the first entry of DepInList / DiagList equal to the text (trimmed, any case).
std::int32_t НайтиНаправилПоЗапросу(const examstore::ExamStore& store, std::string_view text);
std::int32_t НайтиДиагнозПоЗапросу(const examstore::ExamStore& store, std::string_view text);

}  // namespace exposure
