/*
 * Keeps the station's code page as one ini value, read and written through the same file path, so
 * a stored choice is what the next read finds.
 */
#include "platform/sys/station_codepage.h"

#include <string>

#include "platform/sys/ini.h"

namespace platform {

namespace {

std::string FileOf(const std::filesystem::path& programFolder) {
    return (programFolder / std::string(kStationCodePageFile)).string();
}

}  // namespace

CodePage StationCodePage(const std::filesystem::path& programFolder) {
    std::string value;
    // The ini file itself is decoded as 1252, because the station's page is unknown until this
    // value is read.
    GetProfileString(FileOf(programFolder), "CodePage", "ANSI", "1251", value, CodePage::Cp1252);
    return value == "1252" ? CodePage::Cp1252 : CodePage::Cp1251;
}

bool WriteStationCodePage(const std::filesystem::path& programFolder, CodePage cp) {
    return WriteProfileString(FileOf(programFolder), "CodePage", "ANSI", cp == CodePage::Cp1252 ? "1252" : "1251",
                              CodePage::Cp1252);
}

}  // namespace platform
