/*
 * Puts one picture file into a window and keeps its path as the text of a hidden label, from which
 * saving, printing and copying read it back. The constructor creates the widgets before it loads,
 * because loading resizes the window and writes to the label and the status bar. Loading leaves a
 * pixmap and a fitted rectangle; zooming computes the picture's place again from that rectangle,
 * so an earlier drag offset is dropped. Mouse events reach the drag handlers through an event
 * filter on the picture label, with pixels turned into twips on the way in and back into pixels
 * for the move.
 */
#include "archiveviewer/viewers/form1.h"
#include "archiveviewer/viewers/form11.h"

#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>
#include <filesystem>

#include "archiveviewer/viewers/form_print.h"
#include "archiveviewer/viewers/view_display.h"
#include "archiveviewer/viewers/viewer_toolbar.h"
#include "core/file_helpers.h"
#include "platform/helper/ff_calls.h"
#include "platform/sys/paths.h"

namespace viewers {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
constexpr int kToolbarHeight = 28;

// Replaces an existing target. Copy errors come back as false through the error code instead of an
// exception; source and target being the same file also counts as an error.
bool CopyOver(const std::string& from, const std::string& to) {
    std::error_code ec;
    return std::filesystem::copy_file(platform::ResolvePath(from), platform::ResolvePath(to),
                                      std::filesystem::copy_options::overwrite_existing, ec) && !ec;
}

}  // namespace

Form11::Form11(ViewerScope scope, QWidget* parent) : QWidget(parent), s_(std::move(scope)) {
    setObjectName("Form11");
    setWindowTitle(Q(s_.values.ViewerWindowCaption));
    // Closing destroys the window, so it has to live on the heap and pointers to it end with the
    // close.
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(ViewerFont());
    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName("Toolbar1");
    AddToolbarEntries(*Toolbar1,
                      {{"ZoomIn", false, "Zoom In"},
                       {"ZoomOut", false, "Zoom Out"},
                       {nullptr, false, nullptr},
                       {"Save", false, "Save as..."},
                       {"Print", false, "Print"},
                       {"Copy", false, "Copy to internal  clipboard"}},
                      s_.ctx.AppPath, [this](const std::string& key) { Toolbar1_ButtonClick(key); });
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->setSizeGripEnabled(false);
    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    Label1->hide();
    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setFrameShape(QFrame::Box);
    // The label stretches the pixmap to its own geometry, so a zoom step only has to set the
    // geometry and leaves the pixmap alone.
    Image1->setScaledContents(true);
    Image1->hide();
    Image1->installEventFilter(this);
    Form_Load();
}

QSize Form11::sizeHint() const {
    const TwipSize size = BitmapWindowSize(BitmapZoomMode);
    return {size.width / kTwips, size.height / kTwips};
}

QAction* Form11::Button(const std::string& key) const { return ToolbarButton(*Toolbar1, key); }

// Each early return leaves Fit empty and the picture label hidden, and PlaceImage then does
// nothing. The path is stored before the file is tried, so the file commands still have it when
// the picture can't be shown.
void Form11::Form_Load() {
    BitmapZoomMode = 1;
    const TwipSize size = BitmapWindowSize(1);
    resize(size.width / kTwips, size.height / kTwips);
    Label1->setText(Q(s_.values.LegacyObjectPath));
    StatusBar1->showMessage("B=100%, C=100%");
    int handle = core::OpenFileRead(s_.values.LegacyObjectPath);
    if (handle <= 0) return;
    std::string header(26, '\0');
    const bool read = platform::FfRead(handle, header.data(), 26) == 26;
    // Closed before the header is judged, so the returns below have no handle to release.
    platform::FfClose(handle);
    const std::optional<PictureSize> picture = read ? BitmapHeaderSize(header) : std::nullopt;
    if (!picture) return;
    Image2 = QPixmap(Q(platform::ResolvePath(s_.values.LegacyObjectPath).string()));
    if (Image2.isNull()) return;  // "BM" but no picture the loader knows
    Fit = FitAtZoom1(*picture);
    PlaceImage();
    Image1->setPixmap(Image2);
    Image1->show();
}

void Form11::PlaceImage() {
    if (!Fit) return;
    const PictureRect r = PlaceAtZoom(*Fit, BitmapZoomMode);
    Image1->setGeometry(int(r.left), kToolbarHeight + int(r.top), int(r.width), int(r.height));
}

void Form11::Toolbar1_ButtonClick(const std::string& key) {
    if (key == "ZoomIn" || key == "ZoomOut") {
        // Steps stay within 0 to 2: from 1, zooming in gives 2, and a further zoom in stays at 2.
        // The button at the reached end is disabled below.
        const int next = key == "ZoomIn" ? std::min(2, BitmapZoomMode + 1) : std::max(0, BitmapZoomMode - 1);
        BitmapZoomMode = next;
        const TwipSize size = BitmapWindowSize(next);
        ResizeWindow(*this, size.width / kTwips, size.height / kTwips);
        PlaceImage();
        Button("ZoomIn")->setEnabled(next != 2);
        Button("ZoomOut")->setEnabled(next != 0);
        return;
    }
    const std::string path = Label1->text().toStdString();
    if (key == "Save") {
        if (!s_.links.dialogs) return;
        std::int32_t entry = 1;
        const std::optional<std::string> chosen = s_.links.dialogs->SaveFile("", "Bitmap|*.bmp", entry);
        if (!chosen || chosen->empty()) return;
        if (!CopyOver(path, *chosen) && s_.ctx.messages)
            s_.ctx.messages->Show("The picture could not be saved: " + *chosen, "", platform::ui::MsgIcon::Warning);
    } else if (key == "Print") {
        const std::string file = s_.ctx.AppPath + "\\Temp\\tmpfP.bmp";
        // The old file goes first, so a failed copy doesn't leave an earlier picture under this
        // name.
        core::DeleteFileForce(file);
        CopyOver(path, file);
        PrintPicture(s_);
    } else if (key == "Copy") {
        // The report editor's paste button inserts the file of this name, while other programs get
        // the pixmap through the clipboard.
        CopyOver(path, s_.ctx.AppPath + "\\Temp\\tmpf1.bmp");
        if (QClipboard* c = QApplication::clipboard()) {
            c->clear();
            if (!Image2.isNull()) c->setPixmap(Image2);
        }
    }
}

void Form11::Image1_MouseDown(int button, float x, float y) {
    if (button != 2) return;
    DragPressX = x, DragPressY = y;
    BitmapDragging = true;
    // Only the label's empty frame is dragged; the release puts the pixmap back.
    Image1->setPixmap(QPixmap());
    Image1->setCursor(Qt::ClosedHandCursor);
}

void Form11::Image1_MouseMove(float x, float y) {
    if (!BitmapDragging) return;
    // Positions are relative to the label, which itself moves. Pressed at 150 twips and now at
    // 300, it moves 10 pixels at 15 twips a pixel; the pointer is then at 150 again, so the steps
    // don't add up twice.
    Image1->move(Image1->x() + int((x - DragPressX) / kTwips), Image1->y() + int((y - DragPressY) / kTwips));
}

void Form11::Image1_MouseUp(int button) {
    if (button != 2) return;
    BitmapDragging = false;
    Image1->unsetCursor();
    Image1->setPixmap(Image2);
    Image1->show();
}

bool Form11::eventFilter(QObject* o, QEvent* e) {
    if (o == Image1) {
        if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseMove ||
            e->type() == QEvent::MouseButtonRelease) {
            auto* m = static_cast<QMouseEvent*>(e);
            const float x = float(m->position().x() * kTwips), y = float(m->position().y() * kTwips);
            // Buttons other than the right one are passed as 1, which the press and release
            // handlers ignore.
            if (e->type() == QEvent::MouseButtonPress) Image1_MouseDown(m->button() == Qt::RightButton ? 2 : 1, x, y);
            if (e->type() == QEvent::MouseMove) Image1_MouseMove(x, y);
            if (e->type() == QEvent::MouseButtonRelease) Image1_MouseUp(m->button() == Qt::RightButton ? 2 : 1);
        }
    }
    return QWidget::eventFilter(o, e);
}

void Form11::resizeEvent(QResizeEvent*) {
    Toolbar1->setGeometry(0, 0, width(), kToolbarHeight);
    StatusBar1->setGeometry(0, height() - 22, width(), 22);
}

}  // namespace viewers
