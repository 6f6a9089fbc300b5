#pragma once
// Preparing the exam catalogue in the work folder on the capture station: organ.ini and
// engorgan.ini copied from <AppPath>\Author or built from the main window's language
// files, and the icon files copied in; and the copies of the catalogue and list folders
// that the unload makes into the backup folder. Nothing here shows a message; failed
// copies and writes are ignored.
#include <string_view>

#include "core/app_context.h"
#include "core/station_settings.h"
#include "workstation/examstore/exam_store.h"

namespace exposure {

// Does nothing while archive data are shown or for the physician role.
void ПодготовитьОрганыПроекцииИконкиВWorkPath(const core::AppContext& ctx, const core::StationSettings& s,
                                              const examstore::ExamStore& store);

// Every <source>\*.dat over <target>\<same name>; the target folder is not created.
void ПереносКаталогаDat(std::string_view source, std::string_view target);
// Every <source>\*.ico, then engorgan.ini and organ.ini when they exist.
void ПереносЗонаПроекцияИконка(std::string_view source, std::string_view target);

}  // namespace exposure
