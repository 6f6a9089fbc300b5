/*
 * Works out the card's state in three passes: the role sets a base, archive mode then locks over
 * it, and OK's visibility is decided apart from both.
 */
#include "workstation/datacard/card_rules.h"

namespace datacard {

CardState CardRules(const CardRuleInput& in) {
    CardState s;
    bool anyArchive = in.archiveMode || in.tempArchiveMode;
    switch (in.userMode) {
        case 2:
            s.patientOpen = false;
            s.xrayOpen = false;
            s.analysisOpen = in.imageTaken;
            s.preLastPacEnabled = false;
            s.canReplacePacEnabled = false;
            s.okEnabled = false;
            s.bodyMapEnabled = false;
            s.fullResEnabled = in.imageTaken && !anyArchive;
            break;
        case 1:
        case 3:
            s.patientOpen = !in.imageTaken;
            s.xrayOpen = true;
            // Role 3 never gets the analysis frame; role 1 gets it once the image is taken, just
            // when the patient frame locks.
            s.analysisOpen = in.userMode == 1 && in.imageTaken;
            s.preLastPacEnabled = !in.imageTaken;
            s.canReplacePacEnabled = in.imageTaken;
            s.okEnabled = !in.imageTaken;
            s.fullResEnabled = s.analysisOpen && !anyArchive;
            s.setFrameXRay = true;
            break;
        default:
            break;
    }
    // Has to follow the switch, whose values it overrides; tempArchiveMode locks no frame and only
    // takes away full resolution in roles 1 to 3.
    if (in.archiveMode) {
        s.patientOpen = s.xrayOpen = s.analysisOpen = false;
        s.preLastPacEnabled = s.canReplacePacEnabled = s.okEnabled = false;
        s.fullResEnabled = false;
    }
    s.okVisible = !(in.examLockedElsewhere || in.readOnlyMode == 1);
    return s;
}

}  // namespace datacard
