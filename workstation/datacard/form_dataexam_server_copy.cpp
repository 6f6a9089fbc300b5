// The card's copy of the examination's image, as a DICOM file, into the DICOM server's
// folder. The file is written to a temporary file of our own, copied beside its final name
// and renamed, so the server never sees a half-written file or another examination's.
#include <QApplication>
#include <unistd.h>

#include <QTimer>
#include <atomic>
#include <filesystem>

#include "core/control_text.h"
#include "core/event_log.h"
#include "core/file_helpers.h"
#include "core/language.h"
#include "core/settings_access.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "workstation/datacard/form_dataexam.h"
#include "workstation/examstore/exam_id.h"
#include "workstation/examstore/store_messages.h"

namespace datacard {

namespace {

using platform::ui::MsgButtons;
using platform::ui::MsgDefault;
using platform::ui::MsgIcon;
using platform::ui::MsgResult;

constexpr int kBeepGapMs = 550;

// A name in AppPath\Temp that no other send of this or another program run uses.
std::string TemporaryDicomPath(const core::AppContext& ctx) {
    static std::atomic<unsigned> counter{0};
    return ctx.AppPath + "\\Temp\\server_copy_" + std::to_string(::getpid()) + "_" + std::to_string(++counter) + ".dcm";
}

// The copy under "<name>.part", renamed over the final name once whole.
bool CopyIntoServerFolder(const std::string& from, const std::string& to) {
    const std::string part = to + ".part";
    core::DeleteFileForce(part);
    if (!platform::CopyFileTo(from, part, false)) {
        core::DeleteFileForce(part);
        return false;
    }
    std::error_code error;
    std::filesystem::rename(platform::ResolvePath(part), platform::ResolvePath(to), error);
    if (error) {
        core::DeleteFileForce(part);
        return false;
    }
    return true;
}

}  // namespace

void Form_DataExam::Commn_SendToDICOMServer_Click() {
    core::AppContext& ctx = env_.ctx;
    const examstore::ExamRecord& exam = env_.store.CurrentExam;
    if (exam.imageTaken != 1) {
        examstore::ShowBox(ctx, core::LangTextSave(ctx, "Form_Main", "Messages", "String1093", "The image are not present"),
                           MsgIcon::Warning);
        return;
    }
    if (exam.dicomState == "5" &&
        examstore::ShowBox(ctx,
                           core::LangTextSave(ctx, "Form_Main", "Messages", "String1092",
                                              "The image was already sent to DICOM server. To send again?"),
                           MsgIcon::Warning, MsgButtons::YesNo, MsgDefault::Second) != MsgResult::Yes)
        return;
    // The identifier names the file in a folder of another system: only a well-formed one.
    const std::string examId = core::TrimAtControl(exam.ExamId);
    if (!examstore::CheckExamId(examId)) {
        core::LogError(ctx, "server copy: bad examination identifier", exam.ExamId);
        examstore::ShowBox(ctx, "Media Storage SCU service was not successful! Execute again!", MsgIcon::Warning);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::string& folder = env_.settings.ServerDICOMPath;
    const bool present = core::IniGetInt(ctx, "DICOM", "NoCheckServerDICOMPath", 0) != 0 || core::FolderWritable(folder);
    if (!present) {
        QApplication::restoreOverrideCursor();
        examstore::ShowBox(ctx, "DICOM server is not found", MsgIcon::Critical);
        return;
    }
    const std::string temporary = TemporaryDicomPath(ctx);
    core::DeleteFileForce(temporary);
    bool sent = false;
    if (env_.CreateDICOMFile && env_.CreateDICOMFile(temporary) > 0)
        sent = CopyIntoServerFolder(temporary, folder + "\\" + examId + ".dcm");
    core::DeleteFileForce(temporary);
    QApplication::restoreOverrideCursor();
    if (!sent) {
        core::LogError(ctx, "server copy not written", folder);
        examstore::ShowBox(ctx, "Media Storage SCU service was not successful! Execute again!", MsgIcon::Warning);
        return;
    }
    // Three beeps, 550 ms apart, while the card stays usable.
    QApplication::beep();
    QTimer::singleShot(kBeepGapMs, [] { QApplication::beep(); });
    QTimer::singleShot(2 * kBeepGapMs, [] { QApplication::beep(); });
}

}  // namespace datacard
