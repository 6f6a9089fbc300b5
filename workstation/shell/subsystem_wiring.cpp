#include "workstation/shell/subsystem_wiring.h"

#include "workstation/acquisition/grabber_startup.h"
#include "workstation/exposure/organ_program_file.h"
#include "workstation/shell/acquisition_services_impl.h"
#include "workstation/shell/exposure_services_impl.h"

namespace shell {

void WireSubsystems(Workstation& ws) {
    ws.exposure = std::make_unique<ExposureServicesImpl>(ws);
    ws.acquisition = std::make_unique<AcquisitionServicesImpl>(ws);
    ws.devices.GrabSetDAC = [&ws](std::int32_t first, std::int32_t second) {
        return ws.Acquisition().grava.GrabSetDAC(first, second);
    };
}

void SetSubsystemStartupHooks(Workstation& ws, core::StartupHooks& hooks) {
    hooks.createOrganTemplate = [&ws] { exposure::CreateOrganTemplate(ws.ctx); };
    hooks.startGrabber = [&ws] { acquisition::StartGrabber(ws.ctx, ws.settings, ws.Acquisition()); };
}

}  // namespace shell
