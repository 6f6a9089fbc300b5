/*
 * Derives from a MenuRow what the list commands need: file paths under the data root, window
 * captions, the voice note's playback and the pending physician note. Files are named by the
 * trimmed ExamId, and a file counts as there only when that ExamId is also usable. The look-ups by
 * ExamId share one template, so both record types are compared by the same rule.
 */
#include "archiveviewer/shell/form_arh_data_menu.h"

#include <QApplication>

#include "archiveviewer/shell/exam_list_rows.h"
#include "archiveviewer/shell/viewer_helpers.h"
#include "archiveviewer/shell/viewer_note.h"
#include "core/control_text.h"
#include "core/file_helpers.h"
#include "platform/sys/paths.h"
#include "platform/sys/process.h"
#include "platform/ui/wave_audio.h"

namespace archiveviewer {

namespace {

// Only blanks are cut, not tabs. A text of blanks alone returns early, because substr would throw
// on a start of npos.
std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The count is capped at the vector's size, so a count of 10 over 4 rows reads 4. Of duplicate ids
// the first wins.
template <class Rows>
int FindById(const Rows& rows, int count, std::string_view examId) {
    const std::string wanted = core::TrimAtControl(examId);
    const int n = std::min<int>(count, int(rows.size()));
    for (int i = 0; i < n; ++i)
        if (core::TrimAtControl(rows[std::size_t(i)].ExamId) == wanted) return i;
    return -1;
}

}  // namespace

bool ExamIdUsable(std::string_view examId) { return IsSafeExamId(Trim(std::string(examId))); }

int НайтиИндексВМассивеСнимков(const std::vector<examstore::ExamRecord>& exams, int count, std::string_view examId) {
    return FindById(exams, count, examId);
}

int НайтиИндексВБольшомМассивеСнимков(const std::vector<selection::ArchiveIndexRecord>& rows, int count,
                                      std::string_view examId) {
    return FindById(rows, count, examId);
}

std::optional<ImageOfRow> ImageOfSelection(const std::string& root, const MenuRow& row) {
    if (Trim(row.sub[3]).empty()) return std::nullopt;
    const std::string& s3 = row.sub[3];
    ImageOfRow out;
    out.path = root + "\\IXO\\" + Trim(row.ExamId()) + ".ixo";
    out.caption = s3 + "  " + row.sub[4] + " " + row.sub[5] + " " + row.sub[7] + " " + row.sub[8] + "  " +
                  row.ExamId() + " |Image";
    // The id is tested first, so a path built from an unusable one never reaches the file search.
    out.found = ExamIdUsable(row.ExamId()) && PathExistsByFind(out.path) > 0;
    return out;
}

std::optional<std::string> ReportPathOf(const std::string& root, const MenuRow& row) {
    const std::string path = root + "\\RTF\\" + Trim(row.ExamId()) + ".rtf";
    if (!ExamIdUsable(row.ExamId()) || PathExistsByFind(path) < 1) return std::nullopt;
    return path;
}

std::string ReportCaptionOf(const MenuRow& row) {
    return row.sub[3] + " " + row.sub[4] + " " + row.ExamId() + " |Report";
}

std::string DataCaptionOf(const MenuRow& row) { return row.sub[3] + " " + row.sub[4] + " " + row.ExamId() + " |Data"; }

SoundOutcome PlaySoundOfSelection(const std::string& root, const MenuRow& row, const std::string& recorder) {
    const std::string sound = root + "\\WAV\\" + Trim(row.ExamId()) + ".wav";
    if (!ExamIdUsable(row.ExamId()) || core::FileExists(sound) != 1) {
        QApplication::beep();
        return SoundOutcome::Missing;
    }
    // The recorder gets a resolved path. Here Recorder means only that the program was started,
    // not that the clip was heard.
    if (core::FileExists(recorder) == 1)
        return platform::StartProgramArgs({recorder, platform::ResolvePath(sound).string()}, 1) > 0
                   ? SoundOutcome::Recorder
                   : SoundOutcome::Failed;
    return platform::ui::PlayWaveBlocking(sound) ? SoundOutcome::Played : SoundOutcome::Failed;
}

void FillPendingViewerNote(Viewer& v, const MenuRow& row) {
    // The values are matched by position, so their order must follow the row type that
    // PendingNoteFromRow takes. The exposure date, sub[3], is not passed on.
    v.PendingViewerNote = PendingNoteFromRow({row.icon, row.sub[1], row.sub[2], row.sub[4], row.sub[5], row.sub[6],
                                              row.sub[7], row.sub[8], row.sub[20]});
}

}  // namespace archiveviewer
