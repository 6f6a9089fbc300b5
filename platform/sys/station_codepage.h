#pragma once
// The station's code page, fixed when the station is installed, as a Windows station's
// system code page is. It lives in "codepage.ini" of the program folder, beside the drive
// table:
//   [CodePage]
//   ANSI=1251          1251 (a Russian installation) or 1252 (an English one)
// read and written as any ini file.
// Every program reads it; the language setting chooses only the texts, so switching it
// never changes how stored text is read.
#include <filesystem>
#include <string_view>

#include "platform/sys/codepage.h"

namespace platform {

inline constexpr std::string_view kStationCodePageFile = "codepage.ini";

// The code page the file of `programFolder` names; 1251 when the file is missing or names
// neither (a program started from a disc).
CodePage StationCodePage(const std::filesystem::path& programFolder);

// Writes the file naming `cp` into `programFolder`; false when it cannot be written.
bool WriteStationCodePage(const std::filesystem::path& programFolder, CodePage cp);

}  // namespace platform
