#pragma once
// A report template: <name>.rtf (the text) and <name>.rid, its 84-byte settings record
// (little-endian numbers, texts one byte a character in the station's code page).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/sys/codepage.h"

namespace report {

inline constexpr std::size_t kTemplateRecordSize = 84;
inline constexpr std::size_t kPhysicTextLength = 60;

struct TemplateSettingsRecord {
    std::uint8_t InsertTitle = 0;
    std::uint8_t InsertData = 0;
    std::uint8_t InsertImage = 0;
    std::uint8_t AutoPhysic = 0;
    std::uint8_t AutoConclusion = 0;
    std::uint8_t ConclusionType = 0;  // analysis result 0 … 5
    std::int32_t OutInstit = 0;       // positions in depout.dat, diag.dat, phys.dat
    std::int32_t OutDiag = 0;
    std::int32_t PhysDiag = 0;
    // Up to 60 characters; empty while the signature text was never entered, which the
    // file keeps as zero bytes (an entered empty text is 60 blanks).
    std::string PhysicText;
    std::string FullMark;  // "Full", four blanks, or empty (zero bytes)

    bool operator==(const TemplateSettingsRecord&) const = default;
};

std::string TemplateRecordToBytes(const TemplateSettingsRecord& r, platform::CodePage cp);
// The leading bytes given (up to 84) over the record; the fields they do not reach stay.
void TemplateRecordFromBytes(std::string_view bytes, platform::CodePage cp, TemplateSettingsRecord& r);

// False, the record unchanged, when the file does not open; a short file fills only the
// fields it holds.
bool ReadTemplateSettings(const std::string& ridPath, platform::CodePage cp, TemplateSettingsRecord& r);
// Through a checked temporary file, so the old record stays until the new one is whole.
bool WriteTemplateSettings(const std::string& ridPath, const TemplateSettingsRecord& r, platform::CodePage cp);

// <name>.rid beside <name>.rtf: the last three characters replaced.
std::string SettingsPathOf(const std::string& rtfPath);

}  // namespace report
