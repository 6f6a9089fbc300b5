#pragma once
// The image tools of the main window: the display and report pictures of the shown image
// and the drag icons, the side markers and the text label over the picture, the copy to
// the clipboard, the crop that burns marks and blinds into the image file, the loupe's
// switching off and its sharpening settings. The shell makes one per main window and
// forwards the controls' events here.
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QObject>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <functional>
#include <optional>
#include <string>

#include "core/app_context.h"
#include "core/station_settings.h"
#include "workstation/display/main_display.h"
#include "workstation/imagetools/display_pictures.h"
#include "workstation/imagetools/print_pictures.h"
#include "workstation/imagetools/sharpen_settings.h"

namespace imagetools {

// Controls of the main window the tools drive besides the display's own; the last two
// may be missing.
struct ImageToolControls {
    QLabel* Lbl_Text = nullptr;
    QLabel* Image_Lupa = nullptr;
    QPushButton* Command_CopyImage = nullptr;
    QPushButton* Command_OvLup = nullptr;
    QCheckBox* Check_HF = nullptr;
    QCheckBox* Check_Contrast = nullptr;
    QCheckBox* Check_Zoom = nullptr;
    QCheckBox* Check_Zoom1 = nullptr;
    QLabel* Label_ZoomType = nullptr;
    QRadioButton* Option_OffXRayMess = nullptr;
};

// What the tools take from the shell. Every member must be set.
struct ImageToolLinks {
    std::function<void(bool)> FrameOvLupEnabled, FrameMonitorEnabled, FrameServiseEnabled,
        FrameXRayMessEnabled;
    std::function<std::string()> CurImagePath;    // the current image's file
    std::function<std::string()> SelectedExamId;  // column 11 of the selected row
    std::function<bool()> ExamLockedByOther;
    std::function<bool()> ArchiveData;         // archive or temporary-archive data shown
    std::function<std::string()> LoupeTipOff;  // [Variant] Command_OvLup_C(0)
    // Modal windows with the console-message timer stopped meanwhile.
    std::function<int(QDialog&)> ShowModal;
    // Form_Text over the label; true when its OK put a text into the label.
    std::function<bool()> OpenTextWindow;
};

// The texts written onto the picture for an outside print program.
struct OutsidePrintTexts {
    std::string surname, firstName;
    std::string birthLine;  // "D.M.YYYY, <sex text>"
    std::string xrayDate;   // "DD.MM.YYYY"
    std::string institution;
    std::string LangCode;
};

class ImageTools : public QObject {
  public:
    ImageTools(core::AppContext& ctx, const core::StationSettings& settings, display::MainDisplay& display,
               ImageToolControls controls, ImageToolLinks links, SharpenParameters& sharpen);

    // Pictures (display_pictures.h) of what the display shows now.
    PictureViews Views() const;
    const DisplayPictures& Pictures() const { return pictures_; }
    bool СоздатьКартинку1024(const std::string& path);
    bool СоздатьКартинку512(const std::string& path);
    bool СоздатьКартинкуДляДокумента(const std::string& path) const;
    bool СоздатьКартинкуДляДокументаИзМаленькой(const std::string& path) const;
    std::int32_t СоздатьИконку(const std::string& path) const;
    std::int32_t СоздатьИконкуДляМаленькойКартинки(const std::string& path) const;
    std::int32_t СоздатьИконкуЛупы(const std::string& path) const;
    // The loupe's enlarged picture for the report: 1, or −1 after the warning with its code.
    std::int32_t ПостроитьКартинкуЛупыСУвеличением(const std::string& source,
                                                   const std::string& target) const;
    // The loupe's sharpening of the display picture; warns when the loupe reaches the edge.
    void ВычислитьЧетко(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                        const SharpenFactors& f, ByteGrid& out) const;

    // The slot picture of a print page written to `path` (deleted first); nothing after the
    // error box when it could not be written.
    std::optional<SlotPictureResult> СоздатьКартинкуДляПечатиФормой1(const std::string& path, std::int32_t sharpen,
                                                                   std::int32_t gammaTenths, std::int32_t variant);
    // The picture for an outside print program: the main picture as shown, rendered off the
    // screen with the patient's texts on it, cut to the blinds; false when not written.
    bool СоздатьКартинкуДляПечатиВнешней(const std::string& path, const OutsidePrintTexts& texts) const;
    // The main picture as shown (view and what lies over it), 1024 × 1024, off the screen.
    QImage RenderedMainPicture() const;

    // The display picture written to Temp\MyPictE.bmp and read back as the picture box's
    // picture; null after the warning when it cannot be written.
    QImage MarkedPicture(bool fromPreview = false);
    // The main picture held still (automatic redrawing on) over the rendered display
    // picture; true when this call switched it on. A picture that cannot be written is
    // reported and nothing is held.
    bool HoldMainPicture(bool fromPreview = false);
    void ReleaseMainPicture();
    bool MainPictureHeld() const { return held_; }

    // Side markers and the text label.
    void Command_Lbl_Pict_L_Click();
    void Command_Lbl_Pict_R_Click();
    void Lbl_Pict_MouseDown(QLabel* marker, Qt::MouseButton button, float x, float y);
    void Lbl_Pict_MouseMove(QLabel* marker, float x, float y);
    void Lbl_Pict_MouseUp(QLabel* marker);
    void Lbl_Pict_DblClick(QLabel* marker);
    void Check_Text_Click();
    void Lbl_Text_DblClick();
    // A left click without shift keys on the picture, at display pixel (x, y); true when
    // it placed the label.
    bool PlaceTextLabel(int x, int y);
    bool TextLabelPlaced() const { return textLabelPlaced_; }

    // Copy and crop.
    void Command_CopyImage_Click();
    void Command_Crop_Click();

    // The loupe.
    void ВыключитьЛупу();
    void Command_OvLup_MouseUp(Qt::MouseButton button);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct MarkerDrag {
        bool dragging = false;
        float pressX = 0, pressY = 0;
    };
    MarkerDrag& DragOf(QLabel* marker);
    void PlaceMarker(QLabel* marker, int left, int top);
    void Warn(const std::string& text) const;
    // The crop's refusals before anything is touched; the message shown, or "".
    std::string CropRefusal() const;
    // The label's red components on the picture with the label over it.
    std::function<std::int32_t(std::int32_t, std::int32_t)> LabelReds() const;
    void ReopenCroppedImage(const std::string& path);
    // The drag of the picture into the report: the miniature as the pointer, or the
    // four-way pointer when it could not be made.
    void StartPictureDrag();
    void DragPointer(QWidget& control, const std::string& iconPath);
    void EndDrag();
    void RestoreAfterMarkers();

    core::AppContext& ctx_;
    const core::StationSettings& settings_;
    display::MainDisplay& display_;
    display::DisplayControls& c_;
    ImageToolControls t_;
    ImageToolLinks links_;
    SharpenParameters& sharpen_;
    DisplayPictures pictures_;
    bool held_ = false;
    bool textLabelPlaced_ = false;
    MarkerDrag dragL_, dragR_;
    QWidget* dragControl_ = nullptr;
};

}  // namespace imagetools
