#pragma once
// Picture3, the card's body map box: it shows its picture on the card's grey and draws
// highlights by exclusive or, so that drawing one twice takes it away again.
#include <QColor>
#include <QImage>
#include <QWidget>

namespace datacard {

class BodyMapPicture : public QWidget {
  public:
    explicit BodyMapPicture(QWidget* parent);

    void SetPicture(const QImage& picture);
    const QImage& Picture() const { return picture_; }
    // Every pixel of the rectangle (picture pixels, clipped to the picture) XOR the colour.
    void XorRect(const QRect& r, const QColor& colour);

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    QImage picture_;
};

}  // namespace datacard
