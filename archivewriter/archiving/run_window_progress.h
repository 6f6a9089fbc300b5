#pragma once
// The archive writer window's progress bar and pointer as the index, database and
// working-data procedures drive them.
#include <QProgressBar>
#include <QWidget>

#include "archivewriter/selection/archive_progress.h"

namespace archivewriter {

class WindowProgress final : public selection::ArchiveProgress {
  public:
    WindowProgress(QWidget* window, QProgressBar* bar) : window_(window), bar_(bar) {}
    ~WindowProgress() override { SetBusy(false); }
    void SetMaximum(int max) override { bar_->setMaximum(max); }
    void SetValue(int value) override {
        if (value <= bar_->maximum()) bar_->setValue(value);
        bar_->repaint();
    }
    void SetBusy(bool busy) override {
        if (busy == busy_) return;
        busy_ = busy;
        if (busy)
            window_->setCursor(Qt::WaitCursor);
        else
            window_->unsetCursor();
    }

  private:
    QWidget* window_;
    QProgressBar* bar_;
    bool busy_ = false;
};

}  // namespace archivewriter
