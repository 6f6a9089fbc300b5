#pragma once
// A program folder laid out by the installation's own rules (cmake --install of the data
// component: language files, catalogue, organ programs, pictures, settings file, code
// page), for a station of one language, made once per test program and language in a
// temporary folder and copied for each test that asks.
#include <filesystem>
#include <string>

namespace testkit {

// The folder as the install laid it for a station of `lang` ("Rus" or "Eng"); tests copy
// it rather than change it.
const std::filesystem::path& InstalledProgramFolder(const std::string& lang = "Rus");

// Runs the install step of a station of `lang` into `folder` (a new one, or a reinstall
// over what is there); true when it succeeded.
bool InstallProgramFolder(const std::filesystem::path& folder, const std::string& lang);

// A fresh copy of it at `target` (created, or replaced when it exists).
void CopyInstalledProgramFolder(const std::filesystem::path& target, const std::string& lang = "Rus");

// The drive folders the same install laid out beside the program folder (drives/<letter>,
// the work folder D among them); tests copy them rather than change them.
std::filesystem::path InstalledDrivesFolder(const std::string& lang = "Rus");

}  // namespace testkit
