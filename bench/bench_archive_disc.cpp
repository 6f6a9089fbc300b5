// The archive disc image: a build of 300 examinations with reduced images beside a plain
// copy of the same source files, and one DICOM file of an archived examination beside a
// raw write of as many bytes.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

#include "archivewriter/selection/archived_exam_dicom.h"
#include "archivewriter/selection/disc_image_build.h"
#include "platform/ixofile/ixo_calls.h"
#include "platform/ixofile/ixo_format.h"
#include "platform/ixofile/ixo_library.h"
#include "platform/ixofile/phantom.h"
#include "platform/sys/clock.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "platform/ui/message_box.h"
#include "testkit/temp_dir.h"
#include "workstation/examstore/exam_record.h"

namespace {

namespace fs = std::filesystem;

class QuietWindow final : public selection::DiscBuildWindow {
  public:
    void SetBusyPointer(bool) override {}
    void SetProgressRange(std::int32_t m) override { max_ = m; }
    std::int32_t ProgressMax() const override { return max_; }
    void SetProgressValue(std::int32_t) override {}
    void PaintTimerShape(std::uint32_t) override {}
    void ShowCountText(const std::string&) override {}
    void MarkStepDone(int, const std::string&) override {}
    void DisableBeginButton() override {}
    std::string DiscLabelCaption() const override { return "ARC000001"; }
    selection::WarningList& Warnings() override { return warnings_; }
    std::int32_t ВосстановитьPreview(const std::string&, std::int32_t& second) override {
        second = 1;
        return 1;
    }
    std::string НайтиЗону(std::int32_t) override { return "Chest"; }
    std::string НайтиПроекцию(std::int32_t) override { return "Frontal"; }

  private:
    std::int32_t max_ = 0;
    selection::WarningText warnings_;
};

struct Station {
    explicit Station(int exams) : drives(platform::DriveMap(dir.path() / "drives")) {
        for (const char* sub : {"Error", "Lang", "Temp"}) fs::create_directories(dir / "App" / sub);
        for (const char* sub : {"IXO", "RTF", "Exams", "BMP", "Dat"}) fs::create_directories(dir / "Work" / sub);
        fs::create_directories(dir.path() / "drives" / "F");
        ctx.AppPath = (dir / "App").string();
        ctx.MainIniPath = (dir / "App" / "Lumbra.Ini").string();
        ctx.WorkPath = (dir / "Work").string();
        ctx.BigExamsPath = ctx.WorkPath;
        ctx.LangCode = "Eng";
        ctx.codePage = platform::CodePage::Cp1252;
        ctx.clock = &clock;
        ctx.messages = &boxes;
        testkit::WriteBytes(dir / "App" / "dicom.ini", ";\r\n");
        settings.TempDrive = "F:";
        const fs::path first = dir / "Work" / "IXO" / "first.ixo";
        platform::ixo::Error err;
        platform::ixo::WriteIxoFile(first, platform::ixo::NewHeader(), platform::ixo::MakeChestPhantom(3).pixels, false,
                                    err);
        testkit::WriteBytes(dir / "Work" / "BMP" / "first.bmp", std::string(263222, 'b'));
        for (int i = 0; i < exams; ++i) {
            examstore::ExamRecord r = examstore::BlankExamRecord();
            char id[20];
            std::snprintf(id, sizeof id, "100202503081%07d", i);
            r.ExamId = id;
            r.imageNumber = "0001";
            r.surname = "Petrov";
            r.kv = 80;
            r.mas = 125;
            r.masTenths = 1;
            r.xrayDate = "08032025";
            r.xrayTime = "14100712";
            // The same bytes under every name: the copies read their sources, not the disk.
            fs::create_hard_link(first, dir / "Work" / "IXO" / (std::string(id) + ".ixo"));
            fs::create_hard_link(dir / "Work" / "BMP" / "first.bmp", dir / "Work" / "BMP" / ("m" + std::string(id) + ".bmp"));
            testkit::WriteBytes(dir / "Work" / "RTF" / (std::string(id) + ".rtf"), "{\\rtf1 report}");
            list.push_back(r);
        }
        fs::remove(first);
        fs::remove(dir / "Work" / "BMP" / "first.bmp");
    }
    selection::DiscBuildEnv Env() { return {ctx, settings, window, dictionaries, captions, state, list}; }

    testkit::TempDir dir;
    platform::ScopedDriveMap drives;
    platform::ManualClock clock{{2025, 3, 8, 10, 7, 42, 0}};
    platform::ui::ScriptedMessageBoxes boxes;
    core::AppContext ctx;
    archivewriter::WriterSettings settings;
    QuietWindow window;
    selection::ArcDictionaries dictionaries;
    selection::ArcCaptionTables captions;
    selection::DiscBuildState state;
    std::vector<examstore::ExamRecord> list;
};

constexpr int kExams = 300;

void BM_DiscImageBuild300Reduced(benchmark::State& st) {
    Station s(kExams);
    for (auto _ : st) {
        auto env = s.Env();
        selection::DiscImageBuild build(env);
        benchmark::DoNotOptimize(build.КопированиеДанныхСПроверкой());
    }
}
BENCHMARK(BM_DiscImageBuild300Reduced)->Unit(benchmark::kMillisecond)->Iterations(2);

// Anchor: the same source files copied into a folder by the same file copy, without
// reduction and checks.
void BM_PlainCopyOfTheSameFiles(benchmark::State& st) {
    Station s(kExams);
    const fs::path target = s.dir / "plain";
    for (auto _ : st) {
        fs::remove_all(target);
        for (const char* sub : {"IXO", "BMP", "RTF"}) {
            fs::create_directories(target / sub);
            for (const auto& e : fs::directory_iterator(s.dir / "Work" / sub))
                platform::CopyFileTo(e.path().string(), (target / sub / e.path().filename()).string(), false);
        }
    }
}
BENCHMARK(BM_PlainCopyOfTheSameFiles)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_CreateDICOMFile(benchmark::State& st) {
    Station s(1);
    const std::string image = (s.dir / "Work" / "IXO" / (s.list[0].ExamId + ".ixo")).string();
    platform::IxoOpenFile(image, 0);
    s.state.DicomImagePath = image;
    auto env = s.Env();
    selection::ArchivedExamDicom dicom(env);
    const std::string out = (s.dir / "out.dcm").string();
    for (auto _ : st) dicom.CreateDICOMFile(0, out);
    st.counters["bytes"] = double(fs::file_size(out));
}
BENCHMARK(BM_CreateDICOMFile)->Unit(benchmark::kMillisecond);

// Anchor: as many bytes written and synced to a file as the DICOM file holds.
void BM_RawWriteOfTheSameBytes(benchmark::State& st) {
    testkit::TempDir dir;
    const std::string bytes(std::size_t(1984) * 2008 * 2 + 1200, 'p');
    const fs::path out = dir / "raw.bin";
    for (auto _ : st) {
        const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
        ::fsync(fd);
        ::close(fd);
    }
}
BENCHMARK(BM_RawWriteOfTheSameBytes)->Unit(benchmark::kMillisecond);

}  // namespace
