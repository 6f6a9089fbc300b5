// The X-ray frame of the card as designed: the body map on the left at its place in twips,
// the examination, projection, body build and exposure boxes to its right.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QTimer>

#include "workstation/datacard/body_map_picture.h"
#include "workstation/datacard/card_controls.h"
#include "workstation/datacard/form_dataexam.h"
#include "workstation/pictures/body_figure.h"

namespace datacard {
namespace {

struct SpotPlace {
    int left, top, width, height;  // twips inside Picture3
};

// The index is the spot's number throughout: it also names Image_OrganNN and Menu_INN and is what
// kStackFromTop lists, so entries must not be reordered on their own. Rectangles overlap: spot 2
// runs from 1560 to 2655 twips down, and from 1800 on it lies wholly inside spot 6.
constexpr SpotPlace kSpots[kSpotCount] = {
    {1290, 240, 765, 855},   {1560, 1080, 255, 495},  {1560, 1560, 255, 1095}, {1560, 2640, 255, 975},
    {1560, 3600, 255, 615},  {1440, 4080, 495, 495},  {960, 1800, 1455, 1335}, {960, 3120, 1455, 615},
    {960, 3720, 1455, 735},  {1080, 3960, 375, 375},  {1920, 3960, 375, 375},  {1080, 4440, 375, 1215},
    {1920, 4320, 375, 1335}, {1080, 5640, 615, 735},  {1680, 5640, 615, 735},  {1200, 6360, 375, 1215},
    {1800, 6360, 375, 1215}, {1200, 7560, 495, 495},  {1680, 7560, 495, 495},  {600, 1560, 735, 495},
    {2040, 1560, 735, 495},  {600, 2040, 375, 975},   {2400, 2040, 375, 975},  {480, 3000, 495, 735},
    {2400, 3000, 495, 735},  {360, 3720, 375, 615},   {2640, 3720, 375, 615},  {240, 4320, 495, 735},
    {2760, 4320, 495, 735},  {1080, 8040, 615, 495},  {1680, 8040, 615, 495},
};

// From the top: a click where spots overlap goes to the upper one; chest, abdomen and pelvis
// lie under all the others.
constexpr int kStackFromTop[kSpotCount] = {0,  1,  4,  5,  2,  3,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18,
                                           19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 6,  7,  8};

// Pads one digit to two for control names, 7 giving "07"; meant for 0 and up.
std::string Two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

// Children sit at fixed pixel places inside the frame, with no layout to move them, so a box that
// grows or shifts needs its neighbours' numbers adjusted by hand. The frame is made first because
// everything else is parented to it or to one of its children.
void Form_DataExam::BuildXRayFrame() {
    Frame_XRay = MakeFrame(this, "Frame_XRay", "Снимок");
    // The right column ends at 582, leaving 8 pixels of the 590; the lowest box ends at 564 + 24 =
    // 588, inside the minimum height of 600.
    Frame_XRay->setFixedWidth(590);
    Frame_XRay->setMinimumHeight(600);
    QWidget* X = Frame_XRay;
    auto place = [](QWidget* w, int x, int y, int width, int height) { w->setGeometry(x, y, width, height); };

    // Needs Frame_XRay to exist, as the map's picture is made its child.
    BuildBodyMap();

    // The right column: 582 − 248 = 334 pixels wide.
    const int x0 = 248, right = 582, wide = right - x0;
    Label_IDFrame = Make<QLabel>(X, "Label_IDFrame");
    place(Label_IDFrame, x0, 18, wide, 18);
    Label_XRayNumber = Make<QLabel>(X, "Label_XRayNumber");
    place(Label_XRayNumber, x0, 38, wide, 18);
    Label_XRayMake = Make<QLabel>(X, "Label_XRayMake");
    place(Label_XRayMake, x0, 58, wide, 18);
    Label_XRayDate = Make<QLabel>(X, "Label_XRayDate");
    place(Label_XRayDate, x0, 78, 150, 18);
    Label_XRayTime = Make<QLabel>(X, "Label_XRayTime");
    place(Label_XRayTime, x0 + 152, 78, wide - 152, 18);
    Combo_ObjExam = MakeCombo(X, "Combo_ObjExam", false);
    place(Combo_ObjExam, x0, 100, wide, 24);
    Combo_ViewDirect = MakeCombo(X, "Combo_ViewDirect", false);
    place(Combo_ViewDirect, x0, 100, wide, 24);
    // It has the very rectangle of Combo_ObjExam, so only one of the two can be on show at a time.
    Combo_ViewDirect->hide();
    Frame_Projection = MakeFrame(X, "Frame_Projection", "Проекция");
    place(Frame_Projection, x0, 128, wide, 150);
    // The group makes the ten buttons exclusive, and the id given to each is its index in
    // Option_ViewDirect, so checkedId() can serve as that index.
    auto* projGroup = new QButtonGroup(this);
    for (int i = 0; i < 10; ++i) {
        std::string name = "Option_ViewDirect(" + std::to_string(i) + ")";
        Option_ViewDirect[i] = Make<QRadioButton>(Frame_Projection, name.c_str());
        projGroup->addButton(Option_ViewDirect[i], i);
        // Two columns filled row by row: button 7 goes to column 1, row 3, that is x = 6 + 167 =
        // 173 and y = 20 + 75 = 95. The last row ends at 144, within the frame's 150.
        place(Option_ViewDirect[i], 6 + (i % 2) * (wide / 2), 20 + (i / 2) * 25, wide / 2 - 8, 24);
    }
    // (0) in the middle, (1) at its left, (2) at its right; one ticked at most, none ticked
    // counting as normal.
    static const char* tonikNames[3] = {"Check_Tonik(0)", "Check_Tonik(1)", "Check_Tonik(2)"};
    // With a third of 111 pixels the boxes start at 359, 248 and 470, in index order; the last
    // ends at 581, one short of the column's edge.
    const int third = wide / 3, tonikX[3] = {x0 + third, x0, x0 + 2 * third};
    for (int i = 0; i < 3; ++i) {
        Check_Tonik[i] = Make<QCheckBox>(X, tonikNames[i]);
        place(Check_Tonik[i], tonikX[i], 284, third, 24);
    }
    Lbl_FFA = Make<QLabel>(X, "Lbl_FFA");
    place(Lbl_FFA, x0, 316, 160, 20);
    Lbl_Filter = Make<QLabel>(X, "Lbl_Filter");
    place(Lbl_Filter, x0 + 164, 316, wide - 164, 20);
    Lbl_FFA->hide();
    Lbl_Filter->hide();

    Lbl1 = Make<QLabel>(X, "Lbl1");
    // A copy of the form's font, so the family is kept and just size and weight differ.
    QFont warning = font();
    warning.setPointSizeF(16.5);
    warning.setBold(true);
    Lbl1->setFont(warning);
    QPalette red = Lbl1->palette();
    red.setColor(QPalette::WindowText, QColor(255, 0, 0));
    Lbl1->setPalette(red);
    Lbl1->setGeometry(Twips(3840, 6240, 2415, 375));
    Lbl1->hide();

    Label2 = Make<QLabel>(X, "Label2", "kV");
    Label3 = Make<QLabel>(X, "Label3", "mAs");
    Label4 = Make<QLabel>(X, "Label4", "ms");
    Combo_kVXray = MakeCombo(X, "Combo_kVXray", true);
    Combo_mAsXRay = MakeCombo(X, "Combo_mAsXRay", true);
    Combo_msXRay = MakeCombo(X, "Combo_msXRay", true);
    // The ms box shows its value but takes no input while disabled.
    Combo_msXRay->setEnabled(false);
    place(Combo_kVXray, x0, 450, 89, 24);
    place(Label2, x0 + 94, 452, 60, 20);
    Shape1 = Make<QFrame>(X, "Shape1");
    place(Shape1, x0, 482, 20, 20);
    Shape1->setFrameShape(QFrame::Box);
    Shape1->setAutoFillBackground(true);
    // Line4 and Line5 cross in the middle of the 20-pixel Shape1, and Shape2 is an 8-pixel square
    // over the same centre. All three begin hidden, so Shape1 starts as an empty box.
    Line4 = Make<QFrame>(Shape1, "Line4");
    Line4->setGeometry(9, 3, 2, 14);
    Line5 = Make<QFrame>(Shape1, "Line5");
    Line5->setGeometry(3, 9, 14, 2);
    Shape2 = Make<QFrame>(Shape1, "Shape2");
    Shape2->setGeometry(6, 6, 8, 8);
    for (QFrame* mark : {Line4, Line5, Shape2}) {
        mark->setFrameShape(QFrame::Box);
        mark->setAutoFillBackground(true);
        QPalette p = mark->palette();
        p.setColor(QPalette::Window, Qt::black);
        p.setColor(QPalette::WindowText, Qt::black);
        mark->setPalette(p);
        mark->hide();
    }
    // Starts 24 pixels in to leave room for Shape1, and 24 + 65 = 89 brings its right edge level
    // with the kV and ms boxes.
    place(Combo_mAsXRay, x0 + 24, 480, 65, 24);
    place(Label3, x0 + 94, 482, 60, 20);
    place(Combo_msXRay, x0, 510, 89, 24);
    place(Label4, x0 + 94, 512, 60, 20);

    Option_VertSt = Make<QRadioButton>(X, "Option_VertSt");
    Option_StBuki = Make<QRadioButton>(X, "Option_StBuki");
    Option_VertStRastr = Make<QRadioButton>(X, "Option_VertStRastr");
    Option_StBukiRastr = Make<QRadioButton>(X, "Option_StBukiRastr");
    // A group apart from the projection's, so a choice of stand never clears the projection. No
    // ids are given here, so Qt assigns negative ones: tell these buttons apart by pointer, not by
    // id.
    auto* standGroup = new QButtonGroup(this);
    int k = 0;
    for (QRadioButton* o : {Option_VertSt, Option_StBuki, Option_VertStRastr, Option_StBukiRastr}) {
        standGroup->addButton(o);
        // Rows 22 pixels apart at 450, 472, 494 and 516; the last ends at 536, above the label at
        // 544.
        place(o, x0 + 160, 450 + 22 * k++, wide - 160, 20);
        o->hide();
    }
    Label_LaborPhysc = Make<QLabel>(X, "Label_LaborPhysc", "Лаборант");
    place(Label_LaborPhysc, x0, 544, wide, 18);
    Combo_LaborPhys = MakeCombo(X, "Combo_LaborPhys", true);
    place(Combo_LaborPhys, x0, 564, wide, 24);

    // Created and set to half a second but not started here.
    Timer_Morgalka = new QTimer(this);
    Timer_Morgalka->setObjectName("Timer_Morgalka");
    Timer_Morgalka->setInterval(500);

    // The form's eventFilter sees the events of these two boxes; the disabled ms box is left out.
    for (QComboBox* c : {Combo_kVXray, Combo_mAsXRay}) c->installEventFilter(this);
}

// Fills Image_Organ, Menu_I, Menu_Im and SpotControlIndex, all by the same spot number. Stacking
// is set last, since every spot must exist before it can be raised.
void Form_DataExam::BuildBodyMap() {
    Picture3 = new BodyMapPicture(Frame_XRay);
    Picture3->setGeometry(Twips(120, 240, 3465, 8655));
    // The spots overlap by design; the upper one takes a click.
    Picture3->setProperty("overlappingChildren", true);
    // A hidden sibling covering exactly the same area as Picture3; being made later, it would lie
    // above the map and its spots when shown.
    Image1 = Make<QLabel>(Frame_XRay, "Image1");
    Image1->setGeometry(Picture3->geometry());
    Image1->hide();
    // −1 is no valid index, so an unset spot cannot be mistaken for one that points at control 0.
    SpotControlIndex.fill(-1);
    for (int n = 0; n < kSpotCount; ++n) {
        const SpotPlace& s = kSpots[n];
        const std::string nn = Two(n);
        QLabel* spot = Make<QLabel>(Picture3, ("Image_Organ" + nn).c_str());
        spot->setGeometry(Twips(s.left, s.top, s.width, s.height));
        spot->setFrameShape(QFrame::Box);
        spot->setLineWidth(1);
        spot->setCursor(Qt::PointingHandCursor);
        // A QLabel has no clicked signal, so mouse events on a spot reach the form through its
        // event filter.
        spot->installEventFilter(this);
        Image_Organ[std::size_t(n)] = spot;
        QMenu* menu = new QMenu(this);
        menu->setObjectName(QString::fromStdString("Menu_I" + nn));
        Menu_I[std::size_t(n)] = menu;
        // Every item is made up front, so each Menu_Im slot holds a valid action; just the first
        // is visible until the others are switched on.
        for (int k = 0; k < kSpotMenuItems; ++k) {
            QAction* item = menu->addAction(U("Item"));
            item->setObjectName(QString::fromStdString("Menu_Im" + nn + "(" + std::to_string(k) + ")"));
            item->setVisible(k == 0);
            // n and item are captured by value because the loop variables are gone by the time of
            // the click. The spot is passed along so the handler knows whose menu was used.
            connect(item, &QAction::triggered, this, [this, n, item] { Menu_Im_Click(item, Image_Organ[std::size_t(n)]); });
            Menu_Im[std::size_t(n)][std::size_t(k)] = item;
        }
    }
    // raise() puts a widget above all its siblings, so the list is walked backwards: spot 8 is
    // raised first and ends lowest, spot 0 is raised last and ends on top.
    for (int i = kSpotCount - 1; i >= 0; --i) Image_Organ[std::size_t(kStackFromTop[i])]->raise();
}

}  // namespace datacard
