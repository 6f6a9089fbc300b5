#include "archivewriter/selection/archive_table_row.h"

#include <cstring>

#include "core/control_text.h"
#include "platform/sys/codepage.h"
#include "workstation/examstore/match_keys.h"
#include "workstation/examstore/text_field.h"

namespace selection {

namespace {

// The UTF-8 of each byte's upper-case character, made once from the code page's own
// conversion and case rule, so that a row is what decoding the record and upper-casing
// its texts gives.
struct UpperUtf8 {
    std::array<std::array<char, 4>, 256> bytes{};
    std::array<std::uint8_t, 256> size{};
};

UpperUtf8 MakeUpperUtf8(platform::CodePage cp) {
    UpperUtf8 t;
    for (int b = 0; b < 256; ++b) {
        const std::string up = platform::UpperText(platform::AnsiByteUtf8(static_cast<unsigned char>(b), cp));
        std::memcpy(t.bytes[std::size_t(b)].data(), up.data(), up.size());
        t.size[std::size_t(b)] = std::uint8_t(up.size());
    }
    return t;
}

const UpperUtf8& UpperUtf8Of(platform::CodePage cp) {
    static const UpperUtf8 t1251 = MakeUpperUtf8(platform::CodePage::Cp1251);
    static const UpperUtf8 t1252 = MakeUpperUtf8(platform::CodePage::Cp1252);
    return cp == platform::CodePage::Cp1251 ? t1251 : t1252;
}

// The text rule on single-byte text: cut at the first byte below 32 (a control character
// in every code page), trimmed of blanks, upper-cased, "?" when nothing is left. `out` has
// room for four bytes a character (each table entry is copied whole).
char* PutTextRule(char* out, std::string_view field, const UpperUtf8& t) {
    std::size_t end = 0;
    while (end < field.size() && static_cast<unsigned char>(field[end]) >= 32) ++end;
    while (end > 0 && field[end - 1] == ' ') --end;
    std::size_t begin = 0;
    while (begin < end && field[begin] == ' ') ++begin;
    if (begin == end) {
        *out = '?';
        return out + 1;
    }
    for (std::size_t i = begin; i < end; ++i) {
        const auto b = static_cast<unsigned char>(field[i]);
        std::memcpy(out, t.bytes[b].data(), 4);
        out += t.size[b];
    }
    return out;
}

char* PutText(char* out, std::string_view text) {
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

// DDMMYYYY as YYYY/MM/DD, before the text rule.
std::array<char, 10> SlashDate(const char* ddmmyyyy) {
    return {ddmmyyyy[4], ddmmyyyy[5], ddmmyyyy[6], ddmmyyyy[7], '/',
            ddmmyyyy[2], ddmmyyyy[3], '/',         ddmmyyyy[0], ddmmyyyy[1]};
}

}  // namespace

std::string_view AnalysisResultName(std::uint8_t code) {
    static constexpr std::string_view kNames[] = {"NO", "REPORT", "NORM", "T_CONT", "P_CONT", "PAT"};
    return code <= 5 ? kNames[code] : std::string_view("NO_DATA");
}

void ArchiveTableRowTexts::Fill(std::string_view record, platform::CodePage cp, std::string_view organName) {
    const UpperUtf8& t = UpperUtf8Of(cp);
    const char* r = record.data();
    const auto field = [&](std::size_t offset, std::size_t width) {
        return std::string_view(r + offset, width);
    };
    char* out = text_.data();
    std::size_t c = 0;
    const auto next = [&](char* end) {
        out = end;
        start_[++c] = std::uint16_t(out - text_.data());
    };
    start_[0] = 0;
    next(PutTextRule(out, field(3, 4), t));
    if (core::TrimAtControl(organName).empty())
        next(PutTextRule(out, field(7, 10), t));
    else  // already UTF-8: the caption keeps its first 30 characters
        next(PutText(out, examstore::UpperTrimOrQuery(examstore::FitText(organName, 30))));
    next(PutTextRule(out, field(17, 15), t));
    const std::array<char, 10> xray = SlashDate(r + 33);
    next(PutTextRule(out, {xray.data(), xray.size()}, t));
    next(PutTextRule(out, field(56, 30), t));
    next(PutTextRule(out, field(86, 30), t));
    next(PutTextRule(out, field(116, 30), t));
    const std::array<char, 10> birth = {r[150], r[151], r[152], r[153], '/',
                                        r[148], r[149], '/',    r[146], r[147]};
    next(PutTextRule(out, {birth.data(), birth.size()}, t));
    const auto sex = static_cast<unsigned char>(r[154]);
    next(PutText(out, sex == 1 ? "F" : sex == 2 ? "M" : "O"));
    next(PutTextRule(out, field(155, 10), t));
    next(PutTextRule(out, field(165, 20), t));
    next(PutTextRule(out, field(185, 20), t));
    next(PutTextRule(out, field(205, 10), t));
    next(PutTextRule(out, field(215, 20), t));
    next(PutText(out, AnalysisResultName(static_cast<std::uint8_t>(r[235]))));
    next(PutTextRule(out, field(236, 20), t));
    next(PutTextRule(out, field(256, 20), t));
    const std::array<char, 10> diagnosis = SlashDate(r + 276);
    next(PutTextRule(out, {diagnosis.data(), diagnosis.size()}, t));
    next(PutTextRule(out, field(284, 15), t));
    next(PutTextRule(out, field(299, 11), t));
    next(PutTextRule(out, field(310, 19), t));
}

ArchiveTableRow ArchiveTableRowOf(std::string_view record, platform::CodePage cp,
                                  std::string_view organName) {
    ArchiveTableRowTexts texts;
    texts.Fill(record, cp, organName);
    ArchiveTableRow row;
    for (std::size_t c = 0; c < kArchiveColumnCount; ++c) row[c] = std::string(texts.Column(c));
    return row;
}

}  // namespace selection
