#include "workstation/imagetools/tool_pictures.h"

#include <QFont>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include "platform/sys/paths.h"
#include "workstation/pictures/button_pictures.h"

namespace imagetools {

namespace {

// A QImage that cannot load its file is null, so a missing and an unreadable picture both end in
// the drawn one. The caller draws that fallback before the call, even when the file then loads.
QImage Installed(const core::AppContext& ctx, const char* file, const QImage& drawn) {
    QImage img(QString::fromStdString(platform::ResolvePath(ctx.AppPath + "\\ICO\\" + file).string()));
    return img.isNull() ? drawn : img;
}

}  // namespace

void LookOfMarkersAndLabel(QLabel& markerL, QLabel& markerR, QLabel& label) {
    QFont letter("Arial");
    letter.setPointSize(36);
    letter.setBold(true);
    for (QLabel* m : {&markerL, &markerR}) {
        m->setFont(letter);
        m->setAlignment(Qt::AlignCenter);
        m->setAttribute(Qt::WA_TranslucentBackground);
        m->setStyleSheet("color: black; background: transparent; border: 1px solid black;");
    }
    markerL.resize(35, 57);
    markerR.resize(36, 57);
    QFont text("MS Sans Serif");
    text.setPointSize(18);
    text.setBold(true);
    label.setFont(text);
    label.setStyleSheet("color: white; background-color: black;");
    label.setAutoFillBackground(true);
    label.setWordWrap(true);
    label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label.resize(237, 93);
}

void SetToolPictures(const core::AppContext& ctx, QCheckBox& textTool, QPushButton& copy) {
    textTool.setIcon(QIcon(QPixmap::fromImage(Installed(ctx, kTextToolPicture, pictures::TextToolFace(20)))));
    textTool.setIconSize(QSize(20, 20));
    copy.setIcon(QIcon(QPixmap::fromImage(Installed(ctx, kCopyPicture, pictures::CopyFace(20)))));
    copy.setIconSize(QSize(20, 20));
}

QCursor TextPointer(const core::AppContext& ctx) {
    // The hot spot stays at 16, 16 from the top left, whichever picture is used.
    return QCursor(QPixmap::fromImage(Installed(ctx, kTextPointerPicture, pictures::TextPointerPicture())),
                   16, 16);
}

}  // namespace imagetools
