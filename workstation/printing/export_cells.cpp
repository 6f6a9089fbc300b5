/*
 * Forms the text of a CSV table cell by cell in memory and then puts the finished text on disk.
 * The typed cell methods turn a value into text by the station's number and date form, and all of
 * them end in Put, which quotes, checks the length and adds the separator or line end. The caller
 * marks the last cell of a row, since nothing here counts columns. WriteExportFile is a separate
 * last step that converts the UTF-8 text to the code page.
 */
#include "workstation/printing/export_cells.h"

#include <unistd.h>

#include <cmath>

#include "core/control_text.h"
#include "core/utf8_chars.h"
#include "platform/sys/files.h"
#include "platform/sys/ini.h"
#include "platform/sys/numtext.h"

namespace printing {

namespace {

constexpr std::size_t kSingleWriteLimit = 255;

// One leading sign, digits and at most one point or comma pass: "-5" and "+7,5" do, while "-",
// "1.2.3" and "+7 900" do not. A sign without a digit is refused by the final test.
bool PlainNumber(std::string_view t) {
    if (!t.empty() && (t.front() == '-' || t.front() == '+')) t.remove_prefix(1);
    bool digits = false, point = false;
    for (char c : t) {
        if (c >= '0' && c <= '9') digits = true;
        else if ((c == '.' || c == ',') && !point) point = true;
        else return false;
    }
    return digits;
}

}  // namespace

CsvSeparator SeparatorFromSetting(std::string_view value, bool missing) {
    std::string_view v = value;
    while (!v.empty() && v.front() == ' ' ) v.remove_prefix(1);
    while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
    if (missing || v.empty()) return {';', ','};
    const std::string cut = core::TrimAtControl(v);
    // Just the first character decides, so ";;" works like ";".
    const char first = cut.empty() ? ' ' : cut.front();
    if (first == ';') return {';', ','};
    if (first == ',') return {',', ';'};
    return {'|', '\\'};
}

CsvSeparator ReadCsvSeparator(const core::AppContext& ctx) {
    std::string raw;
    platform::GetProfileString(ctx.MainIniPath, "External", "CSVSeparator", "", raw, ctx.codePage);
    return SeparatorFromSetting(raw, raw.empty());
}

// The code is put in upper case first, so "rus" matches as well.
CellFormat CellFormatFor(std::string_view langCode) {
    const std::string lang = platform::UpperText(langCode);
    if (lang == "RUS") return {',', true};
    if (lang == "DEU") return {'.', true};
    return {'.', false};
}

void CsvCells::Put(std::string_view value, bool last) {
    // A cell holding the separator, a quote or a line break is quoted, its quotes doubled,
    // so that CSV readers keep it one cell.
    std::string cell;
    if (value.find_first_of(std::string{sep_.separator, '"', '\r', '\n'}) == std::string_view::npos) {
        cell = value;
    } else {
        cell = "\"";
        for (char c : value) cell += c == '"' ? std::string("\"\"") : std::string(1, c);
        cell += '"';
    }
    // Characters are counted, not bytes, and after quoting, so added quotes use up the limit. A
    // cell inside the row may have 254 characters, the last one 253, because its line end takes
    // two.
    if (core::SplitUtf8Chars(cell).size() + (last ? 2 : 1) > kSingleWriteLimit)
        throw ExportFailure("a cell of more than 254 characters");
    out_ += cell;
    if (last) out_ += "\r\n";
    else out_ += sep_.separator;
}

void CsvCells::Header(std::string_view name, bool last) { Put(name, last); }

void CsvCells::Text(std::string_view value, bool last) {
    std::string t = core::TrimAtControl(value);
    // Separators are replaced before the formula test, which therefore sees the final text: with
    // ";" as separator "-1;5" becomes "-1,5", a plain number, and gets no apostrophe.
    for (char& c : t)
        if (c == sep_.separator) c = sep_.replacement;
    // A spreadsheet would compute a cell that starts so; a plain signed number is no formula.
    if (!t.empty() && (t[0] == '=' || t[0] == '+' || t[0] == '-' || t[0] == '@') && !PlainNumber(t))
        t.insert(t.begin(), '\'');
    Put(t, last);
}

void CsvCells::Prefixed(std::string_view value, bool last) { Text("ID: " + std::string(value), last); }

std::string CsvCells::NumberText(float value) const {
    std::string t = platform::FormatSingle(value);
    if (format_.decimal != '.')
        for (char& c : t)
            if (c == '.') c = format_.decimal;
    return t;
}

// 5 March 2024 gives "05.03.2024" with the day first and "3/5/2024" otherwise.
std::string CsvCells::DateText(const ExportDate& d) const {
    if (d.IsZero()) return "";
    char buf[16];
    if (format_.dayFirst) std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", d.day, d.month, d.year);
    else std::snprintf(buf, sizeof buf, "%d/%d/%04d", d.month, d.day, d.year);
    return buf;
}

void CsvCells::Number(float value, bool last) { Put(NumberText(value), last); }

void CsvCells::Rounded(float value, bool last) {
    // With a comma as both separator and decimal character 2.5 becomes 2 and 3.5 becomes 4, so the
    // cell needs no quotes.
    if (sep_.separator == format_.decimal) value = static_cast<float>(platform::RoundHalfEven(value));
    Number(value, last);
}

// 9,999,999 is still written, 10,000,000 becomes 0; seven digits are what the number form can show
// in full.
void CsvCells::Capped(std::int32_t value, bool last) { Number(value > 9999999 ? 0.0f : static_cast<float>(value), last); }

void CsvCells::Date(const ExportDate& date, bool last) { Put(DateText(date), last); }

void CsvCells::RowNumber(long n, bool last) { Text(std::to_string(n), last); }

ExportWrite WriteExportFile(const core::AppContext& ctx, const std::string& path, std::string_view utf8) {
    if (platform::PathExists(path)) {
        // The old file is replaced as a forced delete would: its attributes cleared first,
        // but not while another program has it open.
        platform::SetAttributes(path, platform::kAttrNormal);
        // Opening for writing is just a probe: any failure counts as held, and the handle is
        // closed again before the new file is written.
        const int fd = platform::OpenFileFd(path, platform::OpenMode::ReadWriteExisting);
        if (fd < 0) return ExportWrite::Held;
        ::close(fd);
    }
    return platform::WriteFileAtomic(path, platform::ToAnsi(utf8, ctx.codePage)) ? ExportWrite::Written
                                                                                  : ExportWrite::Failed;
}

}  // namespace printing
