#pragma once
// A picture box of the viewer windows: an 8-bit palette surface (the stand-in of a palette
// device context) that the drawing calls fill, the tools' marks as an overlay over it that
// the next drawing clears, and its mouse in twips. What was never drawn shows the back colour.
#include <QImage>
#include <QWidget>
#include <QLineF>
#include <functional>
#include <vector>

namespace viewers {

class PictureBox : public QWidget {
  public:
    explicit PictureBox(QWidget* parent, QColor back);

    // The surface, made anew when the box's size has changed (also while it is hidden).
    QImage& Surface();
    // The part of the surface a drawing call has covered.
    void Drawn(const QRect& r) { drawn_ |= r & surface_.rect(); }
    // Shows what was drawn; the marks go with the next drawing.
    void Show() { update(); }
    void ClearMarks() { marks_.clear(); }
    void AddMark(const QLineF& line) { marks_.push_back(line); }
    const std::vector<QLineF>& Marks() const { return marks_; }
    // The box as it shows on the screen: surface, back colour and marks.
    QImage Picture() const;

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
    QRect drawn_;
    std::vector<QLineF> marks_;
};

int ButtonsOf(Qt::MouseButtons b);

}  // namespace viewers
