/*
 * Connects the main window's controls to their handlers and turns mouse events on the marker and
 * blind widgets into handler calls with positions in twips. The constructor makes the connections
 * and installs the object as event filter, after which signals and eventFilter drive the work. The
 * remaining helpers answer what handlers ask: which image file is current, whether it may be
 * opened for writing, which exam is selected, and how to show texts and messages. Optional
 * callbacks from the neighbours take part in the path and lock answers.
 */
#include "workstation/display/main_display.h"

#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>

#include "core/control_text.h"
#include "core/language.h"
#include "platform/sys/paths.h"

namespace display {

using platform::ui::MsgIcon;

namespace {}  // namespace

// Context, settings, store and controls are kept as references and must outlive this object; the
// neighbours' callbacks are moved in. The control pointers are used at once, so the widgets have
// to exist already.
MainDisplay::MainDisplay(core::AppContext& ctx, const core::StationSettings& settings,
                         examstore::ExamStore& store, DisplayControls& controls, DisplayNeighbours neighbours)
    : ctx_(ctx), settings_(settings), store_(store), c_(controls), n_(std::move(neighbours)) {
    // The three pictures start in dark grey, so there is something defined to show before the
    // first drawing.
    s_.picture.fill(QColor(64, 64, 64));
    s_.histStrip.fill(QColor(64, 64, 64));
    s_.winLevelBar.fill(QColor(64, 64, 64));

    // A slider's change handler runs when its value changes outside a thumb drag and when
    // the thumb is let go; while the thumb moves only the scroll handler runs.
    auto slider = [this](QScrollBar* bar, void (MainDisplay::*change)(), void (MainDisplay::*scroll)()) {
        // A drag over three values gives three scroll calls and then one change call on release.
        // Keys, wheel and setValue in code leave the slider up and go straight to the change
        // handler. For contrast, brightness and zoom the scroll handler itself calls the change
        // handler, so only gamma treats a drag differently.
        QObject::connect(bar, &QScrollBar::valueChanged, this, [this, bar, change, scroll] {
            if (bar->isSliderDown())
                (this->*scroll)();
            else
                (this->*change)();
        });
        QObject::connect(bar, &QScrollBar::sliderReleased, this, [this, change] { (this->*change)(); });
    };
    slider(c_.FlatScrollBar_Gamma, &MainDisplay::FlatScrollBar_Gamma_Change,
           &MainDisplay::FlatScrollBar_Gamma_Scroll);
    slider(c_.FlatScrollBar_Contrast, &MainDisplay::FlatScrollBar_Contrast_Change,
           &MainDisplay::FlatScrollBar_Contrast_Scroll);
    slider(c_.FlatScrollBar_Brigh, &MainDisplay::FlatScrollBar_Brigh_Change,
           &MainDisplay::FlatScrollBar_Brigh_Scroll);
    slider(c_.FlatScrollBar_Zoom, &MainDisplay::FlatScrollBar_Zoom_Change,
           &MainDisplay::FlatScrollBar_Zoom_Scroll);
    // Setting a box in code runs its click handler when the value changes.
    QObject::connect(c_.Check_Negat, &QCheckBox::toggled, this, [this] { Check_Negat_Click(); });
    QObject::connect(c_.Check_BigResolution, &QCheckBox::toggled, this,
                     [this] { Check_BigResolution_Click(); });
    QObject::connect(c_.Check_HFFrame, &QCheckBox::toggled, this, [this] { Check_HFFrame_Click(); });
    // Connected to clicked, not toggled like the boxes above: setting this box in code does not
    // run its handler.
    QObject::connect(c_.Check_Zusamm, &QCheckBox::clicked, this, [this] { Check_Zusamm_Click(); });
    QObject::connect(c_.Command_Rotate, &QPushButton::clicked, this, [this] { Command_Rotate_Click(); });
    QObject::connect(c_.Command_Gamma, &QPushButton::clicked, this, [this] { Command_Gamma_Click(); });
    QObject::connect(c_.Command_UndoPalRent, &QPushButton::clicked, this,
                     [this] { Command_UndoPalRent_Click(); });
    QObject::connect(c_.Command_RestorePalBin, &QPushButton::clicked, this,
                     [this] { Command_RestorePalBin_Click(); });
    QObject::connect(c_.Command_OnBinarization, &QPushButton::clicked, this,
                     [this] { Command_OnBinarization_Click(); });
    QObject::connect(c_.Command_OpenSmoolImage, &QPushButton::clicked, this,
                     [this] { Command_OpenSmoolImage_Click(); });
    // The signal carries the new tab's index, which is dropped; the handler runs with its default
    // argument 0.
    QObject::connect(c_.SSTab1, &QTabWidget::currentChanged, this, [this](int) { SSTab1_Click(); });

    // These widgets have no signals connected here for press, move and release, so their events
    // are caught by the filter. A widget added to this list also needs a branch in eventFilter.
    for (QWidget* w :
         {static_cast<QWidget*>(c_.Image_Min), static_cast<QWidget*>(c_.Image_Max),
          static_cast<QWidget*>(c_.Image_WinLevelMin), static_cast<QWidget*>(c_.Image_WinLevelMed),
          static_cast<QWidget*>(c_.Image_WinLevelMax), static_cast<QWidget*>(c_.Image_Storka1),
          static_cast<QWidget*>(c_.Image_Storka3)}) {
        w->installEventFilter(this);
    }
}

// Returns true for the four mouse events of the listed widgets, so the widgets themselves do not
// get them; anything else goes to the base class and on to its receiver.
bool MainDisplay::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseButtonDblClick) {
        return QObject::eventFilter(watched, event);
    }
    // The cast relies on the type test above, which lets only mouse events through.
    const auto* me = static_cast<QMouseEvent*>(event);
    // Positions in twips relative to the control, 15 twips a pixel.
    const float x = float(me->position().x() * 15.0), y = float(me->position().y() * 15.0);
    const bool down = type == QEvent::MouseButtonPress, move = type == QEvent::MouseMove,
               up = type == QEvent::MouseButtonRelease;
    // The Image_Min and Image_Max markers move sideways and get x. A double click on them matches
    // no case but is still consumed.
    if (watched == c_.Image_Max) {
        if (down)
            Image_Max_MouseDown(x);
        else if (move)
            Image_Max_MouseMove(x);
        else if (up)
            Image_Max_MouseUp();
    } else if (watched == c_.Image_Min) {
        if (down)
            Image_Min_MouseDown(x);
        else if (move)
            Image_Min_MouseMove(x);
        else if (up)
            Image_Min_MouseUp();
    } else if (watched == c_.Image_WinLevelMed) {
        // The three window level markers move up and down, so they are given y alone.
        if (down)
            Image_WinLevelMed_MouseDown(y);
        else if (move)
            Image_WinLevelMed_MouseMove(y);
        else if (up)
            Image_WinLevelMed_MouseUp();
    } else if (watched == c_.Image_WinLevelMin) {
        if (down)
            Image_WinLevelMin_MouseDown(y);
        else if (move)
            Image_WinLevelMin_MouseMove(y);
        else if (up)
            Image_WinLevelMin_MouseUp();
    } else if (watched == c_.Image_WinLevelMax) {
        if (down)
            Image_WinLevelMax_MouseDown(y);
        else if (move)
            Image_WinLevelMax_MouseMove(y);
        else if (up)
            Image_WinLevelMax_MouseUp();
    } else if (watched == c_.Image_Storka1) {
        // The blind handles take both coordinates, and the last case is the double click. Qt sends
        // press, release, double click, release, so the release handler runs once more after the
        // double click has been handled.
        if (down)
            Image_Storka1_MouseDown(x, y);
        else if (move)
            Image_Storka1_MouseMove(x, y);
        else if (up)
            Image_Storka1_MouseUp();
        else
            Image_Storka1_DblClick();
    } else if (watched == c_.Image_Storka3) {
        if (down)
            Image_Storka3_MouseDown(x, y);
        else if (move)
            Image_Storka3_MouseMove(x, y);
        else if (up)
            Image_Storka3_MouseUp();
        else
            Image_Storka3_DblClick();
    } else {
        return QObject::eventFilter(watched, event);
    }
    return true;
}

// The neighbours' callback has precedence, and its answer is final even when empty. Without it the
// path is built from the selected exam's ExamId, and an index outside the list gives an empty
// string.
std::string MainDisplay::ImagePath() const {
    if (n_.CurImagePath) return n_.CurImagePath();
    const auto* r = (store_.CurExamIndex >= 0 && store_.CurExamIndex < std::int32_t(store_.ExamList.size()))
                        ? &store_.ExamList[store_.CurExamIndex]
                        : nullptr;
    return r ? ctx_.WorkPath + "\\IXO\\" + r->ExamId + ".ixo" : std::string();
}

// Without a callback the exam counts as not locked.
bool MainDisplay::LockedByOther() const { return n_.ExamLockedByOther && n_.ExamLockedByOther(); }

// Any one of the three conditions is enough to block: a lock held elsewhere, archive mode, or a
// nonzero ReplaceHeaderOff.
bool MainDisplay::HeaderWritesBlocked() const {
    return LockedByOther() || store_.ArchiveMode || settings_.ReplaceHeaderOff != 0;
}

// Looks the image file up afresh; a caller that already has a lookup passes it to the overload and
// spares the second one.
std::int32_t MainDisplay::OpenMode() const {
    ImageFileLookup image(ImagePath());
    return OpenMode(image);
}

// Gives 1 for writing and 0 for reading only. The settings are tested first, so the file is asked
// about only when writing is otherwise allowed. A file that does not exist fails the access test
// too and gives 0.
std::int32_t MainDisplay::OpenMode(ImageFileLookup& image) const {
    if (HeaderWritesBlocked()) return 0;
    if (settings_.SaveEditMaxMin != 1) return 0;
    // A file this station may not write is only read; its permissions stay as they are.
    return ::access(image.Local().c_str(), W_OK) == 0 ? 1 : 0;
}

// A missing list or no current row gives an empty string, so callers need not test for a
// selection.
std::string MainDisplay::SubItem(int index) const {
    if (!c_.ListView_Exam) return "";
    const int row = c_.ListView_Exam->CurrentRow();
    return row >= 0 ? c_.ListView_Exam->Text(row, index) : std::string();
}

// Null when no valid exam is selected. The pointer leads into ExamList itself: changes through it
// alter the store, and it must not be kept past a change of the list.
examstore::ExamRecord* MainDisplay::CurrentRecord() {
    if (store_.CurExamIndex < 0 || store_.CurExamIndex >= std::int32_t(store_.ExamList.size()))
        return nullptr;
    return &store_.ExamList[store_.CurExamIndex];
}

std::string MainDisplay::Caption(const char* key) const {
    return core::LangText(ctx_, "Form_Main", "Captions", key);
}

// Icon 0 is critical, 1 a warning, and any other number information. Without a message service the
// text is dropped silently.
void MainDisplay::Message(const std::string& text, int icon) const {
    if (!ctx_.messages) return;
    const MsgIcon i = icon == 0 ? MsgIcon::Critical : icon == 1 ? MsgIcon::Warning : MsgIcon::Information;
    ctx_.messages->Show(text, "", i);
}

void MainDisplay::TestBox(const std::string& text) const {
    if (settings_.LoadingTest) Message(text, 2);
}

// The configured positions are filled by place, in the order left, top, right, bottom. Reading the
// settings on each call means that a later change of them is picked up.
BlindSettings MainDisplay::Blinds() const {
    BlindSettings b;
    b.configured = {settings_.BlindMinLeft, settings_.BlindMinTop, settings_.BlindMaxRight,
                    settings_.BlindMaxBottom};
    b.BlindFix = settings_.BlindFix;
    b.XRayBlindFixOff = settings_.XRayBlindFixOff;
    b.MessageErrorStateBlind = settings_.MessageErrorStateBlind;
    return b;
}

// Panels are numbered from 1 to 6 but stored from 0. Other numbers and absent panels are ignored,
// and the text is taken as UTF-8.
void MainDisplay::StatusText(int panel, const std::string& text) {
    if (panel >= 1 && panel <= 6 && c_.StatusPanel[panel - 1])
        c_.StatusPanel[panel - 1]->setText(QString::fromStdString(text));
}

// Blocking the signals keeps toggled from running the click handler. The earlier blocking state is
// put back instead of simply being switched off, so a caller that had already blocked the box
// keeps it blocked.
void MainDisplay::SetCheckedQuietly(QCheckBox* box, bool checked) {
    const bool was = box->blockSignals(true);
    box->setChecked(checked);
    box->blockSignals(was);
}

// Overwrites the contents only; the buffer keeps its size, and an empty one stays empty.
void MainDisplay::Fill(std::vector<std::uint8_t>& buffer, std::uint8_t level) {
    std::fill(buffer.begin(), buffer.end(), level);
}

}  // namespace display
