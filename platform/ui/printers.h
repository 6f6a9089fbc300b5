#pragma once
// The printers the programs count: the CUPS queues in name order, then the PDF printers
// of the program folder's printers.ini, which write each job to a file:
//   [PdfPrinters]
//   Name0=Report PDF
//   File0=D:\Print\report.pdf   (or report*.pdf: a new numbered file for each job)
// and so on from 0, up to the first missing name. Index n of a setting is the n-th entry.
#include <QPrinter>
#include <memory>
#include <string>
#include <vector>

#include "platform/sys/codepage.h"

namespace platform::ui {

struct PrinterEntry {
    std::string name;     // the device name the settings and lists show
    std::string pdfFile;  // empty for a CUPS queue
};

std::vector<PrinterEntry> InstalledPrinters(const std::string& appPath, platform::CodePage cp);

// The file a PDF printer's next job writes: its file, or, when the name holds a '*', the name
// with the first number whose file does not exist yet in its place.
std::string PdfFileOfNextJob(const std::string& pdfFile);

// A printer on the entry, ready for one job.
std::unique_ptr<QPrinter> OpenPrinter(const PrinterEntry& entry);

// The process's current printer, what a window prints on when it names none: the system's
// default queue (else the first entry counted) until a window chooses another.
PrinterEntry CurrentPrinter(const std::string& appPath, platform::CodePage cp);
void SetCurrentPrinter(const PrinterEntry& entry);

}  // namespace platform::ui
