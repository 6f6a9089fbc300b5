/*
 * Turns record texts, numbers and samples into the forms the DICOM writers need. The functions
 * keep no state between calls; the scale marks are drawn into the caller's samples, while the
 * others return new values. The two readers of leading numbers take what fits from the start of a
 * text and stop at the first character that does not, without reporting an error. Pixel spacing
 * and scale marks are both derived from the resolution through RoundHalfEven.
 */
#include "workstation/dicom/dicom_texts.h"

#include <cfenv>
#include <cmath>
#include <cstdio>

#include "platform/dicom/charset.h"

namespace dicom {

namespace {

// Strips blanks only, not tabs or control characters; the result is a view into the caller's text.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

bool EndsWith(std::string_view s, std::string_view end) { return s.size() >= end.size() && s.substr(s.size() - end.size()) == end; }

}  // namespace

// 2.5 gives 2 and 3.5 gives 4. The value must fit into 64 bits, or the cast is undefined.
std::int64_t RoundHalfEven(double v) {
    const double r = std::nearbyint(v);  // the default rounding: to nearest, ties to even
    return static_cast<std::int64_t>(r);
}

std::string ПеревестиВТочку(std::string_view text) {
    std::string s(text);
    for (char& c : s)
        if (c == ',') c = '.';
    return s;
}

std::string PixelSpacingText(std::int32_t resolution) {
    if (resolution <= 0) return {};
    // Rounded as a whole count of ten-thousandths, so the print below has no rounding left to
    // decide: 5400 gives 1851.85, then 1852, then "0.1852".
    const double tenThousandths = double(RoundHalfEven(10000.0 * 1000.0 / resolution));
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.4f", tenThousandths / 10000.0);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    // The separator stops the removal of zeros, so 100 gives "10.0000", "10." and then "10". It
    // may be a comma, because snprintf follows the C locale.
    if (!s.empty() && (s.back() == '.' || s.back() == ',')) s.pop_back();
    return ПеревестиВТочку(s);
}

// Takes the last column and row as indices, not counts; the fourth argument is not used.
void СделатьНасечки(std::vector<std::uint16_t>& pixels, std::int32_t lastColumn, std::int32_t lastRow,
                    std::int32_t, std::int32_t resolution) {
    const std::int64_t columns = std::int64_t(lastColumn) + 1;
    const std::int64_t rows = std::int64_t(lastRow) + 1;
    if (columns <= 0 || rows <= 0 || std::int64_t(pixels.size()) < columns * rows) return;
    // Samples per centimetre: 5400 gives a mark every 54 samples. The minimum of 1 keeps the loops
    // below advancing.
    std::int64_t e = RoundHalfEven(resolution / 100.0);
    if (e <= 0) e = 1;
    // The bounds check lets the ten-sample marks be drawn on images narrower or lower than ten
    // samples.
    const auto set = [&](std::int64_t row, std::int64_t column, std::uint16_t v) {
        if (row >= 0 && row < rows && column >= 0 && column < columns) pixels[std::size_t(row * columns + column)] = v;
    };
    // Each mark is two samples of 0 beside two of 65535, so it stands out on dark and on bright
    // ground.
    for (std::int64_t i = 0; i <= lastColumn - 4; i += e)
        for (std::int64_t r = 0; r <= 9; ++r) {
            set(r, i, 0), set(r, i + 1, 0);
            set(r, i + 2, 65535), set(r, i + 3, 65535);
        }
    for (std::int64_t i = 0; i <= lastRow - 3; i += e)
        for (std::int64_t c = 0; c <= 9; ++c) {
            set(i, c, 0), set(i + 1, c, 0);
            set(i + 2, c, 65535), set(i + 3, c, 65535);
        }
}

// Blankness is judged on the trimmed text, but the parts are joined as they came, blanks included.
std::string JoinDateSlash(std::string_view month, std::string_view day, std::string_view year) {
    if (Trim(year).empty()) return {};
    const std::string m = Trim(month).empty() ? "01" : std::string(month);
    const std::string d = Trim(day).empty() ? "01" : std::string(day);
    return m + "/" + d + "/" + std::string(year);
}

// Checks the characters only, not length or components; an empty text passes, so callers test for
// that themselves.
bool IsUidText(std::string_view text) {
    for (char c : text)
        if (!(c == '.' || (c >= '0' && c <= '9'))) return false;
    return true;
}

std::int32_t GetLeadingInteger(std::string_view text) {
    text = Trim(text);
    std::int64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        v = v * 10 + (c - '0');
        // Checked after each digit, so the 64-bit value cannot overflow however long the text is;
        // larger numbers end at the 32-bit maximum.
        if (v > 2147483647) return 2147483647;
    }
    return std::int32_t(v);
}

// "12,5 x" gives "12.5"; a text that starts with another character gives "".
std::string GetLeadingDecimal(std::string_view text) {
    std::string out;
    for (char c : Trim(text)) {
        if (c == ',') c = '.';
        if (!(c == '.' || (c >= '0' && c <= '9'))) break;
        out.push_back(c);
    }
    return out;
}

std::optional<std::string> LateralityOfCaption(std::string_view caption, bool emptyForBoth, bool blankBeforeBoth) {
    caption = Trim(caption);
    // Captions of up to four characters name no side, so a bare "R+L" gives nothing even when an
    // empty value is asked for.
    if (platform::dicom::CharacterCount(caption) <= 4) return std::nullopt;
    if (EndsWith(caption, blankBeforeBoth ? " R+L" : "R+L"))
        return emptyForBoth ? std::optional<std::string>("") : std::nullopt;
    if (EndsWith(caption, "R+L")) return std::nullopt;
    if (EndsWith(caption, " R")) return "R";
    if (EndsWith(caption, " L")) return "L";
    return std::nullopt;
}

// Splits by value and not by memory layout, so the order is the same on every machine: 0x1234
// becomes 0x34, 0x12.
std::vector<std::uint8_t> LowByteFirst(const std::vector<std::uint16_t>& samples) {
    std::vector<std::uint8_t> bytes(samples.size() * 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        bytes[2 * i] = std::uint8_t(samples[i] & 0xFF);
        bytes[2 * i + 1] = std::uint8_t(samples[i] >> 8);
    }
    return bytes;
}

std::string DateYmd(std::string_view d) {
    // A shorter text goes back unchanged, which also keeps the substr calls in range; characters
    // after the eighth are dropped.
    if (d.size() < 8) return std::string(d);
    return std::string(d.substr(4, 4)) + std::string(d.substr(2, 2)) + std::string(d.substr(0, 2));
}

}  // namespace dicom
