/*
 * Shows one print page as a tool window and sends the same form to the printer. Construction
 * builds the form, fits it to the chosen medium and wraps it in a view; each showing then
 * reapplies captions and colours from the settings shared with the print setup, so changes made
 * between two showings appear. The page's own buttons only hide it, so it keeps its pictures,
 * while closing it from the title bar runs the callback that unloads the pages together.
 */
#include "workstation/printing/print_page_window.h"

#include <QCloseEvent>
#include <QPrinter>

#include "core/settings_access.h"
#include "platform/ui/printers.h"
#include "workstation/printing/print_page_form.h"

namespace printing {

using platform::ui::TwipsToScreen;

// The 4-up case leaves the switch and takes the final return, so a value outside the three layouts
// also gets the 4-up name.
const char* PageWindowName(PageLayout layout) {
    switch (layout) {
        case PageLayout::One:
            return "Form_Print";
        case PageLayout::Two:
            return "Form_Print2";
        case PageLayout::Four:
            break;
    }
    return "Form_PrintDozudav6";
}

PrintPageWindow::PrintPageWindow(PageLayout layout, const core::AppContext& ctx, PrintSettings& settings,
                                 std::function<void()> unloadAll, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      layout_(layout),
      ctx_(ctx),
      settings_(settings),
      unloadAll_(std::move(unloadAll)) {
    setObjectName(PageWindowName(layout));
    setWindowTitle("Preview");
    Form_Load();
}

void PrintPageWindow::Form_Load() {
    // The medium shapes the form only here, after the designed page is built. A page already
    // loaded therefore doesn't follow a later change of PrintOnFilm; it has to be built again.
    form_ = BuildPrintPage(layout_, ctx_.UserFont, ctx_.AppPath + "\\ICO");
    // This overwrites the shared value, so loading a page puts the stored exposure choice back for
    // the setup as well.
    settings_.PrintXRaySettings = ReadPrintXRaySettings(ctx_);
    if (settings_.PrintOnFilm == 1) ApplyFilmLayout(form_, layout_);

    view_ = new platform::ui::PrintFormView(form_, this);
    view_->setObjectName("PageView");
    // Only the 1-up page closes on a click in its picture. The view reports the click in twips,
    // the unit of the form, so no conversion is needed before the hit test.
    if (layout_ == PageLayout::One)
        view_->clicked = [this](QPoint twips) {
            if (form_.PlaceOnForm(form_["Picture_print"]).contains(twips)) hide();  // Picture_print_Click
        };
    QFont font("MS Sans Serif");
    font.setPointSizeF(9.75);
    font.setBold(true);
    if (!ctx_.UserFont.empty()) font.setFamily(QString::fromStdString(ctx_.UserFont));
    Command_Print = new QPushButton("Print", this);
    Command_Print->setObjectName("Command_Print");
    Command_Close = new QPushButton("Close", this);
    Command_Close->setObjectName("Command_Close");
    for (QPushButton* b : {Command_Print, Command_Close}) {
        b->setFont(font);
        // The buttons stay hidden until a preview asks for them with SetButtonsVisible.
        b->setVisible(false);
    }
    connect(Command_Print, &QPushButton::clicked, this, [this] { Command_Print_Click(); });
    connect(Command_Close, &QPushButton::clicked, this, [this] { Command_Close_Click(); });
    PlaceButtons();
    FormChanged();
}

void PrintPageWindow::PlaceButtons() {
    // A4 pages carry the buttons near the foot of the long form. On film the 1- and 2-up pages
    // move them to the top, at 30 twips, because a top of 15600 or 15720 would lie below the
    // 13120-twip film page.
    const bool film = settings_.PrintOnFilm == 1;
    switch (layout_) {
        case PageLayout::One:
            Command_Print->setGeometry(TwipsToScreen(8760, film ? 30 : 15600, 1095, 375));
            Command_Close->setGeometry(TwipsToScreen(10200, film ? 30 : 15600, 1095, 375));
            break;
        case PageLayout::Two:
            Command_Print->setGeometry(TwipsToScreen(8880, film ? 30 : 15720, 1095, 375));
            Command_Close->setGeometry(TwipsToScreen(10320, film ? 30 : 15720, 1095, 375));
            break;
        case PageLayout::Four:
            // On film the buttons stay inside the 13120-twip window.
            Command_Print->setGeometry(TwipsToScreen(9000, film ? 12660 : 15840, 1215, 375));
            Command_Close->setGeometry(TwipsToScreen(10560, film ? 12660 : 15840, 1335, 375));
            break;
    }
}

// The view goes first: the window copies its size, which has to match the changed form by then.
void PrintPageWindow::FormChanged() {
    view_->FormChanged();
    setFixedSize(view_->size());
}

void PrintPageWindow::SetButtonsVisible(bool visible) {
    Command_Print->setVisible(visible);
    Command_Close->setVisible(visible);
}

void PrintPageWindow::SetHeightTwips(int height) {
    form_.SetHeightTwips(height);
    FormChanged();
}

// Runs on each showing, and the setup calls it directly before printing a hidden page, which gets
// no show event. It asks for a repaint only and leaves the window size alone.
void PrintPageWindow::Form_Activate() {
    ApplyPageCaptions(form_, layout_, core::IniGetStrSave(ctx_, "DICOM", "InstitutionName", ""), ctx_.LangCode);
    ApplyPageScheme(form_, layout_, settings_.PrintDarkBackground == 1);
    view_->update();
}

void PrintPageWindow::showEvent(QShowEvent* event) {
    // Captions and colours are set before the base handler, so the first paint already has them.
    Form_Activate();
    QDialog::showEvent(event);
}

void PrintPageWindow::closeEvent(QCloseEvent* event) {
    QDialog::closeEvent(event);
    // This page is among those the callback unloads. The session deletes them later, from the
    // event loop, so the object still exists when this handler returns.
    if (unloadAll_) unloadAll_();
}

bool PrintPageWindow::HasPrinter() const { return !platform::ui::InstalledPrinters(ctx_.AppPath, ctx_.codePage).empty(); }

bool PrintPageWindow::PrintOnCurrentPrinter() {
    // Exceptions from looking up, opening or using the printer end here as false, so callers have
    // a single failure result to handle.
    try {
        if (!HasPrinter()) return false;
        std::unique_ptr<QPrinter> printer = platform::ui::OpenPrinter(platform::ui::CurrentPrinter(ctx_.AppPath, ctx_.codePage));
        return printer && platform::ui::PrintFormOn(form_, *printer);
    } catch (...) {
        return false;
    }
}

void PrintPageWindow::Command_Print_Click() {
    if (!HasPrinter()) {
        if (ctx_.messages)
            ctx_.messages->Show("Printer is not found", "", platform::ui::MsgIcon::Warning, platform::ui::MsgButtons::Ok);
        return;
    }
    // The next preview turns the buttons on again.
    SetButtonsVisible(false);
    PrintOnCurrentPrinter();  // a failed print hides the page like a finished one
    hide();
}

}  // namespace printing
