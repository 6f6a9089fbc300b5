// The left panel of the main window: the tree's pictures cleared for a rebuild, the small
// preview of a node, and the image of an examination found wherever it lies.
#include <QApplication>
#include <QPixmap>

#include "archiveviewer/shell/catalogue_tables.h"
#include "archiveviewer/shell/mdi_form1.h"
#include "archiveviewer/shell/small_boxes.h"
#include "archiveviewer/shell/viewer_helpers.h"
#include "archiveviewer/shell/viewer_windows.h"
#include "platform/sys/codepage.h"
#include "platform/sys/paths.h"

namespace archiveviewer {

namespace {

constexpr std::size_t kExamIdLength = 19;
constexpr std::size_t kNodeKeyLength = 4 + kExamIdLength;  // "node" + ExamId
// The image window copies the first 256 bytes of the path, its terminating zero included.
constexpr std::size_t kImagePathBytes = 256;

std::string NodeKey(const QTreeWidgetItem* item) {
    return item ? item->data(0, Qt::UserRole).toString().toStdString() : "";
}

}  // namespace

void MDIForm1::ОчиститьListImage() {
    if (ImageList3.images.size() > 1) ImageList3.images.resize(1);  // "double" stays
}

void MDIForm1::TreeView1_Click() {
    if (TreeView1->topLevelItemCount() == 0) return;
    const std::string key = NodeKey(TreeView1->currentItem());
    if (key.size() != kNodeKeyLength) return;
    const std::string id = key.substr(4);
    const std::string base = v_.ctx.BigExamsPath + "\\BMPS\\" + id.substr(3, 6) + "\\s" + id;
    for (const char* ext : {".gif", ".bmp"}) {
        if (PathExistsByFind(base + ext) != 1) continue;
        QPixmap preview(QString::fromStdString(platform::ResolvePath(base + ext).string()));
        if (!preview.isNull()) Picture3->setPixmap(preview);
        return;
    }
}

void MDIForm1::TreeView1_DblClick() {
    if (TreeView1->topLevelItemCount() == 0) return;
    const std::string key = NodeKey(TreeView1->currentItem());
    if (key.size() != kNodeKeyLength) return;
    OpenExamImage(key.substr(4));
}

// A left press reports the item's number (from 1); a right press a number of 0 or below.
void MDIForm1::OvImageList1_ItemEvent(std::int16_t n) {
    if (n <= 0) return;
    const std::string id = OvImageList1->KeyOf(n);
    if (id.size() != kExamIdLength) return;  // "Not found": an examination without preview
    OpenExamImage(id);
}

void MDIForm1::ОткрытьForm1(const std::string& path, const std::string& caption) {
    std::string bytes = platform::ToAnsi(path, v_.ctx.codePage);
    v_.ViewerImagePathBytes.assign(bytes.begin(), bytes.end());
    v_.ViewerImagePathBytes.push_back(0);
    ShowChild(v_.windows->CreateImageWindow(), caption, 0, 0);
}

void MDIForm1::OpenExamImage(const std::string& examId) {
    if (!v_.windows || !v_.windows->Available(ViewerWindowKind::Image)) return;
    Form5 box(this);
    box.ShowNow(v_.ctx.LangCode == "Rus" ? "Поиск изображения. Подождите..." : "Search of image. Please wait...");

    const std::string from = Label1->text().toStdString();
    const std::string organ = Label4->text().toStdString(), projection = Label5->text().toStdString();
    const bool work = from == "All archives" || from == "Current Examinations";
    const std::int32_t e = work ? НайтиНомерОрганаWork(v_, organ) : НайтиНомерОргана(v_, organ);
    const std::int32_t p = work ? НайтиНомерПроекцииWork(v_, projection) : НайтиНомерПроекции(v_, projection);
    v_.ViewerRotateDefault = OrganRotateDefaultBasic(v_, e, p);
    const std::string caption = Label3->text().toStdString() + " " + examId + " |Image";

    // A path the image window cannot take whole is never cut: it counts as not found.
    auto open = [&](const std::string& folder, bool fromWork) {
        const std::string path = folder + "\\IXO\\" + examId + ".ixo";
        if (PathExistsByFind(path) != 1) return false;
        if (platform::ToAnsi(path, v_.ctx.codePage).size() + 1 > kImagePathBytes) return false;
        v_.ViewerWindowCaption = caption;
        v_.ImageFromWorkingData = fromWork;
        ОткрытьForm1(path, caption);
        v_.ImageFromWorkingData = false;
        return true;
    };
    if (open(v_.ctx.WorkPath, true) || open(v_.settings.TempDrive, false)) return;
    for (const std::string& location : v_.ArchivePaths) {
        if (location.empty()) break;
        if (open(location, false)) return;
    }
    // Also when all the locations were searched in vain: the person learns of it.
    ShowViewerMessage(v_.ctx, "Image is not found", platform::ui::MsgIcon::Warning);
}

}  // namespace archiveviewer
