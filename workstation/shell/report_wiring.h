#pragma once
// The report editor of the main window: made with the examination book, connected to the
// book, the new examinations, the report popup menu and the toolbar.
#include <memory>

#include "workstation/exambook/book_services.h"
#include "workstation/report/report_additions.h"
#include "workstation/report/report_editor.h"
#include "workstation/shell/report_services.h"

namespace shell {

class Form_Main;
struct Workstation;

std::unique_ptr<report::ReportEditor> MakeReportEditor(Workstation& ws, Form_Main& window);
// The insertions, voice note, templates and norm sheet on the editor, connected to the
// toolbar, the hidden buttons, the report and book menus and the book.
std::unique_ptr<report::ReportAdditions> MakeReportAdditions(Workstation& ws, Form_Main& window);
// The editor's services; each does nothing while the main window is not loaded.
std::unique_ptr<ReportServices> MakeReportServices(Workstation& ws);
std::unique_ptr<exambook::BookReport> MakeBookReport(Workstation& ws);

}  // namespace shell
