/*
 * Builds the main window and turns toolbar clicks into opened list windows. The constructor
 * creates the controls, with the drop-down entries still hidden; MDIForm_Load then offers entries
 * from the settings and the archive scan, and greys the commands whose windows are unavailable. A
 * click arrives as a key, on which the handlers set the current location or store in the shared
 * Viewer and open the window, for the lists under a wait box. Buttons and menus are found by these
 * same keys, so a key has to be spelled alike in the design table, the maps and the handlers.
 */
#include "archiveviewer/shell/mdi_form1.h"

#include <QMenuBar>
#include <QResizeEvent>
#include <QScreen>
#include <QVBoxLayout>

#include "archiveviewer/shell/archive_locations.h"
#include "archiveviewer/shell/child_frame.h"
#include "archiveviewer/shell/small_boxes.h"
#include "archiveviewer/shell/viewer_pictures.h"
#include "archiveviewer/shell/viewer_windows.h"
#include "core/control_text.h"
#include "core/file_helpers.h"
#include "core/settings_access.h"
#include "platform/sys/ini.h"
#include "platform/sys/process.h"
#include "platform/ui/make_control.h"

namespace archiveviewer {

namespace {

using platform::ui::Make;

// Design sizes are in twips: 9900 of them make 660 pixels.
constexpr int kTwipsPerPixel = 15;

// key names the button in buttons_ and in the click handler, image names its picture in
// ImageList4. The two can differ: the button Tmp uses the picture Temp.
struct ButtonDesign {
    const char* key;
    const char* caption;
    const char* russian;
    const char* image;
};
// The design order of the toolbar.
constexpr ButtonDesign kButtons[] = {
    {"Arc", "All archives", "Все архивы", "Arc"},
    {"Cur", "Tarvix Current", "Tarvix Рабочие", "Cur"},
    {"Tmp", "Tarvix Temporary", "Tarvix Временные", "Temp"},
    {"ArcData", "Tarvix Archive", "Tarvix Архивные", "ArcData"},
    {"Uxf", "UXF Current", "УКСФ Рабочие", "Uxf"},
    {"Cal", "Calendar", "Ежедневник", "Cal"},
    {"App", "Applications", "Приложения", "App"},
    {"Help", "Help", "Помощь", "Help"},
    {"Exit", "Exit", "Выход", "Exit"},
};

bool Russian(const Viewer& v) { return v.ctx.LangCode == "Rus"; }

// Entries are created once and stay in place while hidden, so that the loading code can address
// them by position. The object name keeps the design key even after Offer has replaced the data.
QAction* AddEntry(QMenu* menu, const std::string& designKey) {
    QAction* a = menu->addAction(QString());
    a->setObjectName(QString::fromStdString(designKey));
    a->setData(QString::fromStdString(designKey));
    a->setVisible(false);  // offered only when the load fills it
    a->setEnabled(false);
    return a;
}

// The key stored as data is what Toolbar1_ButtonMenuClick later reads to decide what to open; the
// text is only for display.
void Offer(QAction* a, const std::string& text, const std::string& key) {
    a->setText(QString::fromStdString(text));
    a->setData(QString::fromStdString(key));
    a->setEnabled(true);
    a->setVisible(true);
}

// A wait box around one step of a handler.
template <class Step>
void WithWaitBox(MDIForm1& main, Step step) {
    // The box is a local object and goes when this function ends. A return inside the step leaves
    // only the step, so the box is removed in that case too.
    Form5 box(&main);
    box.ShowNow(Russian(main.viewer()) ? "Загрузка данных. Подождите..." : "Load data. Please wait...");
    step();
}

}  // namespace

// The first picture added under a key wins. An unknown key gives an empty icon, not an error.
QIcon KeyedImageList::Find(const std::string& key) const {
    for (const auto& [k, icon] : images)
        if (k == key) return icon;
    return {};
}

MDIForm1::MDIForm1(Viewer& v, QWidget* parent) : QMainWindow(parent), v_(v) {
    setObjectName("MDIForm1");
    setWindowTitle("Data analysis");
    resize(1022, 777);  // 15330 × 11655 twips

    // Has to be filled before BuildToolbar, which takes the button icons from this list.
    for (const char* key : {"Arc", "Cur", "Temp", "Cal", "Exit", "Uxf", "Help", "App", "ArcData", "lt"})
        ImageList4.Add(key, QIcon(ViewerPicture(key)));
    ImageList3.Add("double", QIcon(ViewerPicture("double")));

    mdiArea = new QMdiArea(this);
    mdiArea->setObjectName("mdiArea");
    mdiArea->setBackground(palette().brush(QPalette::Dark));
    setCentralWidget(mdiArea);

    BuildToolbar();
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    setStatusBar(StatusBar1);

    // The left panel: thumbnails over the tree and the small preview; 1500 twips wide.
    Picture2 = new QWidget(this);
    Picture2->setObjectName("Picture2");
    Picture2->setAutoFillBackground(true);
    QPalette grey = Picture2->palette();
    grey.setColor(QPalette::Window, QColor(192, 192, 192));
    Picture2->setPalette(grey);
    // 1500 / 15 + 40 gives 140 pixels.
    Picture2->setFixedWidth(1500 / kTwipsPerPixel + 40);
    auto* column = new QVBoxLayout(Picture2);
    column->setContentsMargins(2, 2, 2, 2);
    OvImageList1 = new platform::ui::ThumbnailStrip(Picture2);
    OvImageList1->setObjectName("OvImageList1");
    TreeView1 = new QTreeWidget(Picture2);
    TreeView1->setObjectName("TreeView1");
    TreeView1->setHeaderHidden(true);
    TreeView1->setFixedHeight(120);
    Picture3 = new QLabel(Picture2);
    Picture3->setObjectName("Picture3");
    // 615 / 15 * 2 gives 82 pixels a side; the picture is scaled to fit.
    Picture3->setFixedSize(615 / kTwipsPerPixel * 2, 615 / kTwipsPerPixel * 2);
    Picture3->setScaledContents(true);
    Picture3->setFrameShape(QFrame::Box);
    column->addWidget(OvImageList1, 1);
    column->addWidget(TreeView1);
    column->addWidget(Picture3, 0, Qt::AlignHCenter);
    // Because the whole panel sits in one toolbar, showing or hiding leftDock_ is enough to switch
    // thumbnails, tree and preview together.
    auto* dock = new QToolBar(this);  // holds the panel at the left edge below the toolbar
    dock->setObjectName("LeftPanel");
    dock->setMovable(false);
    dock->setFloatable(false);
    dock->addWidget(Picture2);
    addToolBar(Qt::LeftToolBarArea, dock);
    leftDock_ = dock;

    // State the list windows leave for the patient panel; never shown.
    QLabel** labels[] = {&Label1, &Label2, &Label3, &Label4, &Label5};
    // The labels are children of Picture2 but are not added to its layout, so they take no room in
    // the panel.
    for (int i = 0; i < 5; ++i) {
        *labels[i] = new QLabel(Picture2);
        (*labels[i])->setObjectName(QString("Label%1").arg(i + 1));
        (*labels[i])->hide();
    }
    struct Hidden {
        QLabel** control;
        const char* name;
        const char* picture;
    };
    // Each label holds one loaded picture under a fixed name and belongs to the window, which
    // deletes it.
    for (const Hidden& h : {Hidden{&Image_Doc, "Image_Doc", "Doc"}, Hidden{&Image_BW, "Image_BW", "BW"},
                            Hidden{&Image_Color, "Image_Color", "Color"}, Hidden{&Image_Combo, "Image_Combo", "Combo"},
                            Hidden{&Image_Move, "Image_Move", "Move"},
                            Hidden{&Image_BlackRep, "Image_BlackRep", "BlackRep"},
                            Hidden{&Image_WeitRep, "Image_WeitRep", "WeitRep"}}) {
        *h.control = new QLabel(this);
        (*h.control)->setObjectName(h.name);
        (*h.control)->setPixmap(ViewerPicture(h.picture));
        (*h.control)->hide();
    }

    // The menu bar is never shown; its item keeps the panel's state.
    Menu_View = new QMenu("View", this);
    Menu_View->setObjectName("Menu_View");
    Menu_ShowImageList = Menu_View->addAction("Show image list");
    Menu_ShowImageList->setObjectName("Menu_ShowImageList");
    Menu_ShowImageList->setCheckable(true);
    // Agrees with the panel as built; MDIForm_Load sets both again from the settings.
    Menu_ShowImageList->setChecked(true);
    menuBar()->hide();

    connect(TreeView1, &QTreeWidget::itemClicked, this, [this] { TreeView1_Click(); });
    connect(TreeView1, &QTreeWidget::itemDoubleClicked, this, [this] { TreeView1_DblClick(); });
    OvImageList1->itemEvent = [this](std::int16_t n) { OvImageList1_ItemEvent(n); };

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setSingleShot(true);
    Timer1->setInterval(55);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

// Creates all buttons first and the drop-downs after them, because a drop-down is attached to a
// button already present in buttons_.
void MDIForm1::BuildToolbar() {
    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName("Toolbar1");
    Toolbar1->setMovable(false);
    Toolbar1->setIconSize(QSize(32, 32));
    addToolBar(Qt::TopToolBarArea, Toolbar1);
    for (const ButtonDesign& b : kButtons) {
        auto* button = new QToolButton(Toolbar1);
        button->setObjectName(QString("Toolbar1_") + b.key);
        button->setText(QString::fromUtf8(b.caption));
        button->setIcon(ImageList4.Find(b.image));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setMinimumWidth(96);
        Toolbar1->addWidget(button);
        buttons_[b.key] = button;
        // The lambda keeps its own copy of the key, which lets one handler serve every button.
        const std::string key = b.key;
        connect(button, &QToolButton::clicked, this, [this, key] { Toolbar1_ButtonClick(key); });
    }
    // Makes count hidden entries numbered from first. A width pads the number, so ArcData gets
    // Archive00, Archive01 and so on; width 0 leaves it plain, as in Uxf1 or Menu9.
    auto dropDown = [this](const std::string& key, const std::string& entryPrefix, int first, int count, int width) {
        auto* menu = new QMenu(this);
        menu->setObjectName(QString::fromStdString("Menu_" + key));
        for (int i = first; i < first + count; ++i) {
            const std::string n = width ? core::ZeroPad(std::int16_t(i), width) : std::to_string(i);
            AddEntry(menu, entryPrefix + n);
        }
        connect(menu, &QMenu::triggered, this, [this](QAction* a) { Toolbar1_ButtonMenuClick(a); });
        buttons_[key]->setMenu(menu);
        // Splits the button: its face still sends clicked, and only the arrow opens the menu.
        buttons_[key]->setPopupMode(QToolButton::MenuButtonPopup);
        menus_[key] = menu;
    };
    dropDown("ArcData", "Archive", 0, kArchiveLocations, 2);
    dropDown("Uxf", "Uxf", 1, 9, 0);
    dropDown("App", "Menu", 1, 9, 0);
}

// Returns nullptr for an unknown key. The callers in this class use the result unchecked, so they
// must pass keys from kButtons.
QToolButton* MDIForm1::Button(const std::string& key) const {
    auto it = buttons_.find(key);
    return it == buttons_.end() ? nullptr : it->second;
}

// Lists the entries in the order they were added, hidden ones included, so index 0 is the first
// slot whether it is offered or not. A button without a menu gives an empty list.
std::vector<QAction*> MDIForm1::Entries(const std::string& buttonKey) const {
    auto it = menus_.find(buttonKey);
    if (it == menus_.end()) return {};
    std::vector<QAction*> out;
    for (QAction* a : it->second->actions()) out.push_back(a);
    return out;
}

// Expects the finished constructor: it only changes buttons and entries that already exist.
void MDIForm1::MDIForm_Load() {
    if (Russian(v_)) setWindowTitle(QString::fromUtf8("Просмотр данных Tarvix"));
    v_.AllArchivesShown = false;
    v_.CurrentListOpen = false;
    v_.TemporaryListOpen = false;

    const std::int32_t equal = core::IniGetIntSave(v_.ctx, "MAIN", "ArcDriveEqualTempDrive", 0);
    const std::string arc = core::TrimAtControl(core::IniGetStrSave(v_.ctx, "MAIN", "ArcDrive", ""));
    const std::string temp = core::TrimAtControl(core::IniGetStrSave(v_.ctx, "MAIN", "TempDrive", ""));
    // The temporary list is greyed when the setting says so or when both drive texts are equal;
    // two empty texts count as equal too.
    if (arc == temp || equal > 0) Button("Tmp")->setEnabled(false);

    // The setting is a negative one: exactly 1 hides the panel, any other value shows it.
    const bool hidden = core::IniGetIntSave(v_.ctx, "VIEW", "ViewerTreeViewVisibleFalse", 0) == 1;
    leftDock_->setVisible(!hidden);
    Menu_ShowImageList->setChecked(!hidden);

    СоздатьКнопки();
    СоздатьМеню();
    СоздатьМенюUXF();
    const auto locations = ScanArchiveLocations(v_);
    const auto entries = Entries("ArcData");
    // Slots are filled from the front in scan order, so an entry's position is not the archive's
    // number; the number travels in the key. Locations beyond the last slot are not offered.
    for (std::size_t i = 0; i < locations.size() && i < entries.size(); ++i)
        Offer(entries[i], locations[i].text, locations[i].key);
    DisableUnbuilt();
}

void MDIForm1::ShowMaximized() {
    if (QScreen* s = screen()) setGeometry(s->availableGeometry());
    showMaximized();
}

// The captions given by BuildToolbar stay for every language but Russian.
void MDIForm1::СоздатьКнопки() {
    if (!Russian(v_)) return;
    for (const ButtonDesign& b : kButtons) Button(b.key)->setText(QString::fromUtf8(b.russian));
}

void MDIForm1::СоздатьМеню() {
    // Capped at the nine entries of the App menu; 0 or less offers none.
    const std::int32_t n = std::min(core::IniGetIntSave(v_.ctx, "Applications", "AppNum", 0), 9);
    const auto entries = Entries("App");
    for (std::int32_t i = 0; i < n; ++i) {
        const std::string name = core::IniGetStrSave(v_.ctx, "Applications", "AppName" + std::to_string(i), "");
        core::IniGetStrSave(v_.ctx, "Applications", "AppPath" + std::to_string(i), "");
        // The settings count from 0 and the entries from 1: AppName0 becomes Menu1.
        Offer(entries[std::size_t(i)], name, "Menu" + std::to_string(i + 1));
    }
}

void MDIForm1::СоздатьМенюUXF() {
    const auto entries = Entries("Uxf");
    for (int k = 1; k <= std::min(v_.settings.UxfCount, kLegacyStores); ++k) {
        // An empty path leaves a gap, and the others keep their numbers: with paths 1 and 3 set,
        // the menu shows Uxf1 and Uxf3.
        if (v_.settings.UxfPaths[std::size_t(k - 1)].empty()) continue;
        Offer(entries[std::size_t(k - 1)], "Uxf" + std::to_string(k), "Uxf" + std::to_string(k));
    }
}

// A command whose window is not built yet stays greyed, its tooltip saying so.
void MDIForm1::DisableUnbuilt() {
    // Without a window provider every kind counts as unavailable.
    const bool has = v_.windows != nullptr;
    auto available = [&](ViewerWindowKind k) { return has && v_.windows->Available(k); };
    struct Gate {
        const char* button;
        ViewerWindowKind kind;
    };
    // Three buttons depend on the one ExamList kind. A disabled button also keeps its drop-down
    // from opening.
    for (const Gate g : {Gate{"Arc", ViewerWindowKind::AllArchives}, Gate{"Cur", ViewerWindowKind::ExamList},
                         Gate{"Tmp", ViewerWindowKind::ExamList}, Gate{"ArcData", ViewerWindowKind::ExamList},
                         Gate{"Uxf", ViewerWindowKind::LegacyStore}, Gate{"Cal", ViewerWindowKind::Calendar}}) {
        if (available(g.kind)) continue;
        Button(g.button)->setEnabled(false);
        Button(g.button)->setToolTip(kNotAvailableTooltip);
    }
    // The image window has no button of its own, so the hint goes to the two controls of the
    // patient panel.
    if (!available(ViewerWindowKind::Image)) {
        TreeView1->setToolTip(QString("Image window: ") + kNotAvailableTooltip);
        OvImageList1->setToolTip(QString("Image window: ") + kNotAvailableTooltip);
    }
}

QWidget* MDIForm1::ShowChild(QWidget* window, const std::string& caption, int widthTwips, int heightTwips) {
    if (!window) return nullptr;
    window->setWindowTitle(QString::fromStdString(caption));
    // Both sizes have to be positive, otherwise an invalid QSize is passed on in place of a design
    // size. 9900 × 5600 twips become 660 × 373 pixels, the fraction being dropped.
    const QSize design = widthTwips > 0 && heightTwips > 0
                             ? QSize(widthTwips / kTwipsPerPixel, heightTwips / kTwipsPerPixel)
                             : QSize();
    OpenChildFrame(*mdiArea, window, design);
    return window;
}

// Flips the check mark itself, so it suits a direct call: a user's click on a checkable action has
// already flipped the mark before triggered is sent. The new state is written inverted, 0 for
// shown, as MDIForm_Load reads it.
void MDIForm1::Menu_ShowImageList_Click() {
    const bool shown = !Menu_ShowImageList->isChecked();
    Menu_ShowImageList->setChecked(shown);
    leftDock_->setVisible(shown);
    platform::WriteProfileString(v_.ctx.MainIniPath, "VIEW", "ViewerTreeViewVisibleFalse", shown ? "0" : "1",
                                 v_.ctx.codePage);
}

void MDIForm1::Toolbar1_ButtonClick(const std::string& key) {
    if (key == "Arc") {
        WithWaitBox(*this, [this] { OpenAllArchivesOnce(*this); });
    } else if (key == "Cur") {
        WithWaitBox(*this, [this] {
            OpenCurrentExamList(*this);
            v_.CurrentLocation = core::IniGetStrSave(v_.ctx, "MAIN", "WorkPath", "C:");
        });
    } else if (key == "Tmp") {
        WithWaitBox(*this, [this] {
            OpenTemporaryExamList(*this);
            v_.CurrentLocation = core::IniGetStrSave(v_.ctx, "MAIN", "TempDrive", "C:");
        });
    } else if (key == "ArcData") {
        WithWaitBox(*this, [this] {
            // With ArcDrive01 filled, the button face opens nothing and the archive is chosen from
            // the drop-down.
            if (!core::TrimAtControl(core::IniGetStrSave(v_.ctx, "MAIN", "ArcDrive01", "")).empty()) return;
            // Set before the list is opened because it is passed on as the location; 0 is the
            // archive number used for this drive.
            v_.CurrentLocation = core::IniGetStrSave(v_.ctx, "MAIN", "ArcDrive", "A:");
            OpenArchiveExamList(*this, v_.CurrentLocation, 0);
        });
    } else if (key == "Uxf") {
        // Opens directly only when there is exactly one store and it is not open yet; with more,
        // the drop-down decides. Store numbers start at 1 and UxfStoreOpen at 0, so store 1 is
        // flag 0.
        if (v_.settings.UxfCount == 1 && !v_.UxfStoreOpen[0]) {
            v_.CurrentUxfStore = 1;
            ПоказатьПациентовUXF("Uxf1");
        }
    } else if (key == "Cal") {
        if (v_.windows && v_.windows->Available(ViewerWindowKind::Calendar)) v_.windows->ShowCalendar();
    } else if (key == "Exit") {
        v_.EndProgram();
    }
    // "App" and "Help" do nothing themselves.
}

// Gets only a caption, no store number, so callers set v_.CurrentUxfStore before the call.
void MDIForm1::ПоказатьПациентовUXF(const std::string& caption) {
    if (!v_.windows || !v_.windows->Available(ViewerWindowKind::LegacyStore)) return;
    ShowChild(v_.windows->CreateLegacyStoreWindow(), caption, 9900, 5600);
}

void MDIForm1::Toolbar1_ButtonMenuClick(QAction* entry) {
    const std::string key = entry->data().toString().toStdString();
    // The first three characters of the key tell the menus apart: Menu3 gives Men, Uxf3 gives Uxf.
    const std::string kind = key.substr(0, 3);
    if (kind == "Men") {
        const auto entries = Entries("App");
        const auto at = std::find(entries.begin(), entries.end(), entry);
        // The position among all entries is the settings index: Menu3 stands at position 2 and
        // starts AppPath2.
        const int j = int(at - entries.begin());  // Menu1 starts AppPath0
        const std::string path = core::IniGetStr(v_.ctx, "Applications", "AppPath" + std::to_string(j), "");
        if (!path.empty() && core::FileExists(path) == 1) platform::StartProgramArgs({path}, 1);
    } else if (kind == "Uxf") {
        WithWaitBox(*this, [&] {
            // Reads one digit, which is enough for the nine entries: Uxf3 gives 3. A number out of
            // range or a store already open ends the step without a window.
            const int k = key.back() - '0';
            if (k < 1 || k > kLegacyStores || v_.UxfStoreOpen[std::size_t(k - 1)]) return;
            v_.CurrentUxfStore = k;
            ПоказатьПациентовUXF("Uxf" + std::to_string(k));
        });
    } else if (kind == "Arc" && key.size() >= 5) {
        WithWaitBox(*this, [&] {
            // The key is Arc, two digits and a remainder: Arc07xyz gives number 7, which picks the
            // path from ArchivePaths, and xyz, which goes to the list. Keys offered by the archive
            // scan must keep this form, because stoi throws when no number is found.
            const int nn = std::stoi(key.substr(3, 2));
            v_.CurrentLocation = v_.ArchivePaths[std::size_t(nn)];
            OpenArchiveExamList(*this, key.substr(5), nn);
        });
    }
}

void MDIForm1::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    // Starting a running timer begins its 55 ms again, so a drag with many resize events leads to
    // one layout after the last of them.
    Timer1->start();
}

void MDIForm1::Timer1_Timer() {
    Timer1->stop();
    // A minimised window keeps the strip's former height.
    if (isMinimized()) return;
    // Subtracts the toolbar, the status bar and a margin of 40 pixels. With a height of 777, a
    // toolbar of 60 and a status bar of 20, 657 remain; less the tree's 120 and the preview's 82,
    // the thumbnails get 455.
    const int strip = height() - Toolbar1->height() - StatusBar1->height() - 600 / kTwipsPerPixel;
    // In a very low window the difference turns negative, and the strip then gets height 0.
    OvImageList1->setFixedHeight(std::max(0, strip - TreeView1->height() - Picture3->height()));
}

}  // namespace archiveviewer
