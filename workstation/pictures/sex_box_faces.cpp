/*
 * Both overloads pass their three buttons as QAbstractButton pointers to one helper, which swaps
 * captions for pictures.
 */
#include "workstation/pictures/sex_box_faces.h"

#include <QPixmap>

#include "platform/sys/paths.h"
#include "workstation/pictures/button_pictures.h"

namespace pictures {

namespace {

// The order of the boxes must be that of kSexBoxPictureFiles; a null box is skipped.
void ShowPictures(const std::string& appPath, const std::array<QAbstractButton*, 3>& boxes) {
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        QAbstractButton* box = boxes[i];
        if (!box) continue;
        const std::string file = appPath + "\\ICO\\" + kSexBoxPictureFiles[i];
        const QPixmap picture(QString::fromStdString(platform::ResolvePath(file).string()));
        if (picture.isNull()) continue;
        // This must come before setText empties the caption. On a repeated call the filled tooltip
        // is kept.
        if (box->toolTip().isEmpty()) box->setToolTip(box->text());
        box->setIcon(QIcon(picture));
        box->setIconSize(picture.size());
        box->setText(QString());
    }
}

}  // namespace

void ShowSexBoxPictures(const std::string& appPath, const std::array<QCheckBox*, 3>& boxes) {
    ShowPictures(appPath, {boxes[0], boxes[1], boxes[2]});
}

void ShowSexBoxPictures(const std::string& appPath, const std::array<QRadioButton*, 3>& options) {
    ShowPictures(appPath, {options[0], options[1], options[2]});
}

}  // namespace pictures
