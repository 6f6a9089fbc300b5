/*
 * Decodes the record by fixed offsets: little-endian codes at 4, 8 and 24, text fields between and
 * after them; bytes 1 to 3 and 36 to 37 are not read.
 */
#include "workstation/examstore/analysis_result.h"

#include "workstation/examstore/text_field.h"

namespace examstore {
namespace {

std::int32_t GetI32(const char* in) {
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= std::uint32_t(static_cast<unsigned char>(in[i])) << (8 * i);
    return static_cast<std::int32_t>(u);
}

}  // namespace

std::optional<AnalysisResult> ParseAnalysisResult(std::string_view bytes, platform::CodePage cp) {
    // Comes first, because GetI32 reads through bare pointers.
    if (bytes.size() != kAnalysisResultSize) return std::nullopt;
    AnalysisResult r;
    r.result = static_cast<std::uint8_t>(bytes[0]);
    r.referredToCode = GetI32(bytes.data() + 4);
    r.finalDiagCode = GetI32(bytes.data() + 8);
    r.diagDate = DecodeTextField(bytes.substr(12, 8), cp);
    r.diagTime = DecodeTextField(bytes.substr(20, 4), cp);
    r.physicianCode = GetI32(bytes.data() + 24);
    r.fullMark = DecodeTextField(bytes.substr(28, 4), cp);
    r.extraText = DecodeTextField(bytes.substr(32, 4), cp);
    // A code with its top bit set reads as negative and drops the whole record.
    if (r.result > 5 || r.referredToCode < 0 || r.finalDiagCode < 0 || r.physicianCode < 0)
        return std::nullopt;
    return r;
}

}  // namespace examstore
