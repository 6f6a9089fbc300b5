#pragma once
// At start the workstation names every missing language file of its main windows, so a
// broken installation shows at once; it goes on in every case.
#include "core/app_context.h"

namespace core {

// One error box "File <window>.<LangCode> is not found" per missing file of Form_Main,
// Form_User, Form_NewTemplate, Form_Histogramm, Form_DataExam, Form_Capture, Form_Archive.
void CheckLanguageFiles(const AppContext& ctx);

}  // namespace core
