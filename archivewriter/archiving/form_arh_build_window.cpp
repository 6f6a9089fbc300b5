/*
 * Turns the calls of a running disc image build into changes on the widgets of one Form_Arh, and
 * answers its preview and catalogue queries with the writer's context and settings. The adapter
 * keeps no progress of its own: the range, the value and the disc label are read back from the
 * controls that show them. The build blocks the window's thread, so the progress bar, shape and
 * counter are repainted at once instead of waiting for the event loop.
 */
#include "archivewriter/archiving/form_arh_build_window.h"

#include "archivewriter/archiving/form_arh_list.h"
#include "archivewriter/selection/exam_catalogue_names.h"
#include "archivewriter/selection/exam_previews.h"

namespace archivewriter {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// The window must outlive this object, and its RichTextBox1 must already exist, as it is
// dereferenced here.
FormArhBuildWindow::FormArhBuildWindow(Form_Arh& f) : f_(f), warnings_(*f.RichTextBox1) {}

void FormArhBuildWindow::SetBusyPointer(bool busy) { SetHourglass(f_, busy); }

// A maximum of 0 would make Qt show a busy indicator instead of a filling bar.
void FormArhBuildWindow::SetProgressRange(std::int32_t max) {
    f_.ProgressBar1->setRange(0, max);
    f_.ProgressBar1->setValue(0);
}

std::int32_t FormArhBuildWindow::ProgressMax() const { return f_.ProgressBar1->maximum(); }

void FormArhBuildWindow::SetProgressValue(std::int32_t value) {
    // The build runs in one go on the window's thread: only what it repaints is seen.
    f_.ProgressBar1->setValue(value);
    f_.ProgressBar1->repaint();
}

void FormArhBuildWindow::PaintTimerShape(std::uint32_t rgb) {
    // The mask drops the top byte and the padding keeps six digits: 0xFF0000FF becomes "#0000ff",
    // where unpadded hex would give "#ff".
    f_.Shape1->setStyleSheet(QString("background-color: #%1;").arg(rgb & 0xFFFFFF, 6, 16, QChar('0')));
    f_.Shape1->repaint();
}

void FormArhBuildWindow::ShowCountText(const std::string& text) {
    f_.Label_Count->setText(Q(text));
    f_.Label_Count->repaint();
}

void FormArhBuildWindow::MarkStepDone(int step, const std::string& caption) {
    MarkStep(f_, step, StepLook::Done, caption);
}

void FormArhBuildWindow::DisableBeginButton() { f_.Command_Begin->setEnabled(false); }

std::string FormArhBuildWindow::DiscLabelCaption() const { return f_.Label_LabelVol->text().toStdString(); }

std::int32_t FormArhBuildWindow::ВосстановитьPreview(const std::string& examId, std::int32_t& second) {
    ArchiveWriter& w = f_.Writer();
    return selection::ВосстановитьPreview(w.ctx, w.settings, examId, second);
}

std::string FormArhBuildWindow::НайтиЗону(std::int32_t examNumber) {
    return selection::НайтиЗону(f_.Writer().ctx, examNumber);
}

std::string FormArhBuildWindow::НайтиПроекцию(std::int32_t projectionNumber) {
    return selection::НайтиПроекцию(f_.Writer().ctx, projectionNumber);
}

}  // namespace archivewriter
