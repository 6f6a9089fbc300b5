// The report out of the workstation: printed on the configured printer, or handed as a
// copy to the word processor.
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <QTextCursor>

#include "core/language.h"
#include "core/settings_access.h"
#include "platform/sys/ini.h"
#include "platform/sys/paths.h"
#include "platform/sys/process.h"
#include "platform/sys/program_lookup.h"
#include "platform/ui/printers.h"
#include "workstation/report/report_editor.h"

namespace report {

namespace {

// The printed copy's indents, in twips: the report's own indents stay as they are.
constexpr int kPrintLeftIndent = 450;
constexpr int kPrintRightIndent = 300;

// A path from the settings, found as the program folder's paths are.
bool Executable(const std::string& path) { return platform::IsExecutableProgram(path); }

// A word processor of this system found along PATH.
std::string WordProcessorOnPath() { return platform::FindProgramOnPath({"lowriter", "libreoffice", "soffice", "abiword"}); }

}  // namespace

std::string ReportEditor::WordProcessorMissingText() const {
    return core::LangTextSave(ctx_, "Form_Main", "Messages", "WordProcessorMissing",
                              "The word processor is not available.");
}

void ReportEditor::Command_PrintReport_Click() {
    platform::ui::RichTextBox& box = *c_.RichTextBox_Report;
    try {
        const std::vector<platform::ui::PrinterEntry> printers =
            platform::ui::InstalledPrinters(ctx_.AppPath, ctx_.codePage);
        const std::int32_t index = core::IniGetIntSave(ctx_, "Report", "Printer", 0);
        if (index < 0 || std::size_t(index) >= printers.size()) {
            ShowWarning("Printer error, Code 1001");
            return;
        }
        std::unique_ptr<QPrinter> printer = platform::ui::OpenPrinter(printers[std::size_t(index)]);
        box.selectAll();
        box.PrintTo(*printer, kPrintLeftIndent, kPrintRightIndent);
        QTextCursor end = box.textCursor();
        end.movePosition(QTextCursor::End);
        box.setTextCursor(end);
        if (printer->printerState() == QPrinter::Error) ShowWarning("Printer error, Code 1002");
    } catch (...) {
        ShowWarning("Printer error, Code 1002");
    }
}

void ReportEditor::Command_MSWord_Click() {
    const std::optional<std::string> frame = l_.SelectedFrameNumber ? l_.SelectedFrameNumber() : std::nullopt;
    if (!frame) return;
    std::string name = *frame;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    const platform::LocalTime t = ctx_.clock ? ctx_.clock->Now() : platform::SystemClock().Now();
    char stamp[48];
    std::snprintf(stamp, sizeof stamp, "%02d%02d%02d%02d", t.hour, t.minute, t.second, t.millisecond / 10);
    const std::string copy = ctx_.AppPath + "\\Report\\R" + name + "_" + stamp + ".rtf";
    if (!c_.RichTextBox_Report->SaveFile(copy)) return;
    if (!Executable(s_.PathWord)) {
        ShowWarning(WordProcessorMissingText());
        return;
    }
    if (l_.startProgram)
        l_.startProgram({platform::ResolvePath(s_.PathWord).string(), platform::ResolvePath(copy).string()}, 1);
}

// Any program file the settings name will do; without one, a word processor of this
// system along PATH. No file dialog: a station without one says so when asked for it.
std::int32_t ReportEditor::НайтиExtFile(const std::string& key, const std::string& refusalKey,
                                        const std::string& /*defaultPath*/, std::string& pathVariable,
                                        const std::string& /*programName*/) {
    if (core::IniGetStrSave(ctx_, "External", refusalKey, "0") == "1") {
        pathVariable.clear();
        return -1;
    }
    if (Executable(pathVariable)) return 1;
    const std::string found = WordProcessorOnPath();
    if (found.empty()) {
        pathVariable.clear();
        return -1;
    }
    pathVariable = found;
    platform::WriteProfileString(ctx_.MainIniPath, "External", key, found, ctx_.codePage);
    return 1;
}

}  // namespace report
