#pragma once
// The physician's note as the viewer sends it: the record from a list row, and the note file
// written into the work folder so that the addressed station never sees part of one.
#include <optional>
#include <string>

#include "archiveviewer/shell/viewer.h"
#include "viewernotes/viewer_note_record.h"

namespace archiveviewer {

// The sub-items of a list row that a note carries, trimmed; note and sender left blank.
struct NoteRow {
    std::string icon, organ, projection, surname, firstName, secondName, birthDate, sex, examId;
};
viewernotes::ViewerNoteRecord PendingNoteFromRow(const NoteRow& row);

// Who sent a note, for the record's reserved field: "Vornak", this console, the login's role.
std::string NoteSender(const Viewer& v);

// Writes <WorkPath>\mph<NN><time>.req from `note` with `text` (blanks trimmed, cut at 256
// characters) and the sender. The file is written whole under a name no reader lists, synced
// and then given its name without replacing one; a name already taken (another note in the
// same millisecond) takes the next millisecond. The path written, or nothing when the work
// folder cannot be written.
std::optional<std::string> WriteViewerNote(const Viewer& v, int console, viewernotes::ViewerNoteRecord note,
                                           const std::string& text);

}  // namespace archiveviewer
