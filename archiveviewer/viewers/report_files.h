#pragma once
// The report window's files: whether Save may write the report back, the word processor's
// copies and their cleaning.
#include <string>
#include <vector>

#include "archiveviewer/viewers/viewer_values.h"
#include "platform/sys/clock.h"

namespace viewers {

enum class ReportSaveCheck { Allowed, Blank, OnArchive, LockedElsewhere };

// Save writes only a report outside every archive: not under the archive-disc root nor any
// archive location (compared as resolved folders, without regard to letter case), and not
// one another station or program holds open.
ReportSaveCheck CheckReportSave(const ViewerValues& v, const std::string& reportPath);

// "Report" HH MM SS cc ".rtf" under <AppPath>\Report.
std::string ExportCopyPath(const std::string& appPath, const platform::LocalTime& t);
// Export copies older than a day are removed (the word processor has long read them).
void RemoveOldExportCopies(const std::string& appPath);
// Makes the copy readable by its owner only.
bool RestrictToOwner(const std::string& path);

// "rtf" at the end in any letter case saves rich text.
bool SavesAsRichText(const std::string& name);

}  // namespace viewers
