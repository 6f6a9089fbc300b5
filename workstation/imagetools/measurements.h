#pragma once
// The measurements on the main picture: the mode buttons of the measurement group, the
// object selection's thresholds, and everything the mouse does on the picture (distance,
// angle, density profile and polygon clicks with their marks and rubber lines, the pan of
// the full-resolution view, the drop of the picture into the report, the pointer's
// position and grey value). Results are written at the report's caret of a report that
// is kept.
#include <QCursor>
#include <QImage>
#include <QLabel>
#include <QObject>
#include <QRect>
#include <QTextEdit>
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "core/app_context.h"
#include "core/station_settings.h"
#include "platform/ui/rich_text_caret.h"
#include "workstation/display/main_display.h"
#include "workstation/display/polygon_points.h"
#include "workstation/imagetools/image_tools.h"
#include "workstation/imagetools/measurement_groups.h"

namespace imagetools {

// What the measurements take from the shell. Every member must be set.
struct MeasurementLinks {
    std::function<void(bool)> FrameOvLupEnabled, FrameXRayMessEnabled;
    std::function<std::string()> LoupeTipOff;  // the loupe button's tooltip while it is off
    // [TEST] ProfileTest's drawings at a press (row y, column x in view pixels).
    std::function<void(std::int32_t)> НарисоватьТестПрофиль, НарисоватьТестВертЛинию;
    std::function<void()> НайтиСледующегоНеОписанного;  // Ctrl+Q
    // True when the report shown is saved when its examination is left: results go into it
    // only then, else into the result panel, so nothing is shown as if kept that never is.
    std::function<bool()> ShownReportSaved;
};

struct MeasurementWidgets {
    QTextEdit* RichTextBox_Report = nullptr;
    QPushButton* Command_OvLup = nullptr;
    QPushButton* Command_CloseBin = nullptr;
    QGroupBox* Frame_XRayMess = nullptr;
    QLabel* ResultPanel = nullptr;  // the status bar's panel for results no report keeps
};

class Measurements : public QObject {
  public:
    Measurements(core::AppContext& ctx, const core::StationSettings& settings, display::MainDisplay& display,
                 ImageTools& tools, MeasurementWidgets widgets, MeasurementLinks links);

    const MeasurementControls& controls() const { return m_; }
    void ClearUnkeptResult() const { ShowUnkeptResult({}); }

    // The groups on the tools tab.
    void ГруппуРентгенометрияВИсходноеСостояние();
    void ГруппуРентгенометрияДеАктивировать();
    void ГруппыРентгенометрииДеАктивировать();
    void ГруппуБинаризацияАктивировать();
    void ГруппуБинаризацияДеАктивировать();
    void Command_CloseBin_Click();

    // Mode buttons.
    void Option_OffXRayMess_Click();
    void Option_MessDist_Click() { LineModeClick(m_.Option_MessDist, "PointerLin.png"); }
    void Option_MessAngle_Click() { LineModeClick(m_.Option_MessAngle, "PointerAngle.png"); }
    void Option_MessColor_Click() { LineModeClick(m_.Option_MessColor, "PointerProf.png"); }
    void Option_MessPlatz_Click();
    void Option_Binarization_Click();
    void Option_BinarizationColour_Click();
    void HScroll_Binarization_Change();
    void HScroll_Binarization1_Change();

    // The picture's events: button 1 left, 2 right; shift 1 Shift, 2 Ctrl, 4 Alt; x and y
    // in picture pixels. The press moves x and y to the click point of a line click; true
    // when an angle click ended it.
    bool Picture_Main_MouseDown(int button, int shift, float& x, float& y);
    void Picture_Main_MouseMove(int buttons, int shift, float x, float y);
    void Picture_Main_MouseUp(int button, int shift, float x, float y);
    void Picture_Main_DblClick();
    void Picture_Main_KeyPress(int key);

    // The results at the report's caret.
    void РасчитатьВписатьДлину(float x1, float x2, float y1, float y2);
    void ВычислитьВписатьУгол(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4);
    void ВставитьПрофильВПротокол();
    void РасчитатьВписатьПлощадь();

    // The state of the clicks, for the window's tests.
    std::int32_t MeasureStep() const { return measureStep_; }
    std::int32_t AngleStep() const { return angleStep_; }
    bool PolygonOpen() const { return polygonOpen_; }
    std::int32_t PolygonPointCount() const { return polygon_.PolygonCoordCount; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Point {
        float x = 0, y = 0;
    };
    bool ToolsTabShown() const;
    void Collapse(QWidget& group);
    bool LoupeOff() const;
    void LineModeClick(QRadioButton* option, const char* pointer);
    void SetPointer(const char* file);
    bool ThresholdLinked() const;
    // The marked-picture file written and shown as the picture box's picture.
    void ShowMarkedPicture();
    void Show(const QImage& picture);
    void DrawOnPicture(QImage& on, QPointF a, QPointF b, QColor colour) const;
    std::uint8_t MarkValueAt(float cx, float cy) const;
    Point ImagePoint(float cx, float cy) const;
    void BurnHalfLines(Point a, Point b, std::uint8_t v);
    void AngleClick(float cx, float cy);
    void LineClick(float cx, float cy);
    void PolygonClick(float x, float y);
    void RubberLine(float x, float y);
    void GreyReadout(float x, float y);
    void DropIntoReport();
    void Message(const std::string& key, platform::ui::MsgIcon icon) const;
    void SetReportFont();
    // The result goes into the report, or, when the report is not kept, into the panel.
    bool IntoReport() const;
    void ShowUnkeptResult(const std::string& text) const;
    bool English() const { return ctx_.LangCode == "Eng"; }

    core::AppContext& ctx_;
    const core::StationSettings& settings_;
    display::MainDisplay& display_;
    display::DisplayState& s_;
    display::DisplayControls& c_;
    ImageTools& tools_;
    MeasurementWidgets w_;
    MeasurementLinks links_;
    MeasurementControls m_;
    platform::ui::RichTextCaret report_;
    QRect place_;  // the measurement group's place, which the object selection takes

    std::int32_t measureStep_ = 0, angleStep_ = 0;
    Point firstPoint_;
    std::array<Point, 4> anglePoints_{};
    std::array<Point, 2> profileEnds_{};
    Point markAnchor_;
    std::uint8_t markColour_ = 255;
    bool polygonOpen_ = false;
    Point polygonLast_;
    display::PolygonState polygon_;
    Point panStart_, panOrigin_;
    bool panning_ = false, imageDragging_ = false;
    QCursor dragPointer_;
    // The picture box: its picture (the marked-picture file) and what it keeps drawn over
    // it in the polygon mode.
    QImage picture_, persistent_;
};

}  // namespace imagetools
