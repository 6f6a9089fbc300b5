#pragma once
// The monitor test window: a full-screen grey test picture with a close button; it closes
// itself at its 62nd one-second tick.
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "core/app_context.h"

namespace shell {

// The 1600 × 1200 picture of 256 grey levels: a diagonal ramp, a wedge of steps with a dark
// and a light square, line gratings and low-contrast bars.
QImage TftTestPicture();

class Form_TFTTest : public QDialog {
  public:
    explicit Form_TFTTest(const core::AppContext& ctx, QWidget* parent = nullptr);

    void Timer1_Timer();
    int Ticks() const { return ticks_; }

    QLabel* Picture1;
    QPushButton* Command1;
    QTimer* Timer1;

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    int ticks_ = 0;
};

}  // namespace shell
