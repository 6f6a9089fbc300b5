/*
 * Lists one patient's images or documents from a legacy store, previews the chosen row and opens
 * it on a double click. The constructor builds the widgets, turns the store number into a folder
 * and calls Form_Load, which sets the title and loads the list. Two pieces of displayed text are
 * also working data: ObjectPath rebuilds a file's path from column 3 of its row, and the double
 * click cuts the patient's details out of the window title. Changing either text changes what gets
 * opened or captioned.
 */
#include "archiveviewer/search/form_list_image_uxf.h"

#include <QHeaderView>
#include <fstream>
#include <iterator>

#include "archiveviewer/search/form4.h"
#include "archiveviewer/search/form_list_image_uxf_lines.h"
#include "archiveviewer/shell/viewer_messages.h"
#include "archiveviewer/viewers/bitmap_fit.h"
#include "core/control_text.h"
#include "core/file_helpers.h"
#include "core/utf8_chars.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"

namespace archiveviewer::search {

using platform::ui::MsgIcon;

namespace {

constexpr int kTwips = 15;
// Bytes before the surname in the title: "UXF", one digit and a nine-character kind such as "
// Image | " make 13. The three kind texts must stay equally long, or the double click cuts in the
// wrong place.
constexpr std::size_t kCaptionHead = 13;

QString Q(const std::string& s) { return QString::fromStdString(s); }

std::optional<std::string> ReadBytes(const std::string& path) {
    // Binary mode keeps the CR LF pairs that the list parser looks for. No value means the file
    // could not be opened; an empty file gives an empty string.
    std::ifstream in(platform::ResolvePath(path), std::ios::binary);
    if (!in) return std::nullopt;
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string Trim(const std::string& s) {
    const std::size_t a = s.find_first_not_of(' ');
    // An all-blank text has no first character to start from and comes back empty.
    return a == std::string::npos ? "" : s.substr(a, s.find_last_not_of(' ') - a + 1);
}

const char* KindFolder(int kind) { return kind == kUxfImages ? "Image" : kind == kUxfColourImages ? "Img24" : "Docum"; }

}  // namespace

Form_ListImageUXF::Form_ListImageUXF(archiveviewer::Viewer& v, LegacyLinks links, UxfPatient patient, int kind,
                                     int store, QWidget* parent)
    : QWidget(parent), v_(v), links_(std::move(links)), patient_(std::move(patient)), kind_(kind), storeNumber_(store) {
    setObjectName("Form_ListImageUXF");
    // Closing the window destroys it, so a pointer kept elsewhere is dead from then on.
    setAttribute(Qt::WA_DeleteOnClose);
    // 385 by 417 pixels: 288 above the list and 129 for the list itself.
    setFixedSize(5775 / kTwips, 6255 / kTwips);  // the list's and the preview's width
    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setScaledContents(true);
    Image1->setFrameShape(QFrame::Box);
    Image1->setGeometry(0, 0, 385, 289);
    Text_Report = new QPlainTextEdit(this);
    Text_Report->setObjectName("Text_Report");
    Text_Report->setReadOnly(true);
    // The same rectangle as Image1; Form_Load shows one of the two, according to the kind.
    Text_Report->setGeometry(0, 0, 385, 289);
    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName("ListView1");
    ListView1->setRootIsDecorated(false);
    ListView1->setHeaderLabels({"No", "Date & Time", "Name", "File"});
    ListView1->setGeometry(0, 4320 / kTwips, 5775 / kTwips, 1935 / kTwips);
    ListView1->setColumnWidth(0, 40);
    ListView1->setColumnWidth(1, 150);
    ListView1->setColumnWidth(2, 110);
    ListView1->header()->setSectionsClickable(true);
    connect(ListView1->header(), &QHeaderView::sectionClicked, this, [this](int c) { ListView1_ColumnClick(c); });
    connect(ListView1, &QTreeWidget::itemClicked, this, [this] { ListView1_ItemClick(); });
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [this] { ListView1_DblClick(); });
    // Store numbers count from 1. One out of range leaves store_ empty, and then the list reports
    // that nothing was found and ObjectPath returns no path.
    if (storeNumber_ >= 1 && storeNumber_ <= archiveviewer::kLegacyStores)
        store_ = v_.settings.UxfPaths[std::size_t(storeNumber_ - 1)];
    Form_Load();
}

void Form_ListImageUXF::Form_Load() {
    if (!v_.ctx.UserFont.empty()) {
        QFont f = ListView1->font();
        f.setFamily(Q(v_.ctx.UserFont));
        ListView1->setFont(f);
    }
    const char* kindText = kind_ == kUxfImages ? " Image | " : kind_ == kUxfColourImages ? " Color | " : " Docum | ";
    if (links_.icon) setWindowIcon(links_.icon(kind_));
    Image1->setVisible(kind_ != kUxfDocuments);
    Text_Report->setVisible(kind_ == kUxfDocuments);
    // The remainder keeps the number to one digit, so store 10 shows as UXF0 and the head keeps
    // its fixed length.
    const std::string head = "UXF" + std::to_string(storeNumber_ % 10) + kindText;
    const std::string initial = patient_.Name.empty() ? " " : core::MidChars(patient_.Name, 0, 1);
    setWindowTitle(Q(head + Trim(patient_.Surname) + " " + initial + " " + patient_.BirthDay + " |" + patient_.NumPat));
    ЗагрузитьСписок(kind_);
}

void Form_ListImageUXF::ЗагрузитьСписок(int kind) {
    ListView1->clear();
    const long number = std::strtol(patient_.NumPat.c_str(), nullptr, 10);
    char name[32];
    // List files are numbered from zero: patient 25 is in 0000024. A text that is no number counts
    // as 0, and the lower bound then gives 0000000 instead of a negative name.
    std::snprintf(name, sizeof name, "%07ld", std::max(0L, number - 1));
    const char* ext = kind == kUxfImages ? ".i" : kind == kUxfColourImages ? ".i24" : ".d";
    const std::optional<std::string> bytes = ReadBytes(store_ + "\\Man\\" + name + ext);
    // An empty store is refused whatever the read gave, because the path would then begin at \Man.
    // The list has been cleared by now, so no earlier rows remain.
    if (store_.empty() || !bytes) {
        archiveviewer::ShowViewerMessage(v_.ctx, kind == kUxfDocuments ? "Documents is not found" : "Images is not found",
                                         MsgIcon::Warning);
        return;
    }
    const platform::CodePage cp = v_.ctx.codePage;
    int n = 0;
    for (std::string_view line : ObjectListLines(*bytes)) {
        ObjectRow r = kind == kUxfDocuments ? DocumentListRow(line) : ImageListRow(line);
        auto* item = new QTreeWidgetItem(ListView1);
        // Rows sort as text, so the zeros keep the numbers in order: "002" comes before "010".
        // This holds up to 999.
        item->setText(0, Q(n + 1 < 1000 ? core::ZeroPad(std::int16_t(n + 1), 3) : std::to_string(n + 1)));
        item->setText(2, Q(platform::FromAnsi(r.name, cp)));
        item->setText(3, Q(platform::FromAnsi(r.file, cp)));
        if (kind == kUxfDocuments) {
            // ObjectPath reads the file name back from the row, so column 3 must be filled before
            // this call. Document lines carry no date; it is taken from the file, and stays blank
            // when the file is missing.
            const std::string path = ObjectPath(n);
            const auto t = path.empty() || core::FileExists(path) != 1 ? std::nullopt : platform::LastWriteLocal(path);
            if (t) r.dateTime = DosDateTimeText(t->year, t->month, t->day, t->hour, t->minute, t->second);
        }
        item->setText(1, Q(platform::FromAnsi(r.dateTime, cp)));
        ++n;
    }
    if (n > 0) {
        ListView1->setCurrentItem(ListView1->topLevelItem(0));
        // Setting the current item in code sends no click signal, so the preview is asked for
        // directly.
        ListView1_ItemClick();
    }
}

std::string Form_ListImageUXF::ObjectPath(int row) const {
    const QTreeWidgetItem* item = ListView1->topLevelItem(row);
    // A row outside the list, including the -1 callers pass when nothing is selected, has no item
    // and gives an empty path.
    if (!item || store_.empty()) return "";
    const std::string file = Trim(item->text(3).toStdString());
    // The list comes from outside: its name stays inside the kind's folder of the store.
    return platform::JoinInsideRoot(store_ + "\\" + KindFolder(kind_), file).value_or("");
}

void Form_ListImageUXF::ListView1_ColumnClick(int column) {
    // A newly chosen column starts in descending order, and clicking it again turns the order
    // round. Since sortColumn_ begins at -1, the very first click sorts descending too.
    descending_ = column == sortColumn_ ? !descending_ : true;
    sortColumn_ = column;
    ListView1->sortItems(column, descending_ ? Qt::DescendingOrder : Qt::AscendingOrder);
    if (ListView1->topLevelItemCount() == 0) return;
    if (!ListView1->currentItem()) ListView1->setCurrentItem(ListView1->topLevelItem(0));
    ListView1->scrollToItem(ListView1->currentItem());
    ListView1_ItemClick();
}

void Form_ListImageUXF::ListView1_ItemClick() {
    const int row = ListView1->indexOfTopLevelItem(ListView1->currentItem());
    const std::string path = ObjectPath(row);
    // A missing file ends here without a message, and the earlier preview stays in place.
    if (path.empty() || core::FileExists(path) != 1) return;
    const std::optional<std::string> bytes = ReadBytes(path);
    if (kind_ == kUxfDocuments) {
        if (!bytes) {
            archiveviewer::ShowViewerMessage(v_.ctx, "Report is not found", MsgIcon::Warning);
            return;
        }
        Text_Report->setPlainText(Q(platform::FromAnsi(DocumentPreviewBytes(*bytes), v_.ctx.codePage)));
        return;
    }
    if (!bytes) return;
    // The header's size is checked before the whole picture is decoded. Without a usable size, or
    // if decoding fails below, the old picture remains.
    const std::optional<viewers::PictureSize> size = viewers::BitmapHeaderSize(std::string_view(*bytes).substr(0, 26));
    const std::optional<PreviewRect> fit = size ? FitPreview(size->width, size->height) : std::nullopt;
    if (!fit) return;
    QPixmap picture;
    if (!picture.loadFromData(reinterpret_cast<const uchar*>(bytes->data()), uint(bytes->size()), "BMP")) return;
    // The label stretches its picture to its own size, so it is hidden while rectangle and picture
    // change; otherwise the old picture could appear in the new shape.
    Image1->hide();
    Image1->setGeometry(int(fit->left), int(fit->top), int(fit->width), int(fit->height));
    Image1->setPixmap(picture);
    Image1->show();
}

void Form_ListImageUXF::ListView1_DblClick() {
    const int row = ListView1->indexOfTopLevelItem(ListView1->currentItem());
    const std::string path = ObjectPath(row);
    if (path.empty() || core::FileExists(path) != 1 || !links_.openViewer) {
        archiveviewer::ShowViewerMessage(v_.ctx, "Object is not found", MsgIcon::Critical);
        return;
    }
    const std::string title = windowTitle().toStdString();
    // Drops the 13-byte head and the last 8 bytes, which are the bar and the number when NumPat
    // has seven characters. A title of 21 bytes or fewer leaves the patient part empty.
    const std::string patient = title.size() > kCaptionHead + 8 ? title.substr(kCaptionHead, title.size() - kCaptionHead - 8) : "";
    const char* tail = kind_ == kUxfImages ? " |Image UXF" : kind_ == kUxfColourImages ? " |Color UXF" : " |Docum UXF";
    const std::string caption = patient + " | " + ListView1->topLevelItem(row)->text(2).toStdString() + tail +
                                std::to_string(storeNumber_ % 10);
    // Images are opened straight from the store; a document is first converted into the Temp
    // folder, and the viewer gets the rich-text result.
    if (kind_ != kUxfDocuments) {
        links_.openViewer(kind_, path, caption);
        return;
    }
    const std::string temp = v_.ctx.AppPath + "\\Temp";
    if (!platform::IsFolder(temp)) platform::CreateDir(temp);
    // The two names are fixed, so every document opened goes through the same pair of files.
    if (!ConvertDocument(store_, path, temp + "\\tmp.txt", temp + "\\tmp.rtf", v_.ctx.codePage)) {
        archiveviewer::ShowViewerMessage(v_.ctx, "Object is not found", MsgIcon::Critical);
        return;
    }
    links_.openViewer(kUxfDocuments, temp + "\\tmp.rtf", caption);
}

}  // namespace archiveviewer::search
