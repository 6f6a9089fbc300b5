// Cards, descriptions, reports and what leaves the station: print, export, DICOM, film, medical disc.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "clinicday/tests/day_fixture.h"
#include "clinicday/tests/day_scripts.h"
#include "clinicday/tests/image_header.h"
#include "clinicday/tests/output_readers.h"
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
    // +U8: the values in UTF-8 whatever character set the file declares.
    const testkit::DicomDump dump = testkit::DumpDicom(file.string(), {"+U8"});
    const std::string name = dump.Value("0010,0010");  // surname^first name^…
    const auto caret = name.find('^');
    const std::string first = caret == std::string::npos ? "" : name.substr(caret + 1);
    // A value the file lacks is one the book does not have.
    const std::string kv = dump.Value("0018,0060"), uas = dump.Value("0018,1153");
    // Exposure is whole mAs; the exposure in µAs keeps the tenths.
    return DiffersFromBook({.surname = name.substr(0, caret), .name = first.substr(0, first.find('^')),
                            .kv = kv.empty() ? -1 : std::atol(kv.c_str()),
                            .mas = uas.empty() ? -1 : std::atof(uas.c_str()) / 1000},
                           r, "DICOM");
}

// The exported book read with Python's csv: each row's last name, first name, kV and mAs
// against the book's records, in the book's order.
std::string CsvDiffers(const fs::path& file, const std::string& lang, const std::vector<ListRecord>& book) {
    const std::string program = R"(
import csv, sys
text = open(sys.argv[1], encoding=sys.argv[2], newline='').read()
lines = text.splitlines()
rows = csv.DictReader(lines, delimiter=csv.Sniffer().sniff(lines[0], ';,').delimiter)
for r in rows:
    mas = float(r['sng_ExposureInmAs'].replace(',', '.'))
    print('\t'.join([r['s32_Last_Name'], r['s32_First_Name'], str(int(r['l_kVp'])), repr(mas)]))
)";
    const testkit::ToolRun run =
        testkit::RunTool({"python3", "-c", program, file.string(), lang == "Rus" ? "cp1251" : "cp1252"});
    if (run.exitCode != 0) return "\n  " + run.output;
    const std::vector<std::string> rows = Lines(run.output);
    std::string out = rows.size() == book.size() ? "" : "\n  " + std::to_string(rows.size()) + " rows for " +
                                                          std::to_string(book.size()) + " examinations";
    for (std::size_t i = 0; i < std::min(rows.size(), book.size()); ++i) {
        std::vector<std::string> f;
        std::string::size_type from = 0;
        for (std::string::size_type tab; (tab = rows[i].find('\t', from)) != std::string::npos; from = tab + 1)
            f.push_back(rows[i].substr(from, tab - from));
        f.push_back(rows[i].substr(from));
        if (f.size() != 4) {
            out += "\n  row " + std::to_string(i + 1) + " \"" + rows[i] + "\"";
            continue;
        }
        out += DiffersFromBook({f[0], f[1], std::atol(f[2].c_str()), std::atof(f[3].c_str())}, book[i],
                               "row " + std::to_string(i + 1));
    }
    return out;
}

// A report file read as plain text by pandoc: what of `words` it lacks (compared in upper
// case: the station may write a surname in capitals) and whether its data block shows the
// book's kV and mAs (whole mAs may be written with or without its tenth).
std::string ReportLacks(const fs::path& file, const std::vector<std::string>& words, const ListRecord& r,
                        std::string& text) {
    // First line the kV and mAs the text shows (blank when none), second the words it lacks,
    // then the text.
    const std::string program = R"(
import re, subprocess, sys
text = subprocess.run(['pandoc', '-f', 'rtf', '-t', 'plain', sys.argv[1]], capture_output=True, text=True,
                      check=True).stdout
kv = re.search(r'(\d+)\s*kV', text)
mas = re.search(r'(\d+(?:[.,]\d+)?)\s*mAs', text)
print((kv.group(1) if kv else '') + '\t' + (mas.group(1).replace(',', '.') if mas else ''))
print('\t'.join('"' + w + '"' for w in sys.argv[2:] if w.upper() not in text.upper()))
print(text, end='')
)";
    std::vector<std::string> argv = {"python3", "-c", program, file.string()};
    argv.insert(argv.end(), words.begin(), words.end());
    const testkit::ToolRun run = testkit::RunTool(argv);
    const std::vector<std::string> lines = Lines(run.output);
    if (run.exitCode != 0 || lines.size() < 2) return "\n  " + run.output;
    for (std::size_t i = 2; i < lines.size(); ++i) text += lines[i] + "\n";
    const std::string& numbers = lines[0];
    const std::string kv = numbers.substr(0, numbers.find('\t')), mas = numbers.substr(numbers.find('\t') + 1);
    std::string out = lines[1].empty() ? "" : "\n  no " + lines[1];
    ExamSeen seen;  // the names are words of the text, looked for above
    seen.kv = kv.empty() ? -1 : std::atol(kv.c_str());
    seen.mas = mas.empty() ? -1 : std::atof(mas.c_str());
    return out + DiffersFromBook(seen, r, "the report's");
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
    if (!book.empty()) {
        // A film of the shown examination (the book's last) through the DICOM print module, as
        // the print button opens it once the station prints DICOM; one image on a 1,1 film.
        const fs::path printer = day / "dcmprscp";
        const int port = testkit::FreeTcpPort();
        testkit::PeerProcess server = testkit::StartPrintServer(printer.string(), port);
        report.Check(server.Listening(), step3, "the film printer listens", "dcmprscp on " + std::to_string(port));
        testkit::WriteBytes(app / "OvPrintModule.INI",
                            "[Profiles]\r\nCount=1\r\n[Profile1]\r\nName=Film printer\r\nAddress=127.0.0.1\r\nPort=" +
                                std::to_string(port) +
                                "\r\nAETitle=PRINTSCP\r\nDisplayFormat=STANDARD\\1,1\r\nTimeout=20000\r\n");
        const fs::path ini = app / "lumbra.ini";
        SetSetting(ini, "Print", "PrintDialogType", "0");
        const std::vector<std::string> then = {Cmd({"tab", "SSTab1", "1"}),
                                               Cmd({"click", "Command_PrintPicture"}),
                                               Cmd({"wait", "Form_PrintModule"}),
                                               Cmd({"click", "Form_PrintModule/Command_AddImage"}),
                                               Cmd({"count", "Form_PrintModule/List_Images", "1"}),
                                               Cmd({"click", "Form_PrintModule/Command_Print"}),
                                               Cmd({"pause", "300"}),
                                               Cmd({"ready", "Form_PrintModule/Command_Print"}),
                                               Cmd({"look", "Form_PrintModule", "Form_PrintModule"}),
                                               Cmd({"click", "Form_PrintModule/Command_Close"}),
                                               Cmd({"gone", "Form_PrintModule"})};
        const ProgramRun run = Run(step3 + ": film", {.program = "Lumbra", .script = WorkstationSession(1, "1234", then)});
        report.Check(run.exitCode == 0, step3, "the workstation ends cleanly", run.Summary());
        // The 4-up page below goes to the station's own pages again.
        SetSetting(ini, "Print", "PrintDialogType", "1");
        // Print management carries the images alone, not their patient or exposure: the printer
        // keeps its own placeholder name, so the film adds nothing to the names, kV and mAs the
        // other readers compare with the book.
        const std::vector<FilmObject> kept = KeptFilm(printer / "db");
        std::string what;
        for (const FilmObject& f : kept) what += "\n  " + f.file.filename().string() + " " + f.sopClass;
        std::vector<const FilmObject*> films, images;
        for (const FilmObject& f : kept) {
            if (f.sopClass == kStoredPrint) films.push_back(&f);
            if (f.sopClass == kHardcopyImage) images.push_back(&f);
        }
        report.Check(films.size() == 1 && images.size() == 1, step3, "the printer kept one film of one image", what);
        if (films.size() == 1)
            report.Check(films[0]->displayFormat == "STANDARD\\1,1", step3, "the film has the chosen layout",
                         films[0]->displayFormat);
        if (images.size() == 1) {
            const FilmObject& image = *images[0];
            const std::optional<Blinds> blinds = ImageBlinds(Drive("D") / "IXO" / (book.back().examId + ".ixo"));
            const auto [columns, rows] = blinds ? CutOutSize(*blinds) : std::pair<int, int>{0, 0};
            report.Check(blinds && image.columns == columns && image.rows == rows &&
                             image.pixelBytes == long(rows) * columns * 2,
                         step3, "the film's image is the cut-out inside the blinds",
                         std::to_string(image.columns) + " x " + std::to_string(image.rows) + ", " +
                             std::to_string(image.pixelBytes) + " pixel bytes; the blinds give " +
                             std::to_string(columns) + " x " + std::to_string(rows));
        }
        NoLeftovers(step3 + ": film");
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
        const std::string differs = CsvDiffers(app / "images.csv", Lang(), book);
        report.Check(differs.empty(), step3, "the exported book has the book's names, kV and mAs", differs);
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
                                      ? ReportLacks(written, {shown.surname, shown.name, finding}, shown, text)
                                      : "no " + written.string();
        report.Check(lacks.empty(), step3, "the report has the template's text and the book's patient and exposure",
                     lacks + "\n" + text.substr(0, 2000));
        NoLeftovers(step3 + ": report");
    }
}

}  // namespace clinicday
