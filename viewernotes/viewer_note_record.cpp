#include "viewernotes/viewer_note_record.h"

#include "core/control_text.h"

namespace viewernotes {

namespace {

struct Field {
    std::string ViewerNoteRecord::*member;
    std::size_t width;
};

constexpr Field kFields[] = {
    {&ViewerNoteRecord::icon, 3},        {&ViewerNoteRecord::organ, 10},     {&ViewerNoteRecord::projection, 15},
    {&ViewerNoteRecord::surname, 30},    {&ViewerNoteRecord::firstName, 30}, {&ViewerNoteRecord::secondName, 30},
    {&ViewerNoteRecord::birthDate, 10},  {&ViewerNoteRecord::sex, 1},        {&ViewerNoteRecord::examId, 19},
    {&ViewerNoteRecord::note, kNoteChars}, {&ViewerNoteRecord::second, 256},
};

std::string Pad(int n, int width) { return core::ZeroPad(std::int16_t(n), width); }

}  // namespace

std::optional<ViewerNoteRecord> DecodeViewerNote(std::string_view bytes, platform::CodePage cp) {
    if (bytes.size() != kViewerNoteSize) return std::nullopt;
    ViewerNoteRecord r;
    std::size_t at = 0;
    for (const Field& f : kFields) {
        r.*f.member = platform::FromAnsi(bytes.substr(at, f.width), cp);
        at += f.width;
    }
    return r;
}

std::string EncodeViewerNote(const ViewerNoteRecord& note, platform::CodePage cp) {
    std::string out;
    out.reserve(kViewerNoteSize);
    for (const Field& f : kFields) {
        std::string bytes = platform::ToAnsi(note.*f.member, cp);
        bytes.resize(f.width, ' ');
        out += bytes;
    }
    return out;
}

std::string ViewerNoteFileName(int station, const platform::LocalTime& t) {
    return "mph" + Pad(station, 2) + Pad(t.year % 100, 2) + Pad(t.month, 2) + Pad(t.day, 2) + Pad(t.hour, 2) +
           Pad(t.minute, 2) + Pad(t.second, 2) + Pad(t.millisecond, 3) + ".req";
}

}  // namespace viewernotes
