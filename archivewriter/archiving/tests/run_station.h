/*
 * Builds a station on disk and then checks it from the outside. Test data starts in the vector of
 * records: adding examinations writes their files and then the whole working list from that
 * vector, after which the program is started and its form driven press by press. The checking
 * methods read the results back from disk, through the workstation's list loader, the index
 * reader, the sqlite3 tool and plain file checks, so they also work after a run that ended in
 * another process. Examinations have to be added before the form is opened if the run is to find
 * them in its list.
 */
#pragma once
// An archive writer station for whole runs: the installed program folder, a work folder on
// D: whose examinations (phantom images, previews, reports) and list the workstation's exam
// store wrote, the disc image on F:, the archive drive O:, and Form_Arh as the program
// builds it. Press() is the step button.
#include <sys/stat.h>

#include <algorithm>
#include <set>

#include "archivewriter/archiving/form_arh.h"
#include "archivewriter/archiving/tests/writer_station.h"
#include "archivewriter/selection/archive_index_file.h"
#include "archivewriter/selection/archive_index_record.h"
#include "core/app_context.h"
#include "core/station_settings.h"
#include "platform/ixofile/ixo_format.h"
#include "platform/ixofile/ixo_library.h"
#include "platform/ixofile/phantom.h"
#include "testkit/run_tool.h"
#include "testkit/temp_dir.h"
#include "workstation/examstore/exam_record.h"
#include "workstation/examstore/exam_store.h"
#include "workstation/examstore/examlist_load.h"
#include "workstation/examstore/examlist_save.h"

namespace archivewriter::testing {

class RunStation : public WriterStation {
  public:
    // The settings and folders are in place before a test body runs, so a test overrides a setting
    // with another Set() before it calls Open().
    RunStation() {
        Set("MAIN", "Lang", "Eng");
        Set("Archive", "MaxSize", "400000000");
        Set("Archive", "MinSize", "1000000");
        Set("Archive", "MessageOnlyCriticalError", "1");
        Set("Archive", "CreateLogFile", "1");
        Set("Archive", "ArcDiskCheck", "-1");
        Set("Archive", "UseBurn", "0");
        Set("Archive", "UseTimer", "0");
        for (const char* sub : {"IXO", "BMP", "RTF", "Exams", "Dat", "WAV"}) fs::create_directories(Work() / sub);
    }
    ~RunStation() override { platform::ixo::ResetIxoLibrary(); }

    fs::path Work() const { return Drive("D"); }
    fs::path Image() const { return Drive("F"); }

    // Thirteen fixed digits and six from 100000 + n make 19 characters, the width IndexIds()
    // reads: Id(1) is 1002007030314100001. The six digits hold up to n = 899999; beyond that
    // substr would cut the last digit and identifiers would repeat.
    static std::string Id(int n) {
        std::string id = "1002007030314" + std::to_string(100000 + n);
        return id.substr(0, 19);
    }

    // `n` described examinations with their files, the list written by the workstation.
    void AddExams(int n, bool described = true) {
        // The number comes from the size of the vector, which grows with each turn, so a second
        // call goes on where the first ended: with two records present the next gets Id(3), image
        // number 3 and phantom argument 3. Clearing the vector starts again at Id(1).
        for (int i = 0; i < n; ++i) {
            examstore::ExamRecord r = examstore::BlankExamRecord();
            r.ExamId = Id(int(exams.size()) + 1);
            r.imageNumber = std::to_string(exams.size() + 1);
            r.surname = described ? "Petrov" : "Sidorova";  // the neighbour rule spares other patients
            r.firstName = "Ivan";
            r.birthDay = "07";
            r.birthMonth = "03";
            r.birthYear = "1970";
            r.sex = 2;
            r.organNumber = 1;
            r.projectionNumber = 1;
            r.xrayDate = "03032007";
            r.xrayTime = "14050900";
            r.imageTaken = 1;
            r.analysisResult = described ? 2 : 0;
            platform::ixo::Error err;
            platform::ixo::WriteIxoFile(Work() / "IXO" / (r.ExamId + ".ixo"), platform::ixo::NewHeader(),
                                        platform::ixo::MakeChestPhantom(std::uint32_t(exams.size() + 1)).pixels,
                                        false, err);
            testkit::WriteBytes(Work() / "BMP" / ("m" + r.ExamId + ".bmp"), std::string(263222, 'b'));
            testkit::WriteBytes(Work() / "RTF" / (r.ExamId + ".rtf"), "{\\rtf1 report of " + r.ExamId + "}");
            exams.push_back(r);
        }
        // The list is rewritten from the whole vector, so examinations a run has already archived
        // come back into it unless the test takes them out of the vector and calls WriteList()
        // again.
        WriteList();
    }

    // Replaces the list on disk with the vector as it stands; a test that edits a record
    // afterwards has to call this again for the change to reach the program.
    void WriteList() {
        core::AppContext ctx = StationContext();
        core::StationSettings station;
        examstore::ExamStore store;
        for (std::size_t i = 0; i < exams.size(); ++i) store.ExamList[i] = exams[i];
        store.ExamCount = std::int32_t(exams.size());
        store.ExamFileHeader.recordCount = std::int32_t(exams.size());
        ASSERT_EQ(examstore::СохранитьФайлСнимковБыстро(ctx, station, store), 0);
    }

    // The workstation's reading of the working list (or of the list of a work folder on
    // another drive): the identifiers it holds.
    std::vector<std::string> WorkstationList(std::string_view drive = "D:") {
        const auto records = WorkstationRecords(drive);
        // A failed load gives a marker entry, so it can't pass for an empty list in a comparison.
        if (!records) return {"<load failed>"};
        std::vector<std::string> ids;
        for (const auto& r : *records) ids.push_back(Trim(r.ExamId));
        return ids;
    }
    // The records as the workstation loads them; nullopt when the load fails.
    std::optional<std::vector<examstore::ExamRecord>> WorkstationRecords(std::string_view drive = "D:") {
        core::AppContext ctx = StationContext();
        ctx.WorkPath = std::string(drive);
        core::StationSettings station;
        examstore::ExamStore store;
        if (examstore::ЗагрузитьСписокСнимков(ctx, station, store).result != 1) return std::nullopt;
        return std::vector<examstore::ExamRecord>(store.ExamList.begin(), store.ExamList.begin() + store.ExamCount);
    }

    std::unique_ptr<Form_Arh> Open() {
        // EXPECT and not ASSERT, because ASSERT returns without a value and this method returns
        // the form.
        EXPECT_EQ(Start(), WriterStartResult::Running) << ::testing::PrintToString(Shown());
        auto f = std::make_unique<Form_Arh>(*w);
        f->Form_Load();
        return f;
    }
    void Press(Form_Arh& f) { f.Command_Begin_Click(); }

    // The examinations of the index of all archives, and the rows of its database.
    std::vector<std::string> IndexIds() const {
        // Nineteen bytes from offset 310 of each record, in the order of the index.
        std::vector<std::string> ids = IndexField(310, 19);
        for (std::string& id : ids) id = Trim(id);
        return ids;
    }
    std::vector<std::string> IndexFrameNumbers() const { return IndexField(3, 4); }
    // Cuts the same byte range out of each index record. An index that can't be read gives an
    // empty result, the same as one without records.
    std::vector<std::string> IndexField(std::size_t at, std::size_t size) const {
        selection::ArchiveIndexRows rows;
        if (selection::ReadArchiveIndex((Work() / "BibExams" / "bigexams.dat").string(), rows) !=
            selection::IndexRead::Ok)
            return {};
        std::vector<std::string> values;
        for (int i = 0; i < rows.Count(); ++i) values.push_back(std::string(rows.Record(i).substr(at, size)));
        return values;
    }
    // Gives -1 when there is no database file or the query printed nothing, which keeps a missing
    // database apart from an empty table, 0.
    std::int64_t DatabaseRows() const {
        const fs::path db = Work() / "BibExams" / "bigexams.mdb";
        if (!fs::exists(db)) return -1;
        const std::string out =
            testkit::RunTool({"sqlite3", "-batch", db.string(), "SELECT COUNT(*) FROM Examination_Archives;"}).output;
        return out.empty() ? -1 : std::stoll(out);
    }
    bool WorkFilesOf(const std::string& id) const {
        return fs::exists(Work() / "IXO" / (id + ".ixo")) && fs::exists(Work() / "BMP" / ("m" + id + ".bmp")) &&
               fs::exists(Work() / "RTF" / (id + ".rtf"));
    }
    // Not the negation of WorkFilesOf(): with one of the three files deleted both are false, so a
    // half-done deletion fails either check.
    bool NoWorkFilesOf(const std::string& id) const {
        return !fs::exists(Work() / "IXO" / (id + ".ixo")) && !fs::exists(Work() / "BMP" / ("m" + id + ".bmp")) &&
               !fs::exists(Work() / "RTF" / (id + ".rtf"));
    }
    bool ImageFilesOf(const std::string& id) const {
        return fs::exists(Image() / "IXO" / (id + ".ixo")) && fs::exists(Image() / "BMP" / ("m" + id + ".bmp")) &&
               fs::exists(Image() / "RTF" / (id + ".rtf"));
    }
    std::string History() const { return testkit::ReadBytes(App() / "Error" / "ArcHistory.log"); }

    // Takes off trailing spaces and zero bytes only, the padding of fixed-width fields; leading
    // ones stay.
    static std::string Trim(std::string s) {
        while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
        return s;
    }

    // What the test has put on the station, not what is there now: a run moves examinations on
    // disk and leaves this vector unchanged, so a test can look up each one afterwards.
    std::vector<examstore::ExamRecord> exams;

  private:
    core::AppContext StationContext() const {
        core::AppContext ctx;
        ctx.AppPath = App().string();
        ctx.MainIniPath = Ini();
        ctx.WorkPath = "D:";
        ctx.LangCode = "Eng";
        ctx.codePage = platform::CodePage::Cp1251;
        ctx.messages = nullptr;
        return ctx;
    }
};

}  // namespace archivewriter::testing
