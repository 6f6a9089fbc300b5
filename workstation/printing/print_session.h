#pragma once
// The print windows of one program run: the print values, the three page windows loaded
// hidden before the setup opens, and the setup. Closing the setup or any page unloads
// them all; the 2- and 4-up compositions stay in TempPrint for the next opening.
#include <QDialog>
#include <QPointer>
#include <array>

#include "core/app_context.h"
#include "workstation/printing/print_links.h"
#include "workstation/printing/print_page_window.h"
#include "workstation/printing/print_settings.h"

namespace printing {

class Form_PrintSetup;

class PrintSession {
  public:
    PrintSession(const core::AppContext& ctx, PrintLinks links);
    ~PrintSession();

    // The print command's part that opens the windows: reads the [Print] keys, loads the
    // three pages hidden (4-up, 1-up, 2-up), loads the setup, fills the 1-up slot when the
    // layout is 1-up and shows the setup modeless on top without taking the focus.
    void Open(QWidget* mainWindow);
    // Unloads the pages, 1-up, 2-up, 4-up (a page not loaded is left alone).
    void UnloadPages();
    // The setup's unload: the setup and the three pages.
    void Unload();

    PrintPageWindow* Page(PageLayout layout) const;
    // The page, loaded afresh (empty tiles, designed captions) when it was unloaded.
    PrintPageWindow& LoadedPage(PageLayout layout);
    Form_PrintSetup* Setup() const;
    PrintSettings& Values() { return values_; }
    PrintLinks& Links() { return links_; }
    const core::AppContext& Context() const { return ctx_; }

  private:
    PrintPageWindow* LoadPage(PageLayout layout, QWidget* parent);

    const core::AppContext& ctx_;
    PrintLinks links_;
    PrintSettings values_;
    std::array<QPointer<PrintPageWindow>, 3> pages_;
    QPointer<QDialog> setup_;  // the Form_PrintSetup
    QPointer<QWidget> mainWindow_;
};

}  // namespace printing
