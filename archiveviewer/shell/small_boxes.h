#pragma once
// Three small fixed windows other windows show: the statistics box (how many rows a list
// holds), the wait box while a longer step runs, and the busy box while the capture station
// writes the working folder's examination list.
#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <string>

#include "archiveviewer/shell/viewer.h"

namespace archiveviewer {

class Form_Statistics : public QDialog {
  public:
    Form_Statistics(const Viewer& v, QWidget* parent = nullptr);
    // "Statistics |<caption>" and "Number of strings: <rows>", shown modally.
    void ShowCount(const std::string& ofCaption, long long rows);

    QLabel* Label_String;
    QPushButton* Command_Close;
};

// Loaded and shown without waiting, drawn at once, unloaded by its caller when the step is
// done; the hourglass pointer stays while it exists.
class Form5 : public QDialog {
  public:
    explicit Form5(QWidget* parent = nullptr);
    ~Form5() override;
    // Sets the message, shows the box and draws it before the caller's step runs.
    void ShowNow(const std::string& text);

    QLabel* Label1;
    QLabel* Label2;
};

// Closes at the first tick that finds the capture marker gone, and after the 67th tick in
// any case.
class Form_ServerIsBusy : public QDialog {
  public:
    Form_ServerIsBusy(const Viewer& v, QWidget* parent = nullptr);
    ~Form_ServerIsBusy() override;
    void Timer1_Timer();
    int Ticks() const { return ticks_; }

    QLabel* Label1;
    QProgressBar* ProgressBar1;
    QTimer* Timer1;

  protected:
    void showEvent(QShowEvent* e) override;  // centred on its owner

  private:
    const Viewer& v_;
    int ticks_ = 0;
};

inline constexpr int kBusyTicksAtMost = 67;

// Before the working folder's data are read: waits in the busy box while the capture
// station writes; returns at once when this station need not wait.
void WaitWhileCaptureMarker(const Viewer& v, QWidget* parent);

}  // namespace archiveviewer
