#pragma once
// The cells of the exam-book CSV tables: the separator and its replacement character, the
// number and date forms of the station's language, text cells cut, trimmed and kept from
// ever becoming a spreadsheet formula, and the single-write limit of 255 characters.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/app_context.h"
#include "workstation/printing/export_text_forms.h"

namespace printing {

// A failure that ends an export; the export dialog shows its error.
struct ExportFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct CsvSeparator {
    char separator = ';';
    char replacement = ',';
};

// ";" gives ";" and ","; "," gives "," and ";"; anything else "|" and "\". `value` is
// the setting as stored: missing or blank gives ";", cut at its first control character
// and left-trimmed, a value that leaves nothing counts as a blank.
CsvSeparator SeparatorFromSetting(std::string_view value, bool missing);
CsvSeparator ReadCsvSeparator(const core::AppContext& ctx);

// Numbers and dates follow the station's language, never the machine's locale: Russian
// has the decimal comma and dd.MM.yyyy, German the point and dd.MM.yyyy, others the point
// and M/d/yyyy.
struct CellFormat {
    char decimal = '.';
    bool dayFirst = false;
};
CellFormat CellFormatFor(std::string_view langCode);

// One table being formed, row by row, as UTF-8.
class CsvCells {
  public:
    CsvCells(CsvSeparator sep, CellFormat format) : sep_(sep), format_(format) {}

    // A header cell: the name as it stands.
    void Header(std::string_view name, bool last);
    // Form 1: cut at its first control character, trimmed, separators replaced; a text
    // that a spreadsheet would take for a formula gets a leading apostrophe.
    void Text(std::string_view value, bool last);
    // Form 2: "ID: " in front, then form 1.
    void Prefixed(std::string_view value, bool last);
    // Form 3: at most seven significant digits in the station's number form.
    void Number(float value, bool last);
    // Form 5: rounded half to even first when the separator is the decimal character.
    void Rounded(float value, bool last);
    // Form 6: a value above 9,999,999 is 0.
    void Capped(std::int32_t value, bool last);
    // Form 4: nothing for the zero date.
    void Date(const ExportDate& date, bool last);
    // Form 7: the row's number as a text cell.
    void RowNumber(long n, bool last);
    void EndRow() { out_ += "\r\n"; }

    std::string& Content() { return out_; }
    const CsvSeparator& Separator() const { return sep_; }

    // The number text alone, as a cell holds it.
    std::string NumberText(float value) const;
    std::string DateText(const ExportDate& date) const;

  private:
    // One single write: at most 255 characters with its separator or line end; quoted
    // when it holds the separator, a quote or a line break.
    void Put(std::string_view cell, bool last);

    CsvSeparator sep_;
    CellFormat format_;
    std::string out_;
};

// What became of writing a table file.
enum class ExportWrite { Written, Held, Failed };

// The file's bytes in the station's code page, through a temporary file beside it that is
// checked and renamed into place, so the old file stays whole on any failure. An old file
// that another program holds open (it could not be deleted) is left alone: Held.
ExportWrite WriteExportFile(const core::AppContext& ctx, const std::string& path, std::string_view utf8);

}  // namespace printing
