#pragma once
// Where the exam store keeps its files, and the time stamp of the dated copies.
#include <string>
#include <string_view>

#include "core/app_context.h"

namespace examstore {

std::string ExamListPath(const core::AppContext& ctx);      // <WorkPath>\Exams\exams.dat
std::string ExamListTempPath(const core::AppContext& ctx);  // <WorkPath>\exams.tmp
std::string SafetyCopyPath(const core::AppContext& ctx);    // <WorkPath>\SaveExams\exams.dat
std::string ResultFilePath(const core::AppContext& ctx, std::string_view examId);  // Physdat\<id>.psd
std::string ResultFolderPath(const core::AppContext& ctx);                         // Physdat

// <AppPath>\Error\<stamp>exams.dat: the year, then month, day, hour, minute, second and
// hundredths as two digits each, read from the program's clock.
std::string DatedErrorCopyPath(const core::AppContext& ctx);

}  // namespace examstore
