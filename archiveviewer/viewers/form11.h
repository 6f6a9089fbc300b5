#pragma once
// The bitmap viewer: one colour picture of a legacy store as the system's picture loader
// shows it, fitted into a 512-pixel square, in three zoom steps, dragged with the right
// button, saved, printed and copied as the file it is.
#include <QLabel>
#include <QStatusBar>
#include <QToolBar>
#include <QWidget>
#include <optional>

#include "archiveviewer/viewers/bitmap_fit.h"
#include "archiveviewer/viewers/viewer_values.h"

namespace viewers {

class Form11 : public QWidget {
  public:
    Form11(ViewerScope scope, QWidget* parent = nullptr);

    void Form_Load();
    void Toolbar1_ButtonClick(const std::string& key);
    void Image1_MouseDown(int button, float x, float y);
    void Image1_MouseMove(float x, float y);
    void Image1_MouseUp(int button);

    QAction* Button(const std::string& key) const;
    QSize sizeHint() const override;

    QToolBar* Toolbar1;
    QStatusBar* StatusBar1;
    QLabel* Label1;  // the picture's path
    QLabel* Image1;  // shows the picture stretched
    QPixmap Image2;  // the picture as loaded

    int BitmapZoomMode = 1;
    std::optional<PictureRect> Fit;  // nothing: the window stays empty
    bool BitmapDragging = false;
    float DragPressX = 0, DragPressY = 0;

  protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void resizeEvent(QResizeEvent*) override;

  private:
    void PlaceImage();
    ViewerScope s_;
};

}  // namespace viewers
