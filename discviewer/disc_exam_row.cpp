/*
 * Formats one examination as a line of 17 columns separated by single blanks, from either of two
 * sources. Both row functions bring each column to its width and pass the array to Joined, so
 * column order and widths have to agree between them and with the title line. Widths are counted
 * in characters, not bytes.
 */
#include "discviewer/disc_exam_row.h"
#include "core/utf8_chars.h"

#include <array>

#include "discviewer/zero_pad_number.h"
#include "platform/sys/ini_format.h"

namespace discviewer {

namespace {

// The widths add up to 89, and 16 separators make 105. ExamRecordRow and MedDiskItemRow repeat
// these numbers as literals, so a change here must be made there too.
constexpr std::array<std::size_t, 17> kWidths = {4, 15, 2, 4, 19, 3, 2, 8, 4, 4, 4, 2, 4, 4, 4, 4, 2};

// The first `n` characters of a text, blank-padded to `n`. A control character would
// draw as nothing or a box and move the columns, so it shows as a blank.
std::string Chars(std::string_view text, std::size_t n) {
    const std::string cut = core::MidChars(text, 0, n);
    std::string shown;
    for (const std::string_view c : core::SplitUtf8Chars(cut)) {
        const unsigned char lead = static_cast<unsigned char>(c[0]);
        // Multi-byte characters, such as Cyrillic letters, pass unchanged.
        shown += c.size() == 1 && (lead < 32 || lead == 127) ? std::string_view(" ") : c;
    }
    return core::FixedWidthChars(shown, n);
}

std::string Joined(const std::array<std::string, 17>& columns) {
    std::string row;
    row.reserve(160);
    for (std::size_t c = 0; c < columns.size(); ++c) {
        if (c) row += ' ';
        row += columns[c];
    }
    return row;
}

std::string Blank(std::size_t column) { return std::string(kWidths[column], ' '); }

}  // namespace

// Texts are cut to their width but numbers are not: a contingent of 12345 takes five places and
// moves the later columns by one.
std::string ExamRecordRow(const examstore::ExamRecord& r) {
    return Joined({Chars(r.imageNumber, 4), Chars(r.surname, 15), ZeroPadNumber(r.sex, 2),
                   ZeroPadNumber(r.contingent, 4), Chars(r.ExamId, 19), ZeroPadNumber(r.organNumber, 3),
                   ZeroPadNumber(r.projectionNumber, 2), Chars(r.xrayDate, 8), ZeroPadNumber(r.radiographerCode, 4),
                   ZeroPadNumber(r.referringCode, 4), ZeroPadNumber(r.supposedDiagCode, 4),
                   ZeroPadNumber(r.analysisResult, 2), ZeroPadNumber(r.referredToCode, 4),
                   ZeroPadNumber(r.finalDiagCode, 4), ZeroPadNumber(r.physicianCode, 4), Chars(r.endMark, 4),
                   ZeroPadNumber(r.idRepaired, 2)});
}

std::string MedDiskItemRow(const dicom::MedDiskItem& m) {
    const std::string_view name = platform::ini::TrimBlanks(m.Nm);
    const std::string_view sex = platform::ini::TrimBlanks(m.S);
    const std::int64_t sexCode = sex == "F" || sex == "f" ? 1 : sex == "M" || sex == "m" ? 2 : 0;
    // ID is YYYY/MM/DD; the list's column is DDMMYYYY.
    const std::string_view id = platform::ini::TrimBlanks(m.ID);
    std::string date;
    // Just the length and the slashes are checked: 2024/03/05 becomes 05032024, while 05.03.2024
    // leaves the column blank.
    if (id.size() == 10 && id[4] == '/' && id[7] == '/')
        date = std::string(id.substr(8, 2)) + std::string(id.substr(5, 2)) + std::string(id.substr(0, 4));
    std::array<std::string, 17> columns;
    for (std::size_t c = 0; c < columns.size(); ++c) columns[c] = Blank(c);
    columns[0] = Chars(platform::ini::TrimBlanks(m.ImN), 4);
    // Without a blank find gives npos, and substr then takes the whole name.
    columns[1] = Chars(name.substr(0, name.find(' ')), 15);
    columns[2] = ZeroPadNumber(sexCode, 2);
    columns[4] = Chars(dicom::ExamIdOfMedDiskPath(m.IP), 19);
    columns[7] = Chars(date, 8);
    return Joined(columns);
}

}  // namespace discviewer
