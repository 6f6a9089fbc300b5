/*
 * Writes step results as keys of one ini section, whose name is fixed at construction; Restart
 * deletes the file, so it has to come before the first Write.
 */
#include "workstation/dicom/dicom_step_log.h"

#include "core/control_text.h"
#include "core/event_log.h"
#include "core/file_helpers.h"
#include "platform/sys/ini.h"

namespace dicom {

DicomStepLog::DicomStepLog(const core::AppContext& ctx, const platform::LocalTime& t)
    : ctx_(ctx), path_(core::ErrorFolderFile(ctx, "dicom.log")) {
    // Zero padding keeps the name's width constant: hour 9 and minute 7 give "09:07".
    const auto z = [](int v, int w) { return core::ZeroPad(std::int16_t(v), w); };
    section_ = z(t.year, 4) + "." + z(t.month, 2) + "." + z(t.day, 2) + " " + z(t.hour, 2) + ":" + z(t.minute, 2) +
               ":" + z(t.second, 2);
}

void DicomStepLog::Restart() { core::DeleteFileForce(path_); }

void DicomStepLog::Write(std::string_view key, std::string_view value) {
    platform::WriteProfileString(path_, section_, key, value, ctx_.codePage);
}

}  // namespace dicom
