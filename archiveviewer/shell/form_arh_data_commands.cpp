/*
 * Turns the list window's context menu, right button and Enter key into steps on the selected
 * examination or on the whole list. A row command first checks that a row is selected, copies it
 * into a MenuRow, and lets the menu helpers derive a path, caption or note from it; v.windows then
 * builds the image, data or report window and the main window shows it as a child. Find and
 * refresh work on the list's own row vectors instead. No state is kept here: what the image window
 * needs travels through Viewer fields that are set before it is created.
 */
#include "archiveviewer/shell/form_arh_data_commands.h"

#include <QTreeView>

#include "archiveviewer/shell/catalogue_tables.h"
#include "archiveviewer/shell/exam_search_match.h"
#include "archiveviewer/shell/form_arh_data.h"
#include "archiveviewer/shell/form_arh_data_menu.h"
#include "archiveviewer/shell/form_message.h"
#include "archiveviewer/shell/small_boxes.h"
#include "archiveviewer/shell/viewer_helpers.h"
#include "archiveviewer/shell/viewer_messages.h"
#include "archiveviewer/shell/viewer_windows.h"
#include "platform/sys/codepage.h"

namespace archiveviewer {

namespace {

using platform::ui::MsgIcon;

// The texts are copied, so a command goes on with the row it started from even if the list changes
// while it waits or a window opens. The row number is not checked here; each caller tests
// SelectedRow() first.
MenuRow SelectedMenuRow(const Form_ArhData& list) {
    MenuRow row;
    const int r = list.SelectedRow();
    row.icon = list.RowIconKey(r);
    for (std::size_t k = 0; k < row.sub.size(); ++k) row.sub[k] = list.SubItem(r, int(k));
    return row;
}

void Say(Form_ArhData& list, const char* text, MsgIcon icon) { ShowViewerMessage(list.viewer().ctx, text, icon); }

void ImageOfSelectionCommand(Form_ArhData& list) {
    Viewer& v = list.viewer();
    LogViewer(v, "Form_ArhData:Menu_Image_Click1", "Beg");
    if (list.SelectedRow() < 0 || !v.windows) return Say(list, kImageNotFound, MsgIcon::Critical);
    const MenuRow row = SelectedMenuRow(list);
    const auto image = ImageOfSelection(list.WindowDataRoot(), row);
    if (!image) return;  // no image taken: nothing to open, nothing to say
    LogViewer(v, "Form_ArhData:Menu_Image_Click2", row.sub[3]);
    const bool work = list.Kind() == ExamListKind::Current;
    // A list of kind Current looks its organ and projection up with the Work variants, any other
    // kind with the plain ones. The two numbers together choose the default rotation, which is set
    // before the image window is created.
    const std::int32_t e = work ? НайтиНомерОрганаWork(v, row.sub[1]) : НайтиНомерОргана(v, row.sub[1]);
    const std::int32_t p = work ? НайтиНомерПроекцииWork(v, row.sub[2]) : НайтиНомерПроекции(v, row.sub[2]);
    v.ViewerRotateDefault = OrganRotateDefaultBasic(v, e, p);
    LogViewer(v, "Form_ArhData:Menu_Image_Click3", row.sub[3] + " Rotate");
    if (!image->found) return Say(list, kImageNotFound, MsgIcon::Critical);
    // The capture station may be writing this very examination.
    if (list.FromWorkFolder()) WaitWhileCaptureMarker(v, &list);
    // The path is handed over as bytes in the station's code page with a closing zero, so a path
    // of 20 single-byte characters gives 21 entries.
    const std::string bytes = platform::ToAnsi(image->path, v.ctx.codePage);
    v.ViewerImagePathBytes.assign(bytes.begin(), bytes.end());
    v.ViewerImagePathBytes.push_back(0);
    v.ViewerWindowCaption = image->caption;
    LogViewer(v, "Form_ArhData:Menu_Image_Click4", "Beg create new form");
    // The flag holds only while the window is being created. It is cleared before the null test
    // below, so a creation that failed cannot leave it set for the next image.
    v.ImageFromWorkingData = list.FromWorkFolder();
    QWidget* w = v.windows->CreateImageWindow();
    v.ImageFromWorkingData = false;
    if (!w) return;  // the image window has said why
    w->setWindowIcon(list.RowIcon(row.icon));
    LogViewer(v, "Form_ArhData:Menu_Image_Click5", "Beg show new form");
    if (list.mainWindow()) list.mainWindow()->ShowChild(w, image->caption, 0, 0);
    LogViewer(v, "Form_ArhData:Menu_Image_Click6", "End show new form");
}

void DataOfSelectionCommand(Form_ArhData& list) {
    Viewer& v = list.viewer();
    if (list.SelectedRow() < 0 || !v.windows) return Say(list, kDataNotFound, MsgIcon::Warning);
    const MenuRow row = SelectedMenuRow(list);
    // The two vectors are searched separately because one examination may stand at different
    // positions in them, say 2 and 7. Both results are tested before the casts below, since -1 as
    // std::size_t would be a huge index.
    const int e = НайтиИндексВМассивеСнимков(list.WindowExams, int(list.WindowExams.size()), row.ExamId());
    const int r = НайтиИндексВБольшомМассивеСнимков(list.WindowIndexRows, int(list.WindowIndexRows.size()), row.ExamId());
    if (e < 0 || r < 0) return Say(list, kDataNotFound, MsgIcon::Critical);
    QWidget* w = v.windows->CreateExamDataWindow(list.WindowExams[std::size_t(e)], list.WindowIndexRows[std::size_t(r)]);
    if (w && list.mainWindow()) list.mainWindow()->ShowChild(w, DataCaptionOf(row), 13725, 9750);
}

void ReportOfSelectionCommand(Form_ArhData& list) {
    Viewer& v = list.viewer();
    if (list.SelectedRow() < 0 || !v.windows) return Say(list, kReportNotFound, MsgIcon::Critical);
    const MenuRow row = SelectedMenuRow(list);
    const auto path = ReportPathOf(list.WindowDataRoot(), row);
    if (!path) return Say(list, kReportNotFound, MsgIcon::Critical);
    // The wait comes after the path check, so a row without a report is refused at once.
    if (list.FromWorkFolder()) WaitWhileCaptureMarker(v, &list);
    QWidget* w = v.windows->CreateReportWindow(*path);
    if (!w) return Say(list, kReportNotFound, MsgIcon::Critical);
    if (list.mainWindow()) {
        if (list.mainWindow()->Image_Doc) w->setWindowIcon(list.mainWindow()->Image_Doc->pixmap());
        list.mainWindow()->ShowChild(w, ReportCaptionOf(row), 0, 0);
    }
}

void FindCommand(Form_ArhData& list) {
    Viewer& v = list.viewer();
    if (!v.windows || !v.windows->FindInExamList(list.WindowDataRoot(), list.Caption(), &list)) return;
    if (list.WindowIndexRows.empty()) return;
    // The criteria are read only after FindInExamList has returned true; a false result leaves the
    // list as it was.
    const ExamMatchOptions options{v.SurnamePrefixMatch, v.settings.ViewerSecNameOrID != 0};
    // The search runs over WindowIndexRows, not over the rows found before, so a second search
    // does not narrow the first.
    list.WindowFoundRows.clear();
    for (const auto& row : list.WindowIndexRows)
        if (ExamRowMatches(row, v.FindCriteria, options)) list.WindowFoundRows.push_back(row);
    // Every row matched: the list stays as it is, in normal mode.
    if (list.WindowFoundRows.size() == list.WindowIndexRows.size()) return;
    // No match at all also comes here, with a count of 0; only a search that matches every row
    // leaves early.
    list.FillFoundRows(int(list.WindowFoundRows.size()));
}

// The folder is read again before the fill, and the fill is the one Restore uses, so a refresh
// also ends the display of found rows.
void RefreshCommand(Form_ArhData& list) {
    if (list.FromWorkFolder()) WaitWhileCaptureMarker(list.viewer(), &list);
    // A list that can no longer be read has said why; its window has nothing left to show.
    if (!list.ПодготовитьСписокСнимков(list.WindowDataRoot())) return list.Command_Close_Click();
    list.FillNormalRows();
}

void PhysicianMessageCommand(Form_ArhData& list) {
    // An empty list has no examination to write about.
    if (list.SelectedRow() < 0) return;
    // The note must be filled before the dialog loads: Form_Load takes its heading from
    // PendingViewerNote, and sending writes that same record.
    FillPendingViewerNote(list.viewer(), SelectedMenuRow(list));
    Form_Message note(list.viewer(), &list);
    note.Form_Load();
    note.exec();
}

}  // namespace

// Calling this twice would connect each action again and run its command twice per click.
void AttachListCommands(Form_ArhData& list) {
    Form_ArhData* l = &list;
    list.onRightButton = [l](const QPoint& at) { l->Menu_ShotcatMain->popup(l->ListView1->viewport()->mapToGlobal(at)); };
    // 13 is the carriage return character, not Qt::Key_Return, so the caller has to pass that
    // code. The result tells it whether the key was used.
    list.onKeyPress = [l](int key) {
        if (key != 13) return false;
        ImageOfSelectionCommand(*l);
        return true;
    };
    // The list is the context object, so the connections end with it. The inner lambda drops the
    // signal's checked argument, which lets plain functions and lambdas share one form.
    const auto on = [l](QAction* a, auto step) { QObject::connect(a, &QAction::triggered, l, [l, step] { step(*l); }); };
    on(list.Menu_Image, ImageOfSelectionCommand);
    on(list.Menu_Data, DataOfSelectionCommand);
    on(list.Menu_Report, ReportOfSelectionCommand);
    on(list.Menu_QuickView, [](Form_ArhData& f) { f.ShowQuickView(); });
    on(list.Menu_Sound, [](Form_ArhData& f) {
        if (f.SelectedRow() >= 0) PlaySoundOfSelection(f.WindowDataRoot(), SelectedMenuRow(f));
    });
    on(list.Menu_Find, FindCommand);
    on(list.Menu_Restore, [](Form_ArhData& f) { f.FillNormalRows(); });
    on(list.Menu_Statistics, [](Form_ArhData& f) {
        Form_Statistics box(f.viewer(), &f);
        box.ShowCount(f.Caption(), f.RowCount());
    });
    on(list.Menu_Refresh, RefreshCommand);
    on(list.Menu_PhysicianMess, PhysicianMessageCommand);
}

}  // namespace archiveviewer
