#pragma once
// The small value helpers every DICOM writer of the workstation shares.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dicom {

// Rounding to the nearest whole number, halves to the even one.
std::int64_t RoundHalfEven(double v);

// Every comma as a point.
std::string ПеревестиВТочку(std::string_view text);

// 1000 / resolution rounded to four decimals, without trailing zeros, with a point:
// 5400 gives "0.1852".
std::string PixelSpacingText(std::int32_t resolution);

// The 1 cm scale marks along the top and the left edge of 16-bit samples, `columns` ×
// `rows`, row after row.
void СделатьНасечки(std::vector<std::uint16_t>& pixels, std::int32_t lastColumn, std::int32_t lastRow,
                    std::int32_t sampleBits, std::int32_t resolution);

// month/day/year, "01" for a blank month or day; "" when the year is blank.
std::string JoinDateSlash(std::string_view month, std::string_view day, std::string_view year);
bool IsUidText(std::string_view text);
std::int32_t GetLeadingInteger(std::string_view text);
std::string GetLeadingDecimal(std::string_view text);

// The laterality an examination caption gives: "R", "L", "" (a written empty value) or
// nothing (no element). `blankBeforeBoth` asks " R+L" for the empty value instead of "R+L".
std::optional<std::string> LateralityOfCaption(std::string_view caption, bool emptyForBoth, bool blankBeforeBoth);

// 16-bit samples as bytes, low byte first.
std::vector<std::uint8_t> LowByteFirst(const std::vector<std::uint16_t>& samples);

// DDMMYYYY as YYYYMMDD.
std::string DateYmd(std::string_view ddmmyyyy);

}  // namespace dicom
