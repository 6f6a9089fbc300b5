#pragma once
// What the disc viewer lists for a folder: the examination list file lying in it, else the
// list of an archive disc (Exams\exams.dat below it), else the examinations of a medical
// disc's index in.dat. Read-only and shared; nothing is written, nothing else is opened.
#include <cstdint>
#include <string>
#include <vector>

namespace discviewer {

inline constexpr const char* kListMissing = "Exams.dat not found!";
inline constexpr const char* kHeaderBad = "Exams.dat is bad (Header)!";
inline constexpr const char* kCriticalError = "Critical error, count = ";

enum class DiscListKind { None, ExamList, MedDiskIndex };

struct DiscListFile {
    DiscListKind kind = DiscListKind::None;
    std::string path;
};

// The file to list in `folder`, names compared without regard to case; a folder standing
// where a file is looked for does not count.
DiscListFile FindDiscList(const std::string& folder);

struct DiscListLoad {
    // The count label's text; empty until a header has been read.
    std::string countText;
    std::vector<std::string> rows;     // in file order, UTF-8
    std::vector<std::string> messages;  // each a critical box, in order
};

// The list as the window shows it; a failure midway keeps the rows read before it.
DiscListLoad LoadDiscList(const std::string& folder);

// The two readings alone, of a file already found.
DiscListLoad LoadExamListFile(const std::string& path);
DiscListLoad LoadMedDiskIndexFile(const std::string& path);

}  // namespace discviewer
