/*
 * Fills the null pointers of a DisplayControls with newly made Qt widgets and leaves the pointers
 * already set as they are. Ensure makes and names a widget, Slider and Background set up what was
 * just made, and CreateMissingControls walks through the struct with them. Containers come before
 * their contents, because a child takes the container's pointer as its parent at the moment it is
 * made. Some places, sizes and hidden states are set on given controls too, so a further call
 * makes nothing new but puts those back.
 */
#include "workstation/display/display_controls.h"

#include <QString>

namespace display {

namespace {

// The pointer is taken by reference, so the new widget lands straight in the caller's struct,
// while its Qt parent deletes it. With p already set, parent and name are not looked at: a control
// of the window keeps its own parent and objectName.
template <typename T>
T* Ensure(T*& p, QWidget* parent, const char* name) {
    if (!p) {
        p = new T(parent);
        p->setObjectName(QString::fromUtf8(name));
    }
    return p;
}

// The range goes in before the value because QScrollBar clamps setValue to the range it has at
// that moment, 0 to 99 when new.
void Slider(QScrollBar* s, int min, int max, int value, int small, int large) {
    s->setOrientation(Qt::Horizontal);
    s->setRange(min, max);
    s->setSingleStep(small);
    s->setPageStep(large);
    s->setValue(value);
}

void Background(QLabel* l, const char* colour) {
    l->setAutoFillBackground(true);
    l->setStyleSheet(QString("background-color: %1;").arg(colour));
}

}  // namespace

void CreateMissingControls(DisplayControls& c) {
    QWidget* f = c.form;
// #member turns the field's name into the objectName, so renaming a field also renames its widget.
// Array elements and fields reached through a pointer call Ensure directly, as their text would
// not be a usable name.
#define XR_ENSURE(member, parent) Ensure(c.member, parent, #member)
    if (!c.Picture_Main) {
        XR_ENSURE(Picture_Main, f)->setGeometry(0, 0, 1025, 1025);
        Background(c.Picture_Main, "#404040");
    }
    const char* storka[] = {"Picture_Storka1", "Picture_Storka2", "Picture_Storka3", "Picture_Storka4"};
    for (int i = 0; i < 4; ++i) {
        if (!c.Picture_Storka[i]) {
            Ensure(c.Picture_Storka[i], c.Picture_Main, storka[i]);
            Background(c.Picture_Storka[i], "black");
        }
    }
    // The blinds meet at the corners and lie over the texts on the picture.
    for (QLabel* strip : c.Picture_Storka) strip->setProperty("overlay", true);
    // These places are set on given strips too. They reach beyond a 1025-pixel Picture_Main, the
    // third one to 1000 + 1017 = 2017; Qt clips a child to its parent, so only the part inside
    // shows.
    c.Picture_Storka[0]->setGeometry(0, 0, 17, 1025);
    c.Picture_Storka[1]->setGeometry(16, 0, 1025, 17);
    c.Picture_Storka[2]->setGeometry(1000, -16, 1017, 1041);
    c.Picture_Storka[3]->setGeometry(-24, 1008, 1025, 1009);
    // Made here the markers and handles carry a plain colour in place of their pictures.
    if (!c.Image_Storka1) Background(XR_ENSURE(Image_Storka1, c.Picture_Storka[0]), "#808080");
    if (!c.Image_Storka3) Background(XR_ENSURE(Image_Storka3, c.Picture_Storka[2]), "#808080");
    c.Image_Storka1->setGeometry(0, 0, 16, 16);
    // The third strip starts at y = -16, so 1024 inside it is 1024 - 16 = 1008 in Picture_Main,
    // level with the top of the fourth strip.
    c.Image_Storka3->setGeometry(0, 1024, 16, 16);
    XR_ENSURE(Label_InfoFrame, c.Picture_Main);
    // hide() acts on whatever Ensure returns, so these three start hidden even when the window
    // brought them.
    XR_ENSURE(Command_OpenSmoolImage, c.Picture_Main)->hide();
    XR_ENSURE(Lbl_Pict_LM, c.Picture_Main)->hide();
    XR_ENSURE(Lbl_Pict_RM, c.Picture_Main)->hide();
    XR_ENSURE(Picture_Frame, f);

    XR_ENSURE(Frame_Palette, f);
    if (!c.Picture_Hist) {
        XR_ENSURE(Picture_Hist, c.Frame_Palette)->setGeometry(0, 0, 1053, 19);
        Background(c.Picture_Hist, "#404040");
    }
    if (!c.Image_Min) Background(XR_ENSURE(Image_Min, c.Picture_Hist), "#E0C000");
    if (!c.Image_Max) Background(XR_ENSURE(Image_Max, c.Picture_Hist), "#E0C000");
    c.Image_Min->resize(10, 14);
    c.Image_Max->resize(10, 15);
    if (!c.Picture_WinLevel) {
        XR_ENSURE(Picture_WinLevel, f)->setGeometry(1030, 0, 25, 1025);
        Background(c.Picture_WinLevel, "#404040");
    }
    XR_ENSURE(Picture_ПрикрытиеWinLevel, c.Picture_WinLevel);
    // The loop runs over the addresses of the fields, so that Ensure can fill the field itself and
    // the address can pick its name.
    for (QLabel** m : {&c.Image_WinLevelMin, &c.Image_WinLevelMed, &c.Image_WinLevelMax}) {
        if (!*m) {
            Ensure(*m, c.Picture_WinLevel,
                   m == &c.Image_WinLevelMin   ? "Image_WinLevelMin"
                   : m == &c.Image_WinLevelMed ? "Image_WinLevelMed"
                                               : "Image_WinLevelMax");
            Background(*m, "#E0C000");
        }
        (*m)->resize(21, 24);
    }
    for (QLabel** line : {&c.Line_MaxMed, &c.Line_MedMin}) {
        if (!*line) {
            Ensure(*line, c.Picture_WinLevel, line == &c.Line_MaxMed ? "Line_MaxMed" : "Line_MedMin");
            Background(*line, "#404040");
        }
    }
    for (QLabel** line : {&c.Line_MaxMed1, &c.Line_MedMin1}) {
        if (!*line) {
            Ensure(*line, c.Picture_WinLevel, line == &c.Line_MaxMed1 ? "Line_MaxMed1" : "Line_MedMin1");
            Background(*line, "#E0E0E0");
        }
    }
    // Index 0 is named StatusPanel1. The temporary string lives until the call ends, which is
    // enough because Ensure copies the name into a QString.
    for (int i = 0; i < 6; ++i) Ensure(c.StatusPanel[i], f, ("StatusPanel" + std::to_string(i + 1)).c_str());

    XR_ENSURE(Frame_View, f);
    // Noted before the XR_ENSURE lines, after which none of these pointers is null; without the
    // flags a given slider would lose its range and value.
    const bool newGamma = !c.FlatScrollBar_Gamma, newContrast = !c.FlatScrollBar_Contrast;
    const bool newBrigh = !c.FlatScrollBar_Brigh, newZoom = !c.FlatScrollBar_Zoom;
    XR_ENSURE(FlatScrollBar_Gamma, c.Frame_View);
    XR_ENSURE(FlatScrollBar_Contrast, f)->hide();
    XR_ENSURE(FlatScrollBar_Brigh, f)->hide();
    XR_ENSURE(FlatScrollBar_Zoom, c.Frame_View);
    // The start positions are neutral: GammaOfSlider(50) is (17.5 - 10.35 + 2.85) / 10 = 1,
    // contrast 25 / 25 = 1 and brightness 0 × 5 = 0. The brightness ends of ±51 give ±255.
    if (newGamma) Slider(c.FlatScrollBar_Gamma, 20, 80, 50, 1, 6);
    if (newContrast) Slider(c.FlatScrollBar_Contrast, 10, 150, 25, 1, 12);
    if (newBrigh) Slider(c.FlatScrollBar_Brigh, -51, 51, 0, 1, 10);
    if (newZoom) Slider(c.FlatScrollBar_Zoom, 0, 1, 0, 1, 1);
    XR_ENSURE(Command_Gamma, c.Frame_View);
    XR_ENSURE(Lbl_GammaValue, c.Frame_View);
    XR_ENSURE(Lbl_ZoomValue, c.Frame_View);
    XR_ENSURE(Check_Negat, c.Frame_View);
    XR_ENSURE(Check_BigResolution, c.Frame_View);
    XR_ENSURE(Command_Rotate, c.Frame_View);
    XR_ENSURE(Check_HFFrame, c.Frame_View);

    // The two pages are added only to a tab widget made here; a given one keeps its own.
    if (!c.SSTab1) {
        XR_ENSURE(SSTab1, f);
        c.SSTab1->addTab(new QWidget, "0");
        c.SSTab1->addTab(new QWidget, "1");
    }
    XR_ENSURE(Command_MedicalDisc, f);
    XR_ENSURE(Command_Screen, f);
    XR_ENSURE(Command_PrintPictureSpec, f);
    XR_ENSURE(Command_ExportImageSpec, f);
    XR_ENSURE(Command_ExportImage, f);
    XR_ENSURE(Command_ShowListExam, f);
    XR_ENSURE(Command_XRay, f);
    XR_ENSURE(Command_AddString, f);
    XR_ENSURE(Command_Crop, f);
    XR_ENSURE(Command_ImageSendToServer, f);
    XR_ENSURE(Comd_2Image, f);
    XR_ENSURE(Command_Lbl_Pict_R, f);
    XR_ENSURE(Command_Lbl_Pict_L, f);
    XR_ENSURE(Check_Text, f);
    XR_ENSURE(Label_ExamInList, f);
    XR_ENSURE(Label_MakingFrame, f);
    XR_ENSURE(Label_PrepImage, f);
    XR_ENSURE(Label_DataSize, f);
    XR_ENSURE(Label_DataSizeValue, f);
    XR_ENSURE(Label_CriticalSize, f);
    XR_ENSURE(Label_CriticalSizeValue, f);

    XR_ENSURE(Option_Hist, c.Frame_Palette);
    XR_ENSURE(Label_Hist, c.Frame_Palette);
    XR_ENSURE(Command_UndoPalRent, f);
    XR_ENSURE(Label_RestorePalXRay, f);
    XR_ENSURE(Frame_Binarization, f);
    const bool newLow = !c.HScroll_Binarization, newHigh = !c.HScroll_Binarization1;
    XR_ENSURE(HScroll_Binarization, c.Frame_Binarization);
    XR_ENSURE(HScroll_Binarization1, c.Frame_Binarization);
    if (newLow) Slider(c.HScroll_Binarization, 0, 1000, 0, 1, 100);
    if (newHigh) Slider(c.HScroll_Binarization1, 0, 1000, 0, 1, 100);
    XR_ENSURE(Label_Binarization1, c.Frame_Binarization);
    XR_ENSURE(Label_Binarization2, c.Frame_Binarization);
    // Radio buttons with the same parent exclude each other, so checking this one settles the pair
    // with Option_WC_Binarization. A given button keeps its state.
    if (!c.Option_BC_Binarization) {
        XR_ENSURE(Option_BC_Binarization, c.Frame_Binarization)->setChecked(true);
    }
    XR_ENSURE(Option_WC_Binarization, c.Frame_Binarization);
    XR_ENSURE(Check_Zusamm, c.Frame_Binarization);
    XR_ENSURE(Command_RestorePalBin, c.Frame_Binarization);
    // Hidden and disabled are separate states: to be usable, a button made here must be both shown
    // and enabled later.
    if (!c.Command_OnBinarization) {
        XR_ENSURE(Command_OnBinarization, c.Frame_Binarization)->hide();
        c.Command_OnBinarization->setEnabled(false);
    }
#undef XR_ENSURE
}

}  // namespace display
