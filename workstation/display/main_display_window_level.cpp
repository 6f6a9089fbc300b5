// The fine histogram strip, the window/level bar and the dragging of their markers.
#include <unistd.h>

#include <QPixmap>
#include <algorithm>
#include <cmath>

#include "platform/ixofile/ixo_calls.h"
#include "platform/sys/numtext.h"
#include "platform/sys/paths.h"
#include "workstation/display/main_display.h"

namespace display {

namespace {

// Rounds halves upwards, also below zero: 2.5 becomes 3 and -2.5 becomes -2, where std::round
// would give -3.
int Px(double v) { return int(std::floor(v + 0.5)); }

// The ends may come in either order. The height is at least 1 pixel, so the line does not vanish
// when two markers meet.
void SetLine(QLabel* line, int x, int width, double y1, double y2) {
    const double top = std::min(y1, y2), bottom = std::max(y1, y2);
    line->setGeometry(x, Px(top), width, std::max(1, Px(bottom - top)));
}

}  // namespace

// Copies the marker geometry to the widgets. The positions are kept as fractions in s_.markers and
// rounded only here, so code that moves a marker changes the geometry and then calls this, never
// reading positions back from the widgets. Each connecting line is a pair, 5 pixels and 1 pixel
// wide, with the same ends.
void MainDisplay::PlaceMarkerWidgets() {
    const MarkerGeometry& g = s_.markers;
    c_.Image_Min->move(Px(g.minLeft), 0);
    c_.Image_Max->move(Px(g.maxLeft), 0);
    c_.Image_WinLevelMin->move(0, Px(g.winMinTop));
    c_.Image_WinLevelMed->move(0, Px(g.winMedTop));
    c_.Image_WinLevelMax->move(0, Px(g.winMaxTop));
    SetLine(c_.Line_MaxMed, 16, 5, g.maxMedY1, g.maxMedY2);
    SetLine(c_.Line_MaxMed1, 13, 1, g.maxMedY1, g.maxMedY2);
    SetLine(c_.Line_MedMin, 16, 5, g.medMinY1, g.medMinY2);
    SetLine(c_.Line_MedMin1, 13, 1, g.medMinY1, g.medMinY2);
}

void MainDisplay::WindowLevelStatus() {
    StatusText(6, WindowLevelStatusText(s_.window.DisplayMin, s_.window.DisplayMax));
}

void MainDisplay::StoreWindow() {
    // The stored window is always one the renderers can use, whatever the markers show.
    const DisplayWindow w = StorableWindow(s_.window);
    platform::IxoSetGravaPrm(w.DisplayMin, w.DisplayMax, w.DisplayMid, w.ImageResolution);
}

// The cheap tests come first; the file system is asked only when neither of them blocks.
bool MainDisplay::WindowWritesBlocked() const {
    if (HeaderWritesBlocked() || settings_.ReadOnlyMode == 1) return true;
    const std::string file = platform::ResolvePath(ImagePath()).string();
    // access also fails for a file that does not exist, so a missing image counts as blocked.
    return ::access(file.c_str(), W_OK) != 0;
}

// Moves one strip marker to the current window value, for a change that did not come from dragging
// that marker. One strip pixel covers 32 grey values: a DisplayMin of 1000 gives 31.25, a
// DisplayMax of 16000 gives 500 - 10 = 490.
void MainDisplay::FollowHistogramMarker(bool high) {
    const DisplayWindow& w = s_.window;
    QLabel* marker = high ? c_.Image_Max : c_.Image_Min;
    marker->hide();
    if (high)
        s_.markers.maxLeft = w.DisplayMax / 32.0 - 10;
    else
        s_.markers.minLeft = w.DisplayMin / 32.0;
    PlaceMarkerWidgets();
    marker->setToolTip(QString::number(high ? w.DisplayMax : w.DisplayMin));
    // During an editing hold the marker stays hidden, though its position and tooltip are already
    // up to date.
    if (!s_.PictureEditingHeld) marker->show();
    marker->raise();
    if (n_.RefreshPreview && !WindowWritesBlocked()) n_.RefreshPreview();
    ПерерисоватьWinLevel();
    WindowLevelStatus();
}

void MainDisplay::DrawFineHistogram() {
    // While pictures are held nothing is computed; the drawing is only noted as owed.
    if (s_.PicturesHeld) {
        s_.FineHistogramOwed = true;
        return;
    }
    const HistogramRect& r = s_.FineHistRect;
    platform::IxoCalcHist(s_.ImageHistogram, r.Left, r.Top, r.Width, r.Height);
    ВычислитьГистограммуТонкую(s_.ImageHistogram, s_.FineHistogram);
    s_.histStrip.fill(QColor(64, 64, 64));
    for (int c = 0; c < 1024; ++c) {
        // Larger histogram values are drawn darker: 0 gives white and 100 gives grey 155. The
        // value 255 takes the background grey 64 instead of black, so such columns merge with the
        // strip.
        const int g = 255 - s_.FineHistogram[c];
        const QRgb colour = s_.FineHistogram[c] == 255 ? qRgb(64, 64, 64) : qRgb(g, g, g);
        for (int y = 1; y <= 11; ++y) reinterpret_cast<QRgb*>(s_.histStrip.scanLine(y))[c] = colour;
        // The bar shows the same data turned upright: column 0 lands in row 1023 at the bottom and
        // column 1023 in row 0 at the top. Writing through QRgb pointers needs images with 32 bits
        // per pixel.
        auto* bar = reinterpret_cast<QRgb*>(s_.winLevelBar.scanLine(1023 - c));
        std::fill(bar + 1, bar + 20, colour);
    }
    c_.Picture_Hist->setPixmap(QPixmap::fromImage(s_.histStrip));
    c_.Picture_WinLevel->setPixmap(QPixmap::fromImage(s_.winLevelBar));
}

// Redraws the histogram, loads the window from the ixo layer and derives the markers from it,
// replacing whatever s_.window held.
void MainDisplay::НарисоватьТонкуюГистограмму() {
    c_.Image_Min->hide();
    c_.Image_Max->hide();
    DrawFineHistogram();

    DisplayWindow& w = s_.window;
    // A result below 1 means no usable window was read, so 1000 to 16000 is taken.
    if (platform::IxoGetGravaPrm(w.DisplayMin, w.DisplayMax, w.DisplayMid, w.ImageResolution) < 1) {
        w.DisplayMin = 1000;
        w.DisplayMax = 16000;
    }
    PlaceStripMarkers(w.DisplayMin, w.DisplayMax, s_.markers);
    c_.Image_Min->setToolTip(QString::number(w.DisplayMin));
    c_.Image_Max->setToolTip(QString::number(w.DisplayMax));
    // Records that the markers are wanted, yet shows them only if no editing hold is on.
    ShowStripMarkers(true);
    for (QLabel* m : {c_.Image_Min, c_.Image_Max}) m->raise();
    ПерерисоватьWinLevel();
}

// Places the bar markers from the strip geometry, so it belongs after a change of the strip
// markers. The tooltips come from s_.window, which a strip drag leaves alone until the button is
// released.
void MainDisplay::ПерерисоватьWinLevel() {
    PlaceBarMarkers(s_.markers);
    const auto& w = s_.window;
    const QString window = "Window=" + QString::number(w.DisplayMax - w.DisplayMin);
    c_.Image_WinLevelMin->setToolTip(window);
    c_.Image_WinLevelMax->setToolTip(window);
    c_.Image_WinLevelMed->setToolTip("Level=" + QString::number(LevelOf(w.DisplayMin, w.DisplayMax)));
    PlaceMarkerWidgets();
    for (QWidget* m : {c_.Image_WinLevelMin, c_.Image_WinLevelMed, c_.Image_WinLevelMax, c_.Line_MaxMed,
                       c_.Line_MedMin, c_.Line_MaxMed1, c_.Line_MedMin1}) {
        m->show();
    }
    // Raised after the lines are shown, so that the markers lie on top where they overlap.
    for (QWidget* m : {c_.Image_WinLevelMin, c_.Image_WinLevelMed, c_.Image_WinLevelMax}) m->raise();
}

void MainDisplay::Image_Max_MouseDown(float x) {
    s_.MaxMarkerDrag = true;
    s_.MaxMarkerPressX = x;
}

void MainDisplay::Image_Max_MouseMove(float x) {
    if (!s_.MaxMarkerDrag) return;
    // Mouse distance is divided by 15 to get the step: 30 units from the press position give a
    // step of 2.
    StepMaxMarker(s_.markers, (x - s_.MaxMarkerPressX) / 15.0);
    ПерерисоватьWinLevel();
}

// Ends the drag by turning the marker position into DisplayMax. The value is stored before
// ПереоткрытьIXO, so that the image is reopened with the new window already set.
void MainDisplay::Image_Max_MouseUp() {
    s_.MaxMarkerDrag = false;
    s_.window.DisplayMax = MaxFromMarker(s_.markers);
    StoreWindow();
    ПереоткрытьIXO();
    c_.Image_Max->setToolTip(QString::number(s_.window.DisplayMax));
    c_.Image_Max->raise();
    if (n_.RefreshPreview && !HeaderWritesBlocked()) n_.RefreshPreview();
    ПерерисоватьWinLevel();
    WindowLevelStatus();
}

void MainDisplay::Image_Min_MouseDown(float x) {
    s_.MinMarkerDrag = true;
    s_.MinMarkerPressX = x;
}

void MainDisplay::Image_Min_MouseMove(float x) {
    if (!s_.MinMarkerDrag) return;
    StepMinMarker(s_.markers, (x - s_.MinMarkerPressX) / 15.0);
    ПерерисоватьWinLevel();
}

// Mirrors Image_Max_MouseUp for the lower limit, with the same order: value, store, reopen,
// redraw.
void MainDisplay::Image_Min_MouseUp() {
    s_.MinMarkerDrag = false;
    s_.window.DisplayMin = MinFromMarker(s_.markers);
    StoreWindow();
    ПереоткрытьIXO();
    c_.Image_Min->setToolTip(QString::number(s_.window.DisplayMin));
    c_.Image_Min->raise();
    if (n_.RefreshPreview && !HeaderWritesBlocked()) n_.RefreshPreview();
    ПерерисоватьWinLevel();
    WindowLevelStatus();
}

// Shared by the three bar markers. It calls PlaceMarkerWidgets rather than ПерерисоватьWinLevel,
// which would place the bar from the strip markers; those are matched to the bar only in
// BarMarkerUp. The status text follows each move, unlike in a strip drag.
void MainDisplay::BarMarkerMove(BarMarker which, float y, float pressY) {
    StepBarMarker(s_.markers, which, (y - pressY) / 15.0, s_.window.DisplayMin, s_.window.DisplayMax);
    PlaceMarkerWidgets();
    WindowLevelStatus();
}

void MainDisplay::BarMarkerUp() {
    // The strip is matched to the bar first, since the steps below store and show the window that
    // belongs to it.
    StripFromBar(s_.markers, s_.window.DisplayMin, s_.window.DisplayMax);
    StoreWindow();
    c_.Image_Min->setToolTip(QString::number(s_.window.DisplayMin));
    c_.Image_Max->setToolTip(QString::number(s_.window.DisplayMax));
    c_.Image_Min->raise();
    c_.Image_Max->raise();
    ПереоткрытьIXO();
    if (n_.RefreshPreview && !HeaderWritesBlocked()) n_.RefreshPreview();
    const auto& w = s_.window;
    // With limits of 1000 and 16000 this reads Window=15000. The texts are set here because this
    // path does not go through ПерерисоватьWinLevel.
    const QString window = "Window=" + QString::number(w.DisplayMax - w.DisplayMin);
    c_.Image_WinLevelMin->setToolTip(window);
    c_.Image_WinLevelMax->setToolTip(window);
    c_.Image_WinLevelMed->setToolTip("Level=" + QString::number(LevelOf(w.DisplayMin, w.DisplayMax)));
    WindowLevelStatus();
}

// Each bar marker has its own drag flag and press position; moves that arrive without a press are
// ignored.
void MainDisplay::Image_WinLevelMed_MouseDown(float y) {
    s_.LevelDrag = true;
    s_.LevelPressY = y;
}
void MainDisplay::Image_WinLevelMed_MouseMove(float y) {
    if (s_.LevelDrag) BarMarkerMove(BarMarker::Med, y, s_.LevelPressY);
}
void MainDisplay::Image_WinLevelMed_MouseUp() {
    s_.LevelDrag = false;
    BarMarkerUp();
}
void MainDisplay::Image_WinLevelMin_MouseDown(float y) {
    s_.WinMinDrag = true;
    s_.WinMinPressY = y;
}
void MainDisplay::Image_WinLevelMin_MouseMove(float y) {
    if (s_.WinMinDrag) BarMarkerMove(BarMarker::Min, y, s_.WinMinPressY);
}
void MainDisplay::Image_WinLevelMin_MouseUp() {
    s_.WinMinDrag = false;
    BarMarkerUp();
}
void MainDisplay::Image_WinLevelMax_MouseDown(float y) {
    s_.WinMaxDrag = true;
    s_.WinMaxPressY = y;
}
void MainDisplay::Image_WinLevelMax_MouseMove(float y) {
    if (s_.WinMaxDrag) BarMarkerMove(BarMarker::Max, y, s_.WinMaxPressY);
}
void MainDisplay::Image_WinLevelMax_MouseUp() {
    s_.WinMaxDrag = false;
    BarMarkerUp();
}

}  // namespace display
