#pragma once
// One examination of the book: 85 fields, 1116 bytes in files, written field by field
// (little-endian numbers, texts in the station's code page, the 16 gap bytes 0).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/sys/codepage.h"

namespace examstore {

inline constexpr std::size_t kExamRecordSize = 1116;
inline constexpr std::size_t kExamIdLength = 19;

// Texts hold UTF-8; a record read from a file keeps the fields' blank padding.
struct ExamRecord {
    std::string ExamId;       // 0, 19
    std::string imageNumber;  // 19, 4
    std::int32_t organNumber = 0;
    std::int32_t projectionNumber = 0;
    std::uint8_t bodyBuild = 0;
    std::int32_t kv = 0;
    std::int32_t mas = 0;
    std::int32_t exposureMs = 0;
    std::int32_t masTenths = 0;
    std::string fullMark;  // 52, 4
    std::string doseText;  // 56, 6
    std::uint8_t imageTaken = 0;
    std::string xrayDate;      // 63, 8  DDMMYYYY
    std::string xrayTime;      // 71, 8  HHMMSScc
    std::string standCode;     // 79, 1
    std::string requestId;     // 80, 12
    std::string extraText;     // 92, 4
    std::string gammaPercent;  // 96, 3
    std::int32_t radiographerCode = 0;
    std::uint8_t previousPatient = 0;
    std::string surname;      // 105, 30
    std::string firstName;    // 135, 30
    std::string secondName;   // 165, 30
    std::string birthDay;     // 195, 2
    std::string birthMonth;   // 197, 2
    std::string birthYear;    // 199, 4
    std::string reserved203;  // 203, 4
    std::uint8_t sex = 0;
    std::uint8_t idRepaired = 0;
    std::string reserved209;  // 209, 30
    std::string reserved239;  // 239, 10
    std::string reserved249;  // 249, 10
    std::int32_t reserved260 = 0;
    std::string reserved264;  // 264, 15
    std::string reserved279;  // 279, 30
    std::string reserved309;  // 309, 30
    std::int32_t reserved340 = 0;
    std::int32_t reserved344 = 0;
    std::int32_t reserved348 = 0;
    std::uint8_t reserved352 = 0;
    std::uint8_t reserved353 = 0;
    std::int16_t reserved354 = 0;
    std::string reserved356;  // 356, 8
    std::uint8_t reserved364 = 0;
    std::int32_t contingent = 0;
    std::string historyNumber;  // 372, 10
    std::string reserved382;    // 382, 2
    std::string reserved384;    // 384, 2
    std::string reserved386;    // 386, 4
    std::string occupation;     // 390, 64
    std::string reserved454;    // 454, 16
    std::string reserved470;    // 470, 16
    std::string address;        // 486, 80
    std::string telephone;      // 566, 15
    std::int32_t referringCode = 0;
    std::string department;          // 588, 10
    std::string ward;                // 598, 10
    std::string anamnesis;           // 608, 64
    std::string reserved672;         // 672, 64
    std::string studyInstanceUid;    // 736, 64
    std::string reserved800;         // 800, 32
    std::string reserved832;         // 832, 16
    std::string reserved848;         // 848, 8
    std::string reserved856;         // 856, 4
    std::string dicomState;          // 860, 1
    std::string previousReportMark;  // 861, 1
    std::string reserved862;         // 862, 1
    std::string reserved863;         // 863, 1
    std::string medicalAlerts;       // 864, 64
    std::string reserved928;         // 928, 32
    std::string reserved960;         // 960, 32
    std::string complaints;          // 992, 64
    std::int32_t supposedDiagCode = 0;
    std::uint8_t analysisResult = 0;
    std::int32_t referredToCode = 0;
    std::int32_t finalDiagCode = 0;
    std::string diagDate;  // 1072, 8  DDMMYYYY
    std::string diagTime;  // 1080, 4  HHMM
    std::int32_t physicianCode = 0;
    std::string additionalData;  // 1088, 10
    std::string reserved1098;    // 1098, 4
    std::string reserved1102;    // 1102, 3
    std::string reserved1105;    // 1105, 3
    std::string imageState;      // 1108, 4
    std::string endMark;         // 1112, 4  always "endp"

    bool operator==(const ExamRecord&) const = default;
};

// A record as every operation that makes one starts it: texts blank, numbers 0, "endp".
ExamRecord BlankExamRecord();

// File form: exactly kExamRecordSize bytes at `out`.
void ExamRecordToBytes(const ExamRecord& record, platform::CodePage cp, char* out);
std::string ExamRecordToBytes(const ExamRecord& record, platform::CodePage cp);
// The same with every empty text field left as 0 bytes instead of blanks: the records of a
// list rebuilt from images, where what the block does not give stays 0.
std::string ExamRecordToBytesEmptyAsZero(const ExamRecord& record, platform::CodePage cp);
// Sets the bytes of a stored record that the encoding writes itself (the gaps between the
// fields and the end mark "endp"), so that the bytes equal the encoding of their decoding.
void NormalizeRecordBytes(char* record);
// The bytes are already in that form: NormalizeRecordBytes would change none of them.
bool IsNormalRecordBytes(const char* record);
// `bytes` must hold at least kExamRecordSize bytes; only the first kExamRecordSize are read.
ExamRecord ExamRecordFromBytes(std::string_view bytes, platform::CodePage cp);
// The same into an existing record, reusing its texts' storage; false (record unchanged)
// when `bytes` is shorter than a record.
bool ExamRecordFromBytes(std::string_view bytes, platform::CodePage cp, ExamRecord& into);

}  // namespace examstore
