#pragma once
// New image numbers for the whole book, following each record's position. In the
// three-digit style a record whose number shares the three digits of the one before it
// (a letter copy such as "005a") keeps its letter after its predecessor's new digits.
#include <cstdint>
#include <string>
#include <vector>

#include "workstation/examstore/exam_store.h"

namespace examstore {

std::vector<std::string> RenumberedImageNumbers(const std::vector<std::string>& old, std::int32_t ExamNumberSize);

// Gives ExamList[0 … ExamCount − 1] their new numbers.
void RenumberExamList(ExamStore& store, std::int32_t ExamNumberSize);

}  // namespace examstore
