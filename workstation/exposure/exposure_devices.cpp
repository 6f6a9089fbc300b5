/*
 * Shows a message box for a device exchange, silently skipping it when the context has no message
 * service.
 */
#include "workstation/exposure/exposure_devices.h"

namespace exposure {

void ShowDeviceMessage(const ExposureDevices& d, const std::string& text, platform::ui::MsgIcon icon) {
    if (d.ctx.messages) d.ctx.messages->Show(text, kMessageCaption, icon);
}

}  // namespace exposure
