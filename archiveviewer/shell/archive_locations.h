#pragma once
// The archive locations named in the settings ([MAIN] ArcDrive, then ArcDrive01 … 99 while
// they are consecutive), each offered with its volume label, and the list windows opened
// once per kind of location.
#include <string>
#include <string_view>
#include <vector>

#include "archiveviewer/shell/viewer.h"

namespace archiveviewer {

class MDIForm1;

struct ArchiveMenuEntry {
    std::string text;  // E: (ARC_0007)
    std::string key;   // Arc07E:
};

// Fills v.ArchivePaths and gives the drop-down's entries, one per location.
std::vector<ArchiveMenuEntry> ScanArchiveLocations(Viewer& v);

// The volume label of a location's root (of its drive for a folder), "Not found" when it
// cannot be read, "Data is not found" when the location holds no \Exams\exams.dat.
std::string ArchiveLocationLabel(std::string_view path);

// Archive Examinations|E:(ARC_0007)|07
std::string ArchiveListCaption(std::string_view path, int nn);

// The list windows: each kind at most once at a time; a request while it is open does
// nothing (the window is not brought forward).
void OpenAllArchivesOnce(MDIForm1& main);
void OpenCurrentExamList(MDIForm1& main);
void OpenTemporaryExamList(MDIForm1& main);
void OpenArchiveExamList(MDIForm1& main, const std::string& path, int nn);

}  // namespace archiveviewer
