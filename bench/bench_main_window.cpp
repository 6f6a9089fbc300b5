// The main window's load with a full examination list, and its unload with the save.
// - BM_MainWindowLoad/0: 9,999 examinations, empty data folders.
// - BM_MainWindowLoad/1: the same with full folders: 9,999 result files of other
//   examinations in Physdat, 9,999 image files in IXO and the month folders of ExtendedArc.
// Both measure the starts after the day's first one, which runs before the timing; a load
// ends with its window painted (its refreshes paint it), so nothing is painted after it.
// - BM_MinimalListProgram: the anchor, a minimal program doing the same visible job: read
//   the list file, take the shown fields with a plain loop (not the project's decoder), put
//   them into a bare model and show it in a 1600 × 1200 window (first paint).
// Compare BM_MainWindowLoad with BM_MinimalListProgram in the same run, in wall time: the
// load decodes the list and reads result files on a few threads, and the user waits wall
// time.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QAbstractTableModel>
#include <QApplication>
#include <QEvent>
#include <QTreeView>
#include <array>

#include "bench/plain_list_fields.h"
#include "workstation/exambook/exam_list_view.h"
#include "workstation/examstore/exam_record.h"
#include "workstation/examstore/exam_list_header.h"
#include "workstation/shell/tests/ws_station.h"

namespace {

constexpr int kExams = 9999;

void EnsureOffscreenApplication() {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    shell_test::EnsureQApplication();
}

void FillFolders(shell_test::WsStation& st) {
    st.ws.settings.ExtendedArc = 1;
    for (int i = 0; i < kExams; ++i) {
        char id[32];
        std::snprintf(id, sizeof id, "0022024010112%06d", i);
        testkit::WriteBytes(st.Work() / "Physdat" / (std::string(id) + ".psd"), std::string(38, '\0'));
        testkit::WriteBytes(st.Work() / "IXO" / (std::string(id) + ".ixo"), "IXO");
    }
    // The month folders of ExtendedArc are there, as at every start after the first.
    const int thisYear = st.clock.Now().year;
    for (int y = 2000; y <= thisYear; ++y)
        for (int m = 1; m <= 12; ++m) {
            char month[16];
            std::snprintf(month, sizeof month, "%04d%02d", y, m);
            std::filesystem::create_directories(st.Big() / "TXT" / month);
            std::filesystem::create_directories(st.Big() / "BMPS" / month);
        }
}

// The paints of the book that showed rows. The load paints its window at its refreshes,
// as on screen, so the window is painted when the load returns.
class BookPaints : public QObject {
  public:
    explicit BookPaints(exambook::ExamListView& book) : book_(book) { book.viewport()->installEventFilter(this); }
    int withRows = 0;

  protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint && book_.RowCount() > 0) ++withRows;
        return false;
    }

  private:
    exambook::ExamListView& book_;
};

void BM_MainWindowLoad(benchmark::State& state) {
    EnsureOffscreenApplication();
    shell_test::WsStation st;
    st.WriteList(kExams);
    if (state.range(0) == 1) FillFolders(st);
    // The day's first start made the dictionaries, the column widths and the day's safety
    // copies; the starts measured are the later ones of a station in use, as in bench_startup.
    {
        shell::Form_Main first(st.ws);
        if (first.Form_Load() != shell::LoadEnd::Shown) state.SkipWithError("first load failed");
    }
    // Page faults of the main thread in the timed part: a fresh page costs microseconds on a
    // virtual machine, whatever the load.
    long faults = 0;
    auto mainThreadFaults = [] {
        rusage u{};
        ::getrusage(RUSAGE_THREAD, &u);
        return u.ru_minflt + u.ru_majflt;
    };
    for (auto _ : state) {
        // A fresh store as the program starts with; making its 10,000 empty slots is the
        // program's construction, not the window's load. Each start comes a second later,
        // so the clock check stores its new stamp as at every real start.
        state.PauseTiming();
        st.ws.store = examstore::ExamStore{};
        st.clock.AdvanceMs(1000);
        state.ResumeTiming();
        const long faultsBefore = mainThreadFaults();
        shell::Form_Main w(st.ws);
        BookPaints painted(*w.ListView_Exam);
        if (w.Form_Load() != shell::LoadEnd::Shown) state.SkipWithError("load failed");
        if (painted.withRows == 0) state.SkipWithError("the load never painted the book's rows");
        faults += mainThreadFaults() - faultsBefore;
        state.PauseTiming();
        w.hide();
        state.ResumeTiming();
    }
    state.counters["exams"] = kExams;
    state.counters["main_thread_faults"] = benchmark::Counter(double(faults), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MainWindowLoad)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

class BareModel : public QAbstractTableModel {
  public:
    std::vector<std::array<QString, 14>> rows;
    void Reset() {
        beginResetModel();
        endResetModel();
    }
    int rowCount(const QModelIndex& = {}) const override { return int(rows.size()); }
    int columnCount(const QModelIndex& = {}) const override { return 14; }
    QVariant data(const QModelIndex& i, int role) const override {
        if (role != Qt::DisplayRole) return {};
        return rows[std::size_t(i.row())][std::size_t(i.column())];
    }
};

void BM_MinimalListProgram(benchmark::State& state) {
    EnsureOffscreenApplication();
    shell_test::WsStation st;
    st.WriteList(kExams);
    const std::string file = (st.Work() / "Exams" / "exams.dat").string();
    for (auto _ : state) {
        const int fd = ::open(file.c_str(), O_RDONLY);
        std::string bytes(std::size_t(::lseek(fd, 0, SEEK_END)), '\0');
        benchmark::DoNotOptimize(::pread(fd, bytes.data(), bytes.size(), 0));
        ::close(fd);
        BareModel model;
        model.rows = bench_plain::ShownRows(bytes, st.ws.ctx.codePage == platform::CodePage::Cp1251 ? "CP1251" : "CP1252");
        const std::size_t n = model.rows.size();
        QWidget window;
        window.resize(1600, 1200);
        QTreeView view(&window);
        view.setRootIsDecorated(false);
        view.setUniformRowHeights(true);
        view.setGeometry(100, 44, 1054, 73);
        view.setModel(&model);
        window.show();
        view.setCurrentIndex(model.index(int(n) - 1, 0));
        view.scrollTo(view.currentIndex());
        benchmark::DoNotOptimize(window.grab());
    }
}
BENCHMARK(BM_MinimalListProgram)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_MainWindowUnloadWithSave(benchmark::State& state) {
    EnsureOffscreenApplication();
    shell_test::WsStation st;
    st.WriteList(kExams);
    for (auto _ : state) {
        state.PauseTiming();
        st.ws.store = examstore::ExamStore{};
        st.ws.ended = false;
        auto w = std::make_unique<shell::Form_Main>(st.ws);
        w->Form_Load();
        state.ResumeTiming();
        w->Form_Unload();
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
    state.counters["exams"] = kExams;
}
BENCHMARK(BM_MainWindowUnloadWithSave)->Unit(benchmark::kMillisecond);

}  // namespace
