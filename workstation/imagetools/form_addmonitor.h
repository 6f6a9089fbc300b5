#pragma once
// The second-monitor view: the current image rendered again at one screen pixel per view
// pixel, with its own lookup table, its own full-resolution view and pan, four edge
// shutters, a measuring line in millimetres and a drag of its picture into the report.
// Nothing done here is written back to the image, the examination or the settings.
#include <QCheckBox>
#include <QCursor>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <array>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "core/app_context.h"
#include "workstation/display/display_lut.h"
#include "workstation/imagetools/monitor_shutters.h"
#include "workstation/imagetools/picture_views.h"

namespace platform::ui {
class RichTextBox;
}

namespace imagetools {

struct AddMonitorLinks {
    // The current image rendered into `pixels` ((2048 / reduction)², rows bottom first) with
    // the main view's window; the resolution comes back (0: none). False when not rendered.
    std::function<bool(std::span<std::uint8_t> pixels, std::int32_t reduction, std::int32_t& resolution)> Render;
    std::function<display::LutArray()> MainLut;  // the main view's table, for the report picture
    std::function<display::LogTableArray()> LogTable;
    std::function<std::int32_t()> UserMode;
    platform::ui::RichTextBox* RichTextBox_Report = nullptr;
    QCursor PanPointer;
    std::function<void()> Unloaded;  // the main window's button back to "Show"
};

// The picture box: draws the picture it is given; the window takes its mouse. The picture
// is filled when it is next painted or read, so a hidden window or a burst of slider moves
// costs one fill, not one per change.
class MonitorPicture final : public QWidget {
  public:
    MonitorPicture(QWidget* parent, std::function<void(QImage&)> fill);
    // The picture as it now stands, filled first when it is stale.
    QImage& Image();
    // The window's values changed: fill again before the next paint or read.
    void Invalidate();

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    std::function<void(QImage&)> fill_;
    QImage image_ = QImage(1024, 1024, QImage::Format_RGB32);
    bool stale_ = false;
};

class Form_AddMonitor final : public QDialog {
  public:
    Form_AddMonitor(core::AppContext& ctx, AddMonitorLinks links, QWidget* parent = nullptr);
    ~Form_AddMonitor() override;

    void ОткрытьКартинку(std::int32_t FlatScrollBar_Gamma_Value, std::int32_t FlatScrollBar_Contrast_Value,
                         std::int32_t FlatScrollBar_Brigh_Value, std::int32_t НегативОК, std::int32_t УвеличениеОК,
                         std::int32_t Шторка1, std::int32_t Шторка2, std::int32_t Шторка3, std::int32_t Шторка4);
    void УстановитьШторки(std::int32_t Blind1W, std::int32_t Blind2H, std::int32_t Blind3L, std::int32_t Blind4T);
    void УстановитьШторкиИсходно();
    void СохранитьШторки();
    void ПересчитатьПалитру();
    void УстановитьНачальныеДанныеИКартинку();
    void ОткрытьРастр1024();
    void ОткрытьРастр2048();
    void НарисоватьКрест(float x, float y);
    void НарисоватьИзмеритьЛинию(float x1, float y1, float x2, float y2);
    bool СоздатьКартинкуДляДокумента(const std::string& path) const;
    std::int32_t СоздатьИконку(const std::string& path) const;
    void Picture_Main_Paint();
    // The picture of the current values: the reduced view or the panned full-resolution window.
    void FillPicture(QImage& img) const;

    void Check_Negat_Click();
    void Check_BigResolution_Click();

    // What the window shows and holds.
    const display::LutArray& MonitorLut() const { return lut_; }
    const MonitorShutters& Shutters() const { return shutters_; }
    bool MonitorFullRes() const { return fullRes_; }
    float MonitorPanX() const { return panX_; }
    float MonitorPanY() const { return panY_; }
    std::int32_t MonitorResolution() const { return resolution_; }
    bool DraggingToReport() const { return dragToReport_; }
    PictureViews Views() const;  // the monitor's views through the main view's table

    MonitorPicture* Picture_Main = nullptr;
    std::array<QLabel*, 4> Picture_Storka{};  // left, top, right, bottom strips
    QLabel* Image_Storka2 = nullptr;           // top-left handle
    QLabel* Image_Storka4 = nullptr;           // bottom-right handle
    QLabel* Label_Dist = nullptr;
    QWidget* Frame_Palette = nullptr;
    QPushButton *Image_Gamma = nullptr, *Image_Contrast = nullptr, *Image_Brigh = nullptr;
    QScrollBar *FlatScrollBar_Gamma = nullptr, *FlatScrollBar_Contrast = nullptr, *FlatScrollBar_Brigh = nullptr;
    QPushButton *Check_Negat = nullptr, *Check_BigResolution = nullptr;  // toggle buttons
    std::array<QLabel*, 20> Picture7{};  // the grey squares

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void KeepFrameOnScreen();
    void BuildControls();
    void Form_Load();
    void PlaceShutters();
    void SliderChanged();
    void TakeSliderValues();
    void PictureMouse(QEvent* event);
    void HandleMouse(bool topLeft, QEvent* event);

    core::AppContext& ctx_;
    AddMonitorLinks links_;
    std::vector<std::uint8_t> view_ = std::vector<std::uint8_t>(1024 * 1024, 0);  // MonitorView
    std::vector<std::uint8_t> fullView_;                                          // MonitorFullView
    display::LutArray lut_{};
    std::array<QRgb, 256> lutRgb_{};  // the palette's greys as the picture's pixels
    display::LogTableArray log_{};
    display::ViewParams params_;
    bool fullRes_ = false;
    float panX_ = 0, panY_ = 0;
    bool panning_ = false;
    float panStartX_ = 0, panStartY_ = 0, panOriginX_ = 0, panOriginY_ = 0;
    std::int32_t resolution_ = 0;
    MonitorShutters shutters_;
    bool measuring_ = false;
    float firstX_ = 0, firstY_ = 0;
    bool dragToReport_ = false;
    struct HandleDrag {
        bool on = false;
        float x = 0, y = 0;
    } drag2_, drag4_;
};

}  // namespace imagetools
