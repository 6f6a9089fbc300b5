#pragma once
// The main window's minute check that the request exchange folder and the work folder can
// be written, with the request indicator's colour and the operator's warnings.
#include <functional>

#include "core/app_context.h"
#include "core/housekeeping.h"
#include "core/station_settings.h"

namespace core {

enum class RequestIndicator { Unreachable, Reachable, NoFolder };

struct RgbColour {
    int red, green, blue;
    bool operator==(const RgbColour&) const = default;
};

// Back colour of Picture_Request, Label_ReqkV and Label_ReqmAs for a state.
RgbColour RequestIndicatorColour(RequestIndicator state);

class RequestPathCheck {
  public:
    using Indicator = std::function<void(RequestIndicator)>;

    // One tick of Timer_TestPath. The request-folder warning comes once per loss of access,
    // the work-folder warning at every call while that folder cannot be written. A tick that
    // arrives while an earlier one still shows its message box returns at once, so boxes
    // never pile up behind each other.
    void CheckRequestAndWorkPaths(const AppContext& ctx, const StationSettings& s, DataMode mode,
                                  const Indicator& colour);

    bool RequestPathWarned() const { return requestPathWarned_; }

  private:
    bool requestPathWarned_ = false;
    bool running_ = false;
};

}  // namespace core
