#pragma once
// The legacy store's patient file man.dat: 605-byte records without header or padding,
// texts in the station's single-byte code page, each ending at its first control byte.
// A record becomes one row of the patient table: its number, its mark (deleted, archival
// or current) and its texts cleaned, upper-cased, "?" for an empty one.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/sys/codepage.h"

namespace archivedb {

inline constexpr std::size_t kLegacyRecordSize = 605;
inline constexpr int kPatientColumnCount = 19;

// The patient table's columns in their order, and their sizes.
enum PatientColumn : int {
    kNumPat, kPropert, kSurname, kName, kSecName, kBirthDay, kPatientID, kSex, kAddress, kOccupat, kTelephon,
    kAddData, kAddField1, kAddField2, kAddField3, kAddField4, kAddField5, kAddField6, kArcLabel,
};
inline constexpr std::array<const char*, kPatientColumnCount> kPatientColumnNames = {
    "NumPat",    "Propert",   "Surname",   "Name",      "SecName",   "BirthDay",  "PatientID",
    "Sex",       "Address",   "Occupat",   "Telephon",  "AddData",   "AddField1", "AddField2",
    "AddField3", "AddField4", "AddField5", "AddField6", "ArcLabel"};
inline constexpr std::array<int, kPatientColumnCount> kPatientColumnSizes = {6,  1,  30, 30, 30, 10, 10, 1,  167, 128,
                                                                             12, 128, 11, 11, 11, 11, 11, 11, 13};

using PatientRow = std::array<std::string, kPatientColumnCount>;

// Record `number` (counted from 1) as its row; nothing when it fails its structure checks:
// a text holding a byte the code page leaves undefined, or a birth date part holding
// anything but digits and blanks. A value longer than its column is cut to it.
std::optional<PatientRow> LegacyPatientRowOf(std::span<const std::uint8_t, kLegacyRecordSize> record,
                                             std::int32_t number, platform::CodePage cp);

}  // namespace archivedb
