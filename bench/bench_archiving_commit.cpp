// The commit of an archiving run: 1,000 of 9,999 examinations leave the working list and go
// into an index of 100,000 records and its database (journal, new list, index append,
// database rows, disc index and label), beside writing and syncing the same list and index
// bytes.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "archivewriter/archiving/archive_writer.h"
#include "archivewriter/archiving/form_arh.h"
#include "archivewriter/common/exam_list_file.h"
#include "archivewriter/selection/archive_database.h"
#include "archivewriter/selection/archive_index_file.h"
#include "archivewriter/selection/archive_index_record.h"
#include "archivewriter/selection/working_data_after_archiving.h"
#include "bench/offscreen_app.h"
#include "platform/sys/clock.h"
#include "platform/sys/ini.h"
#include "platform/sys/paths.h"
#include "platform/ui/message_box.h"
#include "testkit/temp_dir.h"
#include "workstation/examstore/exam_record.h"

namespace {

namespace fs = std::filesystem;
constexpr int kExams = 9999;
constexpr int kDisc = 1000;
constexpr int kIndexRecords = 100'000;

examstore::ExamRecord Exam(int i) {
    examstore::ExamRecord e = examstore::BlankExamRecord();
    std::string id = "1002007030" + std::to_string(100000000 + i);
    e.ExamId = id.substr(0, 19);
    e.imageNumber = std::to_string(i % 1000);
    e.surname = "Petrov" + std::to_string(i);
    e.firstName = "Ivan";
    e.birthDay = "07";
    e.birthMonth = "03";
    e.birthYear = "1970";
    e.sex = 2;
    e.organNumber = 1;
    e.projectionNumber = 1;
    e.xrayDate = "03032007";
    e.analysisResult = 2;
    return e;
}

class NullWindow final : public selection::DiscBuildWindow {
  public:
    void SetBusyPointer(bool) override {}
    void SetProgressRange(std::int32_t m) override { max_ = m; }
    std::int32_t ProgressMax() const override { return max_; }
    void SetProgressValue(std::int32_t) override {}
    void PaintTimerShape(std::uint32_t) override {}
    void ShowCountText(const std::string&) override {}
    void MarkStepDone(int, const std::string&) override {}
    void DisableBeginButton() override {}
    std::string DiscLabelCaption() const override { return label; }
    selection::WarningList& Warnings() override { return warnings_; }
    std::int32_t ВосстановитьPreview(const std::string&, std::int32_t& second) override {
        second = 1;
        return 1;
    }
    std::string НайтиЗону(std::int32_t) override { return "Chest"; }
    std::string НайтиПроекцию(std::int32_t) override { return "Frontal"; }
    std::string label;

  private:
    std::int32_t max_ = 0;
    selection::WarningText warnings_;
};

struct Station {
    testkit::TempDir dir;
    platform::ScopedDriveMap drives{platform::DriveMap(dir.path() / "drives")};
    platform::ManualClock clock{platform::LocalTime{2007, 3, 3, 14, 5, 9, 7}};
    platform::ui::ScriptedMessageBoxes boxes;
    std::vector<examstore::ExamRecord> exams;
    std::string list, index, database;

    fs::path Work() const { return dir.path() / "drives" / "D"; }
    Station() {
        for (const char* d : {"D/Exams", "D/BibExams", "D/SaveBibExams", "D/SaveExams", "F/Exams", "F/IXO", "O"})
            fs::create_directories(dir.path() / "drives" / d);
        fs::create_directories(dir.path() / "app" / "Error");
        fs::create_directories(dir.path() / "app" / "Lang");
        testkit::WriteBytes(dir.path() / "app" / "lumbra.ini", "[Archive]\r\nUseBurn=1\r\n");
        for (int i = 0; i < kExams; ++i) exams.push_back(Exam(i));
        list = archivewriter::ArchiveExamListBytes(exams, std::int32_t(exams.size()), platform::CodePage::Cp1251);
        selection::ArchiveIndexRows rows;
        for (int i = 0; i < kIndexRecords; ++i) {
            selection::ArchiveIndexRecord r;
            r.surname = "Sidorov" + std::to_string(i);
            r.discLabel = "20061201090";
            r.ExamId = "0012006120" + std::to_string(100000000 + i);
            rows.Append(selection::ArchiveIndexRecordToBytes(r, platform::CodePage::Cp1251), "");
        }
        rows.header.count = kIndexRecords;
        index = selection::ArchiveIndexHeaderToBytes(rows.header) + rows.records;
        selection::ArchiveDatabaseCall db;
        db.path = "D:\\BibExams\\bigexams.mdb";
        db.langCode = "Eng";
        selection::RebuildArchiveDatabase(db, rows, rows.Count());
        database = testkit::ReadBytes(Work() / "BibExams" / "bigexams.mdb");
    }
    // The station's files as they stand on the disk before a commit: written and synced
    // (a commit that syncs a file in place must not pay for the bench's own writes).
    void Reset() const {
        for (const auto& [path, bytes] : {std::pair{Work() / "Exams" / "exams.dat", &list},
                                          std::pair{Work() / "BibExams" / "bigexams.dat", &index},
                                          std::pair{Work() / "BibExams" / "bigexams.mdb", &database}}) {
            testkit::WriteBytes(path, *bytes);
            const int fd = ::open(path.c_str(), O_RDONLY);
            ::fsync(fd);
            ::close(fd);
        }
        for (const fs::path& p : {Work() / "Exams" / "examsold.dat", dir.path() / "app" / "SaveConfig" / "commit.ini",
                                  dir.path() / "drives" / "F" / "Exams" / "label.dat"})
            fs::remove(p);
    }
};

Station& TheStation() {
    static Station s;
    return s;
}

void BM_CommitThousandOfNineThousand(benchmark::State& state) {
    bench::App();
    Station& st = TheStation();
    for (auto _ : state) {
        state.PauseTiming();
        st.Reset();
        archivewriter::ArchiveWriter w;
        w.ctx.AppPath = (st.dir.path() / "app").string();
        w.ctx.MainIniPath = (st.dir.path() / "app" / "lumbra.ini").string();
        w.ctx.WorkPath = "D:";
        w.ctx.BigExamsPath = "D:";
        w.ctx.clock = &st.clock;
        w.ctx.messages = &st.boxes;
        w.settings.TempDrive = "F:";
        w.settings.ArcDrive = "O:";
        w.settings.MessageOnlyCriticalError = 1;
        auto f = std::make_unique<archivewriter::Form_Arh>(w);
        f->MakeBuildWindow = [](archivewriter::Form_Arh&) { return std::make_unique<NullWindow>(); };
        f->Selection.DiscExamList.assign(st.exams.begin(), st.exams.begin() + kDisc);
        f->Selection.StayExamList.assign(st.exams.begin() + kDisc, st.exams.end());
        f->ResumeAtPhase(archivewriter::Form_Arh::RunPhase::Copied);
        state.ResumeTiming();
        f->Command_Begin_Click();
        if (f->Phase() != archivewriter::Form_Arh::RunPhase::Committed) state.SkipWithError("not committed");
        state.PauseTiming();
        f.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CommitThousandOfNineThousand)->Unit(benchmark::kMillisecond)->Iterations(5);

// The bytes the commit must put on the disk: the new list and the grown index, each synced.
void BM_RawWriteAndSyncOfListAndIndex(benchmark::State& state) {
    Station& st = TheStation();
    const std::vector<examstore::ExamRecord> stay(st.exams.begin() + kDisc, st.exams.end());
    const std::string newList =
        archivewriter::ArchiveExamListBytes(stay, std::int32_t(stay.size()), platform::CodePage::Cp1251);
    const std::string grown = st.index + std::string(std::size_t(kDisc) * selection::kArchiveIndexRecordSize, ' ');
    const fs::path a = st.dir.path() / "raw_list", b = st.dir.path() / "raw_index";
    for (auto _ : state) {
        for (const auto& [path, bytes] : {std::pair{a, &newList}, std::pair{b, &grown}}) {
            const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            (void)!::write(fd, bytes->data(), bytes->size());
            ::fsync(fd);
            ::close(fd);
        }
    }
}
BENCHMARK(BM_RawWriteAndSyncOfListAndIndex)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace


