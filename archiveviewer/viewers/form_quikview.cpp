/*
 * Shows previews without the full image viewer, in two windows that share LoadPreviewPicture.
 * Form_QuikView fills itself once during construction from the candidate paths in its values, text
 * first and picture second, and either may be absent. Form6 stays open and gets a new picture with
 * each ShowPicture call, and reports its closing through a flag owned by its creator.
 */
#include "archiveviewer/viewers/form1.h"
#include "archiveviewer/viewers/form_quikview.h"

#include <QCloseEvent>
#include <QImageReader>
#include <QResizeEvent>
#include <cmath>

#include "archiveviewer/viewers/quick_view_paths.h"
#include "platform/sys/paths.h"

namespace viewers {

// An unreadable file gives a null pixmap, which both windows test with isNull.
QPixmap LoadPreviewPicture(const std::string& path) {
    QImageReader reader(QString::fromStdString(platform::ResolvePath(path).string()));
    reader.setDecideFormatFromContent(true);  // old discs hold bitmaps under ".gif" names
    const QImage image = reader.read();
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

Form_QuikView::Form_QuikView(ViewerScope scope, QWidget* parent) : QWidget(parent), s_(std::move(scope)) {
    setObjectName("Form_QuikView");
    setWindowTitle("Trim Data");
    // Closing deletes the window, so it must be created with new and no pointer to it may be used
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(ViewerFont());
    resize(514, 256);  // 7710 × 3840 twips
    RText_TXT = new platform::ui::RichTextBox(this);
    RText_TXT->setObjectName("RText_TXT");
    RText_TXT->setGeometry(0, 0, 257, 257);
    RText_TXT->SetCodePage(s_.ctx.codePage);
    RText_TXT->setReadOnly(true);
    Image_BMPS = new QLabel(this);
    Image_BMPS->setObjectName("Image_BMPS");
    Image_BMPS->setGeometry(256, 0, 257, 257);
    Image_BMPS->setFrameShape(QFrame::Box);
    Image_BMPS->setScaledContents(true);
    Form_Load();
}

// The font and text steps share one try block, so an exception in either ends the text part only.
// A missing text or picture leaves its half empty without a message.
void Form_QuikView::Form_Load() {
    try {
        if (!s_.ctx.UserFont.empty()) {
            QFont f = RText_TXT->font();
            f.setFamily(QString::fromStdString(s_.ctx.UserFont));
            RText_TXT->setFont(f);
        }
        if (const std::optional<std::string> text = QuickViewText(s_.values))
            RText_TXT->LoadFile(*text, platform::ui::TextFileKind::Plain);
    } catch (...) {
        // The picture is still tried.
    }
    if (const std::optional<std::string> picture = QuickViewPicture(s_.values)) {
        const QPixmap p = LoadPreviewPicture(*picture);
        if (!p.isNull()) Image_BMPS->setPixmap(p);
    }
}

void Form_QuikView::resizeEvent(QResizeEvent*) {
    if (isMinimized()) return;
    const int h = height();
    // Height changes of up to 15 pixels are ignored: after a layout at 256, 271 does nothing and
    // 272 lays out again. LaidOutHeight starts at 0, so the first event gets through.
    if (std::abs(h - LaidOutHeight) <= 15) return;
    RText_TXT->resize(RText_TXT->width(), h);
    // The picture stays square, so its width follows the window's height and not its width.
    Image_BMPS->resize(h, h);
    LaidOutHeight = h;
}

// The flag is held by reference and must outlive the window.
Form6::Form6(bool& shown, QWidget* parent) : QWidget(parent), shown_(shown) {
    setObjectName("Form6");
    setWindowTitle("Preview");
    setFixedSize(515, 514);  // 7725 × 7710 twips
    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setGeometry(0, 0, 513, 513);
    Image1->setScaledContents(true);
}

bool Form6::ShowPicture(const std::string& path) {
    const QPixmap p = LoadPreviewPicture(path);
    // Set even when null, so a failed load does not leave the previous row's picture on show.
    Image1->setPixmap(p);
    return !p.isNull();
}

void Form6::closeEvent(QCloseEvent* e) {
    shown_ = false;
    e->accept();
}

}  // namespace viewers
