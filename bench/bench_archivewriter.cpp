// The archive writer's examination list: 9,999 rows of 14 texts given to the main window's
// view and laid out, beside building the same rows without a view.
#include <benchmark/benchmark.h>

#include <QHeaderView>
#include <QTreeView>

#include "archivewriter/common/exam_list_model.h"
#include "bench/offscreen_app.h"

namespace {

std::vector<archivewriter::ExamListModel::Row> Rows() {
    std::vector<archivewriter::ExamListModel::Row> rows(9999);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (int c = 0; c < archivewriter::kExamListColumns; ++c)
            rows[i].texts[std::size_t(c)] = QString("%1-%2").arg(i).arg(c);
        rows[i].checked = i % 3 == 0;
    }
    return rows;
}

void BM_ExamListIntoView(benchmark::State& state) {
    bench::App();
    QTreeView view;
    view.setUniformRowHeights(true);
    view.setRootIsDecorated(false);
    archivewriter::ExamListModel model;
    view.setModel(&model);
    view.resize(641, 377);
    for (auto _ : state) {
        model.SetRows(Rows());
        view.doItemsLayout();
        benchmark::DoNotOptimize(view.header()->count());
    }
}
BENCHMARK(BM_ExamListIntoView)->Unit(benchmark::kMillisecond);

void BM_RowsAlone(benchmark::State& state) {
    for (auto _ : state) {
        auto rows = Rows();
        benchmark::DoNotOptimize(rows.data());
    }
}
BENCHMARK(BM_RowsAlone)->Unit(benchmark::kMillisecond);

}  // namespace
