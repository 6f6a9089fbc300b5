#pragma once
// The examination row that the capture station passes to the physicians' consoles: one row
// of the examination list as 205 bytes of fixed-width single-byte text, and the names of its
// files in the shared work folder's Temp.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/sys/codepage.h"

namespace links {

inline constexpr std::size_t kExamListRowSize = 205;
inline constexpr std::size_t kExamIdLength = 19;
// "Add", two digits of the console, the ExamId, ".tmp".
inline constexpr std::size_t kExamRowFileNameLength = 28;

// The columns a row carries: [0] the row text, [1 … 12] the sub-items; column 13 is not
// carried, the receiver rebuilds it from the ExamId.
inline constexpr int kCarriedColumns = 13;

struct ExamListRow {
    std::string icon;                             // three-character icon key
    std::array<std::string, kCarriedColumns> text;  // UTF-8
};

// Each field left-aligned, blank-padded and cut at its width, in the station's code page.
std::string EncodeExamListRow(const ExamListRow& row, platform::CodePage cp);
// The fields as stored (blanks kept); nothing for fewer than 205 bytes. Bytes past 205 are
// not read.
std::optional<ExamListRow> DecodeExamListRow(std::string_view bytes, platform::CodePage cp);

// An ExamId as the data folders accept it: 19 letters and digits.
bool ExamIdUsable(std::string_view examId);

// Add<NN><ExamId>.tmp; NN two digits.
std::string ExamRowFileName(int console, std::string_view examId);
// The search pattern of one console's files: Add<NN> and 19 single-character wildcards.
std::string ExamRowFilePattern(int console);
// The ExamId a receiver's file name carries, when the name is exactly one of this console's.
std::optional<std::string> ExamIdOfRowFileName(std::string_view name, int console);

}  // namespace links
