#pragma once
// The list window's menu commands as steps on the selected row: what each command hands to
// the window it opens and when it refuses, the look-ups of an examination by its ExamId, and
// the voice note. The list window (form_arh_data.h) calls them from its context menu and
// from Enter; the windows themselves open through ViewerWindows.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "archivewriter/selection/archive_index_record.h"
#include "archiveviewer/shell/viewer.h"
#include "workstation/examstore/exam_record.h"

namespace archiveviewer {

// The selected row as the commands read it: its icon key and its sub-items by index
// (1 Organ, 2 Proj, 3 DateXRay, 4 Surname, 5 TrimName, 6 TrimSecondName, 7 BirthDate,
// 8 Sex, 20 ID).
struct MenuRow {
    std::string icon;
    std::array<std::string, 21> sub;
    const std::string& ExamId() const { return sub[20]; }
};

// An identifier that may become a file name or an argument (IsSafeExamId) once the blanks
// around it are trimmed. Any other row is listed but its commands find nothing.
bool ExamIdUsable(std::string_view examId);

// The first index whose ExamId, cut at a control character and trimmed, equals the text
// (so cut and trimmed), or -1.
int НайтиИндексВМассивеСнимков(const std::vector<examstore::ExamRecord>& exams, int count, std::string_view examId);
int НайтиИндексВБольшомМассивеСнимков(const std::vector<selection::ArchiveIndexRecord>& rows, int count,
                                      std::string_view examId);

// Image of Selection: nothing for a row without an exposure date (no image taken, no
// message); otherwise the image path under the data root and the image window's caption.
struct ImageOfRow {
    std::string path;     // <root>\IXO\<ExamId>.ixo
    std::string caption;  // date  surname name birth sex  ExamId |Image
    bool found = false;   // a usable ExamId whose image is there
};
std::optional<ImageOfRow> ImageOfSelection(const std::string& root, const MenuRow& row);
// Report of Selection: <root>\RTF\<ExamId>.rtf when the ExamId is usable and the report
// is there, and "<date> <surname> <ExamId> |Report".
std::optional<std::string> ReportPathOf(const std::string& root, const MenuRow& row);
std::string ReportCaptionOf(const MenuRow& row);
// Data of Selection: "<date> <surname> <ExamId> |Data".
std::string DataCaptionOf(const MenuRow& row);

// Sound of Selection: the voice note <root>\WAV\<ExamId>.wav. A missing note beeps. The
// sound recorder, when the station has it, gets the file as its one argument and the
// command returns; otherwise the clip plays here, the windows kept drawn while it plays.
enum class SoundOutcome { Missing, Recorder, Played, Failed };
SoundOutcome PlaySoundOfSelection(const std::string& root, const MenuRow& row,
                                  const std::string& recorder = "C:\\WINDOWS\\sndrec32.exe");

// Physician message: PendingViewerNote from the row, the note and sender left blank.
void FillPendingViewerNote(Viewer& v, const MenuRow& row);

// The menu's messages; built into the window, not taken from its language file.
inline constexpr char kImageNotFound[] = "Image is not found";
inline constexpr char kDataNotFound[] = "Data is not found";
inline constexpr char kReportNotFound[] = "Report not found";

}  // namespace archiveviewer
