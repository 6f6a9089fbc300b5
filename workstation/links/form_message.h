#pragma once
// The message window between stations, in both of its modes: to send (the main window's
// message command) it lists the other stations and records voice clips into the text; on
// receiving (the main window's message timer) it shows the message addressed to this
// station, names its sender and removes the message from the work folder.
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <string>

#include "core/app_context.h"
#include "core/station_settings.h"
#include "platform/ui/rich_text_box.h"
#include "platform/ui/wave_audio.h"

namespace links {

// The values that outlast the window, for the life of the program.
struct MessageSession {
    bool MessageSendMode = false;
    bool MessageWaiting = false;
    int recordingTicks = 0;     // the recording tick counter, 0 … 99
    bool restartMark = false;   // set after each saved clip: the next recording counts from 0
};

class Form_Message final : public QDialog {
  public:
    Form_Message(core::AppContext& ctx, core::StationSettings& s, MessageSession& session, QWidget* parent = nullptr);
    ~Form_Message() override;

    void Form_Load();
    void Command_SendTo_Click();
    void MMControl1_Record();
    void MMControl1_Stop();
    void Timer1_Timer();
    void Menu_Font_Click(const std::string& entry);

    platform::ui::RichTextBox* RichTextBox1;
    QComboBox* Combo_Console;
    QPushButton* Command_SendTo;
    QWidget* MMControl1;
    QPushButton* Command_Record;
    QPushButton* Command_Stop;
    QProgressBar* ProgressBar1;
    QTimer* Timer1;
    QLabel* Image1;
    QMenu* Menu_Font;

    // The recorder and the player; tests put ones in place that need no device.
    std::function<bool()> startRecording;
    std::function<bool()> saveRecording;
    std::function<void(const std::string& wav)> playClip;

    // A received message was shown (its files taken from the work folder).
    bool MessageShown() const { return shown_; }

  protected:
    void done(int r) override;
    void closeEvent(QCloseEvent* e) override;

  private:
    void AddStation(int n);
    void Unload();
    void StopSteps();

    core::AppContext& ctx_;
    core::StationSettings& s_;
    MessageSession& session_;
    platform::ui::WaveRecorder recorder_;
    bool recording_ = false;
    bool shown_ = false;
    bool unloaded_ = false;
};

}  // namespace links
