#pragma once
// The display pipeline of the main window: opening the selected exam's image into the
// views, the lookup table and its sliders, the main picture, the fine histogram with the
// window and level markers, the blinds and the picture switches. The procedures carry the
// names the rest of the workstation calls them by; the shell owns the object and forwards
// its service calls here.
#include <QObject>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "core/app_context.h"
#include "core/station_settings.h"
#include "workstation/display/display_controls.h"
#include "workstation/display/display_neighbours.h"
#include "workstation/display/display_state.h"
#include "workstation/display/image_file_lookup.h"
#include "workstation/examstore/exam_store.h"

namespace display {

class MainDisplay : public QObject {
  public:
    // Connects the controls' signals and mouse events; CreateMissingControls must have run.
    MainDisplay(core::AppContext& ctx, const core::StationSettings& settings, examstore::ExamStore& store,
                DisplayControls& controls, DisplayNeighbours neighbours = {});

    DisplayState& state() { return s_; }
    const DisplayState& state() const { return s_; }
    DisplayControls& controls() { return c_; }

    // Load of the main window.
    void ПодготовитьПалитру();
    void ПодготовитьКонстантыШторок() {}
    void ПодготовитьКонстантыPreprocessing() {}

    // Opening and re-rendering.
    void ОткрытьРастр1024();
    void ОткрытьРастр2048();
    void ОткрытьIXOИсходно();
    void ПереоткрытьIXO();
    // The current image rendered anew into the view in use, not drawn.
    bool RenderShownView();
    void Command_OpenSmoolImage_Click();
    // Selecting another exam drops the preview picture.
    void ReleaseSmallPicture();

    // Lookup table and sliders.
    void ПересчитатьПалитру();
    void FlatScrollBar_Gamma_Change();
    void FlatScrollBar_Gamma_Scroll();
    void FlatScrollBar_Contrast_Change();
    void FlatScrollBar_Contrast_Scroll() { FlatScrollBar_Contrast_Change(); }
    void FlatScrollBar_Brigh_Change();
    void FlatScrollBar_Brigh_Scroll() { FlatScrollBar_Brigh_Change(); }
    void FlatScrollBar_Zoom_Change();
    void FlatScrollBar_Zoom_Scroll() { FlatScrollBar_Zoom_Change(); }
    void Command_Gamma_Click();
    void УстановитьНачальныеДанныеВыводаКартинки();
    void УстановитьЛифтГамма();
    void УстановитьНегатив();
    void УстановитьHF();

    // Main picture and tool tabs.
    void Picture_Main_Paint();
    // Holds the drawing of the picture and the fine histogram; the release draws what the
    // held calls would have left on screen.
    void HoldPictures(bool held);
    void SSTab1_Click(int previousTab = 0);
    void ПодсчитатьОтобразитьОбъемДанныхВесь();

    // Fine histogram and window/level markers (X, Y in twips relative to the marker).
    void НарисоватьТонкуюГистограмму();
    void ПерерисоватьWinLevel();
    void Image_Max_MouseDown(float x);
    void Image_Max_MouseMove(float x);
    void Image_Max_MouseUp();
    void Image_Min_MouseDown(float x);
    void Image_Min_MouseMove(float x);
    void Image_Min_MouseUp();
    void Image_WinLevelMed_MouseDown(float y);
    void Image_WinLevelMed_MouseMove(float y);
    void Image_WinLevelMed_MouseUp();
    void Image_WinLevelMin_MouseDown(float y);
    void Image_WinLevelMin_MouseMove(float y);
    void Image_WinLevelMin_MouseUp();
    void Image_WinLevelMax_MouseDown(float y);
    void Image_WinLevelMax_MouseMove(float y);
    void Image_WinLevelMax_MouseUp();

    // Blinds.
    void УстановитьШторки();
    // An image opened from outside the book shown: the blinds from its header, the view
    // rendered with the window (a failed render reported with the library's error), the
    // fine histogram and the paint.
    void ShowOutsideImage();
    void УстановитьШторкиИсходно();
    void УстановитьШторкиВНоль();
    // The blinds where the collimator's field puts them, or any other given positions.
    void ApplyBlinds(const BlindPositions& p);
    void СохранитьШторки();
    void Image_Storka1_MouseDown(float x, float y);
    void Image_Storka1_MouseMove(float x, float y);
    void Image_Storka1_MouseUp();
    void Image_Storka3_MouseDown(float x, float y);
    void Image_Storka3_MouseMove(float x, float y);
    void Image_Storka3_MouseUp();
    void Image_Storka1_DblClick() { УстановитьШторкиИсходно(); }
    void Image_Storka3_DblClick() { УстановитьШторкиИсходно(); }

    // Picture switches.
    void СкрытьЭлементыУправленияКартинкой();
    void ПоказатьЭлементыУправленияКартинкой();
    // While another console holds the examination the blind handles, the strip markers and
    // the histogram option are hidden, whatever opens or redraws the picture meanwhile.
    void ЗапретитьРедактированиеКартинки();
    void РазрешитьРедактированиеКартинки();
    void Check_Negat_Click();
    void Check_BigResolution_Click();
    void Command_Rotate_Click();
    void Check_HFFrame_Click();
    void Command_UndoPalRent_Click();
    void Command_OnBinarization_Click();
    void ИзменитьПалитруПоБинаризации(std::int32_t from, std::int32_t to, std::int32_t white);
    void Check_Zusamm_Click();
    void Command_RestorePalBin_Click() { FlatScrollBar_Contrast_Change(); }

    // The automatic window of a new capture. OrganAutoLevel reads the organ program's
    // values of the current exam and counts its centred square into `histogram`.
    void OrganAutoLevel(std::span<std::int32_t> histogram);
    void ОтсечьВоздухАвтоматически();
    void НайтиМинимум(std::int32_t& value) const;

    // The histogram window's hold on the main window. Window changes are kept with the
    // image only where this station may write it: not while another console holds the
    // exam, with archive data, with ReplaceHeaderOff or on a file it may not write.
    bool WindowWritesBlocked() const;
    // The window as the renderers can use it, given to the image library.
    void StoreWindow();
    // After a histogram-window release: the main window's marker of the same kind follows,
    // the previews are rewritten (where allowed) and the bar redrawn.
    void FollowHistogramMarker(bool high);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void SetPictureControlsVisible(bool visible);
    void ShowStripMarkers(bool on);
    void ShowEditingHandles(bool on);
    // Settings and neighbours.
    std::string ImagePath() const;
    bool LockedByOther() const;
    bool HeaderWritesBlocked() const;
    std::int32_t OpenMode() const;
    std::int32_t OpenMode(ImageFileLookup& image) const;
    std::string SubItem(int index) const;
    examstore::ExamRecord* CurrentRecord();
    std::string Caption(const char* key) const;
    void Message(const std::string& text, int icon) const;
    void TestBox(const std::string& text) const;
    BlindSettings Blinds() const;

    bool RenderInto(std::vector<std::uint8_t>& buffer, std::int32_t k);
    void Fill(std::vector<std::uint8_t>& buffer, std::uint8_t level);
    // `image`: what the opening already found of the image file, if it asked.
    void NotShownPath(ImageFileLookup* image = nullptr);
    void DrawFineHistogram();
    void ShownPath();
    void SetOpeningRotation();
    void PlaceMarkerWidgets();
    void PlaceBlindWidgets();
    void StatusText(int panel, const std::string& text);
    void WindowLevelStatus();
    void SetCheckedQuietly(QCheckBox* box, bool checked);
    void BarMarkerMove(BarMarker which, float y, float pressY);
    void BarMarkerUp();

    core::AppContext& ctx_;
    const core::StationSettings& settings_;
    examstore::ExamStore& store_;
    DisplayControls& c_;
    DisplayNeighbours n_;
    DisplayState s_;
    // The picture last put on Picture_Main when it was of one colour: its pixmap's cache key
    // (0 when the last picture was not) and that colour.
    qint64 oneColourKey_ = 0;
    QRgb oneColour_ = 0;
};

}  // namespace display
