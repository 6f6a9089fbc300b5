#pragma once
// Where the exam store keeps its files, and the time stamp of the dated copies.
#include <cstddef>
#include <string>
#include <string_view>

#include "core/app_context.h"
#include "core/station_settings.h"

namespace examstore {

std::string ExamListPath(const core::AppContext& ctx);  // <WorkPath>\Exams\exams.dat
// <WorkPath>\exams<NN>.tmp, NN this station's number: stations on one work folder never
// write one temporary file, and the one the load falls back on is this station's own.
std::string ExamListTempPath(const core::AppContext& ctx, const core::StationSettings& settings);
// <WorkPath>\Exams\exams.lck: held while a station merges and writes the list.
std::string ExamListLockPath(const core::AppContext& ctx);
std::string SafetyCopyPath(const core::AppContext& ctx);  // <WorkPath>\SaveExams\exams.dat
// <folder>\<prefix><ExamId><suffix>, the identifier cut at its first control character: the
// one join of an examination's files. "" when the name would lead out of the folder, as a
// damaged or hostile record's identifier may.
std::string ExamFilePath(std::string_view folder, std::string_view examId, std::string_view prefix,
                         std::string_view suffix);
std::string ResultFilePath(const core::AppContext& ctx, std::string_view examId);  // Physdat\<id>.psd
std::string ResultFolderPath(const core::AppContext& ctx);                         // Physdat

// <AppPath>\Error\<stamp>exams.dat: the year, then month, day, hour, minute, second and
// hundredths as two digits each, read from the program's clock.
std::string DatedErrorCopyPath(const core::AppContext& ctx);

// How many dated copies of the list <AppPath>\Error keeps for a person to look at; a
// station whose saves keep failing must not fill the disk with them.
inline constexpr std::size_t kKeptErrorCopies = 5;

// Copies `from` to a new dated copy in <AppPath>\Error and then removes the oldest dated
// copies beyond kKeptErrorCopies. The path of the copy, or "" when it could not be made.
std::string KeepErrorCopyOfList(const core::AppContext& ctx, const std::string& from);

}  // namespace examstore
