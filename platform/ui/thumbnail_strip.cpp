#include "platform/ui/thumbnail_strip.h"

#include <QIconEngine>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include "platform/sys/paths.h"

namespace platform::ui {

namespace {

constexpr int kKeyRole = Qt::UserRole;

// A patient can have hundreds of examinations: each picture is read when its item is first
// drawn, not when the strip is filled, so filling costs no decoding of pictures never seen.
class PictureFileIcon final : public QIconEngine {
  public:
    explicit PictureFileIcon(QString file) : file_(std::move(file)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        const QPixmap& p = Picture();
        if (p.isNull()) return;
        const QSize fitted = p.size().scaled(rect.size(), Qt::KeepAspectRatio);
        const QRect target(rect.x() + (rect.width() - fitted.width()) / 2,
                           rect.y() + (rect.height() - fitted.height()) / 2, fitted.width(), fitted.height());
        painter->drawPixmap(target, p);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        const QPixmap& p = Picture();
        if (p.isNull() || p.size() == size) return p;
        return p.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const QPixmap& p = Picture();
        return p.isNull() ? QSize() : p.size().scaled(size, Qt::KeepAspectRatio).boundedTo(p.size());
    }
    QIconEngine* clone() const override { return new PictureFileIcon(*this); }
    bool isNull() override { return Picture().isNull(); }

  private:
    const QPixmap& Picture() {
        if (!read_) {
            read_ = true;
            picture_ = QPixmap(file_);
        }
        return picture_;
    }

    QString file_;
    bool read_ = false;
    QPixmap picture_;
};

}  // namespace

ThumbnailStrip::ThumbnailStrip(QWidget* parent) : QListWidget(parent) { setViewMode(QListView::IconMode); }

void ThumbnailStrip::Add(const std::string& key, const std::string& pictureFile, const std::string& caption) {
    const QIcon picture(new PictureFileIcon(QString::fromStdString(platform::ResolvePath(pictureFile).string())));
    auto* item = new QListWidgetItem(picture, QString::fromStdString(caption), this);
    item->setData(kKeyRole, QString::fromStdString(key));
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
