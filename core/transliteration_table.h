#pragma once
// The character table with which texts are rewritten before they leave the workstation
// for outside systems (practice records, hospital result files, DICOM elements).
#include <array>
#include <string>

namespace core {

inline constexpr int kTranslitSlots = 70;

struct TransliterationTable {
    std::array<std::string, kTranslitSlots> TranslitSource;  // one character, or a blank
    std::array<std::string, kTranslitSlots> TranslitTarget;  // four characters, blank-padded
    bool TranslitTableLoaded = false;
    bool TranslitEnabled = false;

    TransliterationTable() {
        TranslitSource.fill(" ");
        TranslitTarget.fill("    ");
    }
};

}  // namespace core
