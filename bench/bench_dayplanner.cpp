// A planner day of 1,000 tasks saved and loaded, beside a plain write and read of the same
// bytes (the anchor): the day file's rules (temporary file, rename, the count checked
// against the size) should cost little over the bytes themselves.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>

#include "dayplanner/day_file.h"
#include "testkit/temp_dir.h"

namespace {

std::vector<dayplanner::PlannerTaskRecord> ThousandTasks() {
    std::vector<dayplanner::PlannerTaskRecord> tasks;
    for (int i = 0; i < 1000; ++i)
        tasks.push_back({i % 2 == 0, std::to_string(10 + i % 14), std::to_string(10 + i % 50), "Обход палаты " + std::to_string(i)});
    return tasks;
}

void BM_DayFileSaveAndLoad(benchmark::State& state) {
    testkit::TempDir dir;
    const std::string file = (dir.path() / "Cal2026_01_02.dat").string();
    const auto tasks = ThousandTasks();
    for (auto _ : state) {
        dayplanner::SaveDay(file, tasks, platform::CodePage::Cp1251);
        benchmark::DoNotOptimize(dayplanner::LoadDay(file, platform::CodePage::Cp1251));
    }
}
BENCHMARK(BM_DayFileSaveAndLoad);

void BM_PlainWriteAndReadOfTheSameBytes(benchmark::State& state) {
    testkit::TempDir dir;
    const auto file = dir.path() / "plain.dat";
    const std::string bytes = dayplanner::EncodeDay(ThousandTasks(), platform::CodePage::Cp1251);
    for (auto _ : state) {
        std::ofstream(file, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
        std::ifstream in(file, std::ios::binary);
        benchmark::DoNotOptimize(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    }
}
BENCHMARK(BM_PlainWriteAndReadOfTheSameBytes);

}  // namespace
