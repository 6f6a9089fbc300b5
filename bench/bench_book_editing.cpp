// Editing the examination book at its full size, 9,999 examinations, each beside its
// anchor in the same run:
// - BM_BookRowRebuild: the book's full row rebuild from the list file (the anchor of the
//   filter and find runs).
// - BM_FilterFindRemoving9000: the filter window's Find keeping 999 of 9,999 rows.
// - BM_FindNextAcross9999: the find window's Find next from the first row to the last.
// - BM_ListSave: one save of the list (the anchor of the deletion).
// - BM_DeleteOne: deleting one examination of the book (record, row, save, next row).
// - BM_SaveAndLoad: a save and a load of the list (the anchor of the renumbering).
// - BM_Renumber: renumbering every record, saving and reloading the book.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <filesystem>
#include <string>

#include "bench/offscreen_app.h"
#include "core/app_context.h"
#include "core/station_settings.h"
#include "platform/sys/clock.h"
#include "platform/ui/input_box.h"
#include "platform/ui/message_box.h"
#include "testkit/temp_dir.h"
#include "workstation/exambook/book_commands.h"
#include "workstation/exambook/exam_book.h"
#include "workstation/exambook/exam_delete.h"
#include "workstation/exambook/tests/book_fakes.h"
#include "workstation/examstore/exam_record.h"
#include "workstation/examstore/examlist_load.h"
#include "workstation/examstore/examlist_save.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRecords = 9999;

using bench::App;

std::string Id(int i) {
    std::string n = std::to_string(i);
    return "001202401011200" + std::string(4 - n.size(), '0') + n;
}

// One station's book over a work folder holding 9,999 examinations; one in ten patients
// born in 1950, the last examination's patient alone of her name. No exposure is taken,
// so a deletion asks only its last question.
struct Book {
    Book() {
        for (const char* sub : {"app/Error", "app/Lang", "app/Temp", "work/Exams", "work/SaveExams", "work/Physdat",
                                "work/IXO", "work/RTF", "work/Dat"})
            fs::create_directories(dir.path() / sub);
        ctx.AppPath = (dir.path() / "app").string();
        ctx.MainIniPath = (dir.path() / "app" / "Lumbra.Ini").string();
        ctx.WorkPath = (dir.path() / "work").string();
        ctx.BigExamsPath = (dir.path() / "big").string();
        ctx.codePage = platform::CodePage::Cp1251;
        ctx.LangCode = "Rus";
        ctx.clock = &clock;
        ctx.messages = &boxes;
        settings.UserMode = 1;
        settings.ConsoleNum = 1;
        settings.ConsoleCur = 1;
        settings.ExamNumberSize = 3;
        exambook::ExamBookPanel panel;
        panel.ListView_Exam = &list;
        panel.ListView_Add = &waiting;
        book = std::make_unique<exambook::ExamBook>(ctx, settings, store, panel);
        exambook_test::GiveRecordingServices(*book);
        book->texts.ExamTypeTexts = {"Не описан", "Заключение", "Норма", "Брак", "Контроль", "Патология"};
        book->texts.SexText1 = "М";
        book->texts.SexText2 = "Ж";
        for (int i = 0; i < kRecords; ++i) {
            examstore::ExamRecord r = examstore::BlankExamRecord();
            std::string n = std::to_string(i % 1000);
            r.ExamId = Id(i);
            r.imageNumber = std::string(3 - n.size(), '0') + n + (i % 7 == 0 ? "a" : " ");
            r.surname = i == kRecords - 1 ? "Яковлева" : "Петров" + std::to_string(i / 3);
            r.firstName = "Иван";
            r.birthYear = i % 10 == 0 ? "1950" : "1960";
            r.sex = 1;
            r.imageTaken = 0;
            store.ExamList[std::size_t(i)] = r;
        }
        store.ExamCount = kRecords;
        store.ExamFileHeader.recordCount = kRecords;
        examstore::СохранитьФайлСнимковБыстро(ctx, settings, store);
        book->ЗагрузитьСписокСнимков();
        commands = std::make_unique<exambook::BookCommands>(ctx, settings, store, *book, inputs,
                                                            exambook::BookCommandLinks{});
    }
    struct AppFirst {
        AppFirst() { App(); }
    } appFirst;
    testkit::TempDir dir;
    platform::ManualClock clock{{2024, 1, 1, 12, 0, 0, 0}};
    platform::ui::ScriptedMessageBoxes boxes;
    platform::ui::ScriptedInputBoxes inputs;
    core::AppContext ctx;
    core::StationSettings settings;
    examstore::ExamStore store;
    exambook::ExamListView list{exambook::kBookColumns};
    exambook::ExamListView waiting{exambook::kWaitingColumns};
    std::unique_ptr<exambook::ExamBook> book;
    std::unique_ptr<exambook::BookCommands> commands;
};

void BM_BookRowRebuild(benchmark::State& state) {
    Book b;
    for (auto _ : state) {
        b.list.Clear();
        b.book->ЗагрузитьСписокСнимков();
    }
}
BENCHMARK(BM_BookRowRebuild)->Unit(benchmark::kMillisecond);

void BM_FilterFindRemoving9000(benchmark::State& state) {
    Book b;
    exambook::Form_Filtr filter(b.ctx, b.settings, b.store, *b.book, {});
    filter.Form_Load();
    filter.Text_Year[0]->setText("1950");
    for (auto _ : state) {
        state.PauseTiming();
        b.list.Clear();
        b.book->ЗагрузитьСписокСнимков();
        state.ResumeTiming();
        filter.Command_Find_Click();
        if (b.list.RowCount() != 1000) state.SkipWithError("the filter kept a wrong number of rows");
    }
}
BENCHMARK(BM_FilterFindRemoving9000)->Unit(benchmark::kMillisecond);

void BM_FindNextAcross9999(benchmark::State& state) {
    Book b;
    exambook::Form_Find find(b.ctx, b.settings, b.store, *b.book);
    find.Form_Load();
    find.Text_SurName->setText("Яковлева");
    for (auto _ : state) {
        state.PauseTiming();
        b.book->SelectRow(0);
        state.ResumeTiming();
        find.Command_FindNext_Click();
        if (b.list.CurrentRow() != kRecords - 1) state.SkipWithError("the last row was not found");
    }
}
BENCHMARK(BM_FindNextAcross9999)->Unit(benchmark::kMillisecond);

void BM_ListSave(benchmark::State& state) {
    Book b;
    int k = 0;
    for (auto _ : state) {
        // A changed record each time, as after a deletion.
        ++k;
        b.store.ExamList[std::size_t(k % kRecords)].firstName = "Пётр" + std::to_string(k);
        examstore::СохранитьФайлСнимковБыстро(b.ctx, b.settings, b.store);
    }
}
BENCHMARK(BM_ListSave)->Unit(benchmark::kMillisecond)->Iterations(40);

void BM_DeleteOne(benchmark::State& state) {
    Book b;
    exambook::ExamDeletion deletion(b.ctx, b.settings, b.store, *b.book, b.inputs);
    for (auto _ : state) {
        state.PauseTiming();
        b.book->SelectRow(b.list.RowCount() / 2);
        b.boxes.Answer(platform::ui::MsgResult::Yes);
        state.ResumeTiming();
        deletion.DeleteExamRecord();
    }
    if (b.store.ExamCount != kRecords - int(state.iterations())) state.SkipWithError("not every deletion went");
}
BENCHMARK(BM_DeleteOne)->Unit(benchmark::kMillisecond)->Iterations(40);

void BM_SaveAndLoad(benchmark::State& state) {
    Book b;
    for (auto _ : state) {
        examstore::СохранитьФайлСнимковБыстро(b.ctx, b.settings, b.store);
        b.list.Clear();
        b.book->ЗагрузитьСписокСнимков();
    }
}
BENCHMARK(BM_SaveAndLoad)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_Renumber(benchmark::State& state) {
    Book b;
    for (auto _ : state) b.commands->Menu_NewNumString_Click();
}
BENCHMARK(BM_Renumber)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
