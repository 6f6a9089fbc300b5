// The workstation's first start and the day's examinations.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "clinicday/tests/day_fixture.h"
#include "clinicday/single_byte_text.h"
#include "clinicday/tests/day_scripts.h"
#include "clinicday/tests/image_header.h"
#include "testkit/dicom_peers.h"

namespace clinicday {

// The first start, as the assistant: the card of the first examination opens at once.
void ClinicDay::FirstStart() {
    const std::string step1 = "1 first start of the workstation";
    {
        // The first start, as the assistant: the card of the first examination opens at once.
        ProgramStart start{.program = "Lumbra",
                           .script = WorkstationSession(0, "1", ExamOnTheCard(patients[0]))};
        const ProgramRun run = Run(step1, start, true);
        report.Check(run.exitCode == 0, step1, "the workstation ends cleanly", run.Summary());
        std::string asked;
        for (const std::string& b : run.unexpectedBoxes) asked += "\n  \"" + b + "\"";
        report.Check(asked.empty(), step1, "the first start asks nothing", asked);
        NoLeftovers(step1);
    }
}

namespace {

// Today as DICOM writes a date.
std::string DicomToday() {
    const std::time_t now = std::time(nullptr);
    char text[16];
    std::strftime(text, sizeof text, "%Y%m%d", std::localtime(&now));
    return text;
}

// A scheduled examination of today as the hospital system's worklist holds it, for dump2dcm;
// UTF-8 names, as the file declares.
std::string WorklistItem(const Patient& p) {
    return "(0008,0005) CS [ISO_IR 192]\n(0008,0050) SH [ACC-81]\n(0010,0010) PN [" + p.surname + "^" + p.name +
           "]\n(0010,0020) LO [PID-81]\n(0010,0030) DA [19790312]\n(0010,0040) CS [M]\n"
           "(0020,000d) UI [1.2.826.0.1.3680043.2.1143.81]\n(0032,1060) LO [Chest X-ray]\n"
           "(0040,0100) SQ (Sequence with undefined length #=1)\n(fffe,e000) na (Item with undefined length #=5)\n"
           "(0008,0060) CS [CR]\n(0040,0001) AE [Tarvix]\n(0040,0002) DA [" + DicomToday() +
           "]\n(0040,0003) TM [0915]\n(0040,0007) LO [Chest PA]\n(0040,0009) SH [SPS-81]\n"
           "(fffe,e00d) na (ItemDelimitationItem)\n(fffe,e0dd) na (SequenceDelimitationItem)\n(0040,1001) SH [RP-81]\n";
}

// The patient's number in the practice system, which its result records carry back.
constexpr const char* kPracticePatientId = "81002";

// A GDT line: three digits of its whole length (CR LF included), four of its field, the content.
std::string GdtLine(const std::string& field, const std::string& content) {
    char length[8];
    std::snprintf(length, sizeof length, "%03zu", 3 + 4 + content.size() + 2);
    return length + field + content + "\r\n";
}

// The practice system's request for an examination (record 6302), in the station's code page.
std::string GdtRequest(const Patient& p, const std::string& lang) {
    std::string body = GdtLine("9218", "02.10") + GdtLine("3000", kPracticePatientId) +
                       GdtLine("3101", Utf8ToSingleByte(p.surname, lang)) + GdtLine("3102", Utf8ToSingleByte(p.name, lang)) +
                       GdtLine("3103", "17041986") + GdtLine("3110", "2") + GdtLine("6228", "Thorax");
    // The record's length field counts the whole record, itself included (14 bytes).
    char total[8];
    std::snprintf(total, sizeof total, "%05zu", GdtLine("8000", "6302").size() + 14 + body.size());
    return GdtLine("8000", "6302") + GdtLine("8100", total) + body;
}

// Every line of a GDT file as long as its first three digits say; the first that is not.
std::string GdtLineFault(const std::string& bytes) {
    std::size_t at = 0;
    for (int number = 1; at < bytes.size(); ++number) {
        const std::size_t end = bytes.find("\r\n", at);
        const std::string line = bytes.substr(at, end == std::string::npos ? std::string::npos : end + 2 - at);
        if (end == std::string::npos || line.size() < 9 || std::atoi(line.substr(0, 3).c_str()) != int(line.size()))
            return "line " + std::to_string(number) + ": \"" + line + "\"";
        at = end + 2;
    }
    return bytes.empty() ? "empty" : "";
}

}  // namespace

// The examinations of the day and their X-rays.
void ClinicDay::Examinations() {
    const std::string step2 = "2 examinations and their X-rays";
    {
        // The assistant and physician adds the second patient's examination by hand and takes
        // its X-ray through the ring buffer, which the station is set up to offer.
        const fs::path ini = app / "lumbra.ini";
        SetSetting(ini, "MAIN", "UseRingBuffer", "1");
        constexpr int kSlot = 2;
        std::vector<std::string> then = {Cmd({"click", "Command_AddString"})};
        for (const std::string& line : CardFilled(patients[1])) then.push_back(line);
        for (const std::string& line : RingBufferXRay(kSlot)) then.push_back(line);
        ProgramStart start{.program = "Lumbra", .script = WorkstationSession(1, "1234", then)};
        const ProgramRun run = Run(step2, start);
        report.Check(run.exitCode == 0, step2, "the workstation ends cleanly", run.Summary());
        SetSetting(ini, "MAIN", "UseRingBuffer", "0");
        const long count = ExamListCount(Drive("D") / "Exams/exams.dat");
        report.Check(count == long(patients.size()), step2, "every examination in the book",
                     std::to_string(count) + " examinations in the list file");
        // Each examination of the book with its patient's name and its image and report files.
        const std::vector<ListRecord> records = ExamListRecords(Drive("D") / "Exams/exams.dat", Lang());
        for (std::size_t i = 0; i < records.size() && i < patients.size(); ++i) {
            const ListRecord& r = records[i];
            report.Check(r.surname == patients[i].surname, step2, "the book keeps the names",
                         "examination " + r.examId + ": \"" + r.surname + "\", typed \"" + patients[i].surname + "\"");
            for (const std::string& file : {"IXO/" + r.examId + ".ixo", "RTF/" + r.examId + ".rtf"})
                report.Check(fs::exists(Drive("D") / file), step2, "each examination with its files", "no D:\\" + file);
        }
        std::size_t images = 0;
        for (const auto& e : fs::directory_iterator(Drive("D") / "IXO")) images += e.path().extension() == ".ixo";
        report.Check(images == patients.size(), step2, "an image for every examination",
                     std::to_string(images) + " images in D:\\IXO");
        // The ring buffer's examination: the slot's frame, and in its header the patient it
        // was filled for, with the book's kV and mAs.
        if (records.size() == patients.size()) {
            const ListRecord& r = records[1];
            ringBufferExamId = r.examId;
            const fs::path image = Drive("D") / ("IXO/" + r.examId + ".ixo");
            const std::string slot = ImagePixels(app / "RingBuffer" / ("b0" + std::to_string(kSlot) + ".ixo"));
            report.Check(!slot.empty() && ImagePixels(image) == slot, step2, "the ring buffer's frame is the image",
                         "D:\\IXO\\" + r.examId + ".ixo is not the frame of slot " + std::to_string(kSlot));
            const std::optional<ImageExamBlock> b = ReadImageExamBlock(image, Lang());
            report.Check(b && b->surname == r.surname && b->name == r.name && b->kv == r.kv && b->mas == r.mas, step2,
                         "the ring buffer's image carries its patient",
                         b ? "the header holds \"" + b->surname + " " + b->name + "\", " + std::to_string(b->kv) + " kV " +
                                 std::to_string(b->mas) + " mAs; the book \"" + r.surname + " " + r.name + "\", " +
                                 std::to_string(r.kv) + " kV " + std::to_string(r.mas) + " mAs"
                           : "no examination block in the header of D:\\IXO\\" + r.examId + ".ixo");
        }
        NoLeftovers(step2);
    }
    {
        // One from the hospital's worklist: the station pointed at the worklist server, with
        // the character set the hospital system writes; the request panel takes its item.
        // The day's first patient, back for a second examination the hospital ordered.
        worklistPatient = patients[0];
        const fs::path served = day / "worklist";
        fs::create_directories(served / "DICOMServer");
        // The worklist server locks its folder through this file.
        testkit::WriteBytes(served / "DICOMServer/lockfile", "");
        report.Check(testkit::WriteWorklistFile((served / "DICOMServer/item.wl").string(), WorklistItem(worklistPatient)),
                     step2, "the worklist file is made", "dump2dcm failed");
        const int port = testkit::FreeTcpPort();
        testkit::PeerProcess server = testkit::StartWorklistServer(served.string(), port);
        report.Check(server.Listening(), step2, "the worklist server listens", "wlmscpfs on " + std::to_string(port));
        const fs::path ini = app / "lumbra.ini";
        SetSetting(ini, "Network", "RequestType", "3");
        for (const auto& [key, value] : std::vector<std::pair<std::string, std::string>>{
                 {"WklstUse", "1"}, {"WklstServerAddress", "127.0.0.1"}, {"WklstServerPort", std::to_string(port)},
                 {"WklstServerAETitle", "DICOMServer"}, {"WklstCharacterSet", "ISO_IR 192"}})
            SetSetting(ini, "DICOM", key, value);
        // The station asks at the DICOM timer's first tick, half a minute after the start,
        // and lists the answer a few seconds later.
        std::vector<std::string> then = {Cmd({"tab", "SSTab2", "0"}), Cmd({"pause", "15000"}),
                                         Cmd({"rows", "DBGrid1", "1"}), Cmd({"click", "Command_LoadRequest"})};
        for (const std::string& line : RequestCardAndXRay(worklistPatient.organ)) then.push_back(line);
        const ProgramRun run = Run(step2 + ": worklist", {.program = "Lumbra", .script = WorkstationSession(1, "1234", then)});
        report.Check(run.exitCode == 0, step2, "the workstation ends cleanly", run.Summary());
        // The later steps work without the server, as the station did before.
        SetSetting(ini, "DICOM", "WklstUse", "0");
        const std::vector<ListRecord> records = ExamListRecords(Drive("D") / "Exams/exams.dat", Lang());
        report.Check(records.size() == patients.size() + 1, step2, "the worklist's examination is in the book",
                     std::to_string(records.size()) + " examinations in the list file");
        if (records.size() == patients.size() + 1) {
            const ListRecord& r = records.back();
            report.Check(r.surname == worklistPatient.surname && r.name == worklistPatient.name, step2,
                         "the book keeps the worklist's name", "\"" + r.surname + " " + r.name + "\", the worklist \"" +
                             worklistPatient.surname + " " + worklistPatient.name + "\"");
            report.Check(fs::exists(Drive("D") / ("IXO/" + r.examId + ".ixo")), step2,
                         "each examination with its files", "no D:\\IXO\\" + r.examId + ".ixo");
        }
        NoLeftovers(step2 + ": worklist");
    }
    {
        // One from the practice system: its request dropped into the exchange folder the
        // station is pointed at, taken from the request list; the station answers with the
        // exposure's result record.
        practicePatient = patients[1];
        const fs::path exchange = Drive("C") / "Practice";
        fs::create_directories(exchange / "Export");
        fs::create_directories(exchange / "Import");
        testkit::WriteBytes(exchange / "Export/export.gdt", GdtRequest(practicePatient, Lang()));
        const fs::path ini = app / "lumbra.ini";
        SetSetting(ini, "Network", "RequestType", "1");
        SetSetting(ini, "Network", "RequestPath", "C:\\Practice");
        SetSetting(ini, "Network", "X_RayMessage", "1");  // the practice system takes the exposures' results
        std::vector<std::string> then = {Cmd({"tab", "SSTab2", "0"}), Cmd({"rows", "ListView_Req", "1"}),
                                         Cmd({"select", "ListView_Req", "0"}), Cmd({"click", "Command_LoadRequest"})};
        for (const std::string& line : RequestCardAndXRay(practicePatient.organ)) then.push_back(line);
        const ProgramRun run = Run(step2 + ": practice request", {.program = "Lumbra", .script = WorkstationSession(1, "1234", then)});
        report.Check(run.exitCode == 0, step2, "the workstation ends cleanly", run.Summary());
        // Back to the shipped kind of request exchange for the rest of the day.
        SetSetting(ini, "Network", "RequestType", "2");
        SetSetting(ini, "Network", "X_RayMessage", "0");
        const std::vector<ListRecord> records = ExamListRecords(Drive("D") / "Exams/exams.dat", Lang());
        report.Check(records.size() == patients.size() + 2, step2, "the practice request's examination is in the book",
                     std::to_string(records.size()) + " examinations in the list file");
        if (records.size() == patients.size() + 2) {
            const ListRecord& r = records.back();
            report.Check(r.surname == practicePatient.surname && r.name == practicePatient.name, step2,
                         "the book keeps the practice request's name", "\"" + r.surname + " " + r.name + "\"");
            report.Check(fs::exists(Drive("D") / ("IXO/" + r.examId + ".ixo")), step2,
                         "each examination with its files", "no D:\\IXO\\" + r.examId + ".ixo");
        }
        report.Check(!fs::exists(exchange / "Export/export.gdt"), step2, "the practice request is taken",
                     "export.gdt still in the exchange folder");
        // The result records the station wrote for the practice system: whole GDT lines, for the
        // request's patient.
        std::size_t results = 0;
        for (const auto& e : fs::directory_iterator(exchange / "Import")) {
            const std::string bytes = testkit::ReadBytes(e.path());
            ++results;
            const std::string fault = GdtLineFault(bytes);
            report.Check(fault.empty(), step2, "the result records keep the GDT line rule",
                         e.path().filename().string() + ", " + fault);
            report.Check(bytes.find(GdtLine("3000", kPracticePatientId)) != std::string::npos, step2,
                         "the result records name the request's patient", e.path().filename().string());
        }
        report.Check(results > 0, step2, "the station answers the practice system", "nothing in its import folder");
        NoLeftovers(step2 + ": practice request");
    }
}

}  // namespace clinicday
