#pragma once
// The exposure wait: a modal window that polls the camera library every 55 ms from the
// arming until a frame is there, the operator cancels or 1200 ticks have passed; it re-arms
// when the library asks, logs its steps to Error\Camera.log and hands the outcome back in
// FrameCaptured. In demonstration mode it makes the frame itself.
#include <QDialog>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <string>

#include "core/app_context.h"
#include "core/station_settings.h"
#include "platform/grabber/grava.h"
#include "workstation/acquisition/xray_state.h"
#include "workstation/examstore/exam_record.h"
#include "workstation/exposure/exposure_devices.h"

namespace acquisition {

inline constexpr std::int32_t kCaptureTickLimit = 1200;
inline constexpr std::string_view kCameraLog = "Camera.log";

// The green frame indicator: hollow while waiting, filled when the frame is taken.
class CaptureIndicator : public QWidget {
  public:
    using QWidget::QWidget;
    void SetFilled(bool filled);
    bool Filled() const { return filled_; }

  protected:
    void paintEvent(QPaintEvent* e) override;

  private:
    bool filled_ = false;
};

class Form_Capture : public QDialog {
  public:
    // `devices` probes COM1 in demonstration mode; without it COM1 counts as missing.
    Form_Capture(const core::AppContext& ctx, const core::StationSettings& s, XRayState& st,
                 platform::grabber::Grava& grava, exposure::ExposureDevices* devices,
                 QWidget* parent = nullptr);

    // Before each showing: what the main window's list has selected.
    void SetExam(std::string examId, examstore::ExamRecord* current, std::int32_t curExamIndex);
    void SetButtonPicture(const QPixmap& picture) { Image1->setPixmap(picture); }

    void Form_Load();
    void Form_Activate();
    void Form_Deactivate();
    void Command_CancelXRay_Click();
    void Выход();
    void Timer_Capture_Timer();
    // Activates and shows the window modal; returns when it is hidden. `runner`, when set,
    // runs the modal display in place of the window's own loop.
    void ShowModal(const std::function<void(QDialog&, QTimer&)>& runner = {});

    QLabel* Image1;
    QLabel* Label_ParamXRay;
    QProgressBar* ProgressBar_XRay;
    CaptureIndicator* Shape1;
    QPushButton* Command_CancelXRay;
    QTimer* Timer_Capture;

    std::int32_t CaptureTicks = 0;
    std::int32_t RearmCount = 0;
    std::string CaptureLogSection;
    std::string CaptureLogKeyTaken, CaptureLogKeyHasImage, CaptureLogKeyTimeOut;

  protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

  private:
    void Tick();
    void TakeFrame(std::string_view logValue);
    std::string Status(std::int64_t n) const;
    void Log(const std::string& key, const std::string& value) const;
    std::int32_t ImageTaken() const { return current_ ? current_->imageTaken : 0; }

    const core::AppContext& ctx_;
    const core::StationSettings& s_;
    XRayState& st_;
    platform::grabber::Grava& grava_;
    exposure::ExposureDevices* devices_;
    std::string examId_;
    examstore::ExamRecord* current_ = nullptr;
    std::int32_t curExamIndex_ = -1;
    bool activatedByCall_ = false;
};

}  // namespace acquisition
