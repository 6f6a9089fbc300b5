#pragma once
// The camera preparation window at start: a warm-up of WarmUpSeconds on a 1000 ms timer with
// the camera switched on from its third tick, then (when due) the four dark-frame series and
// the day stamp, then the collimator preparation; the window closes itself and switches the
// camera off. Closing it during the warm-up ends everything at once.
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <string>

#include "core/app_context.h"
#include "core/station_settings.h"
#include "workstation/acquisition/acquisition_state.h"
#include "workstation/acquisition/dark_frames.h"
#include "workstation/acquisition/preparation_view.h"

namespace acquisition {

class Form_CameraPraparation : public QDialog, public PreparationView {
  public:
    // `mainWindow` takes the same pointers as this window; it may be null.
    Form_CameraPraparation(const core::AppContext& ctx, core::StationSettings& s, AcquisitionState& st,
                           QWidget* mainWindow = nullptr);
    ~Form_CameraPraparation() override;

    void Form_Load();
    void ПодготовитьФорму();
    void Timer1_Timer();
    void ВыполнитьFon1();
    void ВыполнитьFon2();
    void ВыполнитьFon3();
    void ВыполнитьFon4();
    void MakeCollimatorPrepare();
    void Form_Unload();

    QLabel* Label1;
    QLabel* Label2;
    QFrame* Frame1;
    QProgressBar* ProgressBar1;
    QLabel* Picture1;
    QLabel* Image1;
    QTimer* Timer1;

    std::int32_t WarmUpSeconds = 1;
    std::int32_t DarkCount1 = 0, DarkCount2 = 0, DarkCount3 = 0, DarkCount4 = 0;
    std::int32_t WarmUpTick = 0;
    // True once a series was run by the library: only then is the day stamp written.
    bool DarkFramesTaken = false;
    bool Unloaded() const { return unloaded_; }

    // PreparationView
    void SetLabel1(std::string_view text) override;
    void SetLabel2(std::string_view text) override;
    void SetBarRange(int maximum) override;
    void SetBar(int value) override;
    void Repaint() override;
    void SetPointers(PointerShape shape) override;
    void Beep() override;
    void ShowCollimatorPicture() override;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

  private:
    // Form_Unload once, then the window closes.
    void Unload();

    const core::AppContext& ctx_;
    core::StationSettings& s_;
    AcquisitionState& st_;
    QWidget* mainWindow_;
    bool unloaded_ = false;

    std::string preparationText_;  // [Dynamic] Label1_C1
    std::string tuningText_;       // [Dynamic] Label1_C2
    std::string calibrationText_;  // [Dynamic] Label1_C3
    DarkFrameTexts darkTexts_;
};

// The main window's MakeFon: nothing unless the station takes exposures on console 1 with
// working data; otherwise the window shown modally with the console-message timer stopped
// meanwhile (started again afterwards when more than one station is configured).
void MakeFon(const core::AppContext& ctx, core::StationSettings& s, AcquisitionState& st, bool archiveShown,
             QTimer* timerMessage, QWidget* mainWindow);

}  // namespace acquisition
