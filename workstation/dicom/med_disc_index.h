#pragma once
// The medical disc's index `in.dat` at the root of the disc: [MD] TS (the bytes of the
// DICOM files plus a start value), [MD] Cnt and one [ImNNN] section per examination.
// Plain text, no file access: the adding writes it through the profile functions.
#include <array>
#include <cstdint>
#include <utility>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "workstation/examstore/exam_record.h"

namespace dicom {

inline constexpr std::int64_t kMedDiskStartSize = 384535;
inline constexpr std::int64_t kMedDiskMaxBytes = 671088640;  // 640 MB
inline constexpr std::int32_t kMedDiskMaxItems = 300;

// The section of the n-th examination: "Im001" … "Im999", then "Im1000".
std::string MedDiskSectionName(std::int32_t n);

// The ten keys of one examination's section, in the order they are written.
struct MedDiskItem {
    std::string ImN, PID, Nm, S, BD, BPE, ID, IT, IP, Com;
};

// The section's values for a record: its captions, the file's path below the disc root
// and the report's first characters. Every control character becomes a blank, so each
// value stays one line of the file.
MedDiskItem MakeMedDiskItem(const examstore::ExamRecord& r, std::string_view examCaption,
                            std::string_view projectionCaption, std::string_view pathBelowRoot,
                            std::string_view reportText);

// The section's keys and values in their order.
std::array<std::pair<const char*, std::string>, 10> MedDiskItemKeys(const MedDiskItem& m);

// The same keys naming the item's fields, for a reader.
std::array<std::pair<const char*, std::string*>, 10> MedDiskItemFields(MedDiskItem& m);

// What an index file holds as far as adding relies on it.
struct MedDiskIndex {
    bool hasTotal = false;
    std::int64_t totalBytes = kMedDiskStartSize;  // [MD] TS when it reads as a number
    std::int32_t count = 0;                       // [MD] Cnt when it reads as a number
    std::set<std::string> paths;                  // every IP, upper-cased, '\' separated
};
MedDiskIndex ReadMedDiskIndex(std::string_view content);

// The examinations an index lists, for a viewer of the disc: [MD] Cnt (0 when it is no
// number) and the sections Im001, Im002 … in order up to the count, ending at the first
// section the file lacks. Values as the file holds them (single-byte), blanks trimmed.
struct MedDiskListing {
    std::int32_t count = 0;
    std::vector<MedDiskItem> items;
};
MedDiskListing ReadMedDiskListing(std::string_view content);

// The ExamId that a file's path below the disc root names (station, day and time
// folders, as the disc places a file), "" when the path does not name one.
std::string ExamIdOfMedDiskPath(std::string_view pathBelowRoot);

// The path text as an index compares it: upper case, '\' separators.
std::string IndexPathKey(std::string_view path);

}  // namespace dicom
