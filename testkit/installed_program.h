#pragma once
// A program folder laid out by the installation's own rules (cmake --install of the data
// component: language files, catalogue, organ programs, pictures, settings file), made
// once per test program in a temporary folder and copied for each test that asks.
#include <filesystem>

namespace testkit {

// The folder as the install laid it; tests copy it rather than change it.
const std::filesystem::path& InstalledProgramFolder();

// A fresh copy of it at `target` (created, or replaced when it exists).
void CopyInstalledProgramFolder(const std::filesystem::path& target);

// The drive folders the same install laid out beside the program folder (drives/<letter>,
// the work folder D among them); tests copy them rather than change them.
std::filesystem::path InstalledDrivesFolder();

}  // namespace testkit
