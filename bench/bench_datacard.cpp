// The body map's highlight of one examination and projection (ЗажечьImage: OrganView.ini
// read once, every spot that offers the pair lit) beside one parse of the same file by the
// ini engine, on a card of a program folder with an installation-sized OrganView.ini.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/offscreen_app.h"
#include "platform/sys/ini.h"
#include "testkit/temp_dir.h"
#include "workstation/datacard/form_dataexam.h"
#include "workstation/examstore/exam_record.h"

namespace {

namespace fs = std::filesystem;

struct Station {
    Station() {
        fs::create_directories(dir.path() / "Lang");
        fs::create_directories(dir.path() / "Dat");
        ctx.AppPath = dir.path().string();
        ctx.WorkPath = dir.path().string();
        ctx.MainIniPath = (dir.path() / "Lumbra.Ini").string();
        settings.UserMode = 2;  // no dictionaries to create
        // 31 spots of six items each, as installed.
        std::string file;
        for (int n = 0; n < 31; ++n) {
            file += "[Organ" + std::string(n < 10 ? "0" : "") + std::to_string(n) + "]\r\nVisible=1\r\nNumber=6\r\n";
            for (int k = 0; k < 6; ++k)
                file += "Menu" + std::to_string(k) + "=0" + std::to_string(1 + n % 9) + "_0" + std::to_string(1 + k) +
                        "\r\n";
        }
        testkit::WriteBytes(dir.path() / "OrganView.ini", file);
        store.CurrentExam = examstore::BlankExamRecord();
        store.ExamList[0] = store.CurrentExam;
        store.ExamCount = 1;
        store.CurExamIndex = 0;
    }
    testkit::TempDir dir;
    core::AppContext ctx;
    core::StationSettings settings;
    examstore::ExamStore store;
    exposure::CatalogueState catalogue;
    datacard::DataCardState state;
};

using bench::App;

void BM_OrganViewParse(benchmark::State& state) {
    Station st;
    const std::string path = (st.dir.path() / "OrganView.ini").string();
    for (auto _ : state) benchmark::DoNotOptimize(platform::ProfileFile::Read(path, st.ctx.codePage));
}
BENCHMARK(BM_OrganViewParse);

void BM_ЗажечьImage(benchmark::State& state) {
    App();
    Station st;
    datacard::Form_DataExam card(datacard::DataCardEnv(st.ctx, st.settings, st.store, st.catalogue, st.state));
    card.Form_Load();
    for (auto _ : state) card.ЗажечьImage(1, 1);  // six spots lit (and, the next time, put out)
}
BENCHMARK(BM_ЗажечьImage);

}  // namespace
