#pragma once
// The card's reader and writer of an examination's analysis result file,
// <WorkPath>\Physdat\<ExamId>.psd: 38 bytes, no header.
#include <optional>
#include <string>
#include <string_view>

#include "core/app_context.h"
#include "platform/sys/codepage.h"
#include "workstation/examstore/analysis_result.h"
#include "workstation/examstore/exam_record.h"

namespace datacard {

// The 38 bytes: texts blank-padded, the three alignment bytes and the two spare bytes 0.
std::string AnalysisResultToBytes(const examstore::AnalysisResult& r, platform::CodePage cp);
// The fields of whatever the file delivered; bytes it lacks count as 0 (a short file gives
// codes 0 and empty texts). Bytes past 38 are ignored.
examstore::AnalysisResult AnalysisResultFromBytes(std::string_view bytes, platform::CodePage cp);

// An identifier that may name a file: 19 letters or digits, nothing else.
bool ExamIdNamesFile(std::string_view examId);

// "" for an identifier that may not name a file.
std::string AnalysisResultFilePath(const core::AppContext& ctx, std::string_view examId);

// nullopt when the file cannot be opened (missing, no rights, bad identifier).
std::optional<examstore::AnalysisResult> ReadAnalysisResultFile(const core::AppContext& ctx,
                                                                std::string_view examId);

// Through a temporary file beside it, renamed into place: the old file survives a failure.
// False when the identifier is bad, the Physdat folder is missing or a step failed.
bool WriteAnalysisResultFile(const core::AppContext& ctx, std::string_view examId,
                             const examstore::AnalysisResult& r);

// The analysis fields of a record as the file holds them, and back.
examstore::AnalysisResult AnalysisResultOfRecord(const examstore::ExamRecord& rec);
void PutAnalysisResult(const examstore::AnalysisResult& r, examstore::ExamRecord& rec);

}  // namespace datacard
