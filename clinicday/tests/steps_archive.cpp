// The archive programs: the writer, the viewer, the disc viewer.
#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "clinicday/tests/day_fixture.h"
#include "clinicday/tests/day_scripts.h"
#include "testkit/run_tool.h"
#include "testkit/temp_dir.h"

namespace clinicday {

namespace {

// The value of a key of the settings file, "" when it is not there.
std::string Setting(const fs::path& ini, const std::string& section, const std::string& key) {
    const std::string text = testkit::ReadBytes(ini);
    const auto at = text.find("[" + section + "]");
    if (at == std::string::npos) return "";
    const std::size_t end = std::min(text.find("\n[", at), text.size());
    const std::size_t line = text.find("\n" + key + "=", at);
    if (line == std::string::npos || line > end) return "";
    const std::size_t from = line + key.size() + 2;
    return text.substr(from, text.find_first_of("\r\n", from) - from);
}

std::uintmax_t SizeOr0(const fs::path& file) { return fs::exists(file) ? fs::file_size(file) : 0; }

std::uintmax_t FolderBytes(const fs::path& folder) {
    std::uintmax_t n = 0;
    if (fs::exists(folder))
        for (const auto& e : fs::recursive_directory_iterator(folder))
            if (e.is_regular_file()) n += e.file_size();
    return n;
}

// The files of an examination on the work drive: its image, its report and its preview.
std::uintmax_t WorkFileBytes(const fs::path& work, const std::string& id) {
    return SizeOr0(work / "IXO" / (id + ".ixo")) + SizeOr0(work / "RTF" / (id + ".rtf")) +
           SizeOr0(work / "BMP" / (id + ".bmp"));
}

std::string Trimmed(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos ? "" : s; }

bool Has(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

std::string Joined(const std::vector<std::string>& v) {
    std::string s;
    for (const std::string& e : v) s += (s.empty() ? "" : ", ") + e;
    return s.empty() ? "none" : s;
}

}  // namespace

// The archive writer through its phases, the burning tool, the disc in the archive drive.
void ClinicDay::ArchiveWriter() {
    const std::string step4 = "4 the archive writer";
    {
        const fs::path work = Drive("D");
        const std::vector<ListRecord> book = ExamListRecords(work / "Exams/exams.dat", Lang());
        std::vector<std::string> described;
        for (const ListRecord& r : book)
            if (r.analysisResult != 0) described.push_back(r.examId);
        report.Check(!described.empty(), step4, "described examinations to archive", "none in the book");

        // The station burns its archive discs with the burning tool (on a folder drive the
        // tool writes the disc image it would burn into the burner's folder).
        const fs::path ini = app / "lumbra.ini";
        SetSetting(ini, "Archive", "UseBurn", "1");
        const bool shortDisc = Planted("short-disc") && described.size() > 1;
        if (shortDisc) {
            // A disc with room for what every disc takes and half of the two examinations' files:
            // the writer counts an image at less than its file, so one of them fits, not both.
            const std::uintmax_t room = FolderBytes(work / "Dat") + FolderBytes(work / "Exams") + (256 << 10) +
                                        (WorkFileBytes(work, described[0]) + WorkFileBytes(work, described[1])) / 2;
            SetSetting(ini, "Archive", "MaxSize", std::to_string(room));
            SetSetting(ini, "Archive", "MinSize", "1000");
        }

        // The backup is switched on in a fresh installation: the writer offers it first.
        std::vector<std::string> script = {Cmd({"box", "No"})};
        for (const std::string& line : Login("Form_UserArh", "Form_UserArh", 0, "1")) script.push_back(line);
        for (const std::string& line :
             {Cmd({"wait", "Form_Arh"}), Cmd({"look", "Form_Arh", "Form_Arh"}),
              // Load and check the list, choose what fits one disc, build its image, commit.
              Cmd({"click", "Command_Begin"})})
            script.push_back(line);
        // A day's few examinations fill little of a disc: archive them all the same (a disc cut
        // to their size is not asked about).
        if (!shortDisc) script.push_back(Cmd({"box", "No"}));
        for (const std::string& line :
             {Cmd({"box", "Ok"}),  // the list has no errors
              Cmd({"click", "Command_Begin"}), Cmd({"click", "Command_Begin"}),
              Cmd({"box", "Ok"}),  // the image is built
              Cmd({"click", "Command_Begin"}),
              // The day's first disc starts the index of all archives and its database.
              Cmd({"box", "Ok"}), Cmd({"box", "Ok"}),
              // The burn, now rather than after the countdown; the tool reports the verified disc.
              Cmd({"click", "Command_Burn"}), Cmd({"box", "Ok", Rus() ? "Запись закончена" : "Recording finished"}),
              Cmd({"look", "Form_Arh", "Form_Arh"}), Cmd({"click", "Command_Exit"})})
            script.push_back(line);
        ProgramStart start{.program = "Stelmo", .script = script, .deadline = std::chrono::seconds(300)};
        start.env["XR_DRIVER_STEP_MS"] = "120000";  // a burn takes its time
        const ProgramRun run = Run(step4, start);
        report.Check(run.exitCode == 0, step4, "the archive writer ends cleanly", run.Summary());

        // The index of all archives and its database, read without the writer's code.
        const fs::path bib = work / "BibExams";
        const auto index = ArchiveIndexIds(bib / "bigexams.dat");
        report.Check(index.has_value(), step4, "the index of all archives is whole", (bib / "bigexams.dat").string());
        archivedIds = index.value_or(std::vector<std::string>{});
        for (const ListRecord& r : book)
            if (r.analysisResult != 0)
                report.Check(Has(archivedIds, r.examId), step4, "every described examination archived",
                             "examination " + r.examId + " (" + r.surname + ") is not in the index of all archives");
        // Numbers unchanged in width and value: every number of the index is one of the book's.
        for (const std::string& id : archivedIds)
            report.Check(std::any_of(book.begin(), book.end(), [&](const ListRecord& r) { return r.examId == id; }),
                         step4, "examination numbers unchanged in the index",
                         "\"" + id + "\" is in no record of the book");
        std::string sqlError;
        const auto rows = SqliteRows(bib / "bigexams.mdb", "SELECT ID FROM Examination_Archives ORDER BY rowid", &sqlError);
        report.Check(rows.has_value(), step4, "the archive database opens", sqlError);
        std::vector<std::string> databaseIds;
        for (const std::string& row : rows.value_or(std::vector<std::string>{}))
            databaseIds.push_back(row.substr(0, row.find_last_not_of(' ') + 1));
        report.Check(databaseIds == archivedIds, step4, "the archive database holds the index's examinations",
                     "database " + Joined(databaseIds) + "; index " + Joined(archivedIds));

        // The disc the tool wrote, read back by xorriso.
        fs::path iso;
        for (const auto& e : fs::directory_iterator(Drive("L")))
            if (e.path().extension() == ".iso") iso = e.path();
        report.Check(!iso.empty(), step4, "the burning tool wrote the disc", "no .iso in L:");
        std::string isoError;
        const auto disc = iso.empty() ? std::nullopt : ReadDiscImage(iso, &isoError);
        report.Check(iso.empty() || disc.has_value(), step4, "xorriso reads the disc", isoError);
        const DiscImage onDisc = disc.value_or(DiscImage{});
        report.Check(!iso.empty() && onDisc.label == iso.stem().string(), step4, "the disc is labelled as its file",
                     "label \"" + onDisc.label + "\", file " + iso.filename().string());
        // What the writer put on the disc must fit the disc the station names.
        const std::uintmax_t discSize = std::stoull("0" + Setting(ini, "Archive", "MaxSize"));
        report.Check(iso.empty() || fs::file_size(iso) <= discSize, step4, "the disc image fits the disc",
                     iso.empty() ? "" : std::to_string(fs::file_size(iso)) + " bytes on a disc of " +
                                            std::to_string(discSize) + " ([Archive] MaxSize), holding the examinations " +
                                            Joined(archivedIds));

        // Every examination of the book: in the working list with its files, or archived with
        // its files on the disc.
        const std::vector<ListRecord> left = ExamListRecords(work / "Exams/exams.dat", Lang());
        for (const ListRecord& r : book) {
            const bool inList =
                std::any_of(left.begin(), left.end(), [&](const ListRecord& l) { return l.examId == r.examId; });
            const bool archived = Has(archivedIds, r.examId);
            report.Check(inList != archived, step4, "every examination in the working list or in the index",
                         "examination " + r.examId + (inList ? " is in both" : " is in neither"));
            if (inList)
                for (const std::string& file : {"IXO/" + r.examId + ".ixo", "RTF/" + r.examId + ".rtf"})
                    report.Check(fs::exists(work / file), step4, "a working examination keeps its files", "no D:\\" + file);
            if (archived)
                for (const std::string& file : {"/IXO/" + r.examId + ".ixo", "/RTF/" + r.examId + ".rtf"})
                    report.Check(Has(onDisc.files, file), step4, "an archived examination's files on the disc",
                                 "no " + file + " on " + iso.filename().string());
        }
        for (const ListRecord& l : left)
            report.Check(std::any_of(book.begin(), book.end(), [&](const ListRecord& r) { return r.examId == l.examId; }),
                         step4, "examination numbers unchanged in the book",
                         "\"" + l.examId + "\" was not in the book before");
        NoLeftovers(step4);

        // The burned disc into the archive drive, as the README tells the operator.
        if (!iso.empty()) {
            archiveDisc = Drive("O");
            const testkit::ToolRun insert = testkit::RunTool(
                {"bash", std::string(XR_SOURCE_DIR) + "/scripts/insert-disc.sh", iso.string(), archiveDisc.string()});
            report.Check(insert.exitCode == 0, step4, "the disc goes into the archive drive", insert.output);
            const std::vector<ListRecord> discList = ExamListRecords(archiveDisc / "Exams/exams.dat", Lang());
            std::vector<std::string> discIds;
            for (const ListRecord& r : discList) discIds.push_back(r.examId);
            report.Check(discIds == archivedIds, step4, "the disc's list holds the archived examinations",
                         "disc " + Joined(discIds) + "; index " + Joined(archivedIds));
        }
    }
    {
        // The workstation again, on what the archive writer left.
        const std::string step = step4 + ": the workstation reopened";
        const ProgramRun run = Run(step, {.program = "Lumbra", .script = WorkstationSession(1, "1234")});
        report.Check(run.exitCode == 0, step, "the workstation ends cleanly", run.Summary());
        NoLeftovers(step);
    }
}

// The archive viewer on the archived examinations.
void ClinicDay::ArchiveViewer() {
    const std::string step5 = "5 the archive viewer";
    {
        const std::string archived = std::to_string(archivedIds.size());
        // The physician writes notes to the workstation from the viewer's current list.
        SetSetting(app / "lumbra.ini", "MAIN", "MessFromViewer", "1");
        const long working = ExamListCount(Drive("D") / "Exams/exams.dat");
        std::vector<std::string> script = Login("Form_UserArhView", "Form_UserArhView", 1, "1234");
        script.push_back(Cmd({"wait", "MDIForm1"}));
        script.push_back(Cmd({"look", "MDIForm1", "MDIForm1"}));
        const std::string note = Rus() ? "Повторить снимок через месяц" : "Repeat the image in a month";
        if (working > 0)
            for (const std::string& line :
                 {Cmd({"click", "Toolbar1_Cur"}), Cmd({"wait", "Form_ArhData"}),
                  Cmd({"count", "ListView1", std::to_string(working)}), Cmd({"row", "ListView1", "0"}),
                  Cmd({"click", "Menu_PhysicianMess"}), Cmd({"wait", "Form_Message"}),
                  Cmd({"look", "Form_Message", "Form_Arh"}), Cmd({"set", "Form_Message/Text1", note}),
                  Cmd({"click", "Form_Message/Command_SendTo"}), Cmd({"gone", "Form_Message"}),
                  Cmd({"click", "Command_Close"}), Cmd({"gone", "Form_ArhData"})})
                script.push_back(line);
        for (const std::string& line :
             {
              // The list of the disc in the archive drive, every archived examination in it.
              Cmd({"click", "Toolbar1_ArcData"}), Cmd({"wait", "Form_ArhData"}), Cmd({"count", "ListView1", archived}),
              Cmd({"lookat", "Form_ArhData", "Form_Arh"})})
            script.push_back(line);
        // Each archived examination found by its patient's name, then all of them by their day;
        // a day with none finds none.
        const std::vector<ListRecord> onDisc = ExamListRecords(archiveDisc / "Exams/exams.dat", Lang());
        auto find = [&](const std::string& surname, const std::string& ddmmyyyy, std::size_t found) {
            const std::string date = ddmmyyyy.empty() ? std::string(8, ' ') : ddmmyyyy;
            for (const std::string& line :
                 {Cmd({"click", "Menu_Find"}), Cmd({"wait", "Form_Find"}),
                  Cmd({"look", "Form_Find", "Form_DataExam"}), Cmd({"set", "Form_Find/Text_SurName", surname}),
                  Cmd({"set", "Form_Find/Text_Day#1", Trimmed(date.substr(0, 2))}),
                  Cmd({"set", "Form_Find/Text_Month#1", Trimmed(date.substr(2, 2))}),
                  Cmd({"set", "Form_Find/Text_Year#1", Trimmed(date.substr(4))}), Cmd({"click", "Form_Find/Command_Find"}),
                  Cmd({"gone", "Form_Find"}), Cmd({"count", "ListView1", std::to_string(found)})})
                script.push_back(line);
            // A list that shows what was found is restored to the whole list.
            if (found != onDisc.size())
                for (const std::string& line : {Cmd({"click", "Menu_Restore"}), Cmd({"count", "ListView1", archived})})
                    script.push_back(line);
        };
        std::map<std::string, std::size_t> ofSurname;  // a patient's examinations on the disc
        for (const ListRecord& r : onDisc) ++ofSurname[r.surname];
        for (const auto& [surname, count] : ofSurname) find(surname, "", count);
        if (!onDisc.empty()) {
            find("", onDisc[0].xrayDate, onDisc.size());
            find("", onDisc[0].xrayDate.substr(0, 4) + "1999", 0);
        }
        for (const std::string& line :
             {// Its first examination's image and report.
              Cmd({"row", "ListView1", "0"}), Cmd({"click", "Menu_Image"}), Cmd({"wait", "Form1"}),
              Cmd({"lookat", "Form1", "Form_Arh"}), Cmd({"click", "Menu_Report"}), Cmd({"wait", "Form2"})})
            script.push_back(line);
        // A window that opens collapsed, as the viewer's report windows did, must be caught.
        if (Planted("collapsed-window")) script.push_back(Cmd({"resize", "Form2", "0", "0"}));
        script.push_back(Cmd({"lookat", "Form2", "Form_Arh"}));
        // All archives: the index of all archives, every archived examination in it, each found
        // by its patient's name.
        for (const std::string& line : {Cmd({"click", "Toolbar1_Arc"}), Cmd({"wait", "Form_ArhDataMDB"}),
                                        Cmd({"count", "DBGrid1", archived}), Cmd({"lookat", "Form_ArhDataMDB", "Form_Arh"})})
            script.push_back(line);
        for (const auto& [surname, count] : ofSurname) {
            for (const std::string& line :
                 {Cmd({"click", "Form_ArhDataMDB/Menu_Find"}), Cmd({"wait", "Form_FindMDB"}),
                  Cmd({"look", "Form_FindMDB", "Form_DataExam"}), Cmd({"set", "Form_FindMDB/Text_SurName", surname}),
                  Cmd({"click", "Form_FindMDB/Command_Find"}), Cmd({"gone", "Form_FindMDB"}),
                  Cmd({"count", "DBGrid1", std::to_string(count)})})
                script.push_back(line);
            if (count != onDisc.size())
                for (const std::string& line :
                     {Cmd({"click", "Form_ArhDataMDB/Menu_Restore"}), Cmd({"count", "DBGrid1", archived})})
                    script.push_back(line);
        }
        script.push_back(Cmd({"click", "Toolbar1_Exit"}));
        Run(step5, {.program = "Vornak", .script = script});
        NoLeftovers(step5);
        if (working > 0) {
            // The note is a file of the work folder the workstation lists for today.
            std::size_t notes = 0;
            for (const auto& e : fs::directory_iterator(Drive("D")))
                notes += e.path().extension() == ".req" && e.path().filename().string().rfind("mph", 0) == 0;
            report.Check(notes == 1, step5, "the note reaches the work folder", std::to_string(notes) + " notes in D:");
            const std::string step = step5 + ": the note at the workstation";
            const ProgramRun run = Run(step, {.program = "Lumbra",
                                              .script = WorkstationSession(1, "1234",
                                                                           {Cmd({"tab", "SSTab2", "0"}),
                                                                            Cmd({"click", "Command_Syng"}),
                                                                            Cmd({"wait", "Form_FromViewer"}),
                                                                            Cmd({"count", "ListView1", "1"}),
                                                                            Cmd({"look", "Form_FromViewer", "Form_Main"}),
                                                                            Cmd({"click", "Form_FromViewer/Command_Close"})})});
            report.Check(run.exitCode == 0, step, "the workstation ends cleanly", run.Summary());
        }
    }
}

// The disc viewer on the discs of the day.
void ClinicDay::DiscViewer() {
    const std::string step7 = "7 the disc viewer";
    // Each disc of the day with the examinations it must list.
    std::vector<std::pair<fs::path, std::size_t>> discs;
    if (!archiveDisc.empty()) discs.push_back({archiveDisc, archivedIds.size()});
    if (!medicalDisc.empty()) discs.push_back({medicalDisc, 0});
    if (discs.empty()) discs.push_back({Drive("C") / "MedDisk", 0});
    for (const auto& [disc, exams] : discs) {
        std::vector<std::string> script = {Cmd({"wait", "Form_View"})};
        if (exams > 0) script.push_back(Cmd({"count", "List_Image", std::to_string(exams)}));
        script.push_back(Cmd({"look", "Form_View", "Form_View"}));
        script.push_back(Cmd({"click", "Command_Exit"}));
        Run(step7 + ": " + disc.filename().string(), {.program = "Dovex", .args = {disc.string()}, .script = script},
            true);
    }
}

}  // namespace clinicday
