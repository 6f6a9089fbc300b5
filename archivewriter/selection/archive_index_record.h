#pragma once
// The index of all archives, bigexams.dat: a 31-byte header, then one 329-byte record per
// archived examination, in the order of archiving. Integers little-endian, texts one byte a
// character in the station's code page, blank-padded, no terminator. The archive writer
// appends to it; the archive viewer reads it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/sys/codepage.h"

namespace selection {

inline constexpr std::size_t kArchiveIndexHeaderSize = 31;
inline constexpr std::size_t kArchiveIndexRecordSize = 329;
inline constexpr std::size_t kDiscLabelLength = 11;

// The fourth byte of the last 32-bit value is never stored, so the header is 31 bytes.
// The text and the two reserved values are carried through every append as they stand.
struct ArchiveIndexHeader {
    std::int32_t count = 0;
    std::string text = std::string(19, 'z');  // 19 raw bytes
    std::int32_t reserved24 = 0;
    std::uint32_t reserved28 = 0;  // only the low three bytes are stored

    bool operator==(const ArchiveIndexHeader&) const = default;
};

// Texts hold UTF-8; a record read from a file keeps its blank padding, so that writing it
// again gives the same bytes.
struct ArchiveIndexRecord {
    std::string iconCode;        // 0, 3
    std::string frameNumber;     // 3, 4
    std::string organName;       // 7, 10
    std::string projectionName;  // 17, 15
    std::uint8_t imageTaken = 0;  // 32
    std::string xrayDate;         // 33, 8  DDMMYYYY
    std::string radiographer;     // 41, 15
    std::string surname;          // 56, 30
    std::string firstName;        // 86, 30
    std::string secondName;       // 116, 30
    std::string birthDay;         // 146, 2
    std::string birthMonth;       // 148, 2
    std::string birthYear;        // 150, 4
    std::uint8_t sex = 0;         // 154: 0 not set, 1 female, 2 male
    std::string contingent;       // 155, 10
    std::string occupation;       // 165, 20
    std::string referringInstitution;  // 185, 20
    std::string department;            // 205, 10
    std::string supposedDiagnosis;     // 215, 20
    std::uint8_t analysisResult = 0;   // 235: 0 … 5
    std::string referredTo;            // 236, 20
    std::string finalDiagnosis;        // 256, 20
    std::string diagnosisDate;         // 276, 8  DDMMYYYY
    std::string physician;             // 284, 15
    std::string discLabel;             // 299, 11
    std::string ExamId;                // 310, 19

    bool operator==(const ArchiveIndexRecord&) const = default;
};

// Exactly kArchiveIndexHeaderSize bytes; the gap byte at 23 is written as 0.
std::string ArchiveIndexHeaderToBytes(const ArchiveIndexHeader& header);
// nullopt when fewer than kArchiveIndexHeaderSize bytes are given.
std::optional<ArchiveIndexHeader> ArchiveIndexHeaderFromBytes(std::string_view bytes);

// Exactly kArchiveIndexRecordSize bytes at `out`: texts cut or blank-padded to their width.
void ArchiveIndexRecordToBytes(const ArchiveIndexRecord& record, platform::CodePage cp, char* out);
std::string ArchiveIndexRecordToBytes(const ArchiveIndexRecord& record, platform::CodePage cp);
// `bytes` must hold at least kArchiveIndexRecordSize bytes; only those are read.
ArchiveIndexRecord ArchiveIndexRecordFromBytes(std::string_view bytes, platform::CodePage cp);

// The disc label field of a stored record, without decoding the rest.
std::string_view StoredDiscLabel(std::string_view recordBytes);

// The size a consistent index of `count` records has.
constexpr std::int64_t ArchiveIndexFileSize(std::int64_t count) {
    return std::int64_t(kArchiveIndexHeaderSize) + std::int64_t(kArchiveIndexRecordSize) * count;
}

}  // namespace selection
