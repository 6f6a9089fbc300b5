#pragma once
// The viewer's own small helpers: existence by directory search, the dictionary lists that
// are read and never created, the record count of the index of all archives, the two
// diagnostic logs, the volume label of a drive, and its message boxes.
#include <cstdint>
#include <string>
#include <string_view>

#include "archiveviewer/shell/viewer.h"
#include "platform/ui/message_box.h"
#include "workstation/examstore/dictionary_record.h"

namespace archiveviewer {

platform::ui::MsgResult ShowViewerMessage(const core::AppContext& ctx, std::string_view text,
                                          platform::ui::MsgIcon icon,
                                          platform::ui::MsgButtons buttons = platform::ui::MsgButtons::Ok);
// ErrorText, the decimal code and RebootText joined, with the error icon.
void ShowViewerCritical(const core::AppContext& ctx, std::int32_t code);

// 1 when a file or folder matches the path or wildcard pattern, else −1.
int PathExistsByFind(std::string_view pattern);

enum class ListLoad { Loaded, Missing, Bad, Failed };
// A dictionary list as the viewer reads it: a missing file gives Missing (found −1) and
// changes nothing; a count whose records do not fit the file shows "<path> is bad!" and
// gives Bad (the list unchanged); a negative count or a read fault shows the critical
// message 4001 and gives Failed, which ends the load of the caller's window. Count 0 is an
// empty list.
ListLoad ListFileLoadNoCreate(const Viewer& v, std::string_view path, examstore::DictionaryList& list,
                              std::int32_t& count, std::int32_t& found);
// The trimmed text of entry `code`; "" with found −1 when there is no such entry.
std::string ListEntryByCode(std::int32_t code, const examstore::DictionaryList& list, std::int32_t count,
                            std::int32_t& found);

// The record count of <BigExamsPath>\BibExams\bigexams.dat, −1 when it cannot be opened; a
// header that cannot be read shows the critical message 100511 and gives −1.
std::int32_t ReadArchiveIndexCount(const Viewer& v);

// [TIME] <step> = hh:mm:ss.mmm in <AppPath>\time.ini.
void LogTiming(const Viewer& v, std::string_view step);
// [Log] <point> = <text> in <AppPath>\Error\Vornak.log.
void LogViewer(const Viewer& v, std::string_view point, std::string_view text);

// The volume label of the drive a text begins with: "" for a text too short to name one,
// "Not found" when the volume cannot be read.
std::string VolumeLabelOf(std::string_view driveOrPath);

// True when this station must wait before it reads the working folder: reading control
// on, not station 1, and the capture marker <WorkPath>\IsCapture.123 present.
bool CaptureMarkerBlocksReading(const Viewer& v);

}  // namespace archiveviewer
