#pragma once
// The loupe of the main window: a 256 × 256 window over the main picture that shows the
// displayed picture under it smoothed, sharpened, normalised or enlarged. Its button
// switches it on and off, the right button drags it, a left click steps the enlargement's
// interpolation (a test switch), Shift with the left button drops its picture into the
// report at the caret.
#include <QCheckBox>
#include <QLabel>
#include <QObject>
#include <QPushButton>
#include <QRadioButton>
#include <cstdint>
#include <functional>
#include <string>

#include "core/app_context.h"
#include "core/station_settings.h"
#include "platform/ui/rich_text_caret.h"
#include "workstation/display/loupe_pipelines.h"
#include "workstation/display/main_display.h"

namespace display {

struct LoupeControls {
    QLabel* Image_Lupa = nullptr;  // child of Picture_Main
    QLabel* Label_ZoomType = nullptr;
    QLabel* Line_LupaV = nullptr;
    QLabel* Line_LupaH = nullptr;
    QLabel* Image1 = nullptr;  // holds the drag pointer's picture
    QPushButton* Command_OvLup = nullptr;
    QCheckBox* Check_Zoom = nullptr;
    QCheckBox* Check_Zoom1 = nullptr;
    QCheckBox* Check_Contrast = nullptr;
    QCheckBox* Check_HF = nullptr;
    QRadioButton* Option_OffXRayMess = nullptr;
    QTextEdit* RichTextBox_Report = nullptr;
};

// The structure-filter set in use (the sharpening settings window chooses it).
struct LoupeFilterParams {
    std::string Kind = "L";
    std::int32_t Aperture = 5, KoefS = 100, KoefHF = 100, Shift = 0;
};

// What the loupe takes from the image tools, the catalogue and the window. Every member
// must be set.
struct LoupeLinks {
    std::function<std::string()> LoupeOnTip, LoupeOffTip;  // [Variant] Command_OvLup_C(0), (1)
    // Renders the displayed picture into Temp\MyPictE.bmp and holds the main picture on it;
    // false (after its own message) when it could not.
    std::function<bool()> HoldMainPicture;
    // The displayed picture that HoldMainPicture made, 1024 × 1024, rows bottom first.
    std::function<const std::vector<std::uint8_t>&()> ViewPicture1024;
    std::function<void()> ВыключитьЛупу;
    std::function<std::int32_t(const std::string& icon)> СоздатьИконкуЛупы;
    std::function<std::int32_t(const std::string& source, const std::string& target)>
        ПостроитьКартинкуЛупыСУвеличением;
    // The structure filter with the given radius and the set's factors.
    std::function<void(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1, std::int32_t radius,
                       const LoupeFilterParams& f, BytePicture& out)>
        ВычислитьЧетко;
    std::function<LoupeFilterParams()> FilterParams;
    std::function<std::int32_t()> OrganZoomMode;  // of the selected examination
    std::function<void(bool)> FrameXRayMessEnabled;
};

class Loupe : public QObject {
  public:
    Loupe(const core::AppContext& ctx, const core::StationSettings& settings, MainDisplay& display,
          LoupeControls controls, LoupeLinks links);

    bool IsOn() const;
    void Command_OvLup_Click();
    // Button 1 left, 2 right; shift 1 is the Shift key alone; x, y twips relative to the loupe.
    void Image_Lupa_MouseDown(int button, int shift, float x, float y);
    void Image_Lupa_MouseMove(int button, int shift, float x, float y);
    void Image_Lupa_MouseUp(int button, int shift, float x, float y);

    double Left() const { return left_; }
    double Top() const { return top_; }
    std::int32_t ZoomMode() const { return LoupeZoomMode; }
    // The displayed picture the loupe works on, made when it was switched on.
    const BytePicture& ViewPicture() const { return view_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Place();
    bool CustomPointer() const;
    bool InsertIntoReport();
    void Recompute();
    LoupeOptions Options() const;
    std::string LoupePictureFile() const { return ctx_.AppPath + "\\Temp\\sm.bmp"; }

    const core::AppContext& ctx_;
    const core::StationSettings& settings_;
    MainDisplay& display_;
    LoupeControls c_;
    LoupeLinks l_;
    platform::ui::RichTextCaret report_;
    BytePicture view_;
    double left_ = 0, top_ = 0;
    std::int32_t LoupeZoomMode = 0;
    bool LoupeDragging = false, LoupeZoomClicked = false, LoupeReportDrag = false;
    float LoupeGrabX = 0, LoupeGrabY = 0;
};

}  // namespace display
