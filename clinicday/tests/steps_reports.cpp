// Cards, descriptions, reports and what leaves the station: print, export, DICOM, film, medical disc.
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
}

}  // namespace clinicday
