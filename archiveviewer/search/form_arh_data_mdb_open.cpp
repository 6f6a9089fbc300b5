// The selected examination's image, report and quick view, looked for under each archive
// location in turn: the row carries no path.
#include "archiveviewer/search/form_arh_data_mdb.h"
#include "archiveviewer/shell/catalogue_tables.h"
#include "archiveviewer/shell/mdi_form1.h"
#include "archiveviewer/shell/small_boxes.h"
#include "archiveviewer/shell/viewer_messages.h"
#include "archiveviewer/shell/viewer_helpers.h"
#include "archiveviewer/viewers/form2.h"
#include "archiveviewer/viewers/form_quikview.h"
#include "archiveviewer/viewers/quick_view_paths.h"
#include "archiveviewer/viewers/shell_windows.h"
#include "core/file_helpers.h"

namespace archiveviewer::search {

using platform::ui::MsgIcon;

namespace {

// Positions in the grid, in the order of its header keys; the identifier is the last of the 21
// columns.
enum Column { kOrgan = 1, kProjection = 2, kDateXRay = 3, kSurname = 4, kName = 5, kBirthDay = 7, kSex = 8, kId = 20 };

// The identifier becomes part of a path: only the 19 letters and digits of an ExamId.
bool UsableExamId(std::string_view id) {
    // With letters and digits only, the identifier can hold no backslash, dot or colon and so
    // stays a plain file name in its folder. The cast is needed because isalnum is undefined for
    // negative char values.
    if (id.size() != 19) return false;
    for (char c : id)
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

// The first location (in the order of the settings, up to the first empty one) that holds
// <location>\<folder>\<id><ext>; "" when none does.
template <typename Exists>
std::string FindUnderLocations(const Viewer& v, std::string_view id, const char* folder, const char* ext, Exists exists) {
    // An unusable identifier ends as "not found" without touching the disc. Otherwise a location
    // D:\Arc with folder RTF and extension .rtf gives D:\Arc\RTF\<id>.rtf, and the caller's own
    // test decides whether that exists.
    if (!UsableExamId(id)) return "";
    for (const std::string& location : v.ArchivePaths) {
        if (location.empty()) return "";
        const std::string path = location + "\\" + folder + "\\" + std::string(id) + ext;
        if (exists(path)) return path;
    }
    return "";
}

// The wait box of a search and the hourglass, for the whole command.
struct Searching {
    Searching(const Viewer& v, QWidget* w, const char* eng, const char* rus) : box(w), w_(w) {
        w->setCursor(Qt::WaitCursor);
        box.ShowNow(v.ctx.LangCode == "Rus" ? rus : eng);
    }
    // Runs on early returns as well, so no way out of a command leaves the hourglass on; the wait
    // box goes with its member.
    ~Searching() { w_->unsetCursor(); }
    Form5 box;
    QWidget* w_;
};

}  // namespace

void Form_ArhDataMDB::Menu_Report_Click() {
    Searching wait(v_, this, "Search of report. Please wait...", "Поиск протокола. Подождите...");
    const std::string id = Cell(kId);
    const std::string path =
        FindUnderLocations(v_, id, "RTF", ".rtf", [](const std::string& p) { return core::FileExists(p) == 1; });
    if (path.empty() || DBGrid1->RowCount() == 0) {
        ShowViewerMessage(v_.ctx, "Report not found", MsgIcon::Critical);
        return;
    }
    auto* report = new viewers::Form2(windows_.Scope());
    report->Form_Load();
    if (!report->OpenReport(path)) {
        // Until ShowChild receives the report nothing else owns it, so a failed open has to delete
        // it here.
        delete report;
        ShowViewerMessage(v_.ctx, "Report not found", MsgIcon::Critical);
        return;
    }
    if (!main_.Image_Doc->pixmap().isNull()) report->setWindowIcon(main_.Image_Doc->pixmap());
    main_.ShowChild(report, Cell(kDateXRay) + " " + Cell(kSurname) + " " + id + " |Report", 0, 0);
}

void Form_ArhDataMDB::Menu_Image_Click() {
    Searching wait(v_, this, "Search of image. Please wait...", "Поиск изображения. Подождите...");
    // No rows or no X-ray date means there is no examination to look for, and the command ends
    // without a message.
    if (DBGrid1->RowCount() == 0 || Cell(kDateXRay).empty()) return;
    const std::string id = Cell(kId);
    const std::string path =
        FindUnderLocations(v_, id, "IXO", ".ixo", [](const std::string& p) { return PathExistsByFind(p) > 0; });
    if (path.empty()) {
        ShowViewerMessage(v_.ctx, "Image is not found", MsgIcon::Warning);
        return;
    }
    // The rotation, the caption and the source flag are set before ОткрытьForm1, whose arguments
    // carry only the path and the caption. The names in the row are first turned into organ and
    // projection numbers, which select the default rotation.
    v_.ViewerRotateDefault = OrganRotateDefaultBasic(v_, НайтиНомерОрганаWork(v_, Cell(kOrgan)),
                                                     НайтиНомерПроекцииWork(v_, Cell(kProjection)));
    v_.ViewerWindowCaption = Cell(kDateXRay) + "  " + Cell(kSurname) + " " + Cell(kName) + " " + Cell(kBirthDay) +
                             " " + Cell(kSex) + "  " + id + " |Image";
    v_.ImageFromWorkingData = false;
    main_.ОткрытьForm1(path, v_.ViewerWindowCaption);
}

void Form_ArhDataMDB::ShowQuickView() {
    if (v_.settings.ExtendedArc == 0) return;
    if (DBGrid1->RowCount() == 0 || Cell(kDateXRay).empty()) return;
    const std::string id = Cell(kId);
    // The paths are built from the identifier under BigExamsPath rather than searched for under
    // the archive locations, so the check made there has to be made here.
    if (!UsableExamId(id)) {
        ShowViewerMessage(v_.ctx, "Data is not found", MsgIcon::Critical);
        return;
    }
    viewers::ViewerScope scope = windows_.Scope();
    // The paths go into the scope before the form is constructed from it and loaded.
    viewers::SetQuickViewPaths(scope.values, v_.ctx.BigExamsPath, id);
    WaitWhileCaptureMarker(v_, this);
    auto* view = new viewers::Form_QuikView(scope);
    view->Form_Load();
    main_.ShowChild(view, Cell(kDateXRay) + " " + Cell(kSurname) + " " + id + " |Quick view", 0, 0);
}

}  // namespace archiveviewer::search
