/*
 * Builds one list of print targets from the system's queues and the PDF entries of an ini file,
 * and opens any of them as a QPrinter. An entry's pdfFile decides the route: when empty, the queue
 * is selected by name, otherwise the job goes to a PDF file whose name is settled as the printer
 * is opened. The window's choice lives in one process-wide optional, which CurrentPrinter consults
 * before any default.
 */
#include "platform/ui/printers.h"

#include <QPrinterInfo>
#include <algorithm>
#include <filesystem>
#include <optional>

#include "platform/sys/ini.h"
#include "platform/sys/paths.h"

namespace platform::ui {

namespace {
// Empty until SetCurrentPrinter is first called, so "nothing chosen" stays distinct from a chosen
// entry with empty fields.
std::optional<PrinterEntry>& ChosenPrinter() {
    static std::optional<PrinterEntry> chosen;
    return chosen;
}
}  // namespace

std::vector<PrinterEntry> InstalledPrinters(const std::string& appPath, platform::CodePage cp) {
    std::vector<PrinterEntry> out;
    QStringList queues = QPrinterInfo::availablePrinterNames();
    // Entries are referred to by index, so the order must not depend on how the system lists its
    // queues.
    std::sort(queues.begin(), queues.end());
    for (const QString& q : queues) out.push_back({q.toStdString(), {}});
    const std::string ini = appPath + "\\printers.ini";
    for (int i = 0;; ++i) {
        std::string name, file;
        const std::string n = std::to_string(i);
        platform::GetProfileString(ini, "PdfPrinters", "Name" + n, "", name, cp);
        platform::GetProfileString(ini, "PdfPrinters", "File" + n, "", file, cp);
        // Either value being empty ends the list: with Name0 and Name2 filled but Name1 missing,
        // only entry 0 is added.
        if (name.empty() || file.empty()) break;
        out.push_back({name, file});
    }
    return out;
}

std::string PdfFileOfNextJob(const std::string& pdfFile) {
    const std::string file = platform::ResolvePath(pdfFile).string();
    // Only the last star is replaced: with "r1.pdf" present, "r*.pdf" gives "r2.pdf".
    const std::size_t star = file.rfind('*');
    if (star == std::string::npos) return file;
    // The first number not taken, so a print never replaces the one before.
    for (unsigned n = 1;; ++n) {
        std::string numbered = file;
        numbered.replace(star, 1, std::to_string(n));
        std::error_code ec;
        if (!std::filesystem::exists(numbered, ec) && !ec) return numbered;
    }
}

std::unique_ptr<QPrinter> OpenPrinter(const PrinterEntry& entry) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (entry.pdfFile.empty()) {
        printer->setPrinterName(QString::fromStdString(entry.name));
    } else {
        printer->setOutputFormat(QPrinter::PdfFormat);
        const std::string file = PdfFileOfNextJob(entry.pdfFile);
        // A fresh station has no print folder yet.
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
        printer->setOutputFileName(QString::fromStdString(file));
    }
    printer->setCopyCount(1);
    printer->setDocName("Report");
    return printer;
}

PrinterEntry CurrentPrinter(const std::string& appPath, platform::CodePage cp) {
    if (ChosenPrinter()) return *ChosenPrinter();
    const QString system = QPrinterInfo::defaultPrinterName();
    if (!system.isEmpty()) return {system.toStdString(), {}};
    const std::vector<PrinterEntry> all = InstalledPrinters(appPath, cp);
    // With no queue and no PDF entry the result has an empty name and an empty file.
    return all.empty() ? PrinterEntry{} : all.front();
}

void SetCurrentPrinter(const PrinterEntry& entry) { ChosenPrinter() = entry; }

}  // namespace platform::ui
