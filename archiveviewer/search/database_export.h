#pragma once
// "Export database": a copy of a database the viewer built, placed where the user picks
// (the program's Temp folder proposed), readable by its owner only, and opened in the
// configured database program. The program gets the copy's path as one argument, never
// through a command line, and never the viewer's own file.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/app_context.h"
#include "platform/ui/file_dialog.h"

namespace archiveviewer::search {

struct DatabaseExport {
    std::string database;  // the viewer's database
    std::string copyName;  // the file name the save dialog proposes
    std::string program;   // [External] PathAccess
    // The all-archives window places its copy first and looks for the program after it, so
    // a copy is made even when no program is configured; the search window asks first.
    bool copyBeforeAsking = false;
};

struct ExportLinks {
    platform::ui::FileDialogs* dialogs = nullptr;
    // Starts a program by argument vector; its process id, or -1.
    std::function<int(const std::vector<std::string>&)> startProgram;
    // Makes the owner-only copy (from, to); CopyOwnerOnly when empty. A database another
    // program writes meanwhile is copied by the engine, so the copy is one whole state.
    std::function<bool(const std::string&, const std::string&)> copy;
};

inline constexpr const char* kExportTitle = "Export database";
inline constexpr const char* kExportQuestion = "Export  to database program?";
inline constexpr const char* kExportNotFound = "Database program or data is not found";

// The whole command: the checks, the question, the save dialog, the copy and the start.
// The copy's path when it was written, nothing when the command stopped on the way.
std::optional<std::string> ExportDatabase(const core::AppContext& ctx, const DatabaseExport& e, const ExportLinks& l);

// Copies `from` over `to` with the owner's read and write rights only, through a file
// beside the target, so a failed copy leaves an earlier one whole.
bool CopyOwnerOnly(const std::string& from, const std::string& to);

}  // namespace archiveviewer::search
