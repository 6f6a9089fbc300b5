/*
 * Connects the medical disc to one main window: LinksOf wraps the window's list, a progress window
 * and the workstation's services in callbacks, and ConnectMedicalDisc hands them to the disc and
 * ties three menu items to its actions. The callbacks point into the window, so each new window
 * must go through ConnectMedicalDisc before the disc is used again.
 */
#include "workstation/shell/med_disc_wiring.h"

#include <QAction>
#include <QApplication>
#include <memory>

#include "platform/ui/rich_text_box.h"
#include "workstation/examstore/examlist_save.h"
#include "workstation/examstore/store_messages.h"
#include "workstation/shell/form_main.h"
#include "workstation/shell/small_dialogs.h"
#include "workstation/shell/workstation.h"

namespace shell {

namespace {

dicom::MedDiscLinks LinksOf(Workstation& ws, Form_Main& w) {
    dicom::MedDiscLinks l;
    exambook::ExamListView* list = w.ListView_Exam;
    l.rowCount = [list] { return list->RowCount(); };
    l.rowChecked = [list](int row) { return list->Model().Checked(row); };
    l.rowExamId = [list](int row) { return list->Text(row, 11); };
    l.uncheckRow = [list](int row) { list->Model().SetChecked(row, false); };
    // One slot shared by the three progress callbacks. std::function needs copyable closures,
    // which a directly captured unique_ptr would prevent.
    auto progress = std::make_shared<std::unique_ptr<Form_Process>>();
    l.openProgress = [progress, &w, &ws](std::int32_t maximum) {
        auto& p = *progress;
        p = std::make_unique<Form_Process>(&w);
        const std::string caption = examstore::MainWindowMessage(ws.ctx, "MedDiskAdding");
        if (!caption.empty()) p->CaptionProperty(caption);
        // The flag and the attribute are set before show(): changing window flags hides a widget
        // already shown, and the attribute acts at the moment of showing.
        p->setWindowFlag(Qt::WindowStaysOnTopHint);
        p->setAttribute(Qt::WA_ShowWithoutActivating);
        p->MaxProgressProperty(maximum);
        p->ProgressValueProperty(0);
        p->show();
        p->repaint();
        // Lets the window appear before the work goes on, for at most 55 ms. User input is held
        // back, so no click can start another action in between.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 55);
    };
    l.setProgress = [progress](std::int32_t value) {
        // A value above the maximum is ignored: with a maximum of 10, an 11 leaves the bar where
        // it was. Without an open window nothing happens.
        if (*progress && value <= (*progress)->ProgressBar1->maximum()) (*progress)->ProgressValueProperty(value);
    };
    l.closeProgress = [progress] { progress->reset(); };
    // Qt stacks override cursors. Switching off empties the whole stack, so several calls with
    // true are undone by one with false, along with override cursors set elsewhere.
    l.waitCursor = [](bool on) {
        if (on)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    };
    // Borrows the report's hidden editor to turn the file into text. It is emptied before and
    // after, so the text has to be taken out before the second ClearAll. No report, no editor or a
    // failed load gives an empty string.
    l.reportText = [&ws](const std::string& rtf) {
        platform::ui::RichTextBox* box = ws.report ? ws.report->HiddenEditor() : nullptr;
        if (!box) return std::string();
        box->ClearAll();
        std::string text = box->LoadFile(rtf) ? box->Text() : std::string();
        box->ClearAll();
        return text;
    };
    l.saveExamList = [&ws] { examstore::СохранитьФайлСнимковБыстро(ws.ctx, ws.settings, ws.store); };
    l.createDicomFile = [&ws](const std::string& path, std::int32_t index) {
        return ws.DicomFiles().CreateDICOM_File(path, index);
    };
    l.startProgram = [&ws](const std::vector<std::string>& argv, int state) {
        return ws.startProgram ? ws.startProgram(argv, state) : -1;
    };
    return l;
}

}  // namespace

void ConnectMedicalDisc(Workstation& ws, Form_Main& w) {
    // The operator ticks the examinations that go onto the disc.
    w.ListView_Exam->Model().SetUserCheckable(true);
    // The disc and its directory writer outlive the window: a reloaded window goes on with them.
    if (!ws.medicalDisc)
        ws.medicalDisc = std::make_unique<dicom::MedicalDisc>(ws.ctx, ws.store, ws.catalogue.catalogue, LinksOf(ws, w));
    else
        ws.medicalDisc->SetLinks(LinksOf(ws, w));
    const std::pair<const char*, void (dicom::MedicalDisc::*)()> items[] = {
        {"Menu_NewMedDisk", &dicom::MedicalDisc::NewMedDisk},
        {"Menu_AddImageInMedDisk", &dicom::MedicalDisc::AddImageInMedDisk},
        {"Menu_BurnMedDisk", &dicom::MedicalDisc::BurnMedDisk},
    };
    // The window is the connection's context, so Qt drops the connection with it and a reloaded
    // window does not trigger an action twice. The disc is looked up at the click.
    for (const auto& [name, act] : items)
        if (QAction* a = w.Menuc ? w.Menuc->Item(name) : nullptr)
            QObject::connect(a, &QAction::triggered, &w, [&ws, act] { ((*ws.medicalDisc).*act)(); });
}

}  // namespace shell
