/*
 * Turns a list row into a note record and later sends it as a file. PendingNoteFromRow fills the
 * patient and examination fields; WriteViewerNote adds the text and the sender, encodes the record
 * once and looks for a free file name.
 */
#include "archiveviewer/shell/viewer_note.h"

#include "core/control_text.h"
#include "platform/sys/files.h"

namespace archiveviewer {

namespace {

std::string TrimBlanks(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    // A text of blanks only ends here, so the search from the end below always finds a character.
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The first n characters of a UTF-8 text.
std::string FirstChars(const std::string& s, std::size_t n) {
    std::size_t at = 0;
    for (std::size_t chars = 0; at < s.size() && chars < n; ++chars) {
        // Steps over the lead byte, then over its continuation bytes (10xxxxxx), so no character
        // is split: one character of "Да" is two bytes.
        ++at;
        while (at < s.size() && (static_cast<unsigned char>(s[at]) & 0xC0) == 0x80) ++at;
    }
    return s.substr(0, at);
}

// A second send within one millisecond would find its name taken; a second is more than
// any two stations send at once.
constexpr int kNameTries = 1000;

}  // namespace

viewernotes::ViewerNoteRecord PendingNoteFromRow(const NoteRow& row) {
    viewernotes::ViewerNoteRecord r;
    r.icon = TrimBlanks(row.icon);
    r.organ = TrimBlanks(row.organ);
    r.projection = TrimBlanks(row.projection);
    r.surname = TrimBlanks(row.surname);
    r.firstName = TrimBlanks(row.firstName);
    r.secondName = TrimBlanks(row.secondName);
    r.birthDate = TrimBlanks(row.birthDate);
    r.sex = TrimBlanks(row.sex);
    r.examId = TrimBlanks(row.examId);
    return r;
}

std::string NoteSender(const Viewer& v) {
    // Console 3 with role 1 gives "Vornak 03 1".
    return "Vornak " + core::ZeroPad(std::int16_t(v.settings.ConsoleCur), 2) + " " +
           std::to_string(v.settings.UserMode);
}

std::optional<std::string> WriteViewerNote(const Viewer& v, int console, viewernotes::ViewerNoteRecord note,
                                           const std::string& text) {
    note.note = FirstChars(TrimBlanks(text), viewernotes::kNoteChars);
    note.second = NoteSender(v);
    const std::string bytes = viewernotes::EncodeViewerNote(note, v.ctx.codePage);
    // Needs the context's clock. Counting in milliseconds lets a retry carry over: after
    // 10:59:59.999 comes 11:00:00.000.
    std::int64_t ms = platform::LocalTimeToEpochMs(v.ctx.clock->Now());
    for (int i = 0; i < kNameTries; ++i, ++ms) {
        const std::string path =
            v.ctx.WorkPath + "\\" + viewernotes::ViewerNoteFileName(console, platform::EpochMsToLocalTime(ms));
        if (platform::WriteFileNew(path, bytes)) return path;
        // The write failed though no file has this name, so the folder is at fault and another
        // name would not help.
        if (!platform::PathExists(path)) return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace archiveviewer
