// The controls of the main window in their fixed places for a screen of 1600 × 1200.
#include <QHeaderView>
#include <QProgressBar>
#include <QTabBar>

#include "core/settings_access.h"
#include "platform/ui/make_control.h"
#include "workstation/pictures/button_pictures.h"
#include "workstation/shell/form_main.h"
#include "workstation/shell/program_version.h"

namespace shell {

namespace {

using platform::ui::Make;

// The book view's preview box under the X-ray button, 128 wide, and its square picture.
constexpr int kPreviewSide = 76;
// With a 76-pixel picture this gives (128 - 76) / 2 = 26. Both functions below use it, so the
// preview keeps its place on the tab when it changes parents.
constexpr int kPreviewLeft = (128 - kPreviewSide) / 2;

// A black label hidden at once. The explicit hide() matters: without it Qt would show the label
// together with its parent.
QLabel* Cover(QWidget* parent, const char* name, int x, int y, int w, int h) {
    QLabel* c = Make<QLabel>(parent, name, x, y, w, h);
    c->setStyleSheet("background-color: black;");
    c->hide();
    return c;
}

// The colour text goes straight into a style sheet, so it must be something Qt's style sheets
// accept, such as a colour name.
QLabel* Marker(QWidget* parent, const char* name, int x, int y, int w, int h, const char* colour) {
    QLabel* c = Make<QLabel>(parent, name, x, y, w, h);
    c->setStyleSheet(QString("background-color: %1;").arg(colour));
    return c;
}

// Tabs share the control's width, as the right column's tab controls lay them out; the
// indicators of the lower tabs sit on their tabs.
void TabsAcrossTheWidth(QTabWidget* tabs, int count) {
    // Integer arithmetic on the control's current width, so the geometry must be set before the
    // call and count must not be zero. For 433 pixels, two tabs get 433 / 2 - 8 = 208 each and
    // three get 433 / 3 - 8 = 136.
    tabs->tabBar()->setStyleSheet(QString("QTabBar::tab { width: %1px; }").arg(tabs->width() / count - 8));
}

// Report-view list columns: the key in the item's data, the initial text as its header.
void Columns(QTreeWidget* list, const std::vector<std::pair<const char*, const char*>>& columns) {
    QStringList texts;
    for (const auto& c : columns) texts << QString::fromUtf8(c.second);
    list->setColumnCount(static_cast<int>(columns.size()));
    list->setHeaderLabels(texts);
    // The key sits in the header item under Qt::UserRole, apart from the visible text, so a
    // caption can be changed later without losing the column's key.
    for (int i = 0; i < list->columnCount(); ++i) {
        list->headerItem()->setData(i, Qt::UserRole,
                                    QString::fromUtf8(columns[static_cast<std::size_t>(i)].first));
    }
    list->setRootIsDecorated(false);
    list->setAllColumnsShowFocus(true);
    list->setUniformRowHeights(true);
}

// The book and the waiting list: the same columns over the store's table.
exambook::ExamListView* BookList(QWidget* parent, const char* name, int x, int y, int w, int h,
                                 const std::vector<std::pair<const char*, const char*>>& columns) {
    // Built with new, because the constructor takes the column count ahead of the parent; name and
    // geometry are therefore set by hand. The parent owns the list.
    auto* list = new exambook::ExamListView(static_cast<int>(columns.size()), parent);
    list->setObjectName(name);
    list->setGeometry(x, y, w, h);
    std::vector<std::pair<QString, QString>> keys;
    for (const auto& c : columns) keys.emplace_back(QString::fromUtf8(c.first), QString::fromUtf8(c.second));
    list->SetColumns(keys);
    return list;
}

}  // namespace

// Creates each control under its parent with coordinates relative to that parent, and keeps raw
// pointers whose objects belong to the Qt tree. A parent must exist before its children, and
// siblings made later lie on top, so the order of the blocks matters. Another call on the same
// window would make a second set of controls and redirect the fields to it.
void Form_Main::BuildControls() {
    setObjectName("Form_Main");
    // Without a system frame there is no title bar, so the minimise and close buttons are made
    // below in the caption bar.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    // The positions below are absolute pixels with no layout to adapt them, so the window may not
    // be resized.
    setFixedSize(1600, 1200);
    setAutoFillBackground(true);
    QPalette pal = palette();
    // Child widgets inherit the palette, so those that paint no background of their own show this
    // grey.
    pal.setColor(QPalette::Window, QColor(157, 157, 159));
    setPalette(pal);
    QFont f("MS Sans Serif");
    // The size is fractional, hence the floating-point setter; setPointSize would take only whole
    // points. Children inherit the font unless they set one.
    f.setPointSizeF(9.75);
    f.setBold(true);
    setFont(f);

    // Caption bar.
    Picture_ListExam = Make<QLabel>(this, "Picture_ListExam", 0, 0, 1600, 41);
    // The picture is drawn at the label's own size, so it needs no scaling; change both sizes
    // together.
    Picture_ListExam->setPixmap(QPixmap::fromImage(pictures::CaptionBarPicture(1600, 41)));
    // The four buttons are children of the caption bar. They start 175 pixels apart and are 173
    // wide, which leaves 2 pixels between them: the first ends at 273, the next begins at 275.
    Command_ShowListExam = Make<QPushButton>(Picture_ListExam, "Command_ShowListExam", 100, 6, 173, 31);
    Command_AddString = Make<QPushButton>(Picture_ListExam, "Command_AddString", 275, 6, 173, 31);
    Command_DataExam = Make<QPushButton>(Picture_ListExam, "Command_DataExam", 450, 6, 173, 31);
    Command_Export = Make<QPushButton>(Picture_ListExam, "Command_Export", 625, 6, 173, 31);
    // The joined text is a temporary that lives until the end of this statement, so the pointer
    // from c_str() stays valid throughout the Make call.
    Lbl_Version =
        Make<QLabel>(Picture_ListExam, "Lbl_Version", 816, 10, 337, 25,
                     ("Software Tarvix v. " + core::VersionNumber(kProgramVersion)).c_str());
    Lbl_Version->setStyleSheet("color: white;");
    // The pair sits at the right end of the bar: the close button ends at 1560 + 35 = 1595, 5
    // pixels short of the window's edge.
    Cmd_Min = Make<QPushButton>(Picture_ListExam, "Cmd_Min", 1520, 5, 35, 31, "_");
    Cmd_Close = Make<QPushButton>(Picture_ListExam, "Cmd_Close", 1560, 5, 35, 31, "X");
    for (QPushButton* b : {Cmd_Min, Cmd_Close})
        b->setStyleSheet("QPushButton { color: white; background-color: rgb(58, 82, 140); border: 1px solid rgb(110, 130, 180); }");

    OvImageList1 = Make<platform::ui::ThumbnailStrip>(this, "OvImageList1", 0, 44, 96, 1130);

    // Columns are addressed by position as well as by key. The last two have no key and are
    // narrowed by index just below.
    ListView_Exam = BookList(this, "ListView_Exam", 100, 44, 1054, 73,
                             {{"OrdNum", "№"},
                            {"XRay", "Съемка"},
                            {"Surname", "Фамилия"},
                            {"RedName", "И"},
                            {"RedSName", "О"},
                            {"BirYear", "Год Рожд"},
                            {"Sex", "Пол"},
                            {"Stat", "Конт"},
                            {"In", "Направил"},
                            {"AData", "Доп"},
                            {"Res", "Результат"},
                            {"Code", "Код"},
                            {"", "Organ"},
                            {"", "TrimCode"}});
    // Indexes count from zero, so 12 and 13 are the "Organ" and "TrimCode" columns. Adding or
    // removing a column before them means changing these numbers too.
    ListView_Exam->setColumnWidth(12, 2);
    ListView_Exam->setColumnWidth(13, 2);

    // Image view with its blinds, markers and texts.
    Picture_Main = Make<QLabel>(this, "Picture_Main", 100, 124, 1025, 1025);
    Picture_Main->setStyleSheet("background-color: black;");
    // The order is left, top, right, bottom, and the handles below rely on it through indexes 0
    // and 2. At the start each blind covers one row or column of pixels at the edge; 1024 is the
    // last pixel of the 1025-pixel view.
    Picture_Storka = {Make<QLabel>(Picture_Main, "Picture_Storka1", 0, 0, 1, 1025),
                      Make<QLabel>(Picture_Main, "Picture_Storka2", 0, 0, 1025, 1),
                      Make<QLabel>(Picture_Main, "Picture_Storka3", 1024, 0, 1, 1025),
                      Make<QLabel>(Picture_Main, "Picture_Storka4", 0, 1024, 1025, 1)};
    for (QLabel* s : Picture_Storka) s->setStyleSheet("background-color: rgb(64, 64, 64);");
    // The handles ride on the left and right blinds.
    Image_Storka1 = Make<QLabel>(Picture_Storka[0], "Image_Storka1", 0, 500, 9, 25);
    Image_Storka3 = Make<QLabel>(Picture_Storka[2], "Image_Storka3", 0, 500, 9, 25);
    // The two letters mirror each other: L starts 20 pixels from the left edge, and R ends at 975
    // + 30 = 1005, 20 pixels from the right edge.
    Lbl_Pict_LM = Make<QLabel>(Picture_Main, "Lbl_Pict_LM", 20, 20, 30, 30, "L");
    Lbl_Pict_RM = Make<QLabel>(Picture_Main, "Lbl_Pict_RM", 975, 20, 30, 30, "R");
    for (QLabel* m : {Lbl_Pict_LM, Lbl_Pict_RM}) {
        m->setStyleSheet("color: white;");
        m->hide();
    }
    Image_Lupa = Make<QLabel>(Picture_Main, "Image_Lupa", 400, 400, 258, 258);
    Image_Lupa->hide();
    // The loupe's mode label, its crosshair and the picture its drag pointer shows.
    Make<QLabel>(Picture_Main, "Label_ZoomType", 402, 402, 9, 17, "0")->hide();
    // No field keeps these labels, so code outside this function has to find them in the widget
    // tree by object name. Renaming one breaks such a search without a compile error.
    Make<QLabel>(Picture_Main, "Line_LupaV", 0, 0, 10, 1)->hide();
    Make<QLabel>(Picture_Main, "Line_LupaH", 0, 0, 1, 10)->hide();
    // The local pointer serves only to set the picture and hide the label; afterwards it too can
    // be reached only by its object name.
    QLabel* image1 = Make<QLabel>(Picture_Main, "Image1", 0, 0, 32, 32);
    image1->setPixmap(QPixmap::fromImage(pictures::LoupeDragPointerPicture()));
    image1->hide();
    Lbl_Text = Make<QLabel>(Picture_Main, "Lbl_Text", 100, 100, 300, 30);
    Lbl_Text->setStyleSheet("color: white;");
    Lbl_Text->hide();
    Label_InfoFrame = Make<QLabel>(Picture_Main, "Label_InfoFrame", 8, 990, 600, 25);
    Label_InfoFrame->setStyleSheet("color: white;");
    Label_DataIsFiltred =
        Make<QLabel>(Picture_Main, "Label_DataIsFiltred", 412, 8, 200, 25, "Data is filtered!");
    Label_DataIsFiltred->setStyleSheet("color: red;");
    Label_DataIsFiltred->hide();
    // Lies in the lower right corner of the image, 1025 - (992 + 25) = 8 pixels from both edges.
    // The 21-pixel icon leaves 2 pixels on each side of the button.
    Command_OpenSmoolImage = Make<QPushButton>(Picture_Main, "Command_OpenSmoolImage", 992, 992, 25, 25);
    Command_OpenSmoolImage->setIcon(QIcon(QPixmap::fromImage(pictures::PreviewFace(21))));
    Command_OpenSmoolImage->setIconSize(QSize(21, 21));

    // Has the same top and height as the image view, starting 3 pixels to the right of it.
    Picture_WinLevel = Make<QLabel>(this, "Picture_WinLevel", 1128, 124, 25, 1025);
    Picture_WinLevel->setStyleSheet("background-color: rgb(120, 120, 122);");
    // The markers are placed from top to bottom as maximum, middle, minimum. The middle one starts
    // halfway between the others: (100 + 920) / 2 = 510.
    Image_WinLevelMax = Marker(Picture_WinLevel, "Image_WinLevelMax", 0, 100, 25, 5, "white");
    Image_WinLevelMed = Marker(Picture_WinLevel, "Image_WinLevelMed", 0, 510, 25, 5, "gray");
    Image_WinLevelMin = Marker(Picture_WinLevel, "Image_WinLevelMin", 0, 920, 25, 5, "black");

    Frame_Palette = Make<QGroupBox>(this, "Frame_Palette", 100, 1148, 1053, 25);
    // Made before the two markers, so that they are drawn over the gradient and not under it.
    Picture_Hist = Make<QLabel>(Frame_Palette, "Picture_Hist", 0, 0, 1053, 25);
    Picture_Hist->setStyleSheet(
        "background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 black, stop:1 white);");
    Image_Min = Marker(Frame_Palette, "Image_Min", 100, 0, 4, 25, "blue");
    Image_Max = Marker(Frame_Palette, "Image_Max", 950, 0, 4, 25, "red");

    // Ends exactly at the window's bottom edge: 1178 + 22 = 1200.
    StatusBar1 = Make<QStatusBar>(this, "StatusBar1", 0, 1178, 1600, 22);
    // A size grip would have no use on a window of fixed size.
    StatusBar1->setSizeGripEnabled(false);
    // The array's size decides the number of panels. Equal stretch factors share the bar's width
    // among them, and object names count from 1 while indexes count from 0.
    for (std::size_t i = 0; i < StatusPanels.size(); ++i) {
        StatusPanels[i] = new QLabel(StatusBar1);
        StatusPanels[i]->setObjectName(QString("StatusBar1_Panel%1").arg(i + 1));
        StatusBar1->addWidget(StatusPanels[i], 1);
    }

    // Upper tabs: the image page and the analysis page.
    SSTab1 = Make<QTabWidget>(this, "SSTab1", 1160, 44, 433, 353);
    TabsAcrossTheWidth(SSTab1, 2);
    // The pages are made without a parent; addTab puts them into the tab control, which owns them
    // from then on.
    auto* picture1 = new QWidget;
    picture1->setObjectName("Picture1");
    auto* picture2 = new QWidget;
    picture2->setObjectName("Picture2");
    SSTab1->addTab(picture1, "Снимок");
    SSTab1->addTab(picture2, "Анализ");
    Frame_Info = Make<QGroupBox>(picture1, "Frame_Info", 4, 2, 419, 60, "Информация о съемке");
    Check_UseBuffer = Make<QCheckBox>(Frame_Info, "Check_UseBuffer", 8, 22, 104, 28);
    // Wide enough for the Russian caption "Показать".
    Command_ShowBuffer = Make<QPushButton>(Frame_Info, "Command_ShowBuffer", 116, 22, 68, 28);
    // A flat button exactly as large as its 9-pixel picture, so that only the indicator is seen.
    Command_GetGenState = Make<QPushButton>(Frame_Info, "Command_GetGenState", 186, 31, 9, 9);
    Command_GetGenState->setIcon(QIcon(QPixmap::fromImage(pictures::IndicatorPicture("req_ok", 9))));
    Command_GetGenState->setIconSize(QSize(9, 9));
    Command_GetGenState->setFlat(true);
    Label_OptionsCapture = Make<QLabel>(Frame_Info, "Label_OptionsCapture", 200, 14, 214, 42);
    Label_OptionsCapture->setWordWrap(true);
    Frame_InfoData = Make<QGroupBox>(picture1, "Frame_InfoData", 4, 64, 419, 256, "Информация о снимках");
    // The 112-pixel face leaves 4 pixels on each side of the 120-pixel button.
    Command_XRay = Make<QPushButton>(Frame_InfoData, "Command_XRay", 8, 22, 120, 120);
    Command_XRay->setIcon(QIcon(QPixmap::fromImage(pictures::XRayButtonFace(112))));
    Command_XRay->setIconSize(QSize(112, 112));
    Label_X_RayCap = Make<QLabel>(Frame_InfoData, "Label_X_RayCap", 8, 146, 120, 22);
    Label_X_RayCap->setAlignment(Qt::AlignCenter);
    Command_Crop = Make<QPushButton>(Frame_InfoData, "Command_Crop", 140, 22, 40, 40);
    Command_ImageSendToServer =
        Make<QPushButton>(Frame_InfoData, "Command_ImageSendToServer", 186, 22, 40, 40);
    // Starts disabled, so it cannot be used until other code enables it.
    Command_ImageSendToServer->setEnabled(false);
    Label_StoreError = Make<QLabel>(Frame_InfoData, "Label_StoreError", 232, 22, 180, 40);
    Label_StoreError->setWordWrap(true);
    Label_StoreError->setStyleSheet("color: rgb(160, 0, 0);");
    // Below the counters, which the display places at the load.
    Lb_kV = Make<QLabel>(Frame_InfoData, "Lb_kV", 140, 190, 100, 20);
    Lb_mAs = Make<QLabel>(Frame_InfoData, "Lb_mAs", 244, 190, 104, 20);
    Command_Univers = Make<QPushButton>(Frame_InfoData, "Command_Univers", 140, 216, 150, 28);
    Command_Univers->hide();
    // The book view's preview; it moves into Picture_Frame once the display made that.
    Image_Frame = Make<QLabel>(Frame_InfoData, "Image_Frame", 8 + kPreviewLeft, 172, kPreviewSide, kPreviewSide);
    // Pictures are stretched to fill the label without keeping their proportions, so one that is
    // not square would look distorted.
    Image_Frame->setScaledContents(true);
    Frame_XRayMess = Make<QGroupBox>(picture2, "Frame_XRayMess", 4, 2, 419, 172, "Рентгенометрия");
    // The histogram option: a picture button with its label to the right.
    auto* optionHist = Make<QRadioButton>(Frame_XRayMess, "Option_Hist", 152, 98, 28, 28);
    optionHist->setIcon(QIcon(QPixmap::fromImage(pictures::HistogramFace(22))));
    optionHist->setIconSize(QSize(22, 22));
    optionHist->setToolTip("Построение гистограмм");
    Make<QLabel>(Frame_XRayMess, "Label_Hist", 184, 102, 130, 20, "Гистограмма..");
    // The second monitor's buttons, between the service frame and the row above it; shown
    // only with the second monitor in use.
    Frame_Monitor = Make<QGroupBox>(picture2, "Frame_Monitor", 4, 203, 419, 40, "Monitor");
    Comd_View2Monitor = Make<QPushButton>(Frame_Monitor, "Comd_View2Monitor", 8, 13, 24, 24, "Show");
    Label_Comd_View2Monitor = Make<QLabel>(Frame_Monitor, "Label_Comd_View2Monitor", 38, 15, 160, 20);
    Comd_2Image = Make<QPushButton>(Frame_Monitor, "Comd_2Image", 210, 13, 24, 24, "Copy");
    Label_Comd_2Image = Make<QLabel>(Frame_Monitor, "Label_Comd_2Image", 238, 15, 176, 20);
    // Hiding the frame hides the four controls in it as well, so showing the frame again is enough
    // to bring them back.
    Frame_Monitor->hide();
    // The service buttons, laid over the place of the never-shown monitor frame.
    Frame_Servise = Make<QGroupBox>(picture2, "Frame_Servise", 4, 244, 419, 78, "Сервис");
    // Each entry pairs the address of a field with an object name, so that one loop can create the
    // button and store it in the field. The order here is the order on the screen.
    const std::pair<QPushButton**, const char*> service[] = {
        {&Command_PrintPicture, "Command_PrintPicture"}, {&Command_ExportImage, "Command_ExportImage"},
        {&Command_CopyImage, "Command_CopyImage"},       {&Command_Message, "Command_Message"},
        {&Command_Calc, "Command_Calc"},                 {&Command_Applications, "Command_Applications"},
        {&Command_Test, "Command_Test"},
    };
    // Four buttons to a row: i = 5 gives column 1, row 1, so Command_Applications lands at x = 8 +
    // 102 = 110, y = 20 + 28 = 48. The limit 7 must match the number of table entries, or a button
    // stays unmade or the loop reads past the table.
    for (int i = 0; i < 7; ++i) {
        *service[i].first =
            Make<QPushButton>(Frame_Servise, service[i].second, 8 + 102 * (i % 4), 20 + 28 * (i / 4), 98, 26);
    }
    Command_Screen = Make<QPushButton>(picture2, "Command_Screen", 4, 176, 130, 26);
    // Over the analysis page, not on it: they serve while the preview is shown with the tabs
    // disabled.
    Command_PrintPictureSpec = Make<QPushButton>(this, "Command_PrintPictureSpec", 1164 + 140, 44 + 32 + 176, 130, 26);
    Command_ExportImageSpec = Make<QPushButton>(this, "Command_ExportImageSpec", 1164 + 276, 44 + 32 + 176, 130, 26);

    // A 41-pixel backing for the 33-pixel disc button, showing 4 pixels around it. The two are
    // siblings, so the button has to be made second to stay on top.
    Picture3 = Make<QLabel>(this, "Picture3", 1518, 334, 41, 41);
    Picture3->setStyleSheet("background-color: rgb(110, 110, 112);");
    Command_MedicalDisc = Make<QPushButton>(this, "Command_MedicalDisc", 1522, 338, 33, 33);

    Picture_NewRequest = Make<QLabel>(this, "Picture_NewRequest", 1168, 408, 25, 25);
    Picture_RequestIsConnect = Make<QLabel>(this, "Picture_RequestIsConnect", 1272, 408, 25, 25);
    Picture_ListIsNotEmpty = Make<QLabel>(this, "Picture_ListIsNotEmpty", 1416, 408, 25, 25);

    // Lower tabs: requests, the waiting list, the report.
    SSTab2 = Make<QTabWidget>(this, "SSTab2", 1160, 400, 433, 593);
    TabsAcrossTheWidth(SSTab2, 3);
    // The signs were made before SSTab2 and would lie under it as siblings; raise() brings them
    // above its tabs.
    for (QLabel* sign : {Picture_NewRequest, Picture_RequestIsConnect, Picture_ListIsNotEmpty}) sign->raise();
    Picture_Request = new QWidget;
    Picture_Request->setObjectName("Picture_Request");
    // Lets the page paint a background given by a style sheet.
    Picture_Request->setAttribute(Qt::WA_StyledBackground, true);
    auto* picture9 = new QWidget;
    picture9->setObjectName("Picture9");
    auto* pictureReport = new QWidget;
    pictureReport->setObjectName("Picture_Report");
    SSTab2->addTab(Picture_Request, "Request");
    SSTab2->addTab(picture9, "List");
    SSTab2->addTab(pictureReport, "Report");
    ListView_Req = Make<QTreeWidget>(Picture_Request, "ListView_Req", 4, 40, 419, 300);
    // Key and caption start out almost alike, differing only in "Pat_ID" and "Pat. ID"; look a
    // column up by its key, since the caption is only display text.
    Columns(ListView_Req, {{"Time", "Time"},
                           {"Surname", "Surname"},
                           {"Name", "Name"},
                           {"Secondname", "Secondname"},
                           {"Birthday", "Birthday"},
                           {"Sex", "Sex"},
                           {"Pat_ID", "Pat. ID"},
                           {"File", "File"},
                           {"Number", "Number"}});
    Text_Request = Make<QTextEdit>(Picture_Request, "Text_Request", 4, 2, 419, 36);
    // Formatted text that is pasted in arrives as plain text.
    Text_Request->setAcceptRichText(false);
    // Takes exactly the same rectangle as ListView_Req and lies above it. It starts hidden;
    // whoever shows it covers the request list.
    DBGrid1 = Make<QTableView>(Picture_Request, "DBGrid1", 4, 40, 419, 300);
    // The grid is for choosing one whole row at a time; its cells cannot be edited by the user.
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->hide();
    Command_LoadRequest = Make<QPushButton>(Picture_Request, "Command_LoadRequest", 4, 348, 130, 30);
    Command_DeleteRequest = Make<QPushButton>(Picture_Request, "Command_DeleteRequest", 140, 348, 130, 30);
    // Ends at 276 + 147 = 423, in line with the right edge of the list above.
    Frame_Sex = Make<QGroupBox>(Picture_Request, "Frame_Sex", 276, 344, 147, 40);
    Frame_Sex->hide();
    for (int i = 0; i < 3; ++i) {
        // The names are Option_Sex(0) to Option_Sex(2). The last button starts at 6 + 92 = 98 and
        // ends at 142, inside the frame's 147 pixels. The temporary string behind c_str() lives
        // until the call is over.
        Option_Sex[std::size_t(i)] = Make<QRadioButton>(Frame_Sex, QString("Option_Sex(%1)").arg(i).toStdString().c_str(),
                                                        6 + 46 * i, 14, 44, 24);
        // The new examination of a drop request takes its sex from here.
        Option_Sex[std::size_t(i)]->setProperty("inputOf", "Command_LoadRequest");
    }
    // One button is checked from the start, so the group has a choice before the user touches it.
    Option_Sex[0]->setChecked(true);
    Label_ReqkV = Make<QLabel>(Picture_Request, "Label_ReqkV", 4, 390, 60, 22);
    Label_ReqmAs = Make<QLabel>(Picture_Request, "Label_ReqmAs", 140, 390, 60, 22);
    Label_Syng = Make<QLabel>(Picture_Request, "Label_Syng", 4, 420, 60, 22);
    Command_Syng = Make<QPushButton>(Picture_Request, "Command_Syng", 70, 416, 30, 30);
    Command_Syng->setIcon(QIcon(QPixmap::fromImage(pictures::RefreshFace(26))));
    Command_CloseBin = Make<QPushButton>(Picture_Request, "Command_CloseBin", 106, 416, 30, 30);
    Command_CloseBin->setIcon(QIcon(QPixmap::fromImage(pictures::CloseFace(26, 26))));
    for (QPushButton* b : {Command_Syng, Command_CloseBin}) b->setIconSize(QSize(26, 26));
    Combo_kVXray = Make<QComboBox>(Picture_Request, "Combo_kVXray", 66, 390, 70, 22);
    // Editable, so a value that is not in the list can be typed; readers of the text cannot assume
    // it is one of the items. The same goes for Combo_mAsXRay.
    Combo_kVXray->setEditable(true);
    Combo_mAsXRay = Make<QComboBox>(Picture_Request, "Combo_mAsXRay", 202, 390, 70, 22);
    Combo_mAsXRay->setEditable(true);
    Shape1 = Marker(Picture_Request, "Shape1", 284, 390, 22, 22, "red");
    Toolbar3 = Make<QToolBar>(Picture_Request, "Toolbar3", 4, 452, 419, 30);
    // Made without a parent, because addWidget below hands it to the toolbar. The toolbar places
    // its contents itself, so only a width is fixed: 180 + 125 = 305 of 419 pixels, the rest being
    // left for the buttons.
    Combo_ObjExam = new QComboBox;
    Combo_ObjExam->setObjectName("Combo_ObjExam");
    Combo_ObjExam->setFixedWidth(180);
    Combo_ViewDirect = new QComboBox;
    Combo_ViewDirect->setObjectName("Combo_ViewDirect");
    Combo_ViewDirect->setFixedWidth(125);  // "Боковая | 02" whole
    Toolbar3->addWidget(Combo_ObjExam);
    Toolbar3->addWidget(Combo_ViewDirect);
    // Take and delete the selected request; the key is the button's data.
    for (const char* key : {"task_load", "task_del"}) {
        QAction* a = Toolbar3->addAction(key);
        // The prefix keeps these names apart from the plain "task_load" and "task_del" of
        // Toolbar31, so a search by name from the window does not mix them up.
        a->setObjectName(QString("Toolbar3_") + key);
        a->setData(QString(key));
    }
    const char* builds[] = {"Option__Tonik(0)", "Option__Tonik(1)", "Option__Tonik(2)"};
    for (int i = 0; i < 3; ++i) {
        // Radio buttons with the same parent exclude each other. These sit directly on the page
        // while the Option_Sex buttons sit in their own frame, so the two choices stay
        // independent.
        Option__Tonik[std::size_t(i)] =
            Make<QRadioButton>(Picture_Request, builds[i], 4 + 90 * i, 488, 86, 22);
    }
    Option__Tonik[0]->setChecked(true);
    Combo_Lab = Make<QComboBox>(Picture_Request, "Combo_Lab", 4, 516, 260, 24);
    // The waiting list's toolbar: take the examination, delete it; the combos only show.
    Toolbar31 = Make<QToolBar>(picture9, "Toolbar31", 4, 6, 419, 30);
    // Here the key is the object name and no data is set, unlike Toolbar3, so a handler shared by
    // both bars cannot rely on data().
    for (const char* key : {"task_load", "task_del"}) Toolbar31->addAction(key)->setObjectName(key);
    Combo_ObjExamL = new QComboBox;
    Combo_ObjExamL->setObjectName("Combo_ObjExamL");
    Combo_ObjExamL->setFixedWidth(150);
    Combo_ViewDirectL = new QComboBox;
    Combo_ViewDirectL->setObjectName("Combo_ViewDirectL");
    Combo_ViewDirectL->setFixedWidth(90);
    for (QComboBox* c : {Combo_ObjExamL, Combo_ViewDirectL}) {
        // Disabled combos still show the item that code selects, but the user cannot change it.
        c->setEnabled(false);
        Toolbar31->addWidget(c);
    }
    // Twelve columns with empty keys, so they can be told apart only by position or caption. The
    // order matches the first twelve columns of ListView_Exam, without its two narrow ones.
    ListView_Add = BookList(picture9, "ListView_Add", 4, 40, 419, 476,
                            {{"", "№"},
                           {"", "Съемка"},
                           {"", "Фам"},
                           {"", "И"},
                           {"", "О"},
                           {"", "гр"},
                           {"", "Пол"},
                           {"", "Конт"},
                           {"", "Напр"},
                           {"", "Доп"},
                           {"", "Рез"},
                           {"", "Код"}});
    Text_Ochered = Make<QLineEdit>(picture9, "Text_Ochered", 4, 522, 419, 26);
    Text_Ochered->setReadOnly(true);
    // The report toolbar: its buttons by key, the template list in its placeholder; the
    // editor below it.
    Toolbar1 = Make<QToolBar>(pictureReport, "Toolbar1", 4, 2, 419, 30);
    Toolbar1->setIconSize(QSize(20, 20));
    Combo_Template = new QComboBox;
    Combo_Template->setObjectName("Combo_Template");
    Combo_Template->setFixedWidth(110);
    // The order of the keys is the order on the toolbar. Keys beginning with a small "s" stand for
    // separators.
    for (const char* key : {"Title", "PatData", "s1", "InsTemp", "ComboTemplates", "s2", "Norm", "s3", "InsImage",
                            "RecSound", "Clear", "s4", "Print", "Word"}) {
        // Only the first letter is tested for a separator, and case counts: "s1" becomes one,
        // while a new button key such as "save" would become one as well. The string_view compares
        // the characters; a bare == would compare pointers.
        QAction* a = key[0] == 's'                              ? Toolbar1->addSeparator()
                     : std::string_view(key) == "ComboTemplates" ? Toolbar1->addWidget(Combo_Template)
                                                                 : Toolbar1->addAction(key);
        // The three branches all return an action, so separators and the combo get names too. To
        // hide the template list, use its action: Qt controls the visibility of toolbar widgets
        // that way.
        a->setObjectName(key);
    }
    RichTextBox_Report = Make<platform::ui::RichTextBox>(pictureReport, "RichTextBox_Report", 4, 32, 419, 518);

    // View frames.
    Frame_Text = Make<QGroupBox>(this, "Frame_Text", 1160, 992, 57, 121);
    Command_Lbl_Pict_L = Make<QPushButton>(Frame_Text, "Command_Lbl_Pict_L", 8, 10, 41, 33);
    Command_Lbl_Pict_R = Make<QPushButton>(Frame_Text, "Command_Lbl_Pict_R", 8, 46, 41, 33);
    Check_Text = Make<QCheckBox>(Frame_Text, "Check_Text", 8, 84, 41, 30);
    Frame_View = Make<QGroupBox>(this, "Frame_View", 1224, 992, 273, 121);
    Command_Gamma = Make<QPushButton>(Frame_View, "Command_Gamma", 8, 18, 60, 26);
    Check_BigResolution = Make<QCheckBox>(Frame_View, "Check_BigResolution", 72, 18, 60, 26);
    Check_Negat = Make<QCheckBox>(Frame_View, "Check_Negat", 136, 18, 60, 26);
    Command_Rotate = Make<QPushButton>(Frame_View, "Command_Rotate", 200, 18, 64, 26);
    Check_HFFrame = Make<QCheckBox>(Frame_View, "Check_HFFrame", 200, 50, 64, 26);
    FlatScrollBar_Gamma = Make<QScrollBar>(Frame_View, "FlatScrollBar_Gamma", 8, 54, 150, 20);
    FlatScrollBar_Gamma->setOrientation(Qt::Horizontal);
    // A new scroll bar stands at 0, so setting this range moves its value to 20 at once. The text
    // "100" given to Lbl_GammaValue below is a fixed starting text, not worked out from the bar.
    FlatScrollBar_Gamma->setRange(20, 80);
    FlatScrollBar_Zoom = Make<QScrollBar>(Frame_View, "FlatScrollBar_Zoom", 8, 88, 150, 20);
    // Only the direction is set, so the bar has Qt's default range of 0 to 99 until other code
    // sets one.
    FlatScrollBar_Zoom->setOrientation(Qt::Horizontal);
    Lbl_GammaValue = Make<QLabel>(Frame_View, "Lbl_GammaValue", 162, 54, 38, 20, "100");
    Lbl_ZoomValue = Make<QLabel>(Frame_View, "Lbl_ZoomValue", 162, 88, 38, 20, "2");
    Frame_OvLup = Make<QGroupBox>(this, "Frame_OvLup", 1504, 992, 89, 121, "Loope");
    Check_Zoom = Make<QCheckBox>(Frame_OvLup, "Check_Zoom", 6, 16, 78, 20, "Zoom");
    Check_Zoom1 = Make<QCheckBox>(Frame_OvLup, "Check_Zoom1", 6, 36, 78, 20);
    // The rows below keep their places, so a 20-pixel gap is left while this box is hidden.
    Check_Zoom1->hide();  // a test switch: the tab preparation shows it with [TEST] ShowZoom4
    Check_Contrast = Make<QCheckBox>(Frame_OvLup, "Check_Contrast", 6, 56, 78, 20, "Норм");
    Check_HF = Make<QCheckBox>(Frame_OvLup, "Check_HF", 6, 76, 78, 20, "Структ");
    Command_OvLup = Make<QPushButton>(Frame_OvLup, "Command_OvLup", 6, 96, 78, 22);
    Command_OvLup->setIcon(QIcon(QPixmap::fromImage(pictures::LoupeFace(18))));
    Command_OvLup->setIconSize(QSize(18, 18));

    Frame1 = Make<QGroupBox>(this, "Frame1", 1160, 1116, 433, 57);
    // Centred in the frame: 147 pixels to the left and 433 - 147 - 138 = 148 to the right.
    Command_Exit = Make<QPushButton>(Frame1, "Command_Exit", 147, 12, 138, 34);

    // The covers are made after the controls they lie over, so they are on top when shown. This
    // one covers a strip 9 pixels high above the right column, the next a strip 9 pixels wide at
    // the left edge that ends just above the status bar.
    Picture_БоковоеПрикрытие = Cover(this, "Picture_БоковоеПрикрытие", 1160, 0, 433, 9);
    Picture_НижнееПрикрытие = Cover(this, "Picture_НижнееПрикрытие", 0, 1088, 9, 89);

    // A holder that is never laid out for the user: its one-pixel children stay invisible while it
    // is hidden, yet code can still call click() on them and read their enabled or checked state.
    Picture8 = Make<QWidget>(this, "Picture8", 0, 0, 10, 10);
    Command_Title = Make<QPushButton>(Picture8, "Command_Title", 0, 0, 1, 1);
    Command_InsertDataExam = Make<QPushButton>(Picture8, "Command_InsertDataExam", 0, 0, 1, 1);
    Command_InsertTemplateText = Make<QPushButton>(Picture8, "Command_InsertTemplateText", 0, 0, 1, 1);
    Command_TemplateNorm = Make<QPushButton>(Picture8, "Command_TemplateNorm", 0, 0, 1, 1);
    Command_Paste = Make<QPushButton>(Picture8, "Command_Paste", 0, 0, 1, 1);
    Command_Sound = Make<QPushButton>(Picture8, "Command_Sound", 0, 0, 1, 1);
    Command_PrintReport = Make<QPushButton>(Picture8, "Command_PrintReport", 0, 0, 1, 1);
    Command_MSWord = Make<QPushButton>(Picture8, "Command_MSWord", 0, 0, 1, 1);
    Check_Screen = Make<QCheckBox>(Picture8, "Check_Screen", 0, 0, 1, 1);
    Picture8->hide();

    // The timers belong to the window and get only a name and an interval in milliseconds. None is
    // started here, so nothing fires until other code calls start(). Names go through fromUtf8
    // because some are Cyrillic.
    auto timer = [this](const char* name, int ms) {
        auto* t = new QTimer(this);
        t->setObjectName(QString::fromUtf8(name));
        t->setInterval(ms);
        return t;
    };
    Timer_Message = timer("Timer_Message", 1000);
    Timer_ОбновитьЗапросы = timer("Timer_ОбновитьЗапросы", 10000);
    Timer_ОжиданиеПослания = timer("Timer_ОжиданиеПослания", 30000);
    Timer_TurbomedRequest = timer("Timer_TurbomedRequest", 220);
    Timer_TestPath = timer("Timer_TestPath", 60000);
    Timer_DICOM = timer("Timer_DICOM", 30000);
    Timer_Wklst = timer("Timer_Wklst", 10);
    // Fires once, about 10 ms after start() and only when control is back in the event loop; a
    // further shot needs a new start().
    Timer_Wklst->setSingleShot(true);
    Timer_DataIsFiltred = timer("Timer_DataIsFiltred", 1000);
    // About 18 ticks a second (1000 / 55), so work done on each tick has to be short to keep the
    // window responsive.
    Timer_Joystic = timer("Timer_Joystic", 55);
    Timer_Fon = timer("Timer_Fon", 1000);
}

// The image display makes the controls the window does not build itself; each gets its
// place on the tabs or stays hidden until its tools are built.
void Form_Main::PlaceControlsMadeOnDemand() {
    // Finds a control by name anywhere under the window, moves it to the new parent and restores
    // its shown or hidden state. A control that does not exist yet is skipped, so a misspelt name
    // goes unnoticed too.
    auto place = [this](const char* name, QWidget* parent, int x, int y, int w, int h) {
        if (QWidget* c = findChild<QWidget*>(name)) {
            // isHidden() tells whether the control itself was hidden. isVisible() would also be
            // false when merely its tab or the window is not showing, and the control would then
            // be hidden for good.
            const bool shown = !c->isHidden();  // a new parent hides the control
            c->setParent(parent);
            // The coordinates count from the new parent, so this has to follow setParent.
            c->setGeometry(x, y, w, h);
            c->setVisible(shown);
        }
    };
    // The counters of the image tab, with the preview of the book view under the X-ray button.
    place("Label_ExamInList", Frame_InfoData, 140, 70, 272, 20);
    place("Label_MakingFrame", Frame_InfoData, 140, 92, 272, 20);
    place("Label_PrepImage", Frame_InfoData, 140, 114, 272, 20);
    place("Label_DataSize", Frame_InfoData, 140, 142, 150, 20);
    place("Label_DataSizeValue", Frame_InfoData, 292, 142, 120, 20);
    place("Label_CriticalSize", Frame_InfoData, 140, 164, 150, 20);
    place("Label_CriticalSizeValue", Frame_InfoData, 292, 164, 120, 20);
    place("Picture_Frame", Frame_InfoData, 8, 172, 128, kPreviewSide);
    // Looked up only now, because place() has just moved it into Frame_InfoData. If the display
    // has not made it, the result is null and Image_Frame stays where BuildControls put it.
    if (QWidget* preview = Frame_InfoData->findChild<QWidget*>("Picture_Frame")) {
        preview->hide();
        // The square preview in the middle of the box, shown and hidden with it.
        Image_Frame->setParent(preview);
        Image_Frame->setGeometry(kPreviewLeft, 0, kPreviewSide, kPreviewSide);
        // Changing the parent hid the label, so it needs its own show(). Nothing appears yet, as
        // the box is hidden; from now on, showing or hiding the box is enough.
        Image_Frame->show();
    }
    // These three get no place on the tabs. Each may be absent, hence the check before hiding.
    for (const char* name : {"Picture_ПрикрытиеWinLevel",
                             "FlatScrollBar_Contrast", "FlatScrollBar_Brigh"}) {
        if (QWidget* c = findChild<QWidget*>(name)) c->hide();
    }
}

}  // namespace shell
