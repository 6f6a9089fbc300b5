// Cards, descriptions, reports and what leaves the station: print, export, DICOM, film, medical disc.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "clinicday/tests/day_fixture.h"
#include "clinicday/tests/day_scripts.h"
#include "testkit/dicom_peers.h"
#include "testkit/run_tool.h"

namespace clinicday {

namespace {

// The burning tool's window: it writes the image itself and waits to be closed.
std::vector<std::string> BurnWindow() {
    // Closing it ends the tool: nothing may follow the click.
    return {Cmd({"wait", "Form_Pyrel"}), Cmd({"ready", "Form_Pyrel/Command_Close"}),
            Cmd({"look", "Form_Pyrel", "Form_Pyrel"}), Cmd({"click", "Form_Pyrel/Command_Close"})};
}

// A DICOM file's patient, kV and mAs against the book's record.
std::string DicomDiffers(const fs::path& file, const ListRecord& r) {
    std::string out;
    // +U8: the values in UTF-8 whatever character set the file declares.
    const testkit::DicomDump dump = testkit::DumpDicom(file.string(), {"+U8"});
    const std::string name = dump.Value("0010,0010");
    if (name.rfind(r.surname + "^" + r.name, 0) != 0)
        out += "\n  PatientName \"" + name + "\", the book \"" + r.surname + "^" + r.name + "\"";
    const std::string kv = dump.Value("0018,0060");
    if (kv.empty() || std::atol(kv.c_str()) != r.kv) out += "\n  KVP \"" + kv + "\", the book " + std::to_string(r.kv);
    // Exposure is whole mAs; the exposure in µAs keeps the tenths.
    const std::string uas = dump.Value("0018,1153");
    if (uas.empty() || std::lround(std::atof(uas.c_str()) / 100) != std::lround(r.mas * 10))
        out += "\n  ExposureInuAs \"" + uas + "\", the book " + std::to_string(r.mas) + " mAs";
    return out;
}

// The exported book read with Python's csv: each row's last name, first name, kV and mAs, a
// line each, fields by tabs; `same` when they are `expected`, whose names the export keeps in
// upper case.
std::string CsvRows(const fs::path& file, const std::string& lang, const std::string& expected, bool& same) {
    const std::string program = R"(
import csv, sys
text = open(sys.argv[1], encoding=sys.argv[2], newline='').read()
lines = text.splitlines()
rows = csv.DictReader(lines, delimiter=csv.Sniffer().sniff(lines[0], ';,').delimiter)
out = ''
for r in rows:
    mas = float(r['sng_ExposureInmAs'].replace(',', '.'))
    out += '\t'.join([r['s32_Last_Name'], r['s32_First_Name'], str(int(r['l_kVp'])), '%.1f' % mas]) + '\n'
print(out, end='')
sys.exit(0 if out == sys.argv[3].upper() else 3)
)";
    const testkit::ToolRun r =
        testkit::RunTool({"python3", "-c", program, file.string(), lang == "Rus" ? "cp1251" : "cp1252", expected});
    same = r.exitCode == 0;
    return r.output;
}

std::string MasText(double mas) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", mas);
    return text;
}

// A report file read as plain text by pandoc: what of `words` it lacks (compared in upper
// case: the station may write a surname in capitals) and whether its data block shows `kv` and
// `mas` (whole mAs may be written with or without its tenth).
std::string ReportLacks(const fs::path& file, const std::vector<std::string>& words, long kv, double mas,
                        std::string& text) {
    const std::string program = R"(
import re, subprocess, sys
text = subprocess.run(['pandoc', '-f', 'rtf', '-t', 'plain', sys.argv[1]], capture_output=True, text=True,
                      check=True).stdout
print(text, end='')
missing = ['"' + w + '"' for w in sys.argv[4:] if w.upper() not in text.upper()]
kv = re.search(r'(\d+)\s*kV', text)
if not kv or int(kv.group(1)) != int(sys.argv[2]): missing.append(sys.argv[2] + ' kV')
mas = re.search(r'(\d+(?:[.,]\d+)?)\s*mAs', text)
if not mas or abs(float(mas.group(1).replace(',', '.')) - float(sys.argv[3])) > 0.05:
    missing.append(sys.argv[3] + ' mAs')
sys.stderr.write(''.join('\n  no ' + w for w in missing))
sys.exit(3 if missing else 0)
)";
    std::vector<std::string> argv = {"python3", "-c", program, file.string(), std::to_string(kv), MasText(mas)};
    argv.insert(argv.end(), words.begin(), words.end());
    const testkit::ToolRun r = testkit::RunTool(argv);
    text = r.output;
    return r.exitCode == 0 ? "" : "exit " + std::to_string(r.exitCode);
}


}  // namespace

// Cards saved, examinations described, a report from a template, and what leaves the station.
void ClinicDay::ReportsAndOutput() {
    const std::string step3 = "3 cards, reports, print, export, DICOM, film, medical disc";
    const std::vector<ListRecord> book = ExamListRecords(Drive("D") / "Exams/exams.dat", Lang());
    {
        // The medical disc: a new one, every examination of the book ticked and added, burned.
        std::vector<std::string> then = {Cmd({"click", "Menu_NewMedDisk"}), Cmd({"box", "Yes"})};
        for (std::size_t row = 0; row < book.size(); ++row)
            then.push_back(Cmd({"tick", "ListView_Exam", std::to_string(row)}));
        for (const std::string& line : {Cmd({"click", "Menu_AddImageInMedDisk"}), Cmd({"box", "Ok"}),
                                        Cmd({"click", "Menu_BurnMedDisk"}), Cmd({"pause", "500"})})
            then.push_back(line);
        ProgramStart start{.program = "Lumbra", .script = WorkstationSession(1, "1234", then),
                           .children = {{"Pyrel", BurnWindow()}}};
        const ProgramRun run = Run(step3 + ": medical disc", start);
        report.Check(run.exitCode == 0, step3, "the workstation ends cleanly", run.Summary());

        const fs::path disc = Drive("C") / "MedDisk";
        std::vector<fs::path> dicomFiles;
        if (fs::exists(disc / "TARVIX"))
            for (const auto& e : fs::recursive_directory_iterator(disc / "TARVIX"))
                if (e.is_regular_file() && e.path().extension().empty()) dicomFiles.push_back(e.path());
        report.Check(dicomFiles.size() == book.size(), step3, "the medical disc holds every ticked examination",
                     std::to_string(dicomFiles.size()) + " DICOM files for " + std::to_string(book.size()) +
                         " examinations");
        for (const char* file : {"DICOMDIR", "in.dat", "Dovex"})
            report.Check(fs::exists(disc / file), step3, "the medical disc holds its index and viewer",
                         std::string("no ") + file);
        const testkit::ToolRun dir = testkit::RunTool({"dcmdump", "-q", (disc / "DICOMDIR").string()});
        report.Check(dir.exitCode == 0, step3, "the disc's DICOMDIR reads", dir.output.substr(0, 2000));
        // Each file on the disc is one examination of the book, with its patient and exposure.
        std::set<std::string> matched;
        for (const fs::path& f : dicomFiles) {
            std::string errors;
            for (const std::string& e : testkit::DicomValidationErrors(f.string())) errors += "\n  " + e;
            report.Check(errors.empty(), step3, "the disc's DICOM files are valid", f.filename().string() + errors);
            // Named by the examination's time of day: <station>\<yyyyMMdd>\<HHmmsscc>.
            const std::string id = f.parent_path().parent_path().filename().string() +
                                   f.parent_path().filename().string() + f.filename().string();
            const ListRecord* r = nullptr;
            for (const ListRecord& b : book)
                if (b.examId == id) r = &b;
            report.Check(r != nullptr, step3, "the disc's files are the book's examinations", id);
            if (!r) continue;
            matched.insert(id);
            const std::string differs = DicomDiffers(f, *r);
            report.Check(differs.empty(), step3, "the disc's patients and exposures are the book's", id + differs);
        }
        // The disc image the burning tool built, read back by an outside reader.
        fs::path image;
        for (int i = 0; i < 200 && image.empty(); ++i) {
            if (fs::exists(Drive("L")))
                for (const auto& e : fs::directory_iterator(Drive("L")))
                    if (e.path().extension() == ".iso") image = e.path();
            if (image.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        report.Check(!image.empty(), step3, "the medical disc's image is built", "no .iso in L:");
        if (!image.empty()) {
            const testkit::ToolRun listing =
                testkit::RunTool({"xorriso", "-indev", image.string(), "-find", "/", "-type", "f", "--"});
            std::string missing;
            for (const auto& e : fs::recursive_directory_iterator(disc))
                if (e.is_regular_file()) {
                    const std::string path = "/" + fs::relative(e.path(), disc).generic_string();
                    if (listing.output.find("'" + path + "'") == std::string::npos) missing += "\n  " + path;
                }
            report.Check(listing.exitCode == 0 && missing.empty(), step3, "the disc image holds the medical disc",
                         missing.empty() ? listing.output.substr(0, 2000) : missing);
        }
        medicalDisc = disc;
        NoLeftovers(step3);
    }
    {
        // The shown examination (the book's last) sent to the storage server the station is
        // pointed at; the send button comes back once the server has taken it.
        const fs::path received = day / "storescp";
        fs::create_directories(received);
        const int port = testkit::FreeTcpPort();
        testkit::PeerProcess server = testkit::StartStorageServer(received.string(), port, "", "");
        report.Check(server.Listening(), step3, "the storage server listens", "storescp on " + std::to_string(port));
        const fs::path ini = app / "lumbra.ini";
        for (const auto& [key, value] : std::vector<std::pair<std::string, std::string>>{
                 {"StorageCSUUse", "1"}, {"StorageCSUServerAddress", "127.0.0.1"},
                 {"StorageCSUServerPort", std::to_string(port)}, {"StorageCSUServerAETitle", "DICOMServer"}})
            SetSetting(ini, "DICOM", key, value);
        const std::vector<std::string> then = {Cmd({"click", "Command_ImageSendToServer"}), Cmd({"pause", "300"}),
                                               Cmd({"ready", "Command_ImageSendToServer"})};
        const ProgramRun run = Run(step3 + ": DICOM send", {.program = "Lumbra", .script = WorkstationSession(1, "1234", then)});
        report.Check(run.exitCode == 0, step3, "the workstation ends cleanly", run.Summary());
        // Later steps work without the server, as the station did before.
        SetSetting(ini, "DICOM", "StorageCSUUse", "0");
        std::vector<fs::path> files;
        for (const auto& e : fs::recursive_directory_iterator(received))
            if (e.is_regular_file()) files.push_back(e.path());
        report.Check(files.size() == 1, step3, "the storage server received the examination",
                     std::to_string(files.size()) + " files in " + received.string());
        if (files.size() == 1 && !book.empty()) {
            std::string errors;
            for (const std::string& e : testkit::DicomValidationErrors(files[0].string())) errors += "\n  " + e;
            report.Check(errors.empty(), step3, "the sent DICOM file is valid", errors);
            const std::string differs = DicomDiffers(files[0], book.back());
            report.Check(differs.empty(), step3, "the sent file's patient and exposure are the book's", differs);
        }
        NoLeftovers(step3 + ": DICOM send");
    }
    {
        // The book exported as a table: the station has no spreadsheet, so it says where the file is.
        const std::vector<std::string> then = {Cmd({"click", "Command_Export"}),
                                               Cmd({"wait", "Form_ExportDate"}),
                                               Cmd({"look", "Form_ExportDate", "Form_ExportDate"}),
                                               Cmd({"click", "Form_ExportDate/Option3"}),
                                               Cmd({"click", "Form_ExportDate/Command_OK"}),
                                               Cmd({"box", "Ok"})};
        const ProgramRun run = Run(step3 + ": export", {.program = "Lumbra", .script = WorkstationSession(1, "1234", then)});
        report.Check(run.exitCode == 0, step3, "the workstation ends cleanly", run.Summary());
        std::string expected;
        for (const ListRecord& r : book)
            expected += r.surname + "\t" + r.name + "\t" + std::to_string(r.kv) + "\t" + MasText(r.mas) + "\n";
        bool same = false;
        const std::string rows = CsvRows(app / "images.csv", Lang(), expected, same);
        report.Check(same, step3, "the exported book has the book's names, kV and mAs",
                     "the export:\n" + rows + "the book:\n" + expected);
        NoLeftovers(step3 + ": export");
    }
    {
        // A 4-up page to the shipped PDF printer: each tile filled from a row of the book (the
        // row clicked, then the tile double-clicked), printed, the PDF read back by pdftotext.
        // The print button is on the analysis page.
        std::vector<std::string> then = {Cmd({"tab", "SSTab1", "1"}), Cmd({"click", "Command_PrintPicture"}),
                                         Cmd({"wait", "Form_PrintSetup"}),
                                         Cmd({"set", "Form_PrintSetup/Combo_Printer", "PDF"}),
                                         Cmd({"click", "Form_PrintSetup/Option_up4"})};
        const std::size_t tiles = std::min<std::size_t>(book.size(), 4);
        for (std::size_t row = 0; row < tiles; ++row)
            for (const std::string& line :
                 {Cmd({"clickrow", "ListView_Exam", std::to_string(row)}), Cmd({"pause", "800"}),
                  Cmd({"dblclick", "Form_PrintSetup/Image_Picture4(" + std::to_string(row) + ")"}),
                  Cmd({"pause", "800"})})
                then.push_back(line);
        for (const std::string& line : {Cmd({"look", "Form_PrintSetup", "Form_PrintModule"}),
                                        Cmd({"click", "Form_PrintSetup/Command_Print"}), Cmd({"pause", "1500"}),
                                        Cmd({"click", "Form_PrintSetup/Command_Close"}), Cmd({"gone", "Form_PrintSetup"})})
            then.push_back(line);
        const ProgramRun run = Run(step3 + ": 4-up print", {.program = "Lumbra", .script = WorkstationSession(1, "1234", then)});
        report.Check(run.exitCode == 0, step3, "the workstation ends cleanly", run.Summary());
        std::vector<fs::path> pdfs;
        if (fs::exists(Drive("D") / "Print"))
            for (const auto& e : fs::directory_iterator(Drive("D") / "Print"))
                if (e.path().extension() == ".pdf") pdfs.push_back(e.path());
        report.Check(pdfs.size() == 1, step3, "the PDF printer wrote one page file",
                     std::to_string(pdfs.size()) + " PDF files in D:\\Print");
        if (pdfs.size() == 1) {
            const testkit::ToolRun text = testkit::RunTool({"pdftotext", "-layout", pdfs[0].string(), "-"});
            std::string missing;
            for (std::size_t row = 0; row < tiles; ++row)
                for (const std::string& word : {book[row].surname, book[row].name})
                    if (text.output.find(word) == std::string::npos) missing += "\n  no \"" + word + "\"";
            report.Check(text.exitCode == 0 && missing.empty(), step3, "the printed page names the book's patients",
                         missing + "\n" + text.output.substr(0, 2000));
        }
        NoLeftovers(step3 + ": 4-up print");
    }
    if (!book.empty()) {
        // A report from a template on the shown examination (the book's last): the physician
        // makes a template that inserts the examination's data under its own text, picks it and
        // applies it; leaving the station saves the report.
        const std::string finding = Rus() ? "Лёгкие без очаговых теней." : "Lungs without focal shadows.";
        const std::vector<std::string> then = {Cmd({"click", "Menu_AddTemplate"}),
                                               Cmd({"wait", "Form_NewTemplate"}),
                                               Cmd({"look", "Form_NewTemplate", "Form_NewTemplate"}),
                                               Cmd({"set", "Form_NewTemplate/Text_NewTemplate", "Chest"}),
                                               Cmd({"click", "Form_NewTemplate/Command_OK"}),
                                               Cmd({"wait", "Form_Template"}),
                                               Cmd({"look", "Form_Template", "Form_DataExam"}),
                                               Cmd({"click", "Form_Template/Check_Data"}),
                                               Cmd({"set", "Form_Template/RichTextBox_Template", finding}),
                                               Cmd({"click", "Form_Template/Command_OK"}),
                                               Cmd({"gone", "Form_Template"}),
                                               Cmd({"click", "InsTemp"}),
                                               Cmd({"pause", "500"})};
        const ProgramRun run = Run(step3 + ": report", {.program = "Lumbra", .script = WorkstationSession(1, "1234", then)});
        report.Check(run.exitCode == 0, step3, "the workstation ends cleanly", run.Summary());
        for (const char* file : {"Template/Chest.rtf", "Template/Chest.rid"})
            report.Check(fs::exists(app / file), step3, "the new template is saved", std::string("no ") + file);
        const ListRecord& shown = book.back();
        // The station's work folder holds the reports.
        const fs::path written = Drive("D") / "RTF" / (shown.examId + ".rtf");
        std::string text;
        const std::string lacks = fs::exists(written)
                                      ? ReportLacks(written, {shown.surname, shown.name, finding}, shown.kv, shown.mas, text)
                                      : "no " + written.string();
        report.Check(lacks.empty(), step3, "the report has the template's text and the book's patient and exposure",
                     lacks + "\n" + text.substr(0, 2000));
        NoLeftovers(step3 + ": report");
    }
}

}  // namespace clinicday
