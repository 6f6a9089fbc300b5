#include "platform/ui/thumbnail_strip.h"

#include <QMouseEvent>
#include <QPixmap>

#include "platform/sys/paths.h"
#include "platform/ui/lazy_icon.h"

namespace platform::ui {

namespace {

constexpr int kKeyRole = Qt::UserRole;

}  // namespace

ThumbnailStrip::ThumbnailStrip(QWidget* parent) : QListWidget(parent) { setViewMode(QListView::IconMode); }

void ThumbnailStrip::Add(const std::string& key, const std::string& pictureFile, const std::string& caption) {
    // A patient can have hundreds of examinations: each picture is read when its item is
    // first drawn, not when the strip is filled; so is its path looked up.
    const QIcon picture =
        LazyIcon([pictureFile] { return QPixmap(QString::fromStdString(platform::ResolvePath(pictureFile).string())); });
    auto* item = new QListWidgetItem(picture, QString::fromStdString(caption));
    item->setData(kKeyRole, QString::fromStdString(key));  // before the list holds it: no change signal
    addItem(item);
}

std::string ThumbnailStrip::KeyOf(int n) const {
    if (n < 1 || n > count()) return "";
    return item(n - 1)->data(kKeyRole).toString().toStdString();
}

void ThumbnailStrip::mousePressEvent(QMouseEvent* e) {
    QListWidget::mousePressEvent(e);
    const QModelIndex at = indexAt(e->position().toPoint());
    if (!at.isValid() || inDoubleClick_) return;
    const int i = at.row();
    if (e->button() == Qt::LeftButton && itemEvent) itemEvent(std::int16_t(i + 1));
    if (e->button() == Qt::RightButton && itemEvent) itemEvent(std::int16_t(-i));
}

void ThumbnailStrip::mouseDoubleClickEvent(QMouseEvent* e) {
    // The view handles a double click partly as a press: that is no second item event.
    inDoubleClick_ = true;
    QListWidget::mouseDoubleClickEvent(e);
    inDoubleClick_ = false;
    const QModelIndex at = indexAt(e->position().toPoint());
    if (at.isValid() && e->button() == Qt::LeftButton && itemDoubleClick) itemDoubleClick(std::int16_t(at.row() + 1));
}

}  // namespace platform::ui
