/*
 * Puts off making an icon's picture until Qt paints, measures or asks for it. The QIcon owns an
 * engine, and the engine points to a shared record that holds the maker and later its picture.
 * Drawing, sizing and the null test all reach the picture through the record's Get.
 */
#include "platform/ui/lazy_icon.h"

#include <QIconEngine>
#include <QPainter>
#include <memory>

namespace platform::ui {

namespace {

// The picture is shared by the engine's copies, so an icon copied into a list and a tree
// is still made once.
struct MadeLater {
    std::function<QPixmap()> make;
    bool made = false;
    QPixmap picture;

    const QPixmap& Get() {
        if (!made) {
            // Set before the call, so a maker that comes back here gets the still null picture
            // instead of running again without end.
            made = true;
            picture = make();
            // Frees what the maker captured.
            make = nullptr;
        }
        return picture;
    }
};

class LazyIconEngine final : public QIconEngine {
  public:
    explicit LazyIconEngine(std::shared_ptr<MadeLater> p) : p_(std::move(p)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        const QPixmap& p = p_->Get();
        if (p.isNull()) return;
        // A 100x50 picture in a 40x40 rectangle becomes 40x20, drawn 10 below the top.
        const QSize fitted = p.size().scaled(rect.size(), Qt::KeepAspectRatio);
        painter->drawPixmap(QRect(rect.x() + (rect.width() - fitted.width()) / 2,
                                  rect.y() + (rect.height() - fitted.height()) / 2, fitted.width(), fitted.height()),
                            p);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        const QPixmap& p = p_->Get();
        // A picture that already fits is returned as it is, not enlarged.
        if (p.isNull() || p.size() == size || (p.width() <= size.width() && p.height() <= size.height())) return p;
        return p.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const QPixmap& p = p_->Get();
        // Bounded to agree with pixmap(): a 16x16 picture asked for at 32x32 reports 16x16.
        return p.isNull() ? QSize() : p.size().scaled(size, Qt::KeepAspectRatio).boundedTo(p.size());
    }
    QIconEngine* clone() const override { return new LazyIconEngine(p_); }
    // This question makes the picture too, since only the maker's result can answer it.
    bool isNull() override { return p_->Get().isNull(); }

  private:
    std::shared_ptr<MadeLater> p_;
};

}  // namespace

QIcon LazyIcon(std::function<QPixmap()> make) {
    auto p = std::make_shared<MadeLater>();
    p->make = std::move(make);
    return QIcon(new LazyIconEngine(std::move(p)));
}

}  // namespace platform::ui
