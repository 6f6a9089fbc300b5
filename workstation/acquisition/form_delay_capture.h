#pragma once
// The warm-up wait after the camera is switched on: DelayCameraStart seconds counted off on
// a 500 ms timer; it closes itself and cannot be cancelled.
#include <QDialog>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QTimer>

namespace acquisition {

class Form_DelayCapture : public QDialog {
  public:
    // `frameCaptured` is cleared at the load; `buttonPicture` is the X-ray button's picture.
    Form_DelayCapture(std::int32_t delayCameraStart, bool& frameCaptured, const QPixmap& buttonPicture,
                      QWidget* parent = nullptr);

    void Form_Load();
    void Timer_Capture_Timer();
    // Shows the window modal until it closes itself.
    void ShowModal();
    bool Unloaded() const { return unloaded_; }

    QLabel* Image1;
    // The red cross over the button picture: Line1 from the top left corner of Image1,
    // Line2 from its top right corner.
    QWidget* Line1;
    QWidget* Line2;
    QLabel* Label_ParamXRay;
    QProgressBar* ProgressBar_XRay;
    QTimer* Timer_Capture;

    std::int32_t DelayTicks = 0;

  protected:
    void paintEvent(QPaintEvent* e) override;

  private:
    std::int32_t delay_;
    bool& frameCaptured_;
    QPixmap picture_;
    bool unloaded_ = false;
};

}  // namespace acquisition
