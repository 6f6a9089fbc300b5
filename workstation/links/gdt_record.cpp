/*
 * Turns field and content pairs into the bytes of a GDT record, in two passes because the 8100
 * line must state a total that includes itself.
 */
#include "workstation/links/gdt_record.h"

#include <cstdio>

namespace links {

namespace {

std::string Digits(std::size_t n, int width) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*zu", width, n);
    return text;
}

}  // namespace

std::string GdtLineText(std::string_view field, std::string_view content, platform::CodePage cp) {
    std::string bytes = platform::ToAnsi(content, cp);
    if (bytes.size() > kGdtContentLimit) bytes.resize(kGdtContentLimit);
    for (char& c : bytes)
        if (static_cast<unsigned char>(c) < 32 || c == 127) c = ' ';
    // The 9 is three length digits, four field digits and CR LF: field 9218 with "01.00" gives 14,
    // so "014921801.00".
    return Digits(9 + bytes.size(), 3) + std::string(field) + bytes + "\r\n";
}

std::string GdtRecordText(const std::vector<GdtLine>& lines, platform::CodePage cp) {
    std::vector<std::string> texts;
    texts.reserve(lines.size());
    std::size_t total = 0;
    for (const GdtLine& l : lines) {
        // The placeholder has the five characters of "0" plus four digits, so the total stays true
        // once the real count replaces it.
        texts.push_back(GdtLineText(l.field, l.field == "8100" ? "0    " : l.content, cp));
        total += texts.back().size();
    }
    if (total > kGdtRecordLimit) return {};
    std::string record;
    record.reserve(total);
    for (std::size_t i = 0; i < lines.size(); ++i)
        record += lines[i].field == "8100" ? GdtLineText("8100", "0" + Digits(total, 4), cp) : texts[i];
    return record;
}

}  // namespace links
