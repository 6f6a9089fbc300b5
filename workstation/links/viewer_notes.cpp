#include "workstation/links/viewer_notes.h"

#include <algorithm>

#include "core/control_text.h"
#include "platform/sys/files.h"
#include "workstation/links/station_files.h"

namespace links {

namespace {

struct Field {
    std::string ViewerNoteRecord::*member;
    std::size_t width;
};

constexpr Field kFields[] = {
    {&ViewerNoteRecord::icon, 3},        {&ViewerNoteRecord::organ, 10},     {&ViewerNoteRecord::projection, 15},
    {&ViewerNoteRecord::surname, 30},    {&ViewerNoteRecord::firstName, 30}, {&ViewerNoteRecord::secondName, 30},
    {&ViewerNoteRecord::birthDate, 10},  {&ViewerNoteRecord::sex, 1},        {&ViewerNoteRecord::examId, 19},
    {&ViewerNoteRecord::note, 256},      {&ViewerNoteRecord::second, 256},
};

std::string Pad(int n, int width) { return core::ZeroPad(std::int16_t(n), width); }

std::string DayStamp(const platform::LocalTime& t) {
    return Pad(t.year % 100, 2) + Pad(t.month, 2) + Pad(t.day, 2);
}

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
    return "mph" + Pad(station, 2) + DayStamp(t) + Pad(t.hour, 2) + Pad(t.minute, 2) + Pad(t.second, 2) +
           Pad(t.millisecond, 3) + ".req";
}

std::vector<ListedNote> TodaysViewerNotes(const core::AppContext& ctx, int station, const platform::LocalTime& today) {
    const std::string pattern = ctx.WorkPath + "\\mph" + Pad(station, 2) + DayStamp(today) + "?????????.req";
    std::vector<platform::FindEntry> found = platform::FindFiles(pattern);
    std::erase_if(found, [](const platform::FindEntry& e) { return (e.attributes & 16) || e.size != kViewerNoteSize; });
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    std::vector<ListedNote> out;
    for (const platform::FindEntry& e : found) {
        if (out.size() >= std::size_t(kNotesListed)) break;
        const std::string path = ctx.WorkPath + "\\" + core::CutAtControl(e.name);
        const std::optional<std::string> bytes = ReadAtMost(path, kViewerNoteSize + 1);
        if (!bytes) continue;
        std::optional<ViewerNoteRecord> r = DecodeViewerNote(*bytes, ctx.codePage);
        if (!r) continue;
        out.push_back({std::move(*r), path});
    }
    return out;
}

}  // namespace links
