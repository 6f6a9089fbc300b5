// The examination book at its full size, 9,999 examinations, each beside its anchor in the
// same run:
// - BM_BareModelViewFirstPaint: a bare Qt table model holding the same rows as ready texts,
//   shown in a plain tree view of the book's size: setting the rows and the first paint.
// - BM_BookFill/<n>: the book's load of the list file (read, rows, last row selected) and
//   its first paint, with Physdat holding no result files (0), 9,999 result files of other
//   examinations (1) and 9,999 of its own (2). The fill must not grow with the folder.
// - BM_SelectOneExam: one selection near the end of the book (lookup, lock, thumbnails,
//   report), the image rendering left out.
// Compare BM_BookFill with BM_BareModelViewFirstPaint in the same run, both in wall time:
// the fill reads the result files on a few threads, and the user waits wall time. The
// threads read from the end of the book, where the first paint looks; files of rows not
// shown yet may still be read after it, until the next iteration clears the book.
#include <benchmark/benchmark.h>

#include <QAbstractTableModel>
#include <QApplication>
#include <QTreeView>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/offscreen_app.h"
#include "core/app_context.h"
#include "core/station_settings.h"
#include "platform/sys/clock.h"
#include "platform/ui/message_box.h"
#include "testkit/temp_dir.h"
#include "workstation/exambook/exam_book.h"
#include "workstation/exambook/tests/book_fakes.h"
#include "workstation/examstore/exam_record.h"
#include "workstation/examstore/examlist_save.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRecords = 9999;
constexpr int kBookWidth = 1054, kBookHeight = 1137;

using bench::App;

// The book's own examinations come from station 001; those of station 002 stand for other
// examinations whose results wait in Physdat.
std::string Id(int i, const char* station = "001") {
    std::string n = std::to_string(i);
    return station + std::string("202401011200") + std::string(4 - n.size(), '0') + n;
}

std::string ResultBytes(std::uint8_t result) {
    std::string b(38, '\0');
    b[0] = char(result);
    for (std::size_t i = 12; i < 24; ++i) b[i] = '0';
    for (std::size_t i = 28; i < 36; ++i) b[i] = ' ';
    return b;
}

// One station's book over a work folder holding the list file of 9,999 examinations.
struct Book {
    explicit Book(int physdat) {
        for (const char* sub : {"app/Error", "app/Lang", "app/Temp", "work/Exams", "work/SaveExams",
                                "work/Physdat", "work/IXO", "work/RTF"})
            fs::create_directories(dir.path() / sub);
        ctx.AppPath = (dir.path() / "app").string();
        ctx.WorkPath = (dir.path() / "work").string();
        ctx.BigExamsPath = (dir.path() / "big").string();
        ctx.codePage = platform::CodePage::Cp1251;
        ctx.clock = &clock;
        ctx.messages = &boxes;
        settings.UserMode = 1;
        settings.ConsoleNum = 1;
        settings.ConsoleCur = 1;
        settings.ExamNumberSize = 4;
        exambook::ExamBookPanel panel;
        list.resize(kBookWidth, kBookHeight);
        panel.ListView_Exam = &list;
        panel.ListView_Add = &waiting;
        book = std::make_unique<exambook::ExamBook>(ctx, settings, store, panel);
        exambook_test::GiveRecordingServices(*book);
        book->texts.ExamTypeTexts = {"Не описан", "Заключение", "Норма", "Брак", "Контроль", "Патология"};
        book->texts.SexText1 = "М";
        book->texts.SexText2 = "Ж";
        for (int i = 0; i < kRecords; ++i) {
            examstore::ExamRecord r = examstore::BlankExamRecord();
            std::string n = std::to_string(i);
            r.ExamId = Id(i);
            r.imageNumber = std::string(4 - n.size(), '0') + n;
            r.surname = "Петров" + std::to_string(i / 3);
            r.firstName = "Иван";
            r.secondName = "Сергеевич";
            r.birthYear = "1956";
            r.sex = 1;
            r.imageTaken = i % 10 == 0 ? 0 : 1;  // every tenth still waits for its exposure
            r.xrayDate = "01012024";
            r.xrayTime = "12000000";
            store.ExamList[std::size_t(i)] = r;
        }
        store.ExamCount = kRecords;
        store.ExamFileHeader.recordCount = kRecords;
        examstore::СохранитьФайлСнимковБыстро(ctx, settings, store);
        // Result files of other examinations (the physicians' work not merged yet on a
        // console) or of this book's own.
        for (int i = 0; physdat != 0 && i < kRecords; ++i)
            testkit::WriteBytes(dir.path() / "work" / "Physdat" / ((physdat == 1 ? Id(i, "002") : Id(i)) + ".psd"),
                                ResultBytes(std::uint8_t(i % 6)));
        list.show();
    }
    // The application comes first: the lists below are widgets.
    struct AppFirst {
        AppFirst() { App(); }
    } appFirst;
    testkit::TempDir dir;
    platform::ManualClock clock{{2024, 1, 1, 12, 0, 0, 0}};
    platform::ui::ScriptedMessageBoxes boxes;
    core::AppContext ctx;
    core::StationSettings settings;
    examstore::ExamStore store;
    exambook::ExamListView list{exambook::kBookColumns};
    exambook::ExamListView waiting{exambook::kWaitingColumns};
    std::unique_ptr<exambook::ExamBook> book;
};

void BM_BookFill(benchmark::State& state) {
    Book b(int(state.range(0)));
    for (auto _ : state) {
        b.list.Clear();
        b.waiting.Clear();
        b.book->ЗагрузитьСписокСнимков();
        benchmark::DoNotOptimize(b.list.grab());
        if (b.list.RowCount() != kRecords) state.SkipWithError("rows missing");
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_BookFill)->Arg(0)->Arg(1)->Arg(2)->UseRealTime()->Unit(benchmark::kMillisecond);

// The anchor: rows as ready texts in the plainest model Qt offers a view.
class BareModel : public QAbstractTableModel {
  public:
    void Set(std::vector<std::array<QString, exambook::kBookColumns>> rows) {
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
    }
    int rowCount(const QModelIndex& = {}) const override { return int(rows_.size()); }
    int columnCount(const QModelIndex& = {}) const override { return exambook::kBookColumns; }
    QVariant data(const QModelIndex& i, int role) const override {
        if (role != Qt::DisplayRole) return {};
        return rows_[std::size_t(i.row())][std::size_t(i.column())];
    }

  private:
    std::vector<std::array<QString, exambook::kBookColumns>> rows_;
};

void BM_BareModelViewFirstPaint(benchmark::State& state) {
    Book b(0);
    b.book->ЗагрузитьСписокСнимков();
    std::vector<std::array<QString, exambook::kBookColumns>> rows(std::size_t(b.list.RowCount()));
    for (int r = 0; r < b.list.RowCount(); ++r)
        for (int c = 0; c < exambook::kBookColumns; ++c)
            rows[std::size_t(r)][std::size_t(c)] = QString::fromStdString(b.list.Text(r, c));
    BareModel model;
    QTreeView view;
    view.setRootIsDecorated(false);
    view.setUniformRowHeights(true);
    view.setModel(&model);
    view.resize(kBookWidth, kBookHeight);
    view.show();
    for (auto _ : state) {
        model.Set(rows);
        view.setCurrentIndex(model.index(model.rowCount() - 1, 0));
        view.scrollTo(view.currentIndex());
        benchmark::DoNotOptimize(view.grab());
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_BareModelViewFirstPaint)->UseRealTime()->Unit(benchmark::kMillisecond);

// Alternating between two exams near the end of the book: lookup, lock, labels, thumbnail
// search and report, with the default (empty) display and report services.
void BM_SelectOneExam(benchmark::State& state) {
    Book b(1);
    b.book->ЗагрузитьСписокСнимков();
    const int rows[2] = {kRecords - 2, kRecords - 1};
    int k = 0;
    for (auto _ : state) {
        b.book->ListViewExamItemClick(rows[k]);
        k ^= 1;
    }
}
BENCHMARK(BM_SelectOneExam)->Unit(benchmark::kMicrosecond);

}  // namespace
