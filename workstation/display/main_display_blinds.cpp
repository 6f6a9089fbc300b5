// The blinds: read from the image header, limited, placed, dragged and stored.
#include <cmath>

#include "platform/ixofile/ixo_calls.h"
#include "workstation/display/main_display.h"

namespace display {

namespace {

// Rounds halves upwards for negative values too: 2.5 gives 3 and -2.5 gives -2.
int Px(double v) { return int(std::floor(v + 0.5)); }

// The order is left, top, right, bottom. Reading and saving both index their value arrays by it,
// so the three lists must change together.
constexpr const char* kBlindKeys[4] = {"Blind1", "Blind2", "Blind3", "Blind4"};

}  // namespace

// Takes from the geometry only the edges that can move; every other coordinate is read back from
// the widget itself, so the layout of the form is kept.
void MainDisplay::PlaceBlindWidgets() {
    const BlindGeometry& g = s_.blindGeometry;
    QLabel* const* b = c_.Picture_Storka.data();
    b[0]->setGeometry(b[0]->x(), b[0]->y(), Px(g.storka1Width), b[0]->height());
    b[1]->setGeometry(Px(g.storka2Left), b[1]->y(), b[1]->width(), Px(g.storka2Height));
    b[2]->move(Px(g.storka3Left), b[2]->y());
    b[3]->setGeometry(Px(g.storka4Left), Px(g.storka4Top), int(kStorka4Width), b[3]->height());
    c_.Image_Storka1->move(Px(g.handle1Left), Px(g.handle1Top));
    c_.Image_Storka3->move(c_.Image_Storka3->x(), Px(g.handle3Top));
}

void MainDisplay::ApplyBlinds(const BlindPositions& p) {
    s_.blinds = p;
    s_.blindGeometry = PlaceBlinds(p);
    PlaceBlindWidgets();
}

// The stored set counts only when all four keys are read. One missing key discards the others, and
// the configured set is used instead if the settings allow it.
void MainDisplay::УстановитьШторки() {
    const auto* record = CurrentRecord();
    if (!record || record->imageTaken == 0) return;
    const std::string path = ImagePath();
    std::int32_t values[4] = {s_.blinds.BlindLeftX, s_.blinds.BlindTopY, s_.blinds.BlindRightX,
                              s_.blinds.BlindBottomY};
    int missing = -1;
    for (int i = 0; i < 4; ++i) {
        // The search ends at the first key that fails, so missing also tells how many were read: 2
        // means Blind1 and Blind2 were found and Blind3 was not.
        if (platform::IxoGetDword(path, "Blinds", kBlindKeys[i], values[i]) == 0) {
            missing = i;
            break;
        }
    }
    const BlindSettings settings = Blinds();
    if (missing < 0) {
        ApplyBlinds(LimitStoredBlinds({values[0], values[1], values[2], values[3]}, settings));
        return;
    }
    const bool configured = settings.XRayBlindFixOff == 1;
    if (configured) УстановитьШторкиИсходно();
    if (settings.MessageErrorStateBlind == 1 && ctx_.messages) {
        ctx_.messages->Show("Blinds state is not found", "", platform::ui::MsgIcon::Warning);
        // The library's error text is fetched only when the very first key failed, that is, when
        // nothing at all could be read.
        if (missing == 0) {
            std::int32_t code = 0;
            std::string text;
            platform::IxoGetLastErr(code, text);
            ctx_.messages->Show(text + ", Code=" + std::to_string(code), "", platform::ui::MsgIcon::Warning);
        }
    }
    // The blinds left on the screen belong to the image shown before; they are never
    // written into this one. The configured set is.
    s_.blinds = BlindsFromGeometry(s_.blindGeometry);
    if (configured) СохранитьШторки();
}

void MainDisplay::УстановитьШторкиИсходно() { ApplyBlinds(Blinds().configured); }

void MainDisplay::УстановитьШторкиВНоль() { ApplyBlinds(kBlindsOpen); }

// A drag changes the geometry and not s_.blinds, so the positions are derived from it first. That
// happens even when header writes are blocked; only the file is then left as it is.
void MainDisplay::СохранитьШторки() {
    s_.blinds = BlindsFromGeometry(s_.blindGeometry);
    if (HeaderWritesBlocked()) return;
    const std::string path = ImagePath();
    const std::int32_t values[4] = {s_.blinds.BlindLeftX, s_.blinds.BlindTopY, s_.blinds.BlindRightX,
                                    s_.blinds.BlindBottomY};
    for (int i = 0; i < 4; ++i) platform::IxoSetDword(path, "Blinds", kBlindKeys[i], values[i]);
}

void MainDisplay::Image_Storka1_MouseDown(float x, float y) {
    s_.BlindHandle1Drag = true;
    s_.BlindHandle1PressX = x;
    s_.BlindHandle1PressY = y;
}

void MainDisplay::Image_Storka1_MouseMove(float x, float y) {
    if (!s_.BlindHandle1Drag) return;
    // The step is the distance from the press point, not from the previous event, divided by 15: a
    // pointer 150 units from the press gives a step of 10. The limits are built from the settings
    // on each move.
    StepHandle1(s_.blindGeometry, DragLimits(Blinds()), (x - s_.BlindHandle1PressX) / 15.0,
                (y - s_.BlindHandle1PressY) / 15.0);
    PlaceBlindWidgets();
}

// The header is written once, at the release; the moves change only the geometry and the widgets.
void MainDisplay::Image_Storka1_MouseUp() {
    s_.BlindHandle1Drag = false;
    СохранитьШторки();
}

void MainDisplay::Image_Storka3_MouseDown(float x, float y) {
    s_.BlindHandle3Drag = true;
    s_.BlindHandle3PressX = x;
    s_.BlindHandle3PressY = y;
}

// Works as for the first handle, but with its own flag and press point, so that a move of one
// handle never uses the press of the other.
void MainDisplay::Image_Storka3_MouseMove(float x, float y) {
    if (!s_.BlindHandle3Drag) return;
    StepHandle3(s_.blindGeometry, DragLimits(Blinds()), (x - s_.BlindHandle3PressX) / 15.0,
                (y - s_.BlindHandle3PressY) / 15.0);
    PlaceBlindWidgets();
}

void MainDisplay::Image_Storka3_MouseUp() {
    s_.BlindHandle3Drag = false;
    СохранитьШторки();
}

}  // namespace display
