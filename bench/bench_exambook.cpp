// The examination book at its full size: the rows of 9,999 examinations (each row opens
// its result file) and one selection of an exam, the image rendering left out.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTreeWidget>
#include <filesystem>
#include <string>

#include "core/app_context.h"
#include "core/station_settings.h"
#include "platform/sys/clock.h"
#include "platform/ui/message_box.h"
#include "testkit/temp_dir.h"
#include "workstation/exambook/exam_book.h"
#include "workstation/examstore/exam_record.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRecords = 9999;

QApplication& App() {
    static int argc = 1;
    static char arg0[] = "bench_exambook";
    static char* argv[] = {arg0, nullptr};
    static QApplication app(argc, argv);
    return app;
}

struct Book {
    Book() {
        for (const char* sub :
             {"app/Error", "app/Lang", "work/Exams", "work/Physdat", "work/IXO", "work/RTF"})
            fs::create_directories(dir.path() / sub);
        ctx.AppPath = (dir.path() / "app").string();
        ctx.WorkPath = (dir.path() / "work").string();
        ctx.BigExamsPath = (dir.path() / "big").string();
        ctx.clock = &clock;
        ctx.messages = &boxes;
        settings.UserMode = 1;
        settings.ConsoleNum = 2;
        settings.ConsoleCur = 1;
        list.setColumnCount(exambook::kBookColumns);
        exambook::ExamBookPanel panel;
        panel.ListView_Exam = &list;
        book = std::make_unique<exambook::ExamBook>(ctx, settings, store, panel);
        book->texts.ExamTypeTexts = {"0", "1", "2", "3", "4", "5"};
        for (int i = 0; i < kRecords; ++i) {
            examstore::ExamRecord r = examstore::BlankExamRecord();
            std::string n = std::to_string(i);
            r.ExamId = "001202401011200" + std::string(4 - n.size(), '0') + n;
            r.imageNumber = std::string(4 - n.size(), '0') + n;
            r.surname = "Patient" + std::to_string(i / 3);
            r.imageTaken = 1;
            r.xrayDate = "01012024";
            r.xrayTime = "12000000";
            store.ExamList[std::size_t(i)] = r;
        }
        store.ExamCount = kRecords;
    }
    struct AppFirst {
        AppFirst() { App(); }
    } appFirst;  // the list below needs the application
    testkit::TempDir dir;
    platform::ManualClock clock{{2024, 1, 1, 12, 0, 0, 0}};
    platform::ui::ScriptedMessageBoxes boxes;
    core::AppContext ctx;
    core::StationSettings settings;
    examstore::ExamStore store;
    QTreeWidget list;
    std::unique_ptr<exambook::ExamBook> book;
};

void BM_RowsOf9999Exams(benchmark::State& state) {
    Book b;
    for (auto _ : state) {
        b.list.clear();
        for (int i = 0; i < kRecords; ++i) b.book->ВставитьI_тыйСнимокВСписок(i);
        benchmark::DoNotOptimize(b.list.topLevelItemCount());
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_RowsOf9999Exams)->Unit(benchmark::kMillisecond);

// Alternating between two exams near the end of the book: lookup, lock, labels, thumbnail
// search and report, with the default (empty) display and report services.
void BM_SelectOneExam(benchmark::State& state) {
    Book b;
    for (int i = 0; i < kRecords; ++i) b.book->ВставитьI_тыйСнимокВСписок(i);
    QTreeWidgetItem* rows[2] = {b.list.topLevelItem(kRecords - 2), b.list.topLevelItem(kRecords - 1)};
    int k = 0;
    for (auto _ : state) {
        b.book->ListViewExamItemClick(rows[k]);
        k ^= 1;
    }
}
BENCHMARK(BM_SelectOneExam)->Unit(benchmark::kMicrosecond);

}  // namespace
