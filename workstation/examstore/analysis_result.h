#pragma once
// The physician's analysis result of one examination, Physdat\<ExamId>.psd: 38 bytes.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/sys/codepage.h"

namespace examstore {

inline constexpr std::size_t kAnalysisResultSize = 38;

struct AnalysisResult {
    std::uint8_t result = 0;  // 0 … 5
    std::int32_t referredToCode = 0;
    std::int32_t finalDiagCode = 0;
    std::string diagDate;  // 8, DDMMYYYY
    std::string diagTime;  // 4, HHMM
    std::int32_t physicianCode = 0;
    std::string fullMark;   // 4, "Full" or blanks
    std::string extraText;  // 4
};

// The fields of a result file; nothing when the bytes are not exactly 38 or a value lies
// outside its range (result 0 … 5, codes not negative). Such files come from other
// stations over the share and must not reach the book.
std::optional<AnalysisResult> ParseAnalysisResult(std::string_view bytes, platform::CodePage cp);

}  // namespace examstore
