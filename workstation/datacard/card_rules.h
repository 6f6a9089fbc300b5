#pragma once
// Which frames of the card are locked and what OK does, by role, image state and data shown.
#include <cstdint>

namespace datacard {

struct CardRuleInput {
    std::int32_t userMode = 1;  // 1 assistant and physician, 2 physician, 3 assistant
    bool imageTaken = false;
    bool archiveMode = false;
    bool tempArchiveMode = false;
    bool examLockedElsewhere = false;
    std::int32_t readOnlyMode = 0;
};

struct CardState {
    bool patientOpen = true;
    bool xrayOpen = true;
    bool analysisOpen = true;
    bool preLastPacEnabled = true;
    bool canReplacePacEnabled = true;
    bool okEnabled = true;
    bool okVisible = true;
    bool bodyMapEnabled = true;
    bool fullResEnabled = true;
    bool setFrameXRay = false;  // the exposure controls are then decided by the image state
};

CardState CardRules(const CardRuleInput& in);

}  // namespace datacard
