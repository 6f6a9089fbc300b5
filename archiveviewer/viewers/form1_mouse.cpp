// The image viewer's display and mouse: drawing the view through the lookup table, the
// contrast drag, the pan, the readout, the slider and the three measuring tools.
#include <QGuiApplication>
#include <QPainter>

#include "archiveviewer/viewers/form1.h"
#include "archiveviewer/viewers/legacy_bitmap.h"
#include "archiveviewer/viewers/view_angle.h"
#include "archiveviewer/viewers/view_open.h"
#include "archiveviewer/viewers/view_transform.h"
#include "core/language.h"
#include "platform/helper/gui_draw.h"
#include "platform/ixofile/ixo_calls.h"
#include "platform/sys/numtext.h"

namespace viewers {

// Neutral table: gain 1, shift 0, not negative. NegativeOn is not consulted, so a caller that
// resets the view must clear it too, as Undo does, or the next palette change brings the negative
// back.
void Form1::ПодготовитьПалитру() { DisplayLut = DisplayTable(1, 0, false); }

// Builds the table without storing gain or shift. A contrast drag uses this to preview each step,
// and the release commits the values.
void Form1::ПересчитатьПалитру(float gain, float shift) { DisplayLut = DisplayTable(gain, shift, NegativeOn); }

// The palette has to be set before the draw that uses it. Marks are cleared here, so each repaint
// erases the measuring lines; the tools rely on this when a new measurement begins.
void Form1::Picture_Main_Paint() {
    platform::GuiSetGrayPal(DisplayLut);
    const DrawRect r = DrawRectOf(ZoomMode, PanLeft, PanTop);
    Picture_Main->ClearMarks();
    platform::GuiDrawImg(Picture_Main->Surface(), ViewBuffer, 1024, 1024, r.srcX, r.srcY, r.srcW, r.srcH, r.dstX,
                         r.dstY, r.dstW, r.dstH);
    Picture_Main->Drawn(QRect(r.dstX, r.dstY, r.dstW, r.dstH));
    Picture_Main->Show();
}

// Stretches a 2 by 2 image of zeros over the whole control. Picture_Main_Paint covers just the
// picture's rectangle, so without this a smaller or shifted picture would leave remains of the old
// one around it.
void Form1::Blank() {
    static const std::uint8_t kBlank[4] = {0, 0, 0, 0};
    platform::GuiDrawImg(Picture_Main->Surface(), kBlank, 2, 2, 0, 0, 2, 2, 0, 0, Picture_Main->width(),
                         Picture_Main->height());
    Picture_Main->Drawn(Picture_Main->rect());
    Picture_Main->Show();
}

// Makes this window's file the library's current image again and has to succeed before Render,
// which draws from that image. On false the view buffer is untouched.
bool Form1::ReopenImage() {
    if (FromWorkingData && s_.links.WaitWhileCaptureMarker) s_.links.WaitWhileCaptureMarker();
    if (platform::IxoOpenFile(ImagePath(), 0) < 1) return false;
    // The library has one current image: the window's own rotation is applied again.
    const std::int32_t turns = ((OpeningRotation + RotateSteps) % 4 + 4) % 4;
    // The count is kept within 0 to 3 even for a negative sum: 3 + 2 gives 1 and -1 gives 3. Zero
    // needs no call.
    if (turns > 0) platform::IxoRotate(turns);
    return true;
}

// Fills ViewBuffer anew from the library's image, so filter and transform results, which exist
// only in that buffer, are lost. The window values are also published to the shared values, and a
// resolution of 0 is replaced by 5400 before the distance tool can use it.
void Form1::Render() {
    std::int32_t resolution = ImageResolution;
    platform::IxoSetGravaPrm(MinHist, MaxHist, MedHist, resolution);
    platform::IxoMakeBmpBits(ViewBuffer, 2048, 2048, 2, 1, MinHist, MaxHist, MedHist, resolution);
    s_.values.MinHistRW = MinHist, s_.values.MaxHistRW = MaxHist, s_.values.MedHistRW = MedHist;
    ImageResolution = resolution == 0 ? 5400 : resolution;
}

// Legacy pictures are left alone, as they don't come from the library. The slider counts in
// thousands: position 4 sets MaxHist to 4000.
void Form1::Slider1_Scroll() {
    if (IsLegacyCaption(Caption())) return;
    MaxHist = Slider1->value() * 1000;
    if (!ReopenImage()) return;
    Render();
    Picture_Main_Paint();
}

// Coordinates are in twips. The tools work by separate clicks and keep their progress in
// ClickState between calls.
void Form1::Picture_Main_MouseDown(int button, int shift, float x, float y) {
    // 1: the contrast drag's press.
    if (button == 1 && shift == 0) {
        // Set even while a tool is armed; the move and release handlers also require
        // PaletteDragEnabled, which an armed tool switches off.
        PaletteDragging = true;
        DragStartX = x, DragStartY = y;
    }
    if (button == 1 && DistanceToolOn) {
        if (!ClickState.PointPending) {
            // The repaint wipes the marks of the previous measurement before the first cross is
            // drawn. The second click clears PointPending, so a third starts over.
            Picture_Main_Paint();
            ClickState.FirstPointX = x, ClickState.FirstPointY = y;
            ClickState.PointPending = true;
            Cross(x, y);
        } else {
            ClickState.PointPending = false;
            Cross(x, y);
            Line(ClickState.FirstPointX, ClickState.FirstPointY, x, y);
            const std::string text =
                DistanceText(ZoomMode, ImageResolution, ClickState.FirstPointX, ClickState.FirstPointY, x, y);
            SetStatus(3, text);
            if (s_.links.MainStatusText) s_.links.MainStatusText(text);
        }
    }
    if (button == 1 && AngleToolOn) {
        // Number of points already taken, 0 to 3. Points 1 and 2 give the first line, 3 and 4 the
        // second; the fourth click measures and returns to 0.
        int& index = ClickState.AnglePointIndex;
        switch (index) {
        case 0:
            Picture_Main_Paint();
            AnglePoints[0] = {x, y};
            index = 1;
            Cross(x, y);
            break;
        case 1:
            index = 2;
            AnglePoints[1] = {x, y};
            Cross(x, y);
            Line(AnglePoints[0][0], AnglePoints[0][1], x, y);
            break;
        case 2:
            AnglePoints[2] = {x, y};
            index = 3;
            Cross(x, y);
            break;
        case 3:
            index = 0;
            AnglePoints[3] = {x, y};
            Cross(x, y);
            Line(AnglePoints[2][0], AnglePoints[2][1], x, y);
            ВычислитьВписатьУгол(AnglePoints[0][0], AnglePoints[0][1], AnglePoints[1][0], AnglePoints[1][1],
                                  AnglePoints[2][0], AnglePoints[2][1], x, y);
            break;
        default:
            index = 0;
        }
    }
    if (button == 1 && TransformToolOn) {
        if (!ClickState.PointPending) {
            Picture_Main_Paint();
            ClickState.FirstPointX = x, ClickState.FirstPointY = y;
            ClickState.PointPending = true;
            Square(x, y);
            // Fills in the view coordinates of the first point as well as its grey value; the
            // second click needs all three.
            ClickState.FirstColour = НайтиЦвет(x, y, ClickState.FirstViewX, ClickState.FirstViewY);
            if (ClickState.FirstColour == -1) return EndTransform(false);
            Picture_Main->setCursor(Qt::PointingHandCursor);
        } else {
            ClickState.PointPending = false;
            Square(x, y);
            std::int32_t vx = 0, vy = 0;
            const std::int32_t c2 = НайтиЦвет(x, y, vx, vy);
            if (c2 == -1) return EndTransform(false);
            Picture_Main->setCursor(Qt::WaitCursor);
            // Any result but 1 is a refusal, which ends the tool without resetting contrast and
            // brightness.
            if (ПреобразоватьКартинку(ViewBuffer, ClickState.FirstViewX, ClickState.FirstViewY, ClickState.FirstColour,
                                       vx, vy, c2) != 1) {
                Message(std::string(kTransformRefusal), platform::ui::MsgIcon::Critical);
                return EndTransform(false);
            }
            EndTransform(true);
        }
    }
    // 5: the pan's press.
    if (button == 2) {
        // The pan's press point is kept in pixels, while the contrast drag's stays in twips.
        PanStartX = x / kTwips, PanStartY = y / kTwips;
        // Each move is worked out from the offsets at the press, not from the last move, so
        // rounding can't pile up.
        PanLeftAtPress = PanLeft, PanTopAtPress = PanTop;
        Panning = true;
        Picture_Main->setCursor(Qt::ClosedHandCursor);
    }
}

// Both outcomes release the button, the flag and a half-made pair of points, and give the contrast
// drag back. The view is repainted once either way, which also removes the squares.
void Form1::EndTransform(bool done) {
    if (done) {
        ContrastGain = 1;
        BrightnessShift = 0;
        ПересчитатьПалитру(1, 0);
        Picture_Main_Paint();
        SetStatus(2, "B=100%, C=100%");
    }
    ClickState.PointPending = false;
    Button("Trans")->setChecked(false);
    TransformToolOn = false;
    PaletteDragEnabled = true;
    Picture_Main->unsetCursor();
    if (!done) Picture_Main_Paint();
}

void Form1::Picture_Main_MouseMove(int buttons, int /*shift*/, float x, float y) {
    if (buttons == 1 && PaletteDragging && PaletteDragEnabled) {
        // ContrastGain and BrightnessShift stay at their values from before the drag, so the full
        // distance from the press is applied each time, not step on step.
        const DragStep d = DragStepOf(ContrastGain, BrightnessShift, x - DragStartX, y - DragStartY);
        ПересчитатьПалитру(d.gain, d.shift);
        SetStatus(2, PaletteText(d.brightnessPercent, d.contrastPercent));
        Picture_Main_Paint();
    }
    const ViewPoint p = ToView(ZoomMode, PanLeft, PanTop, x, y);
    OutOfView = p.outOfView;
    // The out-of-view test guards the index into the buffer. With rows of 1024, the point x = 5, y
    // = 2 reads element 2 * 1024 + 5 = 2053.
    SetStatus(1, OutOfView ? std::string()
                           : std::to_string(ReadoutOf(ViewBuffer[std::size_t(p.y) * kViewSide + std::size_t(p.x)])));
    if (buttons == 2 && Panning) {
        const PanOffsets o = PanOf(ZoomMode, {PanLeftAtPress, PanTopAtPress}, PanStartX, PanStartY, x, y);
        PanLeft = o.left, PanTop = o.top;
        Picture_Main_Paint();
        SetStatus(3, PanText(o));
    }
}

void Form1::Picture_Main_MouseUp(int button, int shift, float x, float y) {
    if (button == 1 && shift == 0 && PaletteDragging && PaletteDragEnabled) {
        PaletteDragging = false;
        const DragStep d = DragStepOf(ContrastGain, BrightnessShift, x - DragStartX, y - DragStartY);
        BrightnessShift = d.shift;
        ContrastGain = d.gain;
        // A shift of 51 is 51 / 255 * 100 + 100 = 120 percent brightness, and a gain of 1.5 is 150
        // percent contrast.
        SetStatus(2, PaletteText(int(platform::RoundHalfEven(double(BrightnessShift) / 255 * 100 + 100)),
                                 int(platform::RoundHalfEven(double(ContrastGain) * 100))));
        return;
    }
    if (Panning) {
        Panning = false;
        // The pointer of the armed tool comes back.
        if (DistanceToolOn || AngleToolOn)
            Picture_Main->setCursor(Qt::CrossCursor);
        else if (TransformToolOn)
            Picture_Main->setCursor(Qt::PointingHandCursor);
        else
            Picture_Main->unsetCursor();
        // The moves repaint just the picture, so what it left behind along the way is wiped here.
        Blank();
        Picture_Main_Paint();
    }
}

void Form1::Line(float x1, float y1, float x2, float y2) {
    Picture_Main->AddMark(QLineF(x1 / kTwips, y1 / kTwips, x2 / kTwips, y2 / kTwips));
    Picture_Main->Show();
}

// Each arm is 60 twips, which is 4 pixels at 15 twips a pixel.
void Form1::Cross(float x, float y) {
    Line(x - 60, y, x + 60, y);
    Line(x, y - 60, x, y + 60);
}

void Form1::Square(float x, float y) {
    Line(x - 60, y - 60, x + 60, y - 60);
    Line(x + 60, y - 60, x + 60, y + 60);
    Line(x + 60, y + 60, x - 60, y + 60);
    Line(x - 60, y + 60, x - 60, y - 60);
}

// vx and vy are written before the range check, so they change even when -1 is returned. Callers
// treat -1 as the end of the transform.
std::int32_t Form1::НайтиЦвет(float x, float y, std::int32_t& vx, std::int32_t& vy) {
    const ViewPoint p = ToView(ZoomMode, PanLeft, PanTop, x, y);
    vx = p.x, vy = p.y;
    OutOfView = p.outOfView;
    if (OutOfView) {
        Message("Transform is corrupted!", platform::ui::MsgIcon::Critical);
        return -1;
    }
    return MeanAround(ViewBuffer, p.x, p.y);
}

void Form1::ВычислитьВписатьУгол(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4) {
    const ViewerAngle a = AngleOf(x1, y1, x2, y2, x3, y3, x4, y4);
    // A line without a direction gives a message and leaves the status text as it was.
    if (a.kind != ViewerAngle::Written) {
        const char* key = a.kind == ViewerAngle::FirstLineZero ? "String1045" : "String1046";
        Message(core::LangTextNoFallback(s_.ctx, "Form_Main", "Messages", key), platform::ui::MsgIcon::None);
        return;
    }
    SetStatus(3, a.text);
    if (s_.links.MainStatusText) s_.links.MainStatusText(a.text);
}

}  // namespace viewers
