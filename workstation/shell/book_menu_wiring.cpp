/*
 * Builds the book's command objects, stores them in the Workstation and connects the popup menu
 * items to them. The commands reach the main window and the X-ray display through small hook
 * functions, most of which look up their target when called, because parts of the program are
 * filled in later or may be gone. A click therefore goes from the menu item through the
 * Workstation to the command, and does nothing if that command is absent.
 */
#include "workstation/shell/book_menu_wiring.h"

#include <functional>

#include "core/settings_access.h"
#include "workstation/shell/archive_db_wiring.h"
#include "workstation/shell/form_main.h"
#include "workstation/shell/placeholder_links.h"
#include "workstation/shell/workstation.h"
#include "workstation/shell/xray_wiring.h"

namespace shell {

namespace {

// A missing menu or item is passed over silently. The window is the context object, so the
// handlers go when it does.
void OnItem(Form_Main& w, const char* name, std::function<void()> run) {
    if (QAction* item = w.Menuc ? w.Menuc->Item(name) : nullptr)
        QObject::connect(item, &QAction::triggered, &w, std::move(run));
}

// The hooks capture references, so the Workstation and the window must outlive the commands that
// hold them. Holding the picture answers false while its link is unset.
exambook::AppendHooks MakeAppendHooks(Workstation& ws, Form_Main& w) {
    exambook::AppendHooks h;
    // The main picture's hold and the first report are looked up at the call: the X-ray
    // links are filled after the book.
    h.holdMainPicture = [&ws] { return ws.xrayLinks.holdMainPicture && ws.xrayLinks.holdMainPicture(); };
    h.releaseMainPicture = [&ws] {
        if (ws.xrayLinks.releaseMainPicture) ws.xrayLinks.releaseMainPicture();
    };
    // The new-examination hooks are made afresh for each call, so links set after the book was
    // connected are found; without a createReport hook no report is made.
    h.СоздатьНачальныйПротокол = [&ws, &w](const std::string& examId) {
        datacard::NewExamHooks hooks = MakeNewExamHooks(ws, w);
        if (hooks.createReport) hooks.createReport(examId);
    };
    // The counts are read from the catalogue at each call, so a later change to it is seen.
    h.captionCounts = [&ws] {
        const exposure::ExamCatalogue& c = ws.catalogue.catalogue;
        return examstore::BlockLimits{c.ExamCaptionCount, c.ProjectionCount, 0};
    };
    return h;
}

exambook::OpenFileHooks MakeOpenFileHooks(Workstation& ws, Form_Main& w) {
    exambook::OpenFileHooks h;
    // A temporary set: its two functions are copied out, and they refer to the Workstation, not to
    // this local.
    const exambook::AppendHooks append = MakeAppendHooks(ws, w);  // the same hold of the picture
    h.holdMainPicture = append.holdMainPicture;
    h.releaseMainPicture = append.releaseMainPicture;
    h.showCurrentImage = [&ws] {
        if (ws.mainDisplay) ws.mainDisplay->ShowOutsideImage();
    };
    return h;
}

// These links touch the main window alone, which keeps the book's commands free of its controls.
exambook::BookCommandLinks MakeCommandLinks(Form_Main& w) {
    exambook::BookCommandLinks l;
    l.filter.setBlinkTimer = [&w](bool on) {
        if (on)
            w.Timer_DataIsFiltred->start();
        else
            w.Timer_DataIsFiltred->stop();
    };
    // Panels count from 0, so this is the fifth.
    l.filter.setCountPanel = [&w](const std::string& text) { w.StatusPanels[4]->setText(QString::fromStdString(text)); };
    // The norm button is enabled in either case, the template list and its insert button just when
    // there are templates. Nothing is disabled here.
    l.filter.enableTemplateButtons = [&w](bool withTemplates) {
        w.Command_TemplateNorm->setEnabled(true);
        if (withTemplates) {
            w.Combo_Template->setEnabled(true);
            w.Command_InsertTemplateText->setEnabled(true);
        }
    };
    l.hideFilteredLabel = [&w] { w.Label_DataIsFiltred->hide(); };
    // The item is looked up at each call, and a missing one is ignored.
    l.enableRenumberItem = [&w](bool on) {
        if (QAction* item = w.Menuc ? w.Menuc->Item("Menu_NewNumString") : nullptr) item->setEnabled(on);
    };
    return l;
}

}  // namespace

// The book, the inputs and the file dialogs must exist already, since they are dereferenced here.
// The objects are made in order of need.
void ConnectBookMenu(Workstation& ws, Form_Main& w) {
    exambook::ExamBook& book = *ws.book;
    ws.deletion = std::make_unique<exambook::ExamDeletion>(ws.ctx, ws.settings, ws.store, book, *ws.inputs);
    ws.append = std::make_unique<exambook::ExamAppend>(ws.ctx, ws.settings, ws.store, book, *ws.fileDialogs,
                                                       MakeAppendHooks(ws, w));
    // Restoring takes the append command by reference, so that one has to be created first.
    ws.restore = std::make_unique<exambook::BookRestore>(ws.ctx, ws.settings, ws.store, book, *ws.append);
    // The extended restore needs just the hold and release of the picture from this set.
    const exambook::AppendHooks hold = MakeAppendHooks(ws, w);
    ws.restoreExt = std::make_unique<exambook::RestoreExt>(ws.ctx, ws.settings, book, *ws.fileDialogs,
                                                           exambook::RestoreExtHooks{hold.holdMainPicture,
                                                                                     hold.releaseMainPicture});
    ws.outsideOpen = std::make_unique<exambook::OutsideOpen>(ws.ctx, book, *ws.fileDialogs, MakeOpenFileHooks(ws, w));
    ws.bookCommands = std::make_unique<exambook::BookCommands>(ws.ctx, ws.settings, ws.store, book, *ws.inputs,
                                                               MakeCommandLinks(w));
    // Each item reaches its command through ws: the window may outlive a detached book.
    OnItem(w, "Menu_ViewData", [&ws] {
        if (ws.book) ws.book->Command_DataExam_Click();
    });
    OnItem(w, "Menu_Delete", [&ws] {
        if (ws.deletion) ws.deletion->DeleteExamRecord();
    });
    // The book and its window are both checked at the click, since this command belongs to the
    // window.
    OnItem(w, "Menu_NewString", [&ws] {
        if (ws.book && ws.book->window) ws.book->window->Command_AddString_Click();
    });
    OnItem(w, "Menu_AppendFile", [&ws] {
        if (ws.append) ws.append->Menu_AppendFile_Click();
    });
    OnItem(w, "Menu_RestoreCurDatFile", [&ws] {
        if (ws.restore) ws.restore->Menu_RestoreCurDatFile_Click();
    });
    OnItem(w, "Menu_RestoreDatFile", [&ws] {
        if (ws.restoreExt) ws.restoreExt->Menu_RestoreDatFile_Click();
    });
    OnItem(w, "Menu_OpenFile", [&ws] {
        if (ws.outsideOpen) ws.outsideOpen->Menu_OpenFile_Click();
    });
    OnItem(w, "Menu_RefreshPreview", [&ws] {  // Menu_RefreshPreview_Click
        if (ws.book && ws.book->display) ws.book->display->RefreshPreview();
    });
    using C = exambook::BookCommands;
    // Items whose handler is a plain BookCommands method are listed as pairs of name and method.
    // Menu_NewNumString and Menu_NewNumString1 run the same method.
    const std::pair<const char*, void (C::*)()> commands[] = {
        {"Menu_EditNumber", &C::Menu_EditNumber_Click},     {"Menu_Filtr", &C::Menu_Filtr_Click},
        {"Menu_Find", &C::Menu_Find_Click},                 {"Menu_Restore", &C::Menu_Restore_Click},
        {"Menu_RefreshList", &C::Menu_RefreshList_Click},   {"Menu_NewNumString", &C::Menu_NewNumString_Click},
        {"Menu_NewNumString1", &C::Menu_NewNumString_Click},
    };
    for (const auto& [name, command] : commands)
        OnItem(w, name, [&ws, command] {
            // The raw pointer is taken because unique_ptr has no operator for member pointers, and
            // the outer brackets are needed because a call binds tighter than that operator.
            if (ws.bookCommands) (ws.bookCommands.get()->*command)();
        });
    // The archive search item is connected separately, as its handler also gathers the selected
    // row.
    ConnectArchiveSearch(ws, w);
}

}  // namespace shell
