#pragma once
// The ring buffer window: while Check_UseBuffer is checked the camera grabs frame after
// frame, every 110 ms tick polling once, into the 16 slots in turn; any slot can then be
// looked at in a grid of thumbnails or alone with the window's own lookup table, sliders
// and window markers, and one slot saved as the image of the selected examination. Showing
// a slot makes its file the image library's current image; the opener reopens the
// examination's image when the window has closed.
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/app_context.h"
#include "core/station_settings.h"
#include "platform/grabber/grava.h"
#include "workstation/acquisition/xray_links.h"
#include "workstation/acquisition/xray_state.h"
#include "workstation/display/display_state.h"
#include "workstation/examstore/exam_record.h"
#include "workstation/exposure/exposure_devices.h"

namespace acquisition {

inline constexpr int kRingTickMs = 110;

struct RingBufferScope {
    const core::AppContext& ctx;
    const core::StationSettings& s;
    XRayState& st;
    platform::grabber::Grava& grava;
    exposure::ExposureDevices* devices;  // COM1 in demonstration mode; none: no trigger
    display::DisplayState& view;         // the shared display values, lookup curve and histogram
    XRayLinks& links;
    const examstore::ExamRecord* current;                   // the selected examination, or none
    std::function<void(const std::string& slot)> saveSlot;  // CommandXRayClickEmulate
};

class Form_RingBuffer : public QDialog {
  public:
    explicit Form_RingBuffer(RingBufferScope scope, QWidget* parent = nullptr);

    void Form_Load();
    void Timer_XRay_Timer();
    void Capture();
    void Cmd_XRayOff_Click();
    void Cmd_Save_Click();
    void Cmd_ClearBuffer_Click();
    void Command_Close_Click();
    void List_Image_Click();
    void Picture_Buffer_Click(int index);
    void PictureBufferAppearance0();
    void Check_AllOrOne_Click();
    void Picture_Main_Paint();
    void СоздатьНарисоватьКартинку();
    void ОчиститьКартинку();
    void RefreshPreview();
    void ПереоткрытьIXO();
    void ПересчитатьПалитру();
    void НарисоватьТонкуюГистограмму();
    void Check_Negat_Click();
    void FlatScrollBar_Gamma_Change();
    void FlatScrollBar_Contrast_Change();
    void FlatScrollBar_Brigh_Change();
    void Image_Gamma_Click();
    void Image_Contrast_Click();
    void Image_Brigh_Click();
    void Image_Min_MouseDown(float x);
    void Image_Min_MouseMove(float x);
    void Image_Min_MouseUp();
    void Image_Max_MouseDown(float x);
    void Image_Max_MouseMove(float x);
    void Image_Max_MouseUp();

    // Shows the window modal; `runner`, when set, runs the modal display instead.
    void ShowModal(const std::function<void(QDialog&, QTimer&)>& runner = {});

    QLabel* Picture_Main;
    std::array<QLabel*, 16> Picture_Buffer{};
    QListWidget* List_Image;
    QPushButton* Check_AllOrOne;
    QGroupBox* Frame_Palette;
    QLabel* Picture_Hist;
    QLabel* Image_Min;
    QLabel* Image_Max;
    QPushButton* Check_Negat;
    QScrollBar* FlatScrollBar_Gamma;
    QScrollBar* FlatScrollBar_Contrast;
    QScrollBar* FlatScrollBar_Brigh;
    QPushButton* Image_Gamma;
    QPushButton* Image_Contrast;
    QPushButton* Image_Brigh;
    QTimer* Timer_XRay;
    QProgressBar* ProgressBar_XRay;
    QLabel* Image_XRay;
    QPushButton* Cmd_XRayOff;
    QPushButton* Cmd_Save;
    QPushButton* Cmd_ClearBuffer;
    QPushButton* Command_Close;

    std::int32_t GrabTimeLimit = 15;
    std::int32_t GrabTickCount = 0;
    std::int32_t DemoTickCount = 0;
    std::string SlotImagePath, SlotBitmapPath;
    std::int32_t GrabPreProcFlags = 0;
    double BufferGamma = 1.0;
    float BufferBrightness = 0;
    float BufferContrast = 1.0f;
    bool BufferNegative = false;
    display::LutArray BufferLut{};
    std::vector<std::uint8_t> BufferView = std::vector<std::uint8_t>(1024 * 1024, 128);
    display::HistogramRect BufferHistRect;
    std::int32_t BufferRotation = 0;
    bool MaxMarkerDrag = false, MinMarkerDrag = false;
    float MaxMarkerPressX = 0, MinMarkerPressX = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    int Selected() const;
    // Shows the selected slot; `grabbed`, when it is the frame just saved into that slot,
    // spares reading the file back and counting its histogram again.
    void ShowSlot(const platform::grabber::Grava::SavedImage* grabbed);
    void НарисоватьТонкуюГистограмму(bool counted);
    void StopGrabbing();
    void Rearm();
    void SliderChanged(QScrollBar* bar);
    void MarkerReleased(QLabel* marker, std::int32_t value);
    QPixmap Picture(const char* file) const;

    RingBufferScope x_;
    display::MarkerGeometry markers_;
    std::vector<std::uint8_t> thumbnail_ = std::vector<std::uint8_t>(256 * 256, 0);
    QImage shown_ = QImage(1024, 1024, QImage::Format_Indexed8);
    QImage strip_ = QImage(1033, 17, QImage::Format_RGB32);
    QPixmap xrayPicture_;
};

}  // namespace acquisition
