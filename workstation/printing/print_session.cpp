/*
 * Owns the three page windows and the setup, together with the print values they share by
 * reference. Opening reads the values first, then loads the pages, then the setup, whose load
 * picks a layout and fills or restores its tiles. Windows are held in guarded pointers that turn
 * null when Qt deletes them with their parent, and a page found null is loaded again on demand.
 */
#include "workstation/printing/print_session.h"

#include <QApplication>

#include "workstation/printing/print_setup_window.h"

namespace printing {

namespace {

int Index(PageLayout layout) { return layout == PageLayout::One ? 0 : layout == PageLayout::Two ? 1 : 2; }
constexpr int kOffScreenLeft = 24000 / platform::ui::kScreenTwipsPerPixel;
constexpr int kPageLeft = 2000 / platform::ui::kScreenTwipsPerPixel;

}  // namespace

PrintSession::PrintSession(const core::AppContext& ctx, PrintLinks links) : ctx_(ctx), links_(std::move(links)) {}

// Deletes at once instead of later, since the windows refer to this session and its values.
// Deleting a null pointer does nothing.
PrintSession::~PrintSession() {
    delete setup_.data();
    for (auto& page : pages_) delete page.data();
}

Form_PrintSetup* PrintSession::Setup() const { return static_cast<Form_PrintSetup*>(setup_.data()); }

PrintPageWindow* PrintSession::Page(PageLayout layout) const { return pages_[std::size_t(Index(layout))]; }

void PrintSession::Open(QWidget* mainWindow) {
    if (setup_) Unload();
    // Must come before the pages load, because each page takes its medium from these values while
    // it is built.
    values_ = ReadPrintSettings(ctx_);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    mainWindow_ = mainWindow;
    for (PageLayout layout : {PageLayout::Four, PageLayout::One, PageLayout::Two}) LoadPage(layout, mainWindow);
    auto* setup = new Form_PrintSetup(*this, mainWindow);
    setup_ = setup;
    setup->move(16000 / platform::ui::kScreenTwipsPerPixel, 3600 / platform::ui::kScreenTwipsPerPixel);
    setup->Form_Load();
    setup->show();
    setup->raise();
    QApplication::restoreOverrideCursor();
}

PrintPageWindow* PrintSession::LoadPage(PageLayout layout, QWidget* parent) {
    auto* page = new PrintPageWindow(layout, ctx_, values_, [this] { UnloadPages(); }, parent);
    // The brief show off screen runs the page's show event, which applies captions and scheme,
    // without a visible flash or a change of focus. The page then moves to its real place while
    // hidden.
    page->setAttribute(Qt::WA_ShowWithoutActivating);
    page->move(kOffScreenLeft, page->y());
    page->show();
    page->hide();
    page->move(kPageLeft, page->y());
    pages_[std::size_t(Index(layout))] = page;
    return page;
}

PrintPageWindow& PrintSession::LoadedPage(PageLayout layout) {
    if (PrintPageWindow* page = Page(layout)) return *page;
    return *LoadPage(layout, mainWindow_);
}

void PrintSession::UnloadPages() {
    for (PageLayout layout : {PageLayout::One, PageLayout::Two, PageLayout::Four}) {
        QPointer<PrintPageWindow>& page = pages_[std::size_t(Index(layout))];
        if (!page) continue;
        // The entry is cleared before the window is hidden, so the page already counts as
        // unloaded. Deletion is deferred because the call can come from the close event of this
        // very page.
        PrintPageWindow* p = page;
        page = nullptr;
        p->hide();
        p->deleteLater();
    }
}

void PrintSession::Unload() {
    // Same order as for the pages: the setup's own close event calls this, so the dialog must
    // outlive the call.
    if (setup_) {
        QDialog* s = setup_;
        setup_ = nullptr;
        s->hide();
        s->deleteLater();
    }
    UnloadPages();
}

}  // namespace printing
