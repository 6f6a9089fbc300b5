#pragma once
// The texts and catalogue tables the examination book shows, as the main window's load
// prepared them: the shell copies them in after the catalogue and the language are known.
#include <array>
#include <string>
#include <vector>

namespace exambook {

inline constexpr int kBookColumns = 14;
inline constexpr int kWaitingColumns = 12;
inline constexpr const char* kNoIcon = "NPR";

struct BookTexts {
    std::string UnknownEntryText = "!?";
    std::string SexText1;
    std::string SexText2;
    std::array<std::string, 6> ExamTypeTexts;
    // Indexed by examination number 0 … 99 and projection number 0 … 9; missing entries are "".
    std::vector<std::string> ExamCaptions;
    std::vector<std::string> ProjectionCaptions;
    std::vector<std::array<std::string, 10>> ExamIconTable;

    std::string ExamCaption(int organ) const;
    std::string ProjectionCaption(int projection) const;
    std::string Icon(int organ, int projection) const;

    bool operator==(const BookTexts&) const = default;
};

}  // namespace exambook
