#include "archiveviewer/viewers/view_angle.h"

#include "workstation/imagetools/measure_values.h"

namespace viewers {

// The workstation's angle measurement in whole degrees: the same formula, with the cosine
// of nearly parallel lines kept within −1 … 1.
ViewerAngle AngleOf(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4) {
    const imagetools::AngleResult r = imagetools::MeasureAngle(x1, y1, x2, y2, x3, y3, x4, y4, false);
    if (r.kind == imagetools::AngleResult::FirstLineZero) return {ViewerAngle::FirstLineZero, {}};
    if (r.kind == imagetools::AngleResult::SecondLineZero) return {ViewerAngle::SecondLineZero, {}};
    return {ViewerAngle::Written, r.acute + " (" + r.supplement + ") degrees"};
}

}  // namespace viewers
