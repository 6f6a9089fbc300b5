#pragma once
// The recording window of the voice note: record and stop, a progress bar over the
// longest recording, the running second, and playback of the examination's note.
#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <string>

#include "core/app_context.h"
#include "platform/ui/wave_audio.h"

namespace report {

class Form_Record final : public QDialog {
  public:
    // Records into recordingFile for at most `seconds`; Command_WAV plays voiceNote.
    Form_Record(const core::AppContext& ctx, const std::string& recordingFile, const std::string& voiceNote,
                int seconds, QWidget* parent = nullptr);
    ~Form_Record() override;

    void MMControl1_Record();
    void MMControl1_Stop() { close(); }
    void Timer1_Timer();
    void Command_WAV_Click();
    bool RecordingStarted() const { return started_; }
    int Ticks() const { return ticks_; }

    QProgressBar* ProgressBar1;
    QLabel* Label_Sec;
    QWidget* MMControl1;
    QPushButton* Command_Record;
    QPushButton* Command_Stop;
    QPushButton* Command_WAV;
    QTimer* Timer1;
    // Tests put a recorder that needs no device in place before recording starts.
    std::function<bool()> startRecording;
    std::function<void()> saveRecording;

  protected:
    void closeEvent(QCloseEvent* e) override;
    void done(int r) override;

  private:
    void Unload();
    const core::AppContext& ctx_;
    std::string voiceNote_;
    platform::ui::WaveRecorder recorder_;
    int ticks_ = 0;
    bool started_ = false;
    bool saved_ = false;
};

}  // namespace report
