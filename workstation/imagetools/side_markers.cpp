// The side markers "L" and "R" and the text label over the main picture.
#include <QCursor>

#include "platform/sys/numtext.h"
#include "workstation/imagetools/image_tools.h"
#include "workstation/imagetools/main_window_texts.h"
#include "workstation/imagetools/tool_pictures.h"

namespace imagetools {

namespace {

constexpr int kMarkerTop = 500, kMarkerLeftL = 480, kMarkerLeftR = 540;
// A marker stays where it can be burnt whole into the picture.
constexpr int kMarkerMin = 6, kMarkerMax = 1000;

}  // namespace

// Returned by reference, so the mouse handlers change the stored state; a label other than
// Lbl_Pict_LM gets the state of R.
ImageTools::MarkerDrag& ImageTools::DragOf(QLabel* marker) {
    return marker == c_.Lbl_Pict_LM ? dragL_ : dragR_;
}

void ImageTools::Command_Lbl_Pict_L_Click() { PlaceMarker(c_.Lbl_Pict_LM, kMarkerLeftL, kMarkerTop); }
void ImageTools::Command_Lbl_Pict_R_Click() { PlaceMarker(c_.Lbl_Pict_RM, kMarkerLeftR, kMarkerTop); }

// Shows a marker at its starting place and locks the controls that could change the picture
// beneath it. They stay locked until RestoreAfterMarkers.
void ImageTools::PlaceMarker(QLabel* marker, int left, int top) {
    const std::string warning =
        MainWindowText(ctx_, "String1063", "Switch off controls of transformation of image!");
    // Checked before anything is changed, so a refusal leaves the window as it was.
    if (display_.state().FullResolutionOn || c_.Check_BigResolution->isChecked() ||
        c_.Check_HFFrame->isChecked()) {
        Warn(warning);
        return;
    }
    c_.SSTab1->setCurrentIndex(0);
    c_.Command_MedicalDisc->show();
    marker->move(left, top);
    marker->show();
    marker->raise();
    display_.СкрытьЭлементыУправленияКартинкой();
    links_.FrameOvLupEnabled(false);
    links_.FrameMonitorEnabled(false);
    links_.FrameServiseEnabled(false);
    links_.FrameXRayMessEnabled(false);
    // The picture stays still under the markers; with the other marker out it already does.
    if (!held_) HoldMainPicture();
}

void ImageTools::Lbl_Pict_MouseDown(QLabel* marker, Qt::MouseButton button, float x, float y) {
    if (button != Qt::RightButton) return;
    MarkerDrag& d = DragOf(marker);
    d.pressX = x;
    d.pressY = y;
    d.dragging = true;
    marker->setCursor(Qt::SizeAllCursor);
}

// The press point is kept for the whole drag, so the travel is right for positions measured from
// the marker itself, which moves along. A travel of 45 moves it by 3.
void ImageTools::Lbl_Pict_MouseMove(QLabel* marker, float x, float y) {
    const MarkerDrag& d = DragOf(marker);
    if (!d.dragging) return;
    const int dy = int(platform::RoundHalfEven((y - d.pressY) / 15.0));
    const int dx = int(platform::RoundHalfEven((x - d.pressX) / 15.0));
    int top = marker->y(), left = marker->x();
    // Each axis is tested alone, and a step that would leave the range is dropped whole, not
    // shortened: at top 10 a dy of -8 leaves top at 10, while left may still move.
    if (top + dy >= kMarkerMin && top + dy <= kMarkerMax) top += dy;
    if (left + dx >= kMarkerMin && left + dx <= kMarkerMax) left += dx;
    marker->move(left, top);
}

void ImageTools::Lbl_Pict_MouseUp(QLabel* marker) {
    DragOf(marker).dragging = false;
    marker->unsetCursor();
}

// The controls come back only when both markers are gone. isHidden tells whether the label itself
// was hidden, so a marker merely covered by another tab still counts as out.
void ImageTools::Lbl_Pict_DblClick(QLabel* marker) {
    marker->hide();
    QLabel* other = marker == c_.Lbl_Pict_LM ? c_.Lbl_Pict_RM : c_.Lbl_Pict_LM;
    if (!other->isHidden()) return;
    RestoreAfterMarkers();
}

// Counterpart of PlaceMarker. The monitor frame is enabled again only when AddMonitorOn is set;
// otherwise it stays disabled.
void ImageTools::RestoreAfterMarkers() {
    display_.ПоказатьЭлементыУправленияКартинкой();
    ReleaseMainPicture();
    links_.FrameOvLupEnabled(true);
    if (settings_.AddMonitorOn) links_.FrameMonitorEnabled(true);
    links_.FrameServiseEnabled(true);
    links_.FrameXRayMessEnabled(true);
}

void ImageTools::Check_Text_Click() {
    if (c_.Check_Text->isChecked()) {
        // Text cannot be placed at full resolution or on the tab with index 1, so the tick is
        // taken back at once.
        if (display_.state().FullResolutionOn || c_.SSTab1->currentIndex() == 1) {
            c_.Check_Text->setChecked(false);  // runs this handler again, which resets the pointer
            t_.Lbl_Text->hide();
            return;
        }
        c_.Picture_Main->setCursor(TextPointer(ctx_));
        return;
    }
    c_.Picture_Main->unsetCursor();
    t_.Lbl_Text->hide();
}

void ImageTools::Lbl_Text_DblClick() { t_.Lbl_Text->hide(); }

// False means that no label was placed and nothing changed, so the caller can tell whether the
// click was used.
bool ImageTools::PlaceTextLabel(int x, int y) {
    if (display_.state().FullResolutionOn || !c_.Check_Text->isChecked()) return false;
    t_.Lbl_Text->clear();
    t_.Lbl_Text->move(x, y);
    t_.Lbl_Text->show();
    t_.Lbl_Text->raise();
    // Set before the text window is opened, so code run by that call already finds the label
    // marked as placed.
    textLabelPlaced_ = true;
    links_.OpenTextWindow();
    return true;
}

}  // namespace imagetools
