#pragma once
// The windows of the viewer that other folders build: the shell opens them only through
// this interface, which the program implements. Each Create call makes a new window and
// runs its load now (it reads the hand-over values and pending flags of the Viewer then);
// the shell gives it its caption and size and shows it as a child of the main window.
// nullptr: the load failed and the window has closed itself (its message is shown).
#include <string>

class QWidget;

namespace examstore {
struct ExamRecord;
}
namespace selection {
struct ArchiveIndexRecord;
}

namespace archiveviewer {

enum class ViewerWindowKind {
    Image,         // Form1: one new window per opening
    ExamList,      // Form_ArhData: current, temporary and archive location lists
    AllArchives,   // Form_ArhDataMDB
    LegacyStore,   // Form_ArhDataMDB_UXF
    Calendar,      // Form_Calendar: the day planner, a separate window
    ExamFind,      // Form_Find: the search dialog of a list window
    ExamData,      // Form_DataExam: the read-only card of one examination
};

class ViewerWindows {
  public:
    virtual ~ViewerWindows() = default;

    // False while the window is not built yet: the commands that open it stay disabled.
    virtual bool Available(ViewerWindowKind kind) const = 0;

    // Reads ViewerImagePathBytes, ViewerWindowCaption, ViewerRotateDefault and
    // ImageFromWorkingData of the Viewer.
    virtual QWidget* CreateImageWindow() = 0;
    // Takes its kind from the first set of CurrentListPending, TemporaryListPending,
    // ArchiveListPending[0..99] and clears it; clears its open flag when it closes.
    virtual QWidget* CreateExamListWindow() = 0;
    // Clears AllArchivesShown when it closes.
    virtual QWidget* CreateAllArchivesWindow() = 0;
    // Takes its store from CurrentUxfStore and holds UxfStoreOpen of it while open.
    virtual QWidget* CreateLegacyStoreWindow() = 0;
    // One window for the program: shown, or brought forward when it is open.
    virtual void ShowCalendar() = 0;

    // Exam list
    // The current list's preview window (one picture); clears PreviewShown when it closes.
    virtual QWidget* CreatePreviewWindow() { return nullptr; }
    // Shows the picture file in a window of CreatePreviewWindow; "" or a file that does not
    // load empties it.
    virtual void ShowPreviewPicture(QWidget* /*preview*/, const std::string& /*path*/) {}
    // The quick view of an examination's small preview and text under BigExamsPath; the
    // identifier is one of 19 letters and digits.
    virtual QWidget* CreateQuickViewWindow(const std::string& /*examId*/) { return nullptr; }
    // A report window holding the rich-text file; nullptr when it cannot be read.
    virtual QWidget* CreateReportWindow(const std::string& /*path*/) { return nullptr; }

    // Search
    // The search dialog over a list window's data folder, modal, captioned "Find |" and the
    // list's caption. True when its Find left a criterion in FindCriteria (with
    // SurnamePrefixMatch) for the list to apply; false after Cancel, the close box or a Find
    // that gave none. FindConfirmed is 0 again when it returns.
    virtual bool FindInExamList(const std::string& /*folder*/, const std::string& /*listCaption*/,
                                QWidget* /*parent*/) {
        return false;
    }
    // A new read-only card of the examination and its list row (its names as shown), loaded;
    // the caller gives it its caption and shows it.
    virtual QWidget* CreateExamDataWindow(const examstore::ExamRecord& /*exam*/,
                                          const selection::ArchiveIndexRecord& /*row*/) {
        return nullptr;
    }
};

// The tooltip of a command whose window is not built yet.
inline constexpr const char* kNotAvailableTooltip = "Not available in this version";

}  // namespace archiveviewer
