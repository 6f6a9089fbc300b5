#pragma once
// A physician's note from the archive viewer to one station: one 660-byte record of
// blank-padded single-byte texts per file <WorkPath>\mph<NN><yyMMddhhmmssmmm>.req. The
// viewer writes it, the addressed workstation lists and deletes it; both use these rules.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/sys/clock.h"
#include "platform/sys/codepage.h"

namespace viewernotes {

inline constexpr std::size_t kViewerNoteSize = 660;
inline constexpr std::size_t kNoteChars = 256;

// The fields as stored, UTF-8, blanks kept.
struct ViewerNoteRecord {
    std::string icon;        // 3
    std::string organ;       // 10
    std::string projection;  // 15
    std::string surname;     // 30
    std::string firstName;   // 30
    std::string secondName;  // 30
    std::string birthDate;   // 10
    std::string sex;         // 1
    std::string examId;      // 19
    std::string note;        // 256
    std::string second;      // 256: who sent it; the reader does not use it
};

// Exactly 660 bytes; anything else is no note (yet).
std::optional<ViewerNoteRecord> DecodeViewerNote(std::string_view bytes, platform::CodePage cp);
// Each field cut or blank-padded to its width.
std::string EncodeViewerNote(const ViewerNoteRecord& note, platform::CodePage cp);

// mph<NN><yyMMddhhmmssmmm>.req of a note written at `t` for station `station`.
std::string ViewerNoteFileName(int station, const platform::LocalTime& t);

}  // namespace viewernotes
