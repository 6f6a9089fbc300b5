#pragma once
// What the camera preparation's steps show on their window: the phase and step texts, the
// bar, the pointers of the window and the main window. The window implements it; tests
// record it.
#include <string_view>

namespace acquisition {

enum class PointerShape { Normal, Hourglass, ArrowHourglass };

class PreparationView {
  public:
    virtual ~PreparationView() = default;
    virtual void SetLabel1(std::string_view text) = 0;  // the phase
    virtual void SetLabel2(std::string_view text) = 0;  // the step, percent or frame
    virtual void SetBarRange(int maximum) = 0;          // from 0
    virtual void SetBar(int value) = 0;
    virtual void Repaint() = 0;
    virtual void SetPointers(PointerShape shape) = 0;  // the window's and the main window's
    virtual void Beep() = 0;
    virtual void ShowCollimatorPicture() = 0;  // Picture1 takes the picture of Image1
};

}  // namespace acquisition
