#pragma once
// A picture box of the viewer windows: its own surface (the stand-in of a device context)
// that the drawing calls and the tools' marks paint on, and its mouse in twips.
#include <QImage>
#include <QWidget>
#include <functional>

namespace viewers {

class PictureBox : public QWidget {
  public:
    explicit PictureBox(QWidget* parent, QColor back);

    QImage& Surface() { return surface_; }
    // Shows what was painted on the surface.
    void Show() { update(); }

    // button 1 left, 2 right; shift 1 when Shift is held; positions in twips.
    std::function<void(int button, int shift, float x, float y)> onMouseDown, onMouseUp;
    std::function<void(int buttons, int shift, float x, float y)> onMouseMove;

  protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

  private:
    QColor back_;
    QImage surface_;
};

int ButtonsOf(Qt::MouseButtons b);

}  // namespace viewers
