// The archive writer's exchange with the burning tool: its command lines, the answer
// readers, the blank-disc check, the start of a burn and the drive windows for burning by
// hand. The burn itself is followed by the timer (burn_progress_timer.cpp).
#include <QDesktopServices>
#include <QDir>
#include <QUrl>
#include <unistd.h>

#include <stdexcept>
#include <thread>

#include "archivewriter/archiving/burn_answers.h"
#include "archivewriter/archiving/burn_texts.h"
#include "archivewriter/archiving/burn_request_splice.h"
#include "archivewriter/archiving/form_arh.h"
#include "archivewriter/archiving/run_commit.h"
#include "archivewriter/common/settings_readers.h"
#include "archivewriter/common/writer_files.h"
#include "archivewriter/common/writer_language.h"
#include "archivewriter/common/writer_logs.h"
#include "archivewriter/common/writer_messages.h"
#include "core/file_helpers.h"
#include "core/settings_access.h"
#include "platform/sys/codepage.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "platform/sys/process.h"

namespace archivewriter {

namespace {

using platform::ui::MsgButtons;
using platform::ui::MsgIcon;
using platform::ui::MsgResult;

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string N(std::int32_t n) { return std::to_string(n); }

// The bytes of a file opened with others reading too; nullopt when it cannot be opened.
std::optional<std::string> ReadShared(const std::string& path, std::size_t limit = std::size_t(-1)) {
    const int fd = platform::OpenFileFd(path, platform::OpenMode::Read);
    if (fd < 0) return std::nullopt;
    std::string bytes;
    char buf[65536];
    while (bytes.size() < limit) {
        const ssize_t n = ::read(fd, buf, std::min(sizeof buf, limit - bytes.size()));
        if (n <= 0) break;
        bytes.append(buf, std::size_t(n));
    }
    ::close(fd);
    return bytes;
}

enum class AnswerLoad { Missing, NoCopy, Loaded };

// Steps 1 to 4 of every answer reader: the answer copied over its working copy and the copy
// read as text. A copy that fails must not leave the last poll's answer to be read as this
// one.
AnswerLoad LoadAnswer(const core::AppContext& ctx, const char* name, const char* copyName, std::string& text) {
    const std::string answer = ctx.AppPath + "\\" + name, copy = ctx.AppPath + "\\" + copyName;
    if (core::FileSizeOrMissing(answer) < 1) return AnswerLoad::Missing;
    if (!platform::CopyFileTo(answer, copy, false, platform::Durability::Cached) || core::FileSizeOrMissing(copy) < 1)
        return AnswerLoad::NoCopy;
    const auto bytes = ReadShared(copy);
    if (!bytes || bytes->empty()) return AnswerLoad::NoCopy;
    text = AnswerText(*bytes, ctx.codePage);
    return AnswerLoad::Loaded;
}

const char* kBurningCancelled = "Отмена прожига";
const char* kFinishCaption = "Закончить";

}  // namespace

void Form_Arh::ConnectBurning() {
    connect(Command_Burn, &QPushButton::clicked, this, [this] { Command_Burn_Click(); });
    connect(Cmd_Explor, &QPushButton::clicked, this, [this] { OpenDriveWindows(); });
    connect(Cmd_Explorer, &QPushButton::clicked, this, [this] { OpenDriveWindows(); });
    connect(Timer_WriteCD, &QTimer::timeout, this, [this] { Timer_WriteCD_Timer(); });
    for (QPushButton* b : {Command_Burn, Cmd_Explor, Cmd_Explorer}) b->setEnabled(true);
    // The status trace of the burn is for the service engineer, outside what the operator
    // sees: shown it would lie over the disc label.
    for (QLabel* l : {Label_Funct, Label_Result, Label_Message, Label_Phase, Label_State}) l->hide();
}

std::int32_t Form_Arh::GetMediaState(std::int32_t& lResult, std::string& sWriteable, std::string& sTrackNumber,
                                     std::string& sSessionNumber) {
    std::string text;
    std::int32_t result = -1;
    switch (LoadAnswer(w_.ctx, kMediaInfo, kMediaInfoCopy, text)) {
        case AnswerLoad::Missing: result = -1; break;
        case AnswerLoad::NoCopy: result = -2; break;
        case AnswerLoad::Loaded: result = ReadMediaText(text, lResult, sWriteable, sTrackNumber, sSessionNumber); break;
    }
    LogBurning(w_.ctx, w_.settings,
               "GetMediaState=" + N(result) + ", lResult=" + N(lResult) + ", sWriteable=" + sWriteable +
                   ", sTrackNumber=" + sTrackNumber + ", sSessionNumber=" + sSessionNumber);
    return result;
}

std::int32_t Form_Arh::GetBurnState(std::int32_t& lResult, std::string& sMessage, std::string& sPhase,
                                    std::string& sState) {
    std::string text;
    std::int32_t result = -1;
    switch (LoadAnswer(w_.ctx, kWriteMedia, kWriteMediaCopy, text)) {
        case AnswerLoad::Missing: result = -1; break;
        case AnswerLoad::NoCopy: result = -5; break;
        case AnswerLoad::Loaded: result = ReadBurnText(text, lResult, sMessage, sPhase, sState); break;
    }
    LogBurning(w_.ctx, w_.settings,
               "GetBurnState=" + N(result) + ", lResult=" + N(lResult) + ", sMessage=" + sMessage +
                   ", sPhase=" + sPhase + ", sState=" + sState);
    return result;
}

std::int32_t Form_Arh::GetVerifyState(std::int32_t& lResult, std::string& sMessage) {
    std::string text;
    std::int32_t result = -1;
    switch (LoadAnswer(w_.ctx, kVerify, kVerifyCopy, text)) {
        case AnswerLoad::Missing: result = -1; break;
        case AnswerLoad::NoCopy:
            result = 0;
            LogBurning(w_.ctx, w_.settings, "GetVerifyState, CopyFileVerify is false");
            break;
        case AnswerLoad::Loaded: {
            const auto read = ReadVerifyText(text, lResult, sMessage);
            if (!read) return 0;  // no usable Result: no entry
            result = *read;
            break;
        }
    }
    LogBurning(w_.ctx, w_.settings,
               "GetVerifyState=" + N(result) + ", lResult=" + N(lResult) + ", sMessage=" + sMessage);
    return result;
}

std::string Form_Arh::ReadDiscLabel() {
    const std::string path = w_.settings.TempDrive + "\\Exams\\label.dat";
    if (FileExistsFlag(path) != 1) return "";
    const auto bytes = ReadShared(path, 11);
    if (!bytes) return "";
    // A short file leaves the rest of the 11 characters blank.
    return platform::FromAnsi(*bytes + std::string(11 - bytes->size(), ' '), w_.ctx.codePage);
}

void Form_Arh::StartBurningTool(char command) {
    const std::string drive = CdWriteDrive(w_.ctx);
    const std::string written = w_.ctx.AppPath + "\\Pyrel.exe";
    const std::filesystem::path tool = platform::ResolveProgram(written);
    const std::vector<std::string> argv{tool.empty() ? written : tool.string(),
                                        std::string("/") + command + drive.substr(0, 1)};
    // Minimized with focus; the tool is never waited for: only its files are read.
    if (hooks_.startProgram) hooks_.startProgram(argv, 2);
    else if (!tool.empty()) platform::StartProgramArgs(argv, 2);
}

bool Form_Arh::CheckBlankDisc(const std::vector<std::string>& files, bool burnStart) {
    for (;;) {
        for (const std::string& f : files) core::DeleteFileForce(w_.ctx.AppPath + "\\" + f);
        if (burnStart) {
            LogBurning(w_.ctx, w_.settings, "Burning_Begin" + std::string(112, '_'));
            Label_Volume->clear();
        }
        Label_Count->setText(QString::fromUtf8(BurnText(w_.ctx, "Проверка диска...")));
        ProgressBar1->setMaximum(20);
        ProgressBar1->setValue(1);
        StartBurningTool('m');

        std::int32_t lResult = -2;
        std::string sWriteable, sTrackNumber, sSessionNumber;
        std::int32_t result = GetMediaState(lResult, sWriteable, sTrackNumber, sSessionNumber);
        for (int poll = 2; result < 0 && poll <= 20; ++poll) {
            ProgressBar1->setValue(poll);
            ProgressBar1->repaint();
            if (BurnPollWait) BurnPollWait(500);
            else if (w_.ctx.clock) w_.ctx.clock->Sleep(500);
            else std::this_thread::sleep_for(std::chrono::milliseconds(500));
            result = GetMediaState(lResult, sWriteable, sTrackNumber, sSessionNumber);
        }
        lResult = -2;
        result = GetMediaState(lResult, sWriteable, sTrackNumber, sSessionNumber);
        const char* problem = nullptr;
        if (result < 0 || lResult < 0)
            problem = "Не удается определить тип диска. Замените диск и нажмите 'ОК' или отмените архивацию - "
                      "кнопка 'Отмена'";
        else if (sWriteable != "Yes" || !sTrackNumber.empty() || !sSessionNumber.empty())
            problem = "Нет диска или не подходящий диск. Замените диск на чистый и нажмите 'ОК' или отмените "
                      "архивацию - кнопка 'Отмена'";
        if (!problem) return true;
        if (ShowWriterMessage(w_.ctx, BurnText(w_.ctx, problem), MsgIcon::Warning, MsgButtons::OkCancel) != MsgResult::Ok) {
            close();
            if (!w_.ended) w_.EndProgram();
            return false;
        }
    }
}

void Form_Arh::BurnNotPossible() {
    Command_Exit->setEnabled(true);
    Command_Exit->setText(QString::fromUtf8(BurnText(w_.ctx, kFinishCaption)));
    Label_Count->setText(QString::fromUtf8(BurnText(w_.ctx, kBurningCancelled)));
    Label_Volume->setText(QString::fromUtf8(BurnText(w_.ctx, kBurningCancelled)));
    Command_Burn->setEnabled(false);
    Cmd_Test->setEnabled(true);
}

void Form_Arh::BurnEnded(BurnEnd end) {
    const BurnOutcome outcome{end, burnLabel_};
    // A listener may start another burn: the list is copied first.
    const auto listeners = BurnLink.ended;
    for (const auto& l : listeners)
        if (l) l(outcome);
}

void Form_Arh::BurnArchiveDisk() {
    const core::AppContext& ctx = w_.ctx;
    burnLabel_ = ReadDiscLabel();
    Label_LabelVol->setText(Q(burnLabel_));
    if (core::IniGetInt(ctx, "Archive", "BurnByHand", 0) == 1) {
        BurnNotPossible();
        return BurnEnded(BurnEnd::NotStarted);
    }
    if (!CheckBlankDisc(BurnStartExchangeFiles(), true)) return;
    // The tool burns the image drive as it stands: a file left there by a killed write
    // must not reach the disc.
    if (const std::vector<std::string> foreign = TemporariesInImage(w_.settings); !foreign.empty()) {
        LogArcHistory(ctx, w_.settings, "Create Achiv Burning refused: " + foreign.front());
        ShowWriterMessage(ctx,
                          LangTextSaveArchival(ctx, "Messages", "ImageHoldsForeignFile",
                                               "The disc image holds a file that is not part of it; nothing was "
                                               "burned. Start the archive writer again to remove it:",
                                               "Form_Arh") +
                              " " + foreign.front(),
                          MsgIcon::Critical);
        BurnNotPossible();
        return BurnEnded(BurnEnd::NotStarted);
    }

    LogArcHistory(ctx, w_.settings, "Create Achiv Burning");
    for (QPushButton* b : {Cmd_Test, Cmd_RusArch, Command_Exit, Command_Burn}) b->setEnabled(false);
    const auto fault = [&](const char* first) {
        if (first) ShowWriterMessage(ctx, first, MsgIcon::Warning);
        ShowWriterMessage(ctx, "Error burning. Contact with developers", MsgIcon::Warning);
        // Left with every button off the operator could only use the close box: the way out
        // of a burn that cannot start is offered as after a missing label.
        BurnNotPossible();
        BurnEnded(BurnEnd::NotStarted);
    };
    try {
        RichTextBox2->clear();
        RichTextBox3->clear();
        const std::string templatePath = ctx.AppPath + "\\" + kWriteRqTemplate;
        const auto templ = core::FileSizeOrMissing(templatePath) < 1 ? std::nullopt : ReadShared(templatePath);
        if (!templ || templ->empty()) return fault("Error burning. File WriteRqTemp.xml not found");

        burnLabel_ = ReadDiscLabel();
        if (burnLabel_.find_first_not_of(' ') == std::string::npos) {
            ShowWriterMessage(ctx,
                              ctx.LangCode == "Rus"
                                  ? "Проблема записи на CD/DVD диск. Попробуйте заменить диск и прожечь его методом "
                                    "копирования."
                                  : "Error burning. Restart program und use function 'Burning'  or use any software "
                                    "for CD/DVD burning",
                              MsgIcon::Warning);
            BurnNotPossible();
            OpenDriveWindows();
            return BurnEnded(BurnEnd::NotStarted);
        }
        const auto request = SpliceWriteRequest(*templ, platform::ToAnsi(w_.settings.TempDrive, ctx.codePage),
                                                platform::ToAnsi(burnLabel_, ctx.codePage));
        if (!request) return fault(nullptr);
        LogArcHistory(ctx, w_.settings, "Label=" + burnLabel_);
        RichTextBox3->setPlainText(Q(platform::FromAnsi(*request, ctx.codePage)));
        // The tool may read the request at any moment: it is replaced whole.
        const std::string requestPath = ctx.AppPath + "\\" + kWriteRq;
        core::DeleteFileForce(requestPath);
        if (!platform::WriteFileAtomic(requestPath, *request)) return fault(nullptr);
        core::DeleteFileForce(ctx.AppPath + "\\" + kVerify);
        core::DeleteFileForce(ctx.AppPath + "\\" + kVerifyCopy);
    } catch (const std::exception&) {
        return fault(nullptr);
    }
    ProgressBar1->setMaximum(100);
    ProgressBar1->setValue(0);
    // Every burn counts from the start: nothing of an earlier one carries over.
    Burn = BurnCounters{};
    Timer_WriteCD->start();
}

void Form_Arh::OpenInFileManager(const std::string& driveText) {
    std::string folder = platform::ResolvePath(driveText.substr(0, 2) + "\\").string();
    // The file manager alone when the drive is not there.
    if (!platform::IsFolder(folder)) folder = QDir::homePath().toStdString();
    if (hooks_.openFolder) hooks_.openFolder(folder);
    else QDesktopServices::openUrl(QUrl::fromLocalFile(Q(folder)));
}

void Form_Arh::OpenDriveWindows() {
    Label_LabelVol->setText(Q(ReadDiscLabel()));
    OpenInFileManager(w_.settings.TempDrive);
    OpenInFileManager(CdWriteDrive(w_.ctx));
}

void Form_Arh::Command_Burn_Click() {
    if (core::IniGetInt(w_.ctx, "Archive", "RusOperator", 0) == 1) BurnOnlySession = true;
    // Pressed while the automatic burn waits: this burn is that one.
    if (BurnPending) {
        BurnPending = false;
        StopAuto();
    }
    BurnArchiveDisk();
}

}  // namespace archivewriter
