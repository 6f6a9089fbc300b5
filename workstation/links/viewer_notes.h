#pragma once
// The notes the archive viewer leaves for a station: one 660-byte record per file
// <WorkPath>\mph<NN><yyMMddhhmmssmmm>.req. No Qt here: the notes window (form_fromviewer.h)
// shows what these functions read.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app_context.h"
#include "platform/sys/clock.h"
#include "platform/sys/codepage.h"

namespace links {

inline constexpr std::size_t kViewerNoteSize = 660;
inline constexpr int kNotesListed = 999;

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
    std::string second;      // 256, left empty by the writer
};

// Exactly 660 bytes; anything else is no note (yet).
std::optional<ViewerNoteRecord> DecodeViewerNote(std::string_view bytes, platform::CodePage cp);
std::string EncodeViewerNote(const ViewerNoteRecord& note, platform::CodePage cp);

// mph<NN><yyMMddhhmmssmmm>.req of a note written at `t` for station `station`.
std::string ViewerNoteFileName(int station, const platform::LocalTime& t);

struct ListedNote {
    ViewerNoteRecord record;
    std::string path;  // <WorkPath>\<name>
};

// ЗагрузитьСписокMessages: today's notes for this station, oldest first, at most 999; a
// file that is not exactly one record (still being written) is left for a later listing.
std::vector<ListedNote> TodaysViewerNotes(const core::AppContext& ctx, int station, const platform::LocalTime& today);

}  // namespace links
