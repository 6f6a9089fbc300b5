#pragma once
// The image viewer: one archived Ixo image (rendered by the image library into a 1024 × 1024
// grey view) or one grey picture of a legacy store, shown read-only with its zoom, display
// window, contrast and brightness, pan, distance, angle, transform, filters, save, print and
// copy. Each window keeps its own file, rotation, view and display values; nothing it does
// is written into the image file.
#include <QFont>
#include <QLabel>
#include <QSlider>
#include <QStatusBar>
#include <QToolBar>
#include <QWidget>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "archiveviewer/viewers/picture_box.h"
#include "archiveviewer/viewers/view_display.h"
#include "archiveviewer/viewers/viewer_values.h"

namespace viewers {

// The windows' design font, which the programs substitute (core/layout_font.h).
QFont ViewerFont();

class Form1 : public QWidget {
  public:
    // Runs the load with the hand-over values the opener has set.
    Form1(ViewerScope scope, QWidget* parent = nullptr);

    void Form_Load();
    void Form_Activate();
    void Toolbar1_ButtonClick(const std::string& key);
    void Slider1_Scroll();

    // The picture box's events, positions in twips.
    void Picture_Main_Paint();
    void Picture_Main_MouseDown(int button, int shift, float x, float y);
    void Picture_Main_MouseMove(int buttons, int shift, float x, float y);
    void Picture_Main_MouseUp(int button, int shift, float x, float y);

    void ПодготовитьПалитру();
    void ПересчитатьПалитру(float gain, float shift);
    std::int32_t ПроверитьФайлЗаполнитьМассивСерый(std::vector<std::uint8_t>& view, const std::string& path);
    void СоздатьКартинкуДляДокумента(const std::string& file);
    void ВычислитьВписатьУгол(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4);

    QAction* Button(const std::string& key) const;
    // The size of the load, which the main window's child frame takes.
    QSize sizeHint() const override { return loadSize_; }
    std::string Caption() const { return windowTitle().toStdString(); }
    std::string Panel(int n) const { return panels_[std::size_t(n - 1)]->text().toStdString(); }

    QToolBar* Toolbar1;
    PictureBox* Picture_Main;
    QSlider* Slider1;
    QStatusBar* StatusBar1;

    // The window's values.
    std::vector<std::uint8_t> ViewBuffer;
    std::vector<std::int32_t> Histogram;
    GreyTable DisplayLut{};
    std::vector<std::uint8_t> ImagePathBytes;
    std::string LegacyImagePath;
    int ZoomMode = 1;
    float PanLeft = 0, PanTop = 0;
    bool NegativeOn = false;
    float ContrastGain = 1, BrightnessShift = 0;
    bool PaletteDragEnabled = true;
    std::int32_t ImageResolution = 0;
    // The display window this window renders with: the image's stored one at load, then the
    // slider's (the program-wide values follow it, for the windows opened next).
    std::int32_t MinHist = 0, MaxHist = 0, MedHist = 0;
    bool FromWorkingData = false;
    // The rotation the window showed its image with at load, reapplied at every reopening,
    // and the steps of "Rotate" since (each window its own).
    std::int32_t OpeningRotation = 0, RotateSteps = 0;
    std::int32_t EnhanceAperture = 5, EnhanceKoefS = 100, EnhanceKoefHF = 100, EnhanceShift = 0, SmoothAperture = 1;
    int SliderBand = 0;

    // The mouse.
    bool PaletteDragging = false, Panning = false, OutOfView = false;
    float DragStartX = 0, DragStartY = 0, PanStartX = 0, PanStartY = 0, PanLeftAtPress = 0, PanTopAtPress = 0;
    bool DistanceToolOn = false, AngleToolOn = false, TransformToolOn = false;
    struct ClickRecord {
        bool PointPending = false;
        float FirstPointX = 0, FirstPointY = 0;
        std::int32_t FirstColour = 0, FirstViewX = 0, FirstViewY = 0, AnglePointIndex = 0;
    } ClickState;
    std::array<std::array<float, 2>, 4> AnglePoints{};

  protected:
    void resizeEvent(QResizeEvent*) override;
    bool event(QEvent* e) override;

  private:
    void SetPictureSize();
    void SetStatus(int panel, const std::string& text);
    void StepLog(const std::string& key, const std::string& value);
    std::string ImagePath() const;
    // Reopens the window's own file as the library's current image with its rotation.
    bool ReopenImage();
    void Render();
    void ReadLegacyResolution();
    void ZoomTo(int mode, bool byZoomIn);
    void ArmTool(const std::string& key);
    void ReleaseTools();
    void RunFilter(bool sharpen);
    void Undo();
    void Property();
    void Save();
    void Print();
    void Copy();
    void Rotate();
    void Blank();
    // Marks on the picture box, positions in twips.
    void Line(float x1, float y1, float x2, float y2);
    void Cross(float x, float y);
    void Square(float x, float y);
    std::int32_t НайтиЦвет(float x, float y, std::int32_t& vx, std::int32_t& vy);
    void EndTransform(bool done);
    void Message(const std::string& text, platform::ui::MsgIcon icon);

    ViewerScope s_;
    std::array<QLabel*, 3> panels_{};
    QSize loadSize_{520, 587};
};

}  // namespace viewers
