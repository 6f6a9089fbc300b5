/*
 * Runs the print setup: the user picks printer, medium, layout and picture options, and each
 * change goes to the shared print values and the settings file at once. A small panel per layout
 * mirrors the page to be printed, and filling, restoring or emptying a slot updates the panel, the
 * page form and the slot's stored picture and data together. The handlers also run while the
 * window loads, so the order of the loading steps and the blocked signals matter. A change of
 * medium closes the windows and runs the print command again, since pages take their medium only
 * when they are built. Closing the setup unloads the whole session.
 */
#include "workstation/printing/print_setup_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QPainter>

#include "core/file_helpers.h"
#include "core/language.h"
#include "core/settings_access.h"
#include "platform/sys/paths.h"
#include "workstation/printing/print_page_form.h"
#include "workstation/printing/print_session.h"
#include "workstation/printing/print_tile_overlay.h"

namespace printing {

namespace {

using platform::ui::kScreenTwipsPerPixel;

QRect Px(int left, int top, int width, int height) { return platform::ui::TwipsToScreen(left, top, width, height); }

// Slot places inside a panel, in twips.
QRect SlotPlace(PageLayout layout, int slot) {
    // The 2-up slots overlap: the first spans 240 to 2175 twips and the second starts at 1200, so
    // which one lies on top matters. The 4-up slots go row by row: slot 2 has an even number and
    // is not below 2, so it sits at left 240, top 1800.
    switch (layout) {
        case PageLayout::One:
            return {360, 840, 1815, 1815};
        case PageLayout::Two:
            return {slot == 0 ? 240 : 1200, 840, 1935, 1815};
        case PageLayout::Four:
            break;
    }
    return {slot % 2 == 0 ? 240 : 1320, slot < 2 ? 480 : 1800, 975, 975};
}

// A picture the installation drew into ICO\.
QImage Installed(const core::AppContext& ctx, const char* file) {
    // A file that can't be read gives a null image and no error.
    return QImage(QString::fromStdString(platform::ResolvePath(ctx.AppPath + "\\ICO\\" + file).string()));
}

// The image is null when the file is missing or unreadable; the callers take that as "no picture".
QImage LoadSlotPicture(const std::string& path) {
    QImage img(QString::fromStdString(platform::ResolvePath(path).string()));
    return img;
}

}  // namespace

PreviewPanel::PreviewPanel(PageLayout layout, QImage strip, QWidget* parent)
    : QWidget(parent), layout_(layout), strip_(std::move(strip)) {
    setFixedSize(2415 / kScreenTwipsPerPixel, 3135 / kScreenTwipsPerPixel);
}

// Only stores the scheme and asks for a repaint; the drawing itself happens in paintEvent.
void PreviewPanel::Repaint(bool dark) {
    dark_ = dark;
    update();
}

void PreviewPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QColor back = dark_ ? Qt::black : Qt::white, lines = dark_ ? Qt::white : Qt::black;
    p.fillRect(rect(), back);
    p.setPen(QColor(128, 128, 128));
    // A pen-drawn rectangle reaches one pixel past its width and height, so without the -1 the
    // right and bottom edges would fall outside the panel.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    // Line_Institution: 4 pixels across the top.
    p.fillRect(QRect(24, 12, width() - 48, 4), lines);
    // Line_Data: two columns of three short lines above each slot.
    for (int slot = 0; slot < SlotCount(layout_); ++slot) {
        const QRect s = Px(SlotPlace(layout_, slot).left(), SlotPlace(layout_, slot).top(),
                           SlotPlace(layout_, slot).width(), SlotPlace(layout_, slot).height());
        const int half = std::min(s.width(), layout_ == PageLayout::Two ? 56 : s.width()) / 2;
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 2; ++col)
                p.fillRect(QRect(s.left() + col * half + 2, s.top() - 22 + row * 6, half - 6, 2), lines);
    }
    const QImage& strip = strip_;
    // The 4-up panel shows the wedge twice, side by side; the others stretch it once across. Each
    // call scales the image to its rectangle.
    if (layout_ == PageLayout::Four) {
        // Image4(0), Image4(1)
        p.drawImage(QRect(16, 190, 65, 6), strip);
        p.drawImage(QRect(88, 190, 65, 6), strip);
    } else {
        // Image1
        p.drawImage(QRect(24, 190, 121, 6), strip);
    }
}

Form_PrintSetup::Form_PrintSetup(PrintSession& session, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      session_(session) {
    setObjectName("Form_PrintSetup");
    setWindowTitle("Print Setup");
    setAttribute(Qt::WA_ShowWithoutActivating);
    setModal(false);
    // Only builds the controls; printers, values and pictures come with Form_Load, which the
    // session calls after it has stored the pointer to this dialog.
    BuildControls();
}

void Form_PrintSetup::BuildControls() {
    setFixedSize(5490 / kScreenTwipsPerPixel, 5025 / kScreenTwipsPerPixel);
    // This one pixmap also marks a slot as empty: SlotFilled compares against it by cache key.
    // Emptying a slot must therefore set empty_ itself and not a newly loaded copy of the same
    // picture.
    empty_ = QPixmap::fromImage(Installed(session_.Context(), "PrintEmptySlot.bmp"));
    const QImage strip = Installed(session_.Context(), "PrintWedge.bmp");

    Frame_Printer = new QGroupBox("Printer", this);
    Frame_Printer->setObjectName("Frame_Printer");
    Frame_Printer->setGeometry(8, 6, 350, 58);
    auto* label1 = new QLabel("Printer:", Frame_Printer);
    label1->setObjectName("Label1");
    label1->setGeometry(8, 26, 54, 20);
    Combo_Printer = new QComboBox(Frame_Printer);
    Combo_Printer->setObjectName("Combo_Printer");
    Combo_Printer->setGeometry(64, 24, 186, 24);
    Command_PrintOptions = new QPushButton("Options...", Frame_Printer);
    Command_PrintOptions->setObjectName("Command_PrintOptions");
    Command_PrintOptions->setGeometry(256, 23, 86, 26);
    Command_PrintOptions->setEnabled(false);  // no options of our own
    Image2 = new QLabel(Frame_Printer);
    Image2->setObjectName("Image2");
    Image2->setPixmap(empty_);
    Image2->setGeometry(300, 4, 32, 32);
    Image2->hide();

    auto* paper = new QGroupBox("Paper", this);
    paper->setObjectName("Frame_Paper");
    paper->setGeometry(184, 68, 174, 54);
    // Radio buttons exclude each other within one parent. Keeping paper and layout in separate
    // group boxes lets each have its own selection.
    Option_PaperA4 = new QRadioButton("Paper A4", paper);
    Option_PaperA4->setObjectName("Option_PaperA4");
    Option_PaperA4->setGeometry(8, 16, 160, 18);
    Option_PaperFolia = new QRadioButton(QString::fromUtf8("Film 8x10 inсh"), paper);
    Option_PaperFolia->setObjectName("Option_PaperFolia");
    Option_PaperFolia->setGeometry(8, 34, 160, 18);

    auto* layout = new QGroupBox("Layout", this);
    layout->setObjectName("Frame_Layout");
    layout->setGeometry(184, 124, 174, 50);
    Option_up1 = new QRadioButton("1 up", layout);
    Option_up2 = new QRadioButton("2 up", layout);
    Option_up4 = new QRadioButton("4 up", layout);
    int x = 8;
    // The step of 56 pixels puts the options at 8, 64 and 120, each 54 wide with a gap of 2.
    for (auto [option, name] : {std::pair{Option_up1, "Option_up1"}, {Option_up2, "Option_up2"}, {Option_up4, "Option_up4"}}) {
        option->setObjectName(name);
        option->setGeometry(x, 22, 54, 20);
        x += 56;
    }

    Check_Background = new QCheckBox("Dark background", this);
    Check_Background->setObjectName("Check_Background");
    Check_Background->setGeometry(184, 176, 174, 20);
    Check_Sharp = new QCheckBox("Sharpening", this);
    Check_Sharp->setObjectName("Check_Sharp");
    Check_Sharp->setGeometry(184, 198, 174, 20);
    Check_RoentgenSettings = new QCheckBox("X-Ray setting", this);
    Check_RoentgenSettings->setObjectName("Check_RoentgenSettings");
    Check_RoentgenSettings->setGeometry(184, 220, 174, 20);

    Label2 = new QLabel("Gamma:", this);
    Label2->setObjectName("Label2");
    Label2->setGeometry(184, 243, 52, 20);
    Label_Gamma = new QLabel("1.0", this);
    Label_Gamma->setObjectName("Label_Gamma");
    Label_Gamma->setFrameShape(QFrame::Box);
    Label_Gamma->setAlignment(Qt::AlignCenter);
    Label_Gamma->setGeometry(240, 242, 38, 22);
    UpDown1 = new QScrollBar(Qt::Vertical, this);
    UpDown1->setObjectName("UpDown1");
    // The same limits as in the settings reader, so the control can't produce a gamma that would
    // be replaced by the default at the next reading.
    UpDown1->setRange(kMinGammaTenths, kMaxGammaTenths);
    UpDown1->setSingleStep(1);
    UpDown1->setPageStep(1);
    // A vertical scroll bar has its minimum at the top; inverted, the highest gamma is at the top.
    UpDown1->setInvertedAppearance(true);
    UpDown1->setInvertedControls(true);
    UpDown1->setGeometry(280, 240, 17, 26);
    Command_Clear = new QPushButton("Clear pictures", this);
    Command_Clear->setObjectName("Command_Clear");
    Command_Clear->setGeometry(184, 266, 174, 26);

    auto* line1 = new QFrame(this);
    line1->setObjectName("Line1");
    line1->setFrameShape(QFrame::HLine);
    line1->setGeometry(8, 295, 352, 3);
    Command_Print = new QPushButton("Print", this);
    Command_Print->setObjectName("Command_Print");
    Command_Print->setGeometry(8, 302, 104, 28);
    Command_Preview = new QPushButton("Preview...", this);
    Command_Preview->setObjectName("Command_Preview");
    Command_Preview->setGeometry(128, 302, 104, 28);
    Command_Close = new QPushButton("Close", this);
    Command_Close->setObjectName("Command_Close");
    Command_Close->setGeometry(256, 302, 104, 28);

    const std::array<const char*, 3> panelNames = {"Picture_Print1", "Picture_Print2", "Picture_Print4"};
    for (PageLayout l : {PageLayout::One, PageLayout::Two, PageLayout::Four}) {
        // The same numbering as in PanelOf; the two must change together, as must the order of
        // panelNames.
        const int i = l == PageLayout::One ? 0 : l == PageLayout::Two ? 1 : 2;
        panels_[std::size_t(i)] = new PreviewPanel(l, strip, this);
        panels_[std::size_t(i)]->setObjectName(panelNames[std::size_t(i)]);
        // The three panels share one place, and ShowPanel makes one of them visible at a time.
        panels_[std::size_t(i)]->move(8, 80);
        for (int slot = 0; slot < SlotCount(l); ++slot) {
            auto* image = new SlotImage(panels_[std::size_t(i)]);
            const QRect r = SlotPlace(l, slot);
            image->setGeometry(Px(r.left(), r.top(), r.width(), r.height()));
            image->setScaledContents(true);
            image->setFrameShape(QFrame::Box);
            image->setPixmap(empty_);
            if (l == PageLayout::One) {
                image->setObjectName("Image_Picture1");
                // The slot callbacks capture the slot number by value, since the loop variable is
                // gone when a double-click arrives.
                image->doubleClicked = [this] { Image_Picture1_DblClick(); };
                image1_ = image;
            } else if (l == PageLayout::Two) {
                image->setObjectName(QString("Image_Picture2(%1)").arg(slot));
                image->doubleClicked = [this, slot] { Image_Picture2_DblClick(slot); };
                image2_[std::size_t(slot)] = image;
            } else {
                image->setObjectName(QString("Image_Picture4(%1)").arg(slot));
                image->doubleClicked = [this, slot] { Image_Picture4_DblClick(slot); };
                image4_[std::size_t(slot)] = image;
            }
        }
        if (l == PageLayout::Two) {
            // Picture1: the narrow strip between the two slots, like the page's.
            auto* strip = new QLabel(panels_[1]);
            strip->setObjectName("Picture1");
            strip->setGeometry(Px(1080, 840, 120, 1815));
            strip->setAutoFillBackground(true);
            strip->lower();
            // The second slot lies over the first one's right part, as on the page.
            image2_[1]->setProperty("overlay", true);
            // The stacking order counts here: the second slot goes above the first, then the strip
            // above both, as it covers twips 1080 to 1200, which lie inside the first slot.
            image2_[1]->raise();
            strip->raise();
        }
        panels_[std::size_t(i)]->hide();
    }

    // The connections come last, so setting up ranges and texts above runs no handler and writes
    // no key.
    connect(Combo_Printer, &QComboBox::currentIndexChanged, this, [this](int) { Combo_Printer_Click(); });
    connect(Check_Background, &QCheckBox::toggled, this, [this] { Check_Background_Click(); });
    connect(Check_Sharp, &QCheckBox::toggled, this, [this] { Check_Sharp_Click(); });
    connect(Check_RoentgenSettings, &QCheckBox::toggled, this, [this] { Check_RoentgenSettings_Click(); });
    // toggled also fires for the button that is being switched off, so each handler runs only for
    // the one switched on. It fires for setChecked in code too, which Form_Load relies on to apply
    // the stored layout.
    connect(Option_PaperA4, &QRadioButton::toggled, this, [this](bool on) { if (on) Option_PaperA4_Click(); });
    connect(Option_PaperFolia, &QRadioButton::toggled, this, [this](bool on) { if (on) Option_PaperFolia_Click(); });
    connect(Option_up1, &QRadioButton::toggled, this, [this](bool on) { if (on) Option_up1_Click(); });
    connect(Option_up2, &QRadioButton::toggled, this, [this](bool on) { if (on) Option_up2_Click(); });
    connect(Option_up4, &QRadioButton::toggled, this, [this](bool on) { if (on) Option_up4_Click(); });
    connect(UpDown1, &QScrollBar::valueChanged, this, [this] { UpDown1_Change(); });
    connect(Command_Clear, &QPushButton::clicked, this, [this] { Command_Clear_Click(); });
    connect(Command_Preview, &QPushButton::clicked, this, [this] { Command_Preview_Click(); });
    connect(Command_Print, &QPushButton::clicked, this, [this] { Command_Print_Click(); });
    connect(Command_Close, &QPushButton::clicked, this, [this] { Command_Close_Click(); });
}

// The slot number is ignored for 1-up; for the others it must be below SlotCount, as nothing
// checks it here.
SlotImage* Form_PrintSetup::SlotOf(PageLayout layout, int slot) const {
    switch (layout) {
        case PageLayout::One:
            return image1_;
        case PageLayout::Two:
            return image2_[std::size_t(slot)];
        case PageLayout::Four:
            break;
    }
    return image4_[std::size_t(slot)];
}

PreviewPanel* Form_PrintSetup::PanelOf(PageLayout layout) const {
    return panels_[std::size_t(layout == PageLayout::One ? 0 : layout == PageLayout::Two ? 1 : 2)];
}

bool Form_PrintSetup::SlotFilled(PageLayout layout, int slot) const {
    // Compares identity, not content: copies of a pixmap share their cache key, while a pixmap
    // made from another image gets a new one.
    return SlotOf(layout, slot)->pixmap().cacheKey() != empty_.cacheKey();
}

// Loads the page afresh if it was closed from its title bar, which unloads the pages but leaves
// the setup open. Such a page starts without the slot pictures. As in the settings reader, a
// layout other than 1 or 4 means 2-up.
PrintPageWindow* Form_PrintSetup::PageOfLayout() const {
    const std::int32_t l = session_.Values().PrintLayout;
    return &session_.LoadedPage(l == 1 ? PageLayout::One : l == 4 ? PageLayout::Four : PageLayout::Two);
}

// Runs once, before the dialog is shown. The steps call the same handlers as the user's clicks, so
// loading also writes keys and fills slots; signals are blocked where a handler would run too
// early or twice.
void Form_PrintSetup::Form_Load() {
    loading_ = true;
    PrintSettings& v = session_.Values();
    const core::AppContext& ctx = session_.Context();
    // 1. Every slot shows the empty-slot picture.
    for (PageLayout l : {PageLayout::One, PageLayout::Four, PageLayout::Two})
        for (int slot = 0; slot < SlotCount(l); ++slot) SlotOf(l, slot)->setPixmap(empty_);
    // 2. The printers; the stored one when it is installed, else the first.
    printers_ = platform::ui::InstalledPrinters(ctx.AppPath, ctx.codePage);
    {
        // Adding the first item makes it current. Unblocked, that would run Combo_Printer_Click
        // and store index 0 over the saved printer before ReadPrinterIndex has read it.
        QSignalBlocker block(Combo_Printer);
        for (const platform::ui::PrinterEntry& p : printers_) Combo_Printer->addItem(QString::fromStdString(p.name));
    }
    if (!printers_.empty()) {
        const std::int32_t index = ReadPrinterIndex(ctx, std::int32_t(printers_.size()));
        QSignalBlocker block(Combo_Printer);
        // The handler is called by hand, because index 0 is already current after the items were
        // added and choosing it again would send no signal. It then runs exactly once for each
        // stored index.
        Combo_Printer->setCurrentIndex(index);
        Combo_Printer_Click();
    } else {
        // Preview stays enabled, since it needs no printer.
        Command_Print->setEnabled(false);
    }
    // 3. Gamma.
    {
        // Blocked for the same reason: the explicit call below sets the label even when the value
        // equals the one the control already has.
        QSignalBlocker block(UpDown1);
        UpDown1->setValue(v.PrintGammaTenths);
    }
    UpDown1_Change();
    // 4. Background, all three panels.
    const bool dark = v.PrintDarkBackground == 1;
    {
        // The handler repaints a single panel, chosen by visibility, and no panel has been
        // selected yet. The loop below colours all three instead.
        QSignalBlocker block(Check_Background);
        Check_Background->setChecked(dark);
    }
    for (PreviewPanel* panel : panels_) panel->Repaint(dark);
    // 5. Layout; selecting the option runs its switch (the 1-up one fills the slot).
    loading_ = false;
    // No option is checked at this point, so checking one always sends its signal. That shows the
    // panel, then fills the 1-up slot from the selected exam or restores the 2- or 4-up slots from
    // their files.
    if (v.PrintLayout == 1) Option_up1->setChecked(true);
    else if (v.PrintLayout == 4) Option_up4->setChecked(true);
    else Option_up2->setChecked(true);
    // 6.
    Check_Background_Click();
    // 7. The medium: its handler does nothing when the medium does not change.
    (v.PrintOnFilm == 1 ? Option_PaperFolia : Option_PaperA4)->setChecked(true);
    // 8. Sharpening and the exposure values; the box goes only when the settings hide it.
    {
        // Filling the boxes from the values must not write the keys again.
        QSignalBlocker a(Check_Sharp), b(Check_RoentgenSettings);
        Check_Sharp->setChecked(v.PrintSharpening == 1);
        Check_RoentgenSettings->setChecked(v.PrintXRaySettings == 1);
    }
    const bool hidden = core::IniGetInt(ctx, "Print", "HideRoentgenSettings", 0) == 1;
    Check_RoentgenSettings->setVisible(!hidden);
}

void Form_PrintSetup::Combo_Printer_Click() {
    const int index = Combo_Printer->currentIndex();
    // The index is -1 while the list is empty. Otherwise it addresses printers_, whose order the
    // list follows, so entries must not be sorted or inserted in the list alone.
    if (index < 0 || std::size_t(index) >= printers_.size()) return;
    WritePrintKey(session_.Context(), "Printer", std::to_string(index));
    session_.Values().PrintPrinterIndex = index;
    platform::ui::SetCurrentPrinter(printers_[std::size_t(index)]);
}

void Form_PrintSetup::Check_Background_Click() {
    const bool dark = Check_Background->isChecked();
    // isVisibleTo asks whether the panel would show if the dialog did. Plain isVisible would be
    // false for every panel during Form_Load, when the dialog itself is still hidden. Only the
    // panel in view is repainted; the layout handlers call this again after switching panels.
    if (PanelOf(PageLayout::One)->isVisibleTo(this)) PanelOf(PageLayout::One)->Repaint(dark);
    else if (PanelOf(PageLayout::Four)->isVisibleTo(this)) PanelOf(PageLayout::Four)->Repaint(dark);
    else PanelOf(PageLayout::Two)->Repaint(dark);
    session_.Values().PrintDarkBackground = dark ? 1 : 0;
    WritePrintKey(session_.Context(), "Background", dark ? "1" : "0");
}

void Form_PrintSetup::Check_Sharp_Click() {
    // Slots already filled keep their picture; the value is used when the next one is made.
    session_.Values().PrintSharpening = Check_Sharp->isChecked() ? 1 : 0;
    WritePrintKey(session_.Context(), "Sharpening", Check_Sharp->isChecked() ? "1" : "0");
}

void Form_PrintSetup::Check_RoentgenSettings_Click() {
    // Overlays already on the page stay as they are; the value is read when a slot is next filled
    // or restored.
    session_.Values().PrintXRaySettings = Check_RoentgenSettings->isChecked() ? 1 : 0;
    WritePrintKey(session_.Context(), "RoentgenSettings", Check_RoentgenSettings->isChecked() ? "1" : "0");
}

void Form_PrintSetup::Option_PaperA4_Click() {
    // Without this test, loading the setup would close and reopen it, because Form_Load checks the
    // option that matches the current medium.
    if (session_.Values().PrintOnFilm != 1) return;
    session_.Values().PrintOnFilm = 0;
    // The key must be written before the windows reopen, since the session's Open reads the values
    // from the file again.
    WritePrintKey(session_.Context(), "Paper", "0");
    // The command is copied before close(), which unloads the session's windows. This dialog is
    // deleted only later, from the event loop, so the rest of the method still runs on a living
    // object.
    const auto reopen = session_.Links().printCommand;
    close();
    if (reopen) reopen();
}

void Form_PrintSetup::Option_PaperFolia_Click() {
    // The mirror of the A4 case: it acts only on a real change from paper to film, then closes and
    // reopens so that the pages are built with the film layout.
    if (session_.Values().PrintOnFilm != 0) return;
    session_.Values().PrintOnFilm = 1;
    WritePrintKey(session_.Context(), "Paper", "1");
    const auto reopen = session_.Links().printCommand;
    close();
    if (reopen) reopen();
}

void Form_PrintSetup::ShowPanel(PageLayout layout) {
    for (PageLayout l : {PageLayout::One, PageLayout::Two, PageLayout::Four}) PanelOf(l)->setVisible(l == layout);
    PanelOf(layout)->move(8, 80);
}

void Form_PrintSetup::Option_up1_Click() {
    // The panel must be switched first, because the background handler repaints whichever panel is
    // in view.
    ShowPanel(PageLayout::One);
    Check_Background_Click();
    session_.Values().PrintLayout = 1;
    WritePrintKey(session_.Context(), "PrintType", "1");
    // The 1-up slot is always made anew from the selected exam, while the 2- and 4-up slots come
    // back from their files.
    Image_Picture1_DblClick();
}

void Form_PrintSetup::Option_up2_Click() {
    // Same order as for 1-up, but a stored composition is kept: coming back to this layout
    // restores the slots filled earlier.
    ShowPanel(PageLayout::Two);
    Check_Background_Click();
    session_.Values().PrintLayout = 2;
    WritePrintKey(session_.Context(), "PrintType", "2");
    RestoreOrEmpty(PageLayout::Two);
}

void Form_PrintSetup::Option_up4_Click() {
    ShowPanel(PageLayout::Four);
    Check_Background_Click();
    session_.Values().PrintLayout = 4;
    WritePrintKey(session_.Context(), "PrintType", "4");
    RestoreOrEmpty(PageLayout::Four);
}

// Brings back a layout's slots from the stored pictures and records. Panel and page form are
// updated together, so both show the same composition.
void Form_PrintSetup::RestoreOrEmpty(PageLayout layout) {
    const core::AppContext& ctx = session_.Context();
    PrintPageWindow& page = session_.LoadedPage(layout);
    // Taken once: emptying the first slot writes its cleared section, which must not make
    // the data of the others count again.
    const bool data = core::FileSizeOrMissing(PrintDataPath(ctx)) > 0;
    for (int slot = 0; slot < SlotCount(layout); ++slot) {
        const std::string picture = SlotPicturePath(ctx, layout, slot);
        // A picture counts only when the data file and its own file both have content. One that
        // fails to load is treated as missing.
        const QImage image = data && core::FileSizeOrMissing(picture) > 0
                                 ? LoadSlotPicture(picture)
                                 : QImage();
        // Emptying also deletes the slot's file and clears its record, so a half-stored slot
        // doesn't return at the next opening.
        if (image.isNull()) {
            EmptySlot(layout, slot);
            continue;
        }
        SlotOf(layout, slot)->setPixmap(QPixmap::fromImage(image));
        SetTilePicture(page.Form(), layout, slot, image);
        // The texts come from the slot's stored record and not from the exam selected now, because
        // each slot may hold a picture of a different exam.
        ApplyTileOverlay(page.Form(), layout, slot,
                         OverlayFromSlot(ReadSlotRecord(ctx, layout, slot), session_.Values().PrintXRaySettings == 1));
    }
    page.FormChanged();
}

// Clears a slot in all its places: panel, picture file, record, page tile and overlay. Leaving the
// file or the record behind would let RestoreOrEmpty bring parts of it back.
void Form_PrintSetup::EmptySlot(PageLayout layout, int slot) {
    const core::AppContext& ctx = session_.Context();
    SlotOf(layout, slot)->setPixmap(empty_);
    core::DeleteFileForce(SlotPicturePath(ctx, layout, slot));
    WriteSlotRecord(ctx, layout, slot, ClearedSlotRecord());
    PrintPageWindow& page = session_.LoadedPage(layout);
    // A null image is what empties a tile.
    SetTilePicture(page.Form(), layout, slot, QImage());
    ApplyTileOverlay(page.Form(), layout, slot, EmptyTileOverlay());
    page.FormChanged();
}

// Makes the slot's picture from the selected exam, then updates page, panel and record. It serves
// the double-clicks of all three layouts and the switch to 1-up.
void Form_PrintSetup::FillSlot(PageLayout layout, int slot) {
    const core::AppContext& ctx = session_.Context();
    PrintLinks& links = session_.Links();
    // A link that isn't set counts as no selection. The method then leaves before touching
    // anything, so the slot keeps the picture it had.
    const std::optional<examstore::ExamRecord> exam = links.selectedExam ? links.selectedExam() : std::nullopt;
    if (!exam) {
        if (ctx.messages)
            ctx.messages->Show(core::LangText(ctx, "Form_Main", "Messages", "String1050"), "",
                               platform::ui::MsgIcon::Warning, platform::ui::MsgButtons::Ok);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const PrintSettings& v = session_.Values();
    const std::string path = SlotPicturePath(ctx, layout, slot);
    // The old file goes first, so that it can't be loaded as the new picture if making one fails.
    core::DeleteFileForce(path);
    const std::optional<SlotPicture> made =
        links.makeSlotPicture ? links.makeSlotPicture(path, v.PrintSharpening, v.PrintGammaTenths, layout == PageLayout::Two ? 1 : 0)
                              : std::nullopt;
    const QImage image = made ? LoadSlotPicture(path) : QImage();
    PrintPageWindow& page = session_.LoadedPage(layout);
    // The order of the tests matters: the image is non-null only when `made` holds a value, so
    // `made->buffer` is read only then. The buffer must hold at least kSlotPictureSide squared
    // values; a shorter one counts as a failure even if the file loaded.
    if (image.isNull() || made->buffer.size() < std::size_t(kSlotPictureSide) * kSlotPictureSide) {
        // No picture: the slot stays empty and its section as it was.
        SlotOf(layout, slot)->setPixmap(empty_);
        SetTilePicture(page.Form(), layout, slot, QImage());
        ApplyTileOverlay(page.Form(), layout, slot, EmptyTileOverlay());
        page.FormChanged();
        // Override cursors stack, so each way out after the wait cursor was set has to restore it
        // once.
        QApplication::restoreOverrideCursor();
        return;
    }
    SetTilePicture(page.Form(), layout, slot, image);
    SlotOf(layout, slot)->setPixmap(QPixmap::fromImage(image));
    SlotSource source = links.slotSource ? links.slotSource() : SlotSource{};
    // Scale and pixels are taken from the picture just made and replace whatever the link
    // supplied, so the record describes exactly what is in the tile.
    source.PrintScale = made->PrintScale;
    source.picture = made->buffer;
    WriteSlotRecord(ctx, layout, slot, MakeSlotRecord(*exam, source, layout));
    // The record is written and then read back for the overlay, so a fresh slot shows the same
    // texts as it will after being restored. The write has to come first.
    ApplyTileOverlay(page.Form(), layout, slot, OverlayFromSlot(ReadSlotRecord(ctx, layout, slot), v.PrintXRaySettings == 1));
    page.FormChanged();
    QApplication::restoreOverrideCursor();
}

void Form_PrintSetup::Image_Picture1_DblClick() { FillSlot(PageLayout::One, 0); }
void Form_PrintSetup::Image_Picture2_DblClick(int slot) { FillSlot(PageLayout::Two, slot); }
void Form_PrintSetup::Image_Picture4_DblClick(int slot) { FillSlot(PageLayout::Four, slot); }

// The control counts in tenths: 15 shows as "1.5" and is stored as "15". Filled slots keep the
// gamma they were made with.
void Form_PrintSetup::UpDown1_Change() {
    const int v = UpDown1->value();
    Label_Gamma->setText(QString::fromStdString(GammaLabel(v)));
    session_.Values().PrintGammaTenths = v;
    WritePrintKey(session_.Context(), "PrintGamma", std::to_string(v));
}

void Form_PrintSetup::Command_Clear_Click() {
    const std::int32_t l = session_.Values().PrintLayout;
    // The same mapping as in PageOfLayout. Only the slots of the current layout are emptied;
    // pictures stored for the other layouts remain.
    const PageLayout layout = l == 4 ? PageLayout::Four : l == 1 ? PageLayout::One : PageLayout::Two;
    for (int slot = 0; slot < SlotCount(layout); ++slot) EmptySlot(layout, slot);
}

void Form_PrintSetup::Command_Preview_Click() {
    PrintPageWindow* page = PageOfLayout();
    page->SetButtonsVisible(true);
    // The film page is cut to its height before it is shown, so the preview opens at the final
    // size.
    if (session_.Values().PrintOnFilm == 1) page->SetHeightTwips(kFilmPageHeightTwips);
    page->setWindowModality(Qt::ApplicationModal);
    // Blocks until the page is hidden by its buttons, by a click in the 1-up picture or by closing
    // it. Showing the page also applies the current captions and scheme.
    page->exec();
}

void Form_PrintSetup::Command_Print_Click() {
    const core::AppContext& ctx = session_.Context();
    // The printers are looked up again at the click instead of using the list from loading, so one
    // removed since then is noticed.
    if (platform::ui::InstalledPrinters(ctx.AppPath, ctx.codePage).empty()) {
        if (ctx.messages)
            ctx.messages->Show("Printer is not found", "", platform::ui::MsgIcon::Warning, platform::ui::MsgButtons::Ok);
        return;
    }
    PrintPageWindow* page = PageOfLayout();
    if (session_.Values().PrintOnFilm == 1) page->SetHeightTwips(kFilmPageHeightTwips);
    // The page is printed without being shown, so no show event applies the captions and the dark
    // or light scheme; this call does it.
    page->Form_Activate();
    page->SetButtonsVisible(false);
    page->PrintOnCurrentPrinter();
    page->SetButtonsVisible(true);
}

void Form_PrintSetup::closeEvent(QCloseEvent* event) {
    QDialog::closeEvent(event);
    // The dialog is hidden and marked for later deletion here, together with the pages, so it
    // still exists while the event finishes. Code that calls close() can also run on to its end.
    session_.Unload();
}

}  // namespace printing
