// The burn progress timer: every half second it reads the tool's progress file, shows it,
// decides when the burn has finished, asks for the verification and ends the burn with the
// window's buttons in their end state.
#include "archivewriter/archiving/burn_answers.h"
#include "archivewriter/archiving/burn_texts.h"
#include "archivewriter/archiving/form_arh.h"
#include "archivewriter/common/writer_logs.h"
#include "archivewriter/common/writer_messages.h"
#include "core/utf8_chars.h"
#include "platform/sys/files.h"

namespace archivewriter {

namespace {

using platform::ui::MsgIcon;

QString Q(const std::string& s) { return QString::fromStdString(s); }
QString U(const char* s) { return QString::fromUtf8(s); }
std::string N(std::int32_t n) { return std::to_string(n); }

// Closes a burn in the log: BurnFinish writes it as an entry of its own, BurnStop appends it to
// the error entry.
const std::string kStopSeparator = " Stop burning" + std::string(102, '-');

// Counts characters, not bytes: a Cyrillic letter takes two bytes in UTF-8.
std::size_t Chars(const std::string& s) { return core::SplitUtf8Chars(s).size(); }

// The first `n` characters of a text that has at least `n`.
std::string FirstChars(const std::string& s, std::size_t n) {
    std::string out;
    for (std::string_view c : core::SplitUtf8Chars(s)) {
        if (n-- == 0) break;
        out += c;
    }
    return out;
}

constexpr const char* kVerifiedText = "Запись закончена";
constexpr const char* kCheckDiscText = "Запись закончена. Проверьте записанный диск";

}  // namespace

// BurnTickCount is the burn's clock: the tool is started at tick 5 and its state is read from tick
// 11 on. Each reading is shown, then leads to the stop after lasting errors, to the verification,
// to an end with a warning, or simply to the next tick.
void Form_Arh::Timer_WriteCD_Timer() {
    // A message box or a slow read may let the event loop run: a tick never overlaps another.
    if (burnTickRunning_) return;
    burnTickRunning_ = true;
    // Clears the flag on every way out, the early return after BurnStop included; a flag left set
    // would silence all later ticks.
    struct Done {
        bool& running;
        ~Done() { running = false; }
    } done{burnTickRunning_};

    setCursor(Qt::BusyCursor);
    // Tested for equality, so that the tool is started once in a burn and not again on the
    // following ticks.
    if (Burn.BurnTickCount == 5) StartBurningTool('w');
    if (Burn.BurnTickCount > 10) {
        std::int32_t lResult = 0;
        std::string sMessage, sPhase, sState;
        const std::int32_t status = GetBurnState(lResult, sMessage, sPhase, sState);
        LogBurning(w_.ctx, w_.settings,
                   "s=" + N(Burn.BurnTickCount) + ", n=0, sState=" + sState + ", GetBurnState=" + N(status) +
                       ", lResult=" + N(lResult));
        Label_Funct->setText(QString::number(status));
        Label_Result->setText(QString::number(lResult));
        Label_Message->setText(Q(sMessage));
        Label_Phase->setText(Q(sPhase));
        Label_State->setText(Q(sState));

        const bool failed = status < 0 || lResult < 0;
        // StatusErrorCount counts failures in a row, since one good reading sets it back to 0. The
        // first 101 failures are only counted and the 102nd stops the burn, after about 51 seconds
        // at two ticks a second.
        if (failed && Burn.StatusErrorCount > 100) {
            // The tick ends with the Stop: nothing of it carries into the next burn.
            BurnStop(status, lResult);
            ++Burn.BurnTickCount;
            return;
        }
        Burn.StatusErrorCount = failed ? Burn.StatusErrorCount + 1 : 0;

        std::int32_t percent = 0;
        const auto show = [&](std::int32_t p) {
            percent = p;
            // A number outside the bar's range leaves the bar alone but still counts as the
            // percentage in the decisions below.
            if (p > 0 && p <= ProgressBar1->maximum()) {
                ProgressBar1->setValue(p);
                ProgressBar1->repaint();
            }
        };
        const std::size_t stateChars = Chars(sState);
        // The state is expected to begin with the percentage. "100% ..." gives 100 from its first
        // three characters; for "45% ..." these are "45%", which is no number, and the
        // two-character reading below gives 45.
        if (stateChars >= 4)
            if (const auto n = AnswerNumber(FirstChars(sState, 3))) show(*n);
        // Skipped at 100, because the first two characters would turn it into 10.
        if (stateChars >= 3 && percent != 100)
            if (const auto n = AnswerNumber(FirstChars(sState, 2))) show(*n);

        if (Chars(sPhase) > 10) {
            const QString pp = QString::number(percent) + "%";
            if (sPhase == "Writing Lead-in") Label_Count->setText(U(BurnText(w_.ctx, "Создание образа диска  ")) + pp);
            else if (sPhase == "Writing tracks") Label_Count->setText(U(BurnText(w_.ctx, "Прожиг треков  ")) + pp);
            else if (sPhase == "Writing Lead-out") Label_Count->setText(U(BurnText(w_.ctx, "Закрытие образа диска  и проверка  ")) + pp);
            if (sPhase.starts_with("Error") || sPhase.starts_with("Fatal Error")) Label_Count->setText(U(BurnText(w_.ctx, "Ошибка...")));
            // Remembers that the progress was seen in the middle range at least once. Without this
            // a finished burn does not reach the verification, only the warning after tick 100.
            if (percent >= 11 && percent <= 82) Burn.TracksSeen = true;
        }

        // "Process finished" holds no number, so the percentage is then 0; a state that reads as
        // any other number but 100 does not count as finished.
        const bool finished = sState == "Process finished" && (percent == 0 || percent == 100) && status == 1;
        if (finished && lResult == 0 && Burn.TracksSeen) {
            // Runs again on each tick that still reports a clean finish, until BurnVerification
            // ends the burn.
            BurnVerification();
        } else {
            // Kept aside because BurnFinish sets the counter to 0 before it asks for the log
            // entry.
            const std::int32_t tick = Burn.BurnTickCount;
            const auto entry = [tick](const char* what) {
                return [tick, what] { return "s" + N(tick) + ", GetVerifyState: " + what; };
            };
            // A finish with a positive result number, or without tracks seen, is given until tick
            // 100 to turn into a clean one before the operator is warned.
            if (finished && tick > 100 && Burn.TracksSeen)
                BurnFinish("Запись закончена с замечаниями проверки. Обязательно проверьте записанный диск",
                           entry("Warning"), BurnEnd::Warned);
            else if (finished && tick > 100)
                BurnFinish("Система сообщила об окончании записи, но проверка не подтвердила правильность записи. "
                           "Обязательно проверьте записанный диск",
                           entry("WarningNoErrorBurn"), BurnEnd::Warned);
            // Reads the counter itself, not the copy: after one of the endings above it is 0, so
            // the burn is not ended twice. 3500 ticks at half a second are about 29 minutes.
            if (Burn.BurnTickCount > 3500) {
                if (percent == 0 || percent == 100)
                    BurnFinish("Запись закончена по лимиту времени. Сообщения об успешности записи от дисковода не "
                               "было. Проверьте записанный диск",
                               entry("TimeOut2"), BurnEnd::Warned);
                else
                    BurnFinish("Возможно запись успешно завершена, но дисковод не сообщает о результате записи. "
                               "Проверьте записанный диск",
                               entry("TimeOut3"), BurnEnd::Warned);
            }
        }
    }
    ++Burn.BurnTickCount;
}

// One poll of the verification, made from the burn timer's tick. A negative code means no answer
// yet: the timer keeps running and the next tick asks again. Any other code ends the burn, either
// as verified or with the request to check the disc.
void Form_Arh::BurnVerification() {
    std::int32_t lResult = 0;
    std::string sMessage;
    const std::int32_t result = GetVerifyState(lResult, sMessage);
    unsetCursor();
    Label4->setText(QString::number(result));
    Label5->setText(QString::number(lResult));
    Label6->setText(Q(sMessage));
    ++Burn.VerifyPollCount;
    if (result < 0) {
        LogBurning(w_.ctx, w_.settings, "s" + N(Burn.BurnTickCount) + ", GetVerifyState<0");
    } else {
        // A code of 0 is an answer too, but not a confirmed one, so it ends as Warned.
        const bool verified = result == 1 && lResult >= 0 && sMessage != "Verification failed";
        // As the Part's order has it, this entry follows the reset and so shows the count 0.
        BurnFinish(verified ? kVerifiedText : kCheckDiscText,
                   [this, verified] {
                       return "s" + N(Burn.BurnTickCount) +
                              (verified ? ", GetVerifyState: Yes" : ", GetVerifyState: Error");
                   },
                   verified ? BurnEnd::Verified : BurnEnd::Warned);
    }
    // BurnFinish sets this count to 0, so the time-out is reached only through polls without an
    // answer, at the 3501st of them.
    if (Burn.VerifyPollCount > 3500) {
        const std::int32_t tick = Burn.BurnTickCount;
        BurnFinish(kCheckDiscText, [tick] { return "s" + N(tick) + ", GetVerifyState: TimeOut"; }, BurnEnd::Warned);
    }
}

// The common end of verified and doubtful burns. The timer is stopped first, since the message box
// runs the event loop and further ticks would come in behind it. The log entry is passed as a
// function and called after the reset, so a caller that wants the old tick in it must capture that
// beforehand. BurnEnded comes last, when the window and the log are complete.
void Form_Arh::BurnFinish(const char* message, const std::function<std::string()>& logEntry, BurnEnd end) {
    Timer_WriteCD->stop();
    Burn.VerifyPollCount = 0;
    Burn.BurnTickCount = 0;
    Burn.TracksSeen = false;
    Cmd_Test->setEnabled(true);
    Command_Exit->setEnabled(true);
    Command_Exit->setText(U(BurnText(w_.ctx, "Закончить")));
    Command_Burn->setEnabled(true);
    ProgressBar1->setValue(0);
    Label_Count->setText(U(BurnText(w_.ctx, "Закрытие образа диска  и проверка")));
    Label_Volume->setText(U(BurnText(w_.ctx, kVerifiedText)));
    Lbl4->setVisible(true);
    unsetCursor();
    ShowWriterMessage(w_.ctx, BurnText(w_.ctx, message), MsgIcon::Warning);
    LogBurning(w_.ctx, w_.settings, logEntry());
    LogBurning(w_.ctx, w_.settings, kStopSeparator);
    BurnEnded(end);
}

// The end of a burn whose state could not be read or stayed negative. Unlike BurnFinish it logs
// before the counters are reset, so the entry shows the tick and codes of the failure.
void Form_Arh::BurnStop(std::int32_t status, std::int32_t lResult) {
    Timer_WriteCD->stop();
    unsetCursor();
    // The link is empty when no archiving run has set it; the message then does not say that the
    // archive data are prepared.
    const bool prepared = BurnLink.commitStarted && BurnLink.commitStarted();
    ShowWriterMessage(w_.ctx,
                      BurnText(w_.ctx, prepared ? "Архивные данные подготовлены, но не удается нормально завершить процесс прожига "
                                 "CD/DVD диска. Попробуйте заменить диск и прожечь его методом копирования."
                               : "Не удается нормально завершить процесс прожига CD/DVD диска. Попробуйте заменить "
                                 "диск и прожечь его методом копирования."),
                      MsgIcon::None);
    LogBurning(w_.ctx, w_.settings,
               "s" + N(Burn.BurnTickCount) + ", ErrorGetBurnState, i=" + N(status) + ", j=" + N(lResult) +
                   kStopSeparator);
    // Kept for the service engineer: the tool's last word on the failed burn.
    platform::CopyFileTo(w_.ctx.AppPath + "\\" + kWriteMedia, w_.ctx.AppPath + "\\" + kWriteMediaErr, false);
    Burn.VerifyPollCount = 0;
    Burn.BurnTickCount = 0;
    Burn.TracksSeen = false;
    BurnNotPossible();
    OpenDriveWindows();
    // Reported after the message, the log and the file copy. Stopped tells the listeners that
    // nothing is known to be written.
    BurnEnded(BurnEnd::Stopped);
}

}  // namespace archivewriter
