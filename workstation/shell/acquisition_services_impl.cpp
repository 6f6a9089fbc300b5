/*
 * Passes the main window's acquisition requests on to the Workstation's acquisition state and adds
 * the window's own timers and pointer where a call needs them. AttachWindow supplies those, so it
 * has to come before the capture dialog is loaded or a dark-frame run starts. The dark-frame
 * trigger is prepared at the load and then polled by timer ticks until it lets the run begin.
 */
#include "workstation/shell/acquisition_services_impl.h"

#include <array>

#include "core/file_helpers.h"
#include "workstation/acquisition/collimator_preparation.h"
#include "workstation/acquisition/dark_frames.h"
#include "workstation/acquisition/form_camera_praparation.h"
#include "workstation/shell/form_main.h"
#include "workstation/shell/workstation.h"
#include "workstation/shell/xray_wiring.h"

namespace shell {

// The pointers are borrowed, not owned, and the timers are read from the window here, so its
// controls must already exist.
void AcquisitionServicesImpl::AttachWindow(Form_Main& w) {
    form_ = &w;
    window_ = &w;
    timerFon_ = w.Timer_Fon;
    timerMessage_ = w.Timer_Message;
}

std::int32_t AcquisitionServicesImpl::GrabSetPower(std::int32_t on) {
    return ws_.Acquisition().grava.GrabSetPower(on);
}

std::int32_t AcquisitionServicesImpl::InitResult(std::string& text) {
    // Large enough for the library's longest message.
    std::array<std::uint8_t, 256> buffer{};
    const std::int32_t r = ws_.Acquisition().grava.InitResult(buffer);
    core::AnsiBytesToText(ws_.ctx, buffer, text);
    return r;
}

void AcquisitionServicesImpl::LoadForm_Capture() {
    // The qualifier picks the free function; unqualified, the name would find this method. Without
    // an attached window nothing is loaded.
    if (form_) shell::LoadForm_Capture(ws_, *form_);
}

bool AcquisitionServicesImpl::PrepareDarkFrameTrigger(bool /*autoFon*/) {
    // The subsystem keeps the schedule's verdict for the preparation window.
    return acquisition::PrepareDarkFrameTrigger(ws_.ctx, ws_.settings, ws_.Acquisition(), !ws_.WorkingData());
}

void AcquisitionServicesImpl::Timer_Fon_Timer() {
    // Ticks end here until the trigger fires. The timer is then stopped and the pending flag
    // cleared before the run starts, so neither still announces a run that is under way.
    if (!acquisition::DarkFrameTriggerTick(ws_.Acquisition())) return;
    if (timerFon_) timerFon_->stop();
    ws_.values.DarkFramePending = false;
    acquisition::MakeFon(ws_.ctx, ws_.settings, ws_.Acquisition(), !ws_.WorkingData(), timerMessage_,
                         window_);
}

bool AcquisitionServicesImpl::CollimatorReady() const {
    // With no acquisition state the answer is false.
    return ws_.acquisitionState && ws_.acquisitionState->CollimatorPrepared;
}

void AcquisitionServicesImpl::CloseCollimator() { acquisition::CloseCollimator(ws_.ctx, ws_.Acquisition()); }

}  // namespace shell
