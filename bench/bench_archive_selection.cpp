// The archive writer's selection on 9,999 examinations: the volumes of every examination
// with its preview, image and report beside a plain stat of the same files; and the list's
// fill beside inserting the same texts into a bare QStandardItemModel.
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <QStandardItemModel>
#include <filesystem>
#include <string>
#include <vector>

#include "archivewriter/selection/data_volume.h"
#include "archivewriter/selection/exam_list_rows.h"
#include "archivewriter/selection/exam_list_selection_model.h"
#include "bench/offscreen_app.h"
#include "testkit/temp_dir.h"

namespace {

namespace fs = std::filesystem;

struct WorkFolder {
    WorkFolder() {
        bench::App();
        for (const char* sub : {"IXO", "BMP", "RTF", "Physdat", "Exams", "Dat"}) fs::create_directories(dir.path() / sub);
        ctx.WorkPath = dir.path().string();
        ctx.AppPath = dir.path().string();
        for (int i = 0; i < 9999; ++i) {
            examstore::ExamRecord r = examstore::BlankExamRecord();
            std::string n = std::to_string(i);
            r.ExamId = "00120250304" + std::string(8 - n.size(), '0') + n;
            r.imageNumber = std::string(4 - std::min<std::size_t>(4, n.size()), '0') + n;
            r.surname = "Surname" + n;
            r.firstName = "First";
            r.analysisResult = std::uint8_t(1 + i % 5);
            r.imageTaken = 1;
            r.xrayDate = "07032025";
            r.xrayTime = "14051200";
            r.contingent = i % 40;
            st.ArcExamList.push_back(r);
            for (const fs::path& f : {dir.path() / "IXO" / (r.ExamId + ".ixo"), dir.path() / "BMP" / ("m" + r.ExamId + ".bmp"),
                                      dir.path() / "RTF" / (r.ExamId + ".rtf")}) {
                files.push_back(f.string());
                testkit::WriteBytes(f, "");
                fs::resize_file(f, 8389632);
            }
        }
        st.ArcExamCount = 9999;
        words.SexTexts = {"", "F", "M"};
        words.ResultTexts = {"No", "Rep", "Norm", "Tech", "Cont", "Path"};
    }
    testkit::TempDir dir;
    core::AppContext ctx;
    selection::SelectionState st;
    selection::RowWords words;
    std::vector<std::string> files;
};

WorkFolder& Folder() {
    static WorkFolder f;
    return f;
}

void BM_VolumesOfAllExaminations(benchmark::State& state) {
    WorkFolder& f = Folder();
    for (auto _ : state) {
        const selection::ExamFileSizes files(f.ctx);
        std::int64_t total = 0;
        for (const examstore::ExamRecord& r : f.st.ArcExamList) total += selection::ОбъемОписанногоСнимка(r, 2048, files);
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_VolumesOfAllExaminations)->Unit(benchmark::kMillisecond);

void BM_PlainStatOfTheSameFiles(benchmark::State& state) {
    WorkFolder& f = Folder();
    for (auto _ : state) {
        std::int64_t total = 0;
        struct stat st;
        for (const std::string& file : f.files)
            if (::stat(file.c_str(), &st) == 0) total += st.st_size + 2048;
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_PlainStatOfTheSameFiles)->Unit(benchmark::kMillisecond);

void BM_ВставитьСписокВЛист(benchmark::State& state) {
    WorkFolder& f = Folder();
    const selection::IconList icons = selection::ПодготовитьImageList(f.ctx);
    selection::ArcExamListModel model;
    for (auto _ : state) {
        selection::ВставитьСписокВЛист(f.ctx, f.st, f.words, icons, false, model);
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_ВставитьСписокВЛист)->Unit(benchmark::kMillisecond);

void BM_BareStandardItemModel(benchmark::State& state) {
    WorkFolder& f = Folder();
    std::vector<std::array<std::string, 14>> texts;
    for (int p = 0; p < 9999; ++p) texts.push_back(selection::MakeExamListRow(f.st, p, f.words).texts);
    for (auto _ : state) {
        QStandardItemModel model(0, 14);
        for (const auto& row : texts) {
            QList<QStandardItem*> items;
            for (const std::string& t : row) items.append(new QStandardItem(QString::fromStdString(t)));
            model.appendRow(items);
        }
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_BareStandardItemModel)->Unit(benchmark::kMillisecond);

}  // namespace
