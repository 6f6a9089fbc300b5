#pragma once
// The own actions of Form_Menuc's items, connected at the main window's load.
#include <string>

#include "core/app_context.h"

namespace shell {

struct Workstation;
class Form_Main;

void ConnectMenuHandlers(Workstation& ws, Form_Main& w);

// The medical disc's summary from its index file ([MD] TS bytes, [MD] Cnt files).
std::string MedicalDiscSummary(const core::AppContext& ctx, const std::string& indexFile);
// The print module's saved profiles over its own, in the program folder and in Print.
void RestorePrintProfiles(const core::AppContext& ctx);

}  // namespace shell
