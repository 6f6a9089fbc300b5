#pragma once
// Copies of the main window's exit into the backup folder: list files and the catalogue.
// Each copy overwrites its target; the names that could not be
// copied come back so that the exit can log and report them.
#include <string>
#include <string_view>
#include <vector>

#include "core/app_context.h"

namespace shell {

using CopyFailures = std::vector<std::string>;  // "<source> -> <target>"

// Every <source>\*.dat into <target> (the target folder is not created).
CopyFailures ПереносКаталогаDat(std::string_view source, std::string_view target);
// Every <source>\*.ico, then engorgan.ini and organ.ini when present.
CopyFailures ПереносЗонаПроекцияИконка(std::string_view source, std::string_view target);

}  // namespace shell
