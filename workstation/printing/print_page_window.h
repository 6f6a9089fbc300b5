#pragma once
// One print page as a window: the page form on the screen for the modal preview, with
// its Print and Close buttons, and the same form printed on the current printer.
#include <QDialog>
#include <QPushButton>
#include <functional>
#include <memory>

#include "core/app_context.h"
#include "platform/ui/print_form.h"
#include "workstation/printing/print_data_file.h"
#include "workstation/printing/print_settings.h"

namespace printing {

inline constexpr int kFilmPageHeightTwips = 13120;

class PrintPageWindow : public QDialog {
  public:
    // `settings` are the program's print values, which the page reads and its load sets
    // PrintXRaySettings of; `unloadAll` unloads the three pages together.
    PrintPageWindow(PageLayout layout, const core::AppContext& ctx, PrintSettings& settings,
                    std::function<void()> unloadAll, QWidget* parent = nullptr);

    PageLayout Layout() const { return layout_; }
    platform::ui::PrintForm& Form() { return form_; }
    const platform::ui::PrintForm& Form() const { return form_; }

    void Form_Activate();
    void Command_Print_Click();
    void Command_Close_Click() { hide(); }
    // The print-form operation on the current printer; false when there is no printer or
    // the printer failed.
    bool PrintOnCurrentPrinter();
    bool HasPrinter() const;

    void SetButtonsVisible(bool visible);
    void SetHeightTwips(int height);  // the film page is cut at 13120 twips
    void FormChanged();               // the preview follows a change of the form

    QPushButton* Command_Print = nullptr;
    QPushButton* Command_Close = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void Form_Load();
    void PlaceButtons();

    PageLayout layout_;
    const core::AppContext& ctx_;
    PrintSettings& settings_;
    std::function<void()> unloadAll_;
    platform::ui::PrintForm form_;
    platform::ui::PrintFormView* view_ = nullptr;
};

const char* PageWindowName(PageLayout layout);  // Form_Print, Form_Print2, Form_PrintDozudav6

}  // namespace printing
