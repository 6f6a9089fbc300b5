/*
 * Opens the export dialog from the main window's button or menu item and supplies it with
 * callbacks instead of direct access to the workstation. The dialog asks for its data source
 * through one of them, and that source carries the captions, the organ lookup and the progress
 * window. The dialog runs modally, so the references held by the callbacks stay valid while it is
 * open.
 */
#include "workstation/shell/export_wiring.h"

#include <QAction>
#include <QPushButton>
#include <memory>

#include "workstation/exposure/organ_collimator_params.h"
#include "workstation/exposure/organ_exposure_params.h"
#include "workstation/printing/export_dialog.h"
#include "workstation/shell/form_main.h"
#include "workstation/shell/small_dialogs.h"
#include "workstation/shell/workstation.h"

namespace shell {

namespace {

// The progress window shown topmost beside the main window, without taking the focus.
class ProcessWindowProgress final : public printing::ExportProgress {
  public:
    explicit ProcessWindowProgress(QWidget* owner) : owner_(owner) {}
    void Open(const std::string& caption, std::int32_t maximum) override {
        // A second Open replaces the window of the first.
        window_ = std::make_unique<Form_Process>(owner_);
        // Both settings come before show(): changing a window flag hides a visible widget, and the
        // other takes effect at the moment of showing.
        window_->setWindowFlag(Qt::WindowStaysOnTopHint);
        window_->setAttribute(Qt::WA_ShowWithoutActivating);
        window_->CaptionProperty(caption);
        window_->MaxProgressProperty(maximum);
        window_->ProgressValueProperty(0);
        window_->show();
        // Paints at once instead of waiting for the event loop, which a long export may not reach
        // soon.
        window_->repaint();
    }
    void SetMaximum(std::int32_t maximum) override {
        if (window_) window_->MaxProgressProperty(maximum);
    }
    // A value above the maximum is dropped, not cut down to it: with a maximum of 10, a value of
    // 11 leaves the bar as it was.
    void SetValue(std::int32_t value) override {
        // The bar's own range holds the value, as the window's callers keep it.
        if (window_ && value <= window_->ProgressBar1->maximum()) window_->ProgressValueProperty(value);
    }
    void Close() override { window_.reset(); }

  private:
    QWidget* owner_;
    std::unique_ptr<Form_Process> window_;
};

printing::OrganEquipment OrganEquipmentOf(Workstation& ws, std::int32_t exam, std::int32_t projection) {
    printing::OrganEquipment o;
    o.focus = exposure::OrganFocus(ws.ctx, ws.settings, exam, projection);
    o.aecField = exposure::OrganAecField(ws.ctx, ws.settings, exam, projection);
    // The collimator lookup returns the source sizes as well; they are taken to satisfy the call
    // and not passed on.
    std::int32_t sourceWidth = 0, sourceHeight = 0;
    exposure::OrganCollimatorField(ws.ctx, ws.settings, exam, projection, o.fieldWidth, o.fieldHeight, sourceWidth,
                                   sourceHeight);
    return o;
}

}  // namespace

void Command_Export_Click(Workstation& ws, Form_Main& w) {
    // Shared because the data source gets a bare pointer to it: the copy captured by links.book
    // keeps the progress object alive as long as the dialog holds that link.
    auto progress = std::make_shared<ProcessWindowProgress>(&w);
    printing::ExportDialogLinks links;
    links.book = [&ws, progress] {
        printing::ExamBookSource b;
        b.ctx = &ws.ctx;
        b.store = &ws.store;
        b.examCaptions = ws.catalogue.catalogue.ExamCaptions;
        b.projectionCaptions = ws.catalogue.catalogue.ProjectionCaptions;
        b.examTypeTexts = ws.values.ExamTypeTexts;
        b.organ = [&ws](std::int32_t exam, std::int32_t projection) { return OrganEquipmentOf(ws, exam, projection); };
        b.progress = progress.get();
        return b;
    };
    links.archiveData = [&ws] { return !ws.WorkingData(); };
    links.startProgram = [&ws](const std::vector<std::string>& argv, int state) {
        // -1 is the answer when no program starter has been set.
        return ws.startProgram ? ws.startProgram(argv, state) : -1;
    };
    links.showModal = [&w](QDialog& d) { w.ShowModal(d); };
    printing::Form_ExportDate dialog(ws.ctx, ws.settings, std::move(links), &w);
    w.ShowModal(dialog);
}

void ConnectExport(Workstation& ws, Form_Main& w) {
    QObject::connect(w.Command_Export, &QPushButton::clicked, &w, [&ws, &w] { Command_Export_Click(ws, w); });
    if (QAction* item = w.Menuc ? w.Menuc->Item("Menu_Export") : nullptr)
        QObject::connect(item, &QAction::triggered, &w, [&ws, &w] { Command_Export_Click(ws, w); });
}

}  // namespace shell
