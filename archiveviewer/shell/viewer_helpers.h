#pragma once
// The viewer's own small helpers: existence by directory search, the two diagnostic logs,
// the volume label of a drive, the capture station's marker and the all-archives working copy.
#include <cstdint>
#include <string>
#include <string_view>

#include "archiveviewer/shell/viewer.h"
#include "archiveviewer/shell/viewer_lists.h"
#include "archiveviewer/shell/viewer_messages.h"

namespace archiveviewer {

// 1 when a file or folder matches the path or wildcard pattern, else −1.
int PathExistsByFind(std::string_view pattern);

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

// The all-archives window's working copy <AppPath>\Temp\be.mdb.
std::string AllArchivesWorkingCopy(const Viewer& v);
// Removes the working copy and its journal: when the window closes, and at start for the
// copy a killed run left (it holds every patient of every archive).
void RemoveAllArchivesWorkingCopy(const Viewer& v);

}  // namespace archiveviewer
