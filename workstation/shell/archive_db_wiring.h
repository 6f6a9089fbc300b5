#pragma once
// The archive databases and the legacy store in the running program: the service the main
// window's exit and the data card use, and the book's popup item of the archive search.
#include <memory>

#include "workstation/shell/legacy_store_services.h"

namespace shell {

struct Workstation;
class Form_Main;

std::unique_ptr<LegacyStoreServices> MakeLegacyStoreServices(Workstation& ws);

// Form_Menuc's Menu_FindArc: the archive search, prefilled from the book's selected row.
void ConnectArchiveSearch(Workstation& ws, Form_Main& window);

}  // namespace shell
