/*
 * Keeps a grid's column widths on disk between runs, with a read that falls back on the caller's
 * defaults and a write that replaces the file.
 */
#include "workstation/archivedb_windows/width_files.h"

#include "core/file_helpers.h"
#include "workstation/archivedb/column_widths.h"
#include "workstation/exambook/column_width_file.h"

namespace archivedb {

std::optional<std::vector<std::int16_t>> ReadWidthFile(const std::string& stem, const std::vector<std::int16_t>& defaults) {
    const std::string file = stem + ".dat";
    if (core::FileExists(file) != 1) {
        // Clears whatever stands at that name first, so that the new file can take its place.
        core::DeleteFileForce(file);
        exambook::WriteColumnWidthFile(stem + ".tmp", file, defaults, false);
    }
    return exambook::ReadColumnWidthFile(file, kWidthFileValues);
}

void WriteWidthFile(const std::string& stem, const std::vector<std::int16_t>& values) {
    exambook::WriteColumnWidthFile(stem + ".tmp", stem + ".dat", values, false);
}

}  // namespace archivedb
