/*
 * Builds the acquisition state on first use and passes on only the first request to end the
 * program.
 */
#include "workstation/shell/workstation.h"

namespace shell {

acquisition::AcquisitionState& Workstation::Acquisition() {
    if (!acquisitionState) acquisitionState = std::make_unique<acquisition::AcquisitionState>(ctx, devices.kolmex);
    return *acquisitionState;
}

void Workstation::EndProgram() {
    if (ended) return;
    // Set before the callback, so a nested call returns at once.
    ended = true;
    if (endProgram) endProgram();
}

}  // namespace shell
