#pragma once
// The archive writer window's progress bar and pointer as the index, database and
// working-data procedures drive them.
#include <algorithm>
#include <optional>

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
        // Painted at once, but not more often than the bar can show: a step of a thousand
        // rows would otherwise paint it a thousand times.
        const int step = std::max(1, (bar_->maximum() - bar_->minimum()) / kPaintsPerRange);
        if (!painted_ || value < *painted_ || value >= *painted_ + step || value >= bar_->maximum()) {
            bar_->repaint();
            painted_ = value;
        }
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
    static constexpr int kPaintsPerRange = 200;
    QWidget* window_;
    QProgressBar* bar_;
    std::optional<int> painted_;
    bool busy_ = false;
};

}  // namespace archivewriter
