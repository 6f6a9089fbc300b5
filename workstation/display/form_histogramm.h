#pragma once
// The histogram window: the distribution of the current image's values in 1024 columns of
// 64 values, two markers under it that set the image's display window, a vertical scale,
// the automatic window and, widened, the organ square's smoothed histogram with the
// command that halves every value of the image file. Modal; every window change goes to
// the image and the main window at once.
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <array>
#include <functional>
#include <string>

#include "core/app_context.h"
#include "workstation/display/auto_window.h"
#include "workstation/display/histogram_window_geometry.h"
#include "workstation/display/main_display.h"

namespace display {

// What the window takes from the shell; every member must be set.
struct HistogramLinks {
    // [Messages] text of the main window's language file, the built-in one written back
    // when it is missing.
    std::function<std::string(const std::string& key, const std::string& builtIn)> MainWindowText;
    // Halves the current image's values in its file with the window; false when the file
    // was left as it was.
    std::function<bool(DisplayWindow& w)> HalveImageValues;
    // The window's pictures (markers, scale buttons, marker strip) from the program's ICO\.
    std::function<QPixmap(const std::string& file)> Picture;
};

class Form_Histogramm : public QDialog {
  public:
    Form_Histogramm(const core::AppContext& ctx, MainDisplay& display, HistogramLinks links,
                    QWidget* parent = nullptr);

    void Form_Load();
    void Command_ReduceHistUp_Click();
    void Command_ReduceHistDown_Click();
    void Command_RestoreHist_Click();
    // x in twips relative to the marker.
    void Image_Max_MouseDown(float x);
    void Image_Max_MouseMove(float x);
    void Image_Max_MouseUp();
    void Image_Min_MouseDown(float x);
    void Image_Min_MouseMove(float x);
    void Image_Min_MouseUp();
    void Command_AutoMMM_Click();
    void Picture_Hist_DblClick();
    void Commd_Reduce_Click();

    const HistMarkers& Markers() const { return markers_; }
    double Scale() const { return HistWindowScale; }
    const Curve& Columns() const { return HistColumns; }

    QLabel* Picture_Hist;
    QLabel* Picture1;
    QLabel* Image_Min;
    QLabel* Image_Max;
    QLabel* Image_Med;
    QPushButton* Command_ReduceHistUp;
    QPushButton* Command_ReduceHistDown;
    QPushButton* Command_RestoreHist;
    QPushButton* Command_Close;
    QPushButton* Command_AutoMMM;
    QPushButton* Commd_Reduce;
    QLabel* Lbl_HistDiv;
    QLabel* Image_Icon;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

  private:
    void НарисоватьГистограмму(const Curve& heights);
    void Redraw();
    void PlaceMarkers();
    void MarkerTips();
    // The window of the three markers stored, the view rendered again, the main window
    // following; `high` tells which marker was let go.
    void Release(bool high);
    void Form_Unload();
    // The organ square's histogram and its smoothed curve, drawn.
    void OrganCurve();

    const core::AppContext& ctx_;
    MainDisplay& display_;
    HistogramLinks l_;
    HistMarkers markers_;
    double HistWindowScale = 0;
    Curve HistColumns{};
    bool MaxDragging = false, MinDragging = false;
    float MaxPressX = 0, MinPressX = 0;
    bool unloaded_ = false;
};

}  // namespace display
