// The voice note: recorded in its window into Sound\exam.wav, kept as WAV\<ExamId>.wav
// and embedded in the report at the caret.
#include <QFile>
#include <algorithm>

#include "core/control_text.h"
#include "core/file_helpers.h"
#include "core/language.h"
#include "core/settings_access.h"
#include "platform/sys/files.h"
#include "platform/sys/ini.h"
#include "platform/ui/wave_audio.h"
#include "platform/ui/wave_file.h"
#include "workstation/examstore/store_messages.h"
#include "workstation/report/form_record.h"
#include "workstation/report/report_additions.h"

namespace report {

// The configured length is forced into 1 to 600 seconds, so an entry of 0 or -5 gives 1 and 5000
// gives 600. The fallback passed for the setting is 20.
RecordingLimits ReportAdditions::Limits() const {
    RecordingLimits l;
    l.seconds = std::clamp(core::IniGetIntSave(ctx_, "Report", "SoundRecordingTime", 20), 1, 600);
    return l;
}

// Puts an empty wave in place of the last recording, so an earlier examination's sound does not
// pass the size test in Command_Sound_Click. The empty wave in Temp is written once and then
// reused.
void ReportAdditions::СоздатьExamWav() {
    const std::string target = ctx_.AppPath + "\\Sound\\exam.wav";
    const std::string empty = ctx_.AppPath + "\\Temp\\tmp.wav";
    core::DeleteFileForce(target);
    if (core::FileExists(empty) != 1) platform::WriteFileAtomic(empty, platform::ui::EmptyWaveTemplate());
    platform::CopyFileTo(empty, target, false);
}

void ReportAdditions::Command_Sound_Click() {
    if (!ReportWritable()) return;
    std::string missing = Message("String1075");
    // A blank translation falls back to English, and the text is also written to the language
    // file, where the next lookup can find it.
    if (core::TrimAtControl(missing).empty()) {
        missing = "Sound is not recorded!";
        platform::WriteProfileString(ctx_.AppPath + "\\Lang\\Form_main." + ctx_.LangCode, "Messages", "String1075",
                                     missing, ctx_.codePage);
    }
    // The identifier becomes a file name below, so it is checked before a path is built from it.
    const std::string examId = core::TrimAtControl(l_.selectedRowText(11));
    if (!ReportIdUsable(examId)) return;
    const std::string voiceNote = ctx_.WorkPath + "\\WAV\\" + examId + ".wav";
    // Without a microphone nothing can be recorded: say so rather than store silence.
    if (!runRecordingWindow && !platform::ui::AudioInputPresent())
        return examstore::ShowBox(ctx_, missing, platform::ui::MsgIcon::Critical), void();
    СоздатьExamWav();
    VoiceNoteRecorded = false;
    const std::string recording = ctx_.AppPath + "\\Sound\\exam.wav";
    // Either branch sets the flag. The return leaves only the lambda, so the check after the
    // window runs in both cases.
    ModalAround([&] {
        if (runRecordingWindow) {
            VoiceNoteRecorded = runRecordingWindow(recording, voiceNote);
            return;
        }
        Form_Record window(ctx_, recording, voiceNote, Limits().seconds, editor_.Controls().Form_Main);
        window.exec();
        VoiceNoteRecorded = window.RecordingStarted();
    });
    if (!VoiceNoteRecorded) return;
    if (s_.UserMode != 3) Box().setEnabled(true);
    // A recording holds more than its 58-byte header; an empty copy is no note.
    const std::int32_t size = core::FileSizeOrMissing(recording);
    // Tested left to right: a recording of 58 bytes or less is not copied over an existing note,
    // and the copy's size is looked at only once copying succeeded.
    if (size <= std::int32_t(platform::ui::kWaveHeaderSize) || !platform::CopyFileTo(recording, voiceNote, false) ||
        core::FileSizeOrMissing(voiceNote) <= 0)
        return examstore::ShowBox(ctx_, missing, platform::ui::MsgIcon::Critical), void();
    EmbedFileAtCaret(voiceNote);
    if (s_.UserMode != 3) Box().setFocus();
}

}  // namespace report
