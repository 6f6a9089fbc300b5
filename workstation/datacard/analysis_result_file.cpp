/*
 * Stores the result part of an examination in a small fixed-size file of its own and moves the
 * same fields to and from the full record. Writing turns the struct into bytes in the station's
 * code page and replaces the file; reading does the reverse and accepts short files. Both go
 * through AnalysisResultFilePath, where an empty path stands for an id that cannot name a file. A
 * new field has to be added to both byte functions and both record functions.
 */
#include "workstation/datacard/analysis_result_file.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/file_helpers.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "workstation/examstore/store_paths.h"
#include "workstation/examstore/text_field.h"

namespace datacard {
namespace {

// Low byte first whatever the machine: 0x01020304 is stored as 04 03 02 01. The caller must have
// sized out to at least at + 4.
void PutI32(std::string& out, std::size_t at, std::int32_t v) {
    auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>((u >> (8 * i)) & 0xFF);
}

std::int32_t GetI32(std::string_view in, std::size_t at) {
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= std::uint32_t(static_cast<unsigned char>(in[at + i])) << (8 * i);
    return static_cast<std::int32_t>(u);
}

// Zero bytes the file did not deliver read as no character at all, so a short file
// gives empty texts rather than control characters.
std::string Text(std::string_view bytes, std::size_t at, std::size_t width, platform::CodePage cp) {
    std::string_view field = bytes.substr(at, width);
    // With no zero byte, end is npos and the whole field is kept; 12 followed by two zeros gives
    // 12.
    std::size_t end = field.find('\0');
    return examstore::DecodeTextField(field.substr(0, end), cp);
}

}  // namespace

std::string AnalysisResultToBytes(const examstore::AnalysisResult& r, platform::CodePage cp) {
    std::string out(examstore::kAnalysisResultSize, '\0');
    // Bytes 1 to 3 stay zero, so the numbers begin at offset 4. AnalysisResultFromBytes relies on
    // the same offsets.
    out[0] = static_cast<char>(r.result);
    PutI32(out, 4, r.referredToCode);
    PutI32(out, 8, r.finalDiagCode);
    examstore::EncodeTextField(r.diagDate, 8, cp, out.data() + 12);
    examstore::EncodeTextField(r.diagTime, 4, cp, out.data() + 20);
    PutI32(out, 24, r.physicianCode);
    examstore::EncodeTextField(r.fullMark, 4, cp, out.data() + 28);
    examstore::EncodeTextField(r.extraText, 4, cp, out.data() + 32);
    return out;
}

examstore::AnalysisResult AnalysisResultFromBytes(std::string_view bytes, platform::CodePage cp) {
    std::string full(bytes.substr(0, examstore::kAnalysisResultSize));
    // Ten bytes of input still give result and referredToCode in full, while finalDiagCode gets
    // its two low bytes and zeros above.
    full.resize(examstore::kAnalysisResultSize, '\0');
    examstore::AnalysisResult r;
    r.result = static_cast<std::uint8_t>(full[0]);
    r.referredToCode = GetI32(full, 4);
    r.finalDiagCode = GetI32(full, 8);
    r.diagDate = Text(full, 12, 8, cp);
    r.diagTime = Text(full, 20, 4, cp);
    r.physicianCode = GetI32(full, 24);
    r.fullMark = Text(full, 28, 4, cp);
    r.extraText = Text(full, 32, 4, cp);
    return r;
}

// Letters and digits alone keep separators and dots out of the file name; the cast is needed
// because isalnum is undefined for negative char values.
bool ExamIdNamesFile(std::string_view examId) {
    if (examId.size() != examstore::kExamIdLength) return false;
    for (char c : examId)
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

std::string AnalysisResultFilePath(const core::AppContext& ctx, std::string_view examId) {
    if (!ExamIdNamesFile(examId)) return {};
    return examstore::ResultFilePath(ctx, examId);
}

std::optional<examstore::AnalysisResult> ReadAnalysisResultFile(const core::AppContext& ctx,
                                                                std::string_view examId) {
    std::string path = AnalysisResultFilePath(ctx, examId);
    if (path.empty() || core::FileExists(path) < 0) return std::nullopt;
    std::ifstream in(platform::ResolvePath(path), std::ios::binary);
    if (!in) return std::nullopt;
    char buf[examstore::kAnalysisResultSize];
    in.read(buf, sizeof buf);
    // A short read sets the stream's fail bit, but gcount still tells how much arrived. An empty
    // file therefore gives zeros and empty texts, not nullopt.
    return AnalysisResultFromBytes(std::string_view(buf, static_cast<std::size_t>(in.gcount())),
                                   ctx.codePage);
}

bool WriteAnalysisResultFile(const core::AppContext& ctx, std::string_view examId,
                             const examstore::AnalysisResult& r) {
    std::string path = AnalysisResultFilePath(ctx, examId);
    if (path.empty()) return false;
    std::error_code ec;
    // The Physdat folder is not created here; without it the write is refused. The error_code form
    // returns false instead of throwing.
    if (!std::filesystem::is_directory(platform::ResolvePath(ctx.WorkPath + "/Physdat"), ec)) return false;
    // Other stations may have left the old file read-only; it is replaced all the same.
    if (auto attr = platform::GetAttributes(path); attr && (*attr & platform::kAttrReadOnly))
        platform::SetAttributes(path, *attr & ~std::uint32_t(platform::kAttrReadOnly));
    return platform::WriteFileAtomic(path, AnalysisResultToBytes(r, ctx.codePage));
}

examstore::AnalysisResult AnalysisResultOfRecord(const examstore::ExamRecord& rec) {
    examstore::AnalysisResult r;
    r.result = rec.analysisResult;
    r.referredToCode = rec.referredToCode;
    r.finalDiagCode = rec.finalDiagCode;
    r.diagDate = rec.diagDate;
    r.diagTime = rec.diagTime;
    r.physicianCode = rec.physicianCode;
    r.fullMark = rec.fullMark;
    r.extraText = rec.extraText;
    return r;
}

// Fields of rec outside this group keep their values.
void PutAnalysisResult(const examstore::AnalysisResult& r, examstore::ExamRecord& rec) {
    rec.analysisResult = r.result;
    rec.referredToCode = r.referredToCode;
    rec.finalDiagCode = r.finalDiagCode;
    rec.diagDate = r.diagDate;
    rec.diagTime = r.diagTime;
    rec.physicianCode = r.physicianCode;
    rec.fullMark = r.fullMark;
    rec.extraText = r.extraText;
}

}  // namespace datacard
