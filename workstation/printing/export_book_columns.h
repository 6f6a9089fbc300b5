#pragma once
// The columns of the study table and their captions, chosen in EXBook.dat in the program
// folder: [FieldsOfExportBook] holds each key's caption, [UsedFields] whether it is
// written (a whole number, 1 when missing or no number; 0 leaves the column out).
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/app_context.h"
#include "workstation/printing/export_columns.h"

namespace printing {

struct ExportBookField {
    std::string_view key;
    std::string_view cardLabel;  // [Labels] key of the data card's caption; "" none, " " a blank
};

// The 35 keys in the order of the window, the default file and the table.
std::span<const ExportBookField> ExportBookFieldList();

std::string ExportBookPath(const core::AppContext& ctx);

// Writes every key with itself as caption and the flag 1; other lines stay.
void СоздатьEXBook(const core::AppContext& ctx);

std::string ExportBookCaption(const core::AppContext& ctx, std::string_view key);
bool ExportBookColumnUsed(const core::AppContext& ctx, std::string_view key);

struct StudyColumn {
    std::string caption;
    ExportColumn column;
};
// The used columns in table order with their captions.
std::vector<StudyColumn> ReadStudyColumns(const core::AppContext& ctx);

}  // namespace printing
