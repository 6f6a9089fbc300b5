#pragma once
// The tool's window for a medical disc (`/b`): the phase of the burn, its progress and how
// it ended; the burn itself is polled by the window's timer.
#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <cstdint>
#include <string>

#include "core/app_context.h"
#include "tools/pyrel/burn_job.h"

namespace pyrel {

class Form_Pyrel : public QDialog {
  public:
    Form_Pyrel(const core::AppContext& ctx, BurnJob& job, QWidget* parent = nullptr);

    QLabel* Label_Title;
    QLabel* Label_Phase;
    QProgressBar* ProgressBar1;
    QLabel* Label_Result;
    QPushButton* Command_Close;
    QTimer* Timer_Burn;

    // One poll of the burn and what the window shows of it.
    void Timer_Burn_Timer();

  private:
    std::string Text(const char* key, const char* def) const;
    // A failed burn's answer (result below 0) in the station's language.
    std::string FailureText(std::int32_t result, const std::string& message) const;
    const core::AppContext& ctx_;
    BurnJob& job_;
};

}  // namespace pyrel
