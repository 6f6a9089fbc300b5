/*
 * Turns the archive paths in the settings into menu entries and opens the examination list
 * windows. ScanArchiveLocations fills the viewer's path table and labels each entry by its volume
 * and by whether examination data is there. The open functions share flags in Viewer: an open flag
 * keeps each kind to one window, and a pending flag tells a list window under construction which
 * kind it is. Windows come from the factory in v.windows, and without it nothing opens.
 */
#include "archiveviewer/shell/archive_locations.h"

#include "archiveviewer/shell/mdi_form1.h"
#include "archiveviewer/shell/viewer_helpers.h"
#include "archiveviewer/shell/viewer_windows.h"
#include "core/control_text.h"
#include "core/file_helpers.h"
#include "core/settings_access.h"
#include "platform/sys/volume.h"

namespace archiveviewer {

namespace {

// A list window is 9900 × 5600 twips.
constexpr int kListWidthTwips = 9900, kListHeightTwips = 5600;

std::string Trimmed(std::string_view text) { return core::TrimAtControl(text); }

}  // namespace

std::string ArchiveLocationLabel(std::string_view path) {
    std::string label = "Not found";
    const std::string root = std::string(path) + "\\";
    if (!platform::GetVolumeLabel(root, label)) platform::GetVolumeLabel(root.substr(0, 3), label);
    label = Trimmed(label);
    // This check comes last because a missing exams.dat overrides the volume label, even when one
    // was found.
    if (core::FileExists(std::string(path) + "\\Exams\\exams.dat") != 1) label = "Data is not found";
    return label;
}

std::vector<ArchiveMenuEntry> ScanArchiveLocations(Viewer& v) {
    std::vector<ArchiveMenuEntry> entries;
    // Cleared first because the loop may stop early; a path from an earlier scan would otherwise
    // stay in the table.
    v.ArchivePaths.fill("");
    for (int i = 0; i < kArchiveLocations; ++i) {
        const std::string nn = core::ZeroPad(std::int16_t(i), 2);
        // Location 0 has the plain key ArcDrive, location 3 has ArcDrive03. If ArcDrive02 is
        // empty, the scan ends there and 03 is not offered.
        const std::string p = Trimmed(core::IniGetStr(v.ctx, "MAIN", i == 0 ? "ArcDrive" : "ArcDrive" + nn, ""));
        // Entry 0 is offered whatever it holds (the start-up has checked it); the others
        // must follow one another without a gap.
        if (i > 0 && p.empty()) break;
        v.ArchivePaths[std::size_t(i)] = p;
        // The second text is Arc, two digits and the path, such as Arc03F:, so the path starts at
        // a fixed place.
        entries.push_back({p + " (" + ArchiveLocationLabel(p) + ")", "Arc" + nn + p});
    }
    return entries;
}

// Three parts are divided by bars: for path F:, label DISK and number 3 the result is Archive
// Examinations|F:(DISK)|03.
std::string ArchiveListCaption(std::string_view path, int nn) {
    return "Archive Examinations|" + std::string(path) + "(" + VolumeLabelOf(path) + ")|" +
           core::ZeroPad(std::int16_t(nn), 2);
}

void OpenAllArchivesOnce(MDIForm1& main) {
    Viewer& v = main.viewer();
    if (v.AllArchivesShown || !v.windows || !v.windows->Available(ViewerWindowKind::AllArchives)) return;
    // Set before the window is created, so a second request arriving meanwhile is turned away; a
    // failed ShowChild takes it back.
    v.AllArchivesShown = true;
    if (!main.ShowChild(v.windows->CreateAllArchivesWindow(), "All archives", kListWidthTwips, kListHeightTwips))
        v.AllArchivesShown = false;
}

namespace {

// Opens one list window whose kind the pending flag tells it; a window that failed its load
// and closed itself frees its kind again.
void OpenList(MDIForm1& main, bool& open, bool& pending, const std::string& caption, bool timing) {
    Viewer& v = main.viewer();
    if (open || !v.windows || !v.windows->Available(ViewerWindowKind::ExamList)) return;
    // Raised only around CreateExamListWindow, so the new window can read its kind from it and a
    // later window of another kind does not find it still set.
    pending = true;
    open = true;
    if (timing && v.settings.LoadingTimingOn) LogTiming(v, "Load dialog");
    QWidget* window = v.windows->CreateExamListWindow();
    pending = false;
    // Without a window nothing would ever clear the open flag, and this kind could not be opened
    // again.
    if (!window) {
        open = false;
        return;
    }
    if (timing && v.settings.LoadingTimingOn) LogTiming(v, "Show dialog");
    main.ShowChild(window, caption, kListWidthTwips, kListHeightTwips);
}

}  // namespace

void OpenCurrentExamList(MDIForm1& main) {
    Viewer& v = main.viewer();
    OpenList(main, v.CurrentListOpen, v.CurrentListPending, "Current Examinations", true);
}

void OpenTemporaryExamList(MDIForm1& main) {
    Viewer& v = main.viewer();
    OpenList(main, v.TemporaryListOpen, v.TemporaryListPending, "Temporary Examinations", false);
}

void OpenArchiveExamList(MDIForm1& main, const std::string& path, int nn) {
    // nn indexes the two flag arrays below, so a number outside them is refused first. Each
    // location has its own flags, so lists of different archives can be open side by side.
    if (nn < 0 || nn >= kArchiveLocations) return;
    Viewer& v = main.viewer();
    OpenList(main, v.ArchiveListOpen[std::size_t(nn)], v.ArchiveListPending[std::size_t(nn)],
             ArchiveListCaption(path, nn), true);
}

}  // namespace archiveviewer
