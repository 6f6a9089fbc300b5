/*
 * Finds one station's note files of one day by a name pattern in the work folder, drops folders
 * and files of the wrong size, then reads and decodes the rest in name order until the list is
 * full. A file that cannot be read or decoded is passed over without ending the listing. Nothing
 * is kept between calls.
 */
#include "workstation/links/viewer_notes.h"

#include <algorithm>

#include "core/control_text.h"
#include "platform/sys/files.h"
#include "workstation/links/station_files.h"

namespace links {

namespace {

std::string Pad(int n, int width) { return core::ZeroPad(std::int16_t(n), width); }

// Two digits each for year, month and day: 5 March 2024 gives "240305".
std::string DayStamp(const platform::LocalTime& t) {
    return Pad(t.year % 100, 2) + Pad(t.month, 2) + Pad(t.day, 2);
}

}  // namespace

std::vector<ListedNote> TodaysViewerNotes(const core::AppContext& ctx, int station, const platform::LocalTime& today) {
    const std::string pattern = ctx.WorkPath + "\\mph" + Pad(station, 2) + DayStamp(today) + "?????????.req";
    std::vector<platform::FindEntry> found = platform::FindFiles(pattern);
    std::erase_if(found, [](const platform::FindEntry& e) { return (e.attributes & 16) || e.size != kViewerNoteSize; });
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    std::vector<ListedNote> out;
    for (const platform::FindEntry& e : found) {
        if (out.size() >= std::size_t(kNotesListed)) break;
        const std::string path = ctx.WorkPath + "\\" + core::CutAtControl(e.name);
        // One byte above the record size, so that a file grown since the search is not cut to look
        // like one whole record.
        const std::optional<std::string> bytes = ReadAtMost(path, kViewerNoteSize + 1);
        if (!bytes) continue;
        std::optional<ViewerNoteRecord> r = DecodeViewerNote(*bytes, ctx.codePage);
        if (!r) continue;
        out.push_back({std::move(*r), path});
    }
    return out;
}

}  // namespace links
