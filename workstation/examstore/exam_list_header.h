#pragma once
// The 284-byte header of the examination list file and the file's size rule.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/sys/codepage.h"

namespace examstore {

inline constexpr std::size_t kExamListHeaderSize = 284;

struct ExamListHeader {
    std::int32_t recordCount = 0;
    std::int32_t checksum = 0;  // carried over as read, 0 in a new file
    std::uint8_t reserved8 = 0;
    std::string reserved9;  // 256 characters
    std::uint8_t reserved265 = 0;
    std::string reserved266;  // 10 characters
    std::int32_t reserved276 = 0;
    std::int32_t reserved280 = 0;

    bool operator==(const ExamListHeader&) const = default;
};

// The header of a new, empty list: numbers 0, texts blank.
ExamListHeader NewExamListHeader();

void ExamListHeaderToBytes(const ExamListHeader& header, platform::CodePage cp, char* out);
std::string ExamListHeaderToBytes(const ExamListHeader& header, platform::CodePage cp);
// `bytes` must hold at least kExamListHeaderSize bytes.
ExamListHeader ExamListHeaderFromBytes(std::string_view bytes, platform::CodePage cp);

// Size of a valid list file of n records: 284 + 1116 × n.
std::int64_t ExpectedExamListSize(std::int64_t n);

}  // namespace examstore
