#pragma once
// The columns of the exam-book tables: a name, a cell form and the attribute-record field
// the cell holds.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <variant>

#include "workstation/printing/export_attribute_record.h"
#include "workstation/printing/export_cells.h"

namespace printing {

enum class CellForm { Text, Prefixed, Number, Date, Rounded, Capped, RowNumber, Count };

using R = DicomAttributeRecord;
using FieldRef = std::variant<std::monostate, std::string R::*, std::int32_t R::*, float R::*, ExportDate R::*>;

struct ExportColumn {
    std::string_view name;
    CellForm form;
    FieldRef field;  // empty for the computed columns (row number, view count)
};

// The 107 columns of images.csv in file order.
std::span<const ExportColumn> ImageTableColumns();

// The column of that name among the image table's and the study table's, nullopt for none.
std::optional<ExportColumn> FindExportColumn(std::string_view name);

// One cell of the record in the column's form; `rowNumber` and `count` for the computed ones.
void WriteCell(CsvCells& cells, const ExportColumn& column, const DicomAttributeRecord& record, long rowNumber,
               long count, bool last);

}  // namespace printing
