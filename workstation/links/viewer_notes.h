#pragma once
// The notes the archive viewer leaves for a station, as this station lists them (the record
// is viewernotes/'s). No Qt here: the notes window (form_fromviewer.h) shows what these
// functions read.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app_context.h"
#include "platform/sys/clock.h"
#include "platform/sys/codepage.h"
#include "viewernotes/viewer_note_record.h"

namespace links {

using viewernotes::DecodeViewerNote;
using viewernotes::EncodeViewerNote;
using viewernotes::kViewerNoteSize;
using viewernotes::ViewerNoteFileName;
using viewernotes::ViewerNoteRecord;
inline constexpr int kNotesListed = 999;

struct ListedNote {
    ViewerNoteRecord record;
    std::string path;  // <WorkPath>\<name>
};

// ЗагрузитьСписокMessages: today's notes for this station, oldest first, at most 999; a
// file that is not exactly one record (still being written) is left for a later listing.
std::vector<ListedNote> TodaysViewerNotes(const core::AppContext& ctx, int station, const platform::LocalTime& today);

}  // namespace links
