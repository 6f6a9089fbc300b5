// The disc viewer's load of 9,999 examinations into its window, beside a raw read of the
// same file and adding the same 9,999 row texts to a bare list box.
#include <benchmark/benchmark.h>

#include <QListWidget>
#include <QStringList>
#include <fstream>
#include <iterator>

#include "bench/offscreen_app.h"
#include "discviewer/disc_exam_list.h"
#include "discviewer/form_view.h"
#include "discviewer/tests/disc_files.h"

namespace {

struct Disc {
    Disc() {
        bench::App();
        testkit::WriteBytes(dir.path() / "exams.dat",
                            discviewer_test::ListFile(9999, discviewer_test::NumberedRecords(9999)));
        rows = discviewer::LoadDiscList(dir.path().string()).rows;
    }
    testkit::TempDir dir;
    std::vector<std::string> rows;
};

Disc& TheDisc() {
    static Disc disc;
    return disc;
}

void BM_DovexLoad(benchmark::State& state) {
    Disc& disc = TheDisc();
    platform::ui::ScriptedMessageBoxes boxes;
    discviewer::Form_View window({disc.dir.path().string(), &boxes, {}});
    for (auto _ : state) {
        window.ЗагрузитьСписок();
        benchmark::DoNotOptimize(window.List_Image->count());
    }
}
BENCHMARK(BM_DovexLoad)->Unit(benchmark::kMillisecond);

void BM_RawReadAndBareListBox(benchmark::State& state) {
    Disc& disc = TheDisc();
    QListWidget list;
    for (auto _ : state) {
        std::ifstream in(disc.dir.path() / "exams.dat", std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        benchmark::DoNotOptimize(bytes.data());
        list.clear();
        QStringList texts;
        texts.reserve(qsizetype(disc.rows.size()));
        for (const std::string& row : disc.rows) texts.push_back(QString::fromStdString(row));
        list.addItems(texts);
        benchmark::DoNotOptimize(list.count());
    }
}
BENCHMARK(BM_RawReadAndBareListBox)->Unit(benchmark::kMillisecond);

}  // namespace
