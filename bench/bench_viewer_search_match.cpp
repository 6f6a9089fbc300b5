// The list window's Find over 100,000 rows (a surname beginning and a year), beside a loop
// that only compares the same surname bytes: the row test should cost a small multiple.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "archiveviewer/shell/exam_search_match.h"
#include "archiveviewer/shell/viewer.h"

namespace {

using selection::ArchiveIndexRecord;

const std::vector<ArchiveIndexRecord>& Rows() {
    static const std::vector<ArchiveIndexRecord> rows = [] {
        const char* surnames[] = {"IVANOV", "PETROV", "IVANCHENKO", "SIDOROVA", "ИВАНОВА", "KUZNETSOV"};
        std::vector<ArchiveIndexRecord> out(100000);
        for (std::size_t i = 0; i < out.size(); ++i) {
            ArchiveIndexRecord& r = out[i];
            r.surname = std::string(surnames[i % 6]) + std::to_string(i % 97);
            r.surname.resize(30, ' ');
            r.firstName = "ANNA                          ";
            r.xrayDate = "0503" + std::to_string(2000 + int(i % 8));
            r.organName = "Chest     ";
            r.sex = std::uint8_t(i % 3);
            r.analysisResult = std::uint8_t(i % 6);
        }
        return out;
    }();
    return rows;
}

void BM_ExamRowMatches(benchmark::State& state) {
    ArchiveIndexRecord c = archiveviewer::Viewer::NoFindCriteria();
    c.surname = "ivan";
    c.xrayDate = "    2004";
    const auto& rows = Rows();
    for (auto _ : state) {
        std::size_t kept = 0;
        for (const auto& r : rows) kept += archiveviewer::ExamRowMatches(r, c, {true, false});
        benchmark::DoNotOptimize(kept);
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(rows.size()));
}
BENCHMARK(BM_ExamRowMatches)->Unit(benchmark::kMillisecond);

// The anchor: the same rows, only their surname's first bytes against the criterion's.
void BM_SurnameBytesLoop(benchmark::State& state) {
    const std::string prefix = "IVAN";
    const auto& rows = Rows();
    for (auto _ : state) {
        std::size_t kept = 0;
        for (const auto& r : rows)
            kept += r.surname.size() >= prefix.size() && std::memcmp(r.surname.data(), prefix.data(), prefix.size()) == 0;
        benchmark::DoNotOptimize(kept);
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(rows.size()));
}
BENCHMARK(BM_SurnameBytesLoop)->Unit(benchmark::kMillisecond);

}  // namespace
