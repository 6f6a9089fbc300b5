// The archive viewer's exam list over 9,999 examinations, each beside its anchor in the same
// run: preparing the list (read, every code resolved) beside a raw read of the same file;
// filling the window's rows beside inserting the same texts into a bare Qt item model; and a
// patient view of 200 examinations beside decoding their 200 small previews alone.
#include <benchmark/benchmark.h>

#include <QImageReader>
#include <QStandardItemModel>
#include <filesystem>
#include <fstream>

#include "archiveviewer/shell/form_arh_data.h"
#include "archiveviewer/shell/mdi_form1.h"
#include "bench/offscreen_app.h"
#include "platform/bitmap/bmp_encode.h"
#include "platform/sys/paths.h"
#include "testkit/temp_dir.h"
#include "workstation/examstore/dictionary_record.h"
#include "workstation/examstore/exam_list_header.h"
#include "workstation/examstore/exam_record.h"

namespace {

namespace fs = std::filesystem;
// The first kPatientExams records are the ones with one shared surname and a preview file, so
// kPatientExams has to stay at or below kExams.
constexpr int kExams = 9999, kPatientExams = 200;

// Builds a 19-character id: a fixed prefix of nine, a two-digit day and the index in eight digits.
// For i = 30 the day is 1 + 30 % 28 = 3, giving 0012004030300000030. The index keeps ids distinct,
// and the day stays within 1 to 28, so it is a valid day of the month.
std::string Id(int i) {
    char id[32];
    std::snprintf(id, sizeof id, "001200403%02d%08d", 1 + i % 28, i);
    return id;
}

// A location on drive D: with a full list, its pick lists and 200 small previews.
struct Location {
    // The folder tree must exist before the drive map points at it, which holds because dir is
    // declared ahead of drives. The application object comes first in the body, since the forms
    // built at the end are Qt widgets.
    Location() : drives(platform::DriveMap(dir.path() / "drives")) {
        bench::App();
        const fs::path d = dir.path() / "drives" / "D";
        fs::create_directories(d / "Exams");
        fs::create_directories(d / "Dat");
        fs::create_directories(d / "BMPS" / "200403");
        fs::create_directories(dir.path() / "app" / "Temp");
        examstore::ExamListHeader h = examstore::NewExamListHeader();
        // Has to equal the number of records appended below, as the header is turned into bytes
        // before they are.
        h.recordCount = kExams;
        std::string bytes = examstore::ExamListHeaderToBytes(h, platform::CodePage::Cp1251);
        for (int i = 0; i < kExams; ++i) {
            examstore::ExamRecord r = examstore::BlankExamRecord();
            r.ExamId = Id(i);
            r.imageNumber = std::to_string(i % 1000);
            r.organNumber = i % 20;
            r.projectionNumber = i % 5;
            r.imageTaken = 1;
            // Offset 9 of the id is its day, so the date agrees with the id: for i = 30 it is
            // 03032004.
            r.xrayDate = r.ExamId.substr(9, 2) + "032004";
            // First name and birth date are the same throughout, so the surname alone sets the
            // patient of 200 examinations apart from the others, whose surnames repeat every 500
            // records.
            r.surname = i < kPatientExams ? "IVANOVA" : "PETROV" + std::to_string(i % 500);
            r.firstName = "ANNA";
            r.secondName = "PETROVNA";
            r.birthDay = "07", r.birthMonth = "11", r.birthYear = "1961";
            r.sex = 1;
            r.radiographerCode = i % 10;
            r.physicianCode = i % 10;
            r.supposedDiagCode = i % 10;
            r.finalDiagCode = i % 10;
            r.diagDate = "02032004";
            bytes += examstore::ExamRecordToBytes(r, platform::CodePage::Cp1251);
        }
        list = d / "Exams" / "exams.dat";
        // The temporary stream is closed at the end of this statement, so the list is complete on
        // disk before the form loads.
        std::ofstream(list, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
        examstore::DictionaryList dict;
        for (int i = 0; i < 10; ++i) dict.push_back({1, "ENTRY " + std::to_string(i)});
        const std::string dictBytes = examstore::DictionaryToBytes(dict, 10, platform::CodePage::Cp1251);
        for (const char* name : {"diag.dat", "depin.dat", "depout.dat", "phys.dat", "lab.dat"})
            std::ofstream(d / "Dat" / name, std::ios::binary).write(dictBytes.data(), std::streamsize(dictBytes.size()));
        std::vector<std::uint8_t> grey(256u * 256u);
        // The value wraps at 256: pixel 37 gives 259, stored as 3. As 7 is odd, a row of 256
        // pixels holds each grey level once.
        for (std::size_t i = 0; i < grey.size(); ++i) grey[i] = std::uint8_t(i * 7);
        const std::string preview = platform::bitmap::EncodeGreyBmp(256, 256, grey);
        for (int i = 0; i < kPatientExams; ++i) {
            // The folder name repeats the year and month inside the id, and the file name is the
            // id with an s in front.
            const fs::path p = d / "BMPS" / "200403" / ("s" + Id(i) + ".bmp");
            previews.push_back(p);
            std::ofstream(p, std::ios::binary).write(preview.data(), std::streamsize(preview.size()));
        }
        v.ctx.AppPath = (dir.path() / "app").string();
        v.ctx.MainIniPath = v.ctx.AppPath + "/lumbra.ini";
        v.ctx.WorkPath = "D:";
        v.ctx.BigExamsPath = "D:";
        v.ctx.codePage = platform::CodePage::Cp1251;
        v.CurrentListPending = true;
        main = std::make_unique<archiveviewer::MDIForm1>(v);
        // The window is handed a raw pointer to main. It is declared after main, so it is
        // destroyed first and the pointer does not outlive its target.
        window = std::make_unique<archiveviewer::Form_ArhData>(v, main.get());
        window->Form_Load();
    }
    testkit::TempDir dir;
    platform::ScopedDriveMap drives;
    fs::path list;
    std::vector<fs::path> previews;
    archiveviewer::Viewer v;
    std::unique_ptr<archiveviewer::MDIForm1> main;
    std::unique_ptr<archiveviewer::Form_ArhData> window;
};

// Built once, at the first call, and shared by the benchmarks. Each calls it ahead of its loop, so
// the costly set-up is not timed, but changes one benchmark makes to the window are still there
// for the next.
Location& Here() {
    static Location l;
    return l;
}

void BM_PrepareExamList(benchmark::State& state) {
    Location& l = Here();
    for (auto _ : state) benchmark::DoNotOptimize(l.window->ПодготовитьСписокСнимков("D:"));
    // Counting examinations here and in the anchor lets the two be compared as items per second.
    state.SetItemsProcessed(state.iterations() * kExams);
}
BENCHMARK(BM_PrepareExamList)->Unit(benchmark::kMillisecond);

// The anchor: the same file read whole into memory.
void BM_RawExamListRead(benchmark::State& state) {
    Location& l = Here();
    for (auto _ : state) {
        // Opened anew in each pass, so the cost of opening and closing the file is part of the
        // anchor.
        std::ifstream in(l.list, std::ios::binary);
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetItemsProcessed(state.iterations() * kExams);
}
BENCHMARK(BM_RawExamListRead)->Unit(benchmark::kMillisecond);

void BM_FillExamListRows(benchmark::State& state) {
    Location& l = Here();
    for (auto _ : state) {
        l.window->FillNormalRows();
        benchmark::DoNotOptimize(l.window->RowCount());
    }
    state.SetItemsProcessed(state.iterations() * kExams);
}
BENCHMARK(BM_FillExamListRows)->Unit(benchmark::kMillisecond);

// The anchor: the texts of the same rows inserted into a bare item model.
void BM_BareItemModelRows(benchmark::State& state) {
    Location& l = Here();
    // The texts are fetched and converted to QString before the loop, so the anchor times only the
    // making of items and their insertion.
    std::vector<std::array<QString, 21>> texts;
    for (int r = 0; r < l.window->RowCount(); ++r) {
        std::array<QString, 21> row;
        for (int c = 0; c < 21; ++c) row[std::size_t(c)] = QString::fromStdString(l.window->SubItem(r, c));
        texts.push_back(row);
    }
    for (auto _ : state) {
        // A fresh model in each pass starts empty; its destruction, which frees the items, falls
        // within the measured time too.
        QStandardItemModel model(0, 21);
        for (const auto& row : texts) {
            QList<QStandardItem*> items;
            // The model takes ownership of the items at appendRow, so nothing is deleted here.
            // Copying a QString shares its data, so the characters are not duplicated.
            for (const QString& t : row) items.push_back(new QStandardItem(t));
            model.appendRow(items);
        }
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.SetItemsProcessed(state.iterations() * kExams);
}
BENCHMARK(BM_BareItemModelRows)->Unit(benchmark::kMillisecond);

void BM_PatientView200(benchmark::State& state) {
    Location& l = Here();
    // Filling the rows and selecting one are done before the loop, which leaves the patient view
    // alone in the measurement.
    l.window->FillNormalRows();
    l.window->SelectRow(0);
    for (auto _ : state) {
        l.main->Label2->clear();  // a new patient each time
        l.window->ShowPatientView();
        benchmark::DoNotOptimize(l.main->TreeView1->topLevelItemCount());
    }
    state.SetItemsProcessed(state.iterations() * kPatientExams);
}
BENCHMARK(BM_PatientView200)->Unit(benchmark::kMillisecond);

// The anchor: the 200 small previews decoded alone.
void BM_Decode200Previews(benchmark::State& state) {
    Location& l = Here();
    for (auto _ : state) {
        for (const fs::path& p : l.previews) {
            QImageReader reader(QString::fromStdString(p.string()));
            // The format is found from the file's bytes, not its extension.
            reader.setDecideFormatFromContent(true);
            // The reader decodes only when read() is called. Using the width keeps the result in
            // use; a failed read would give a null image of width 0.
            benchmark::DoNotOptimize(reader.read().width());
        }
    }
    state.SetItemsProcessed(state.iterations() * kPatientExams);
}
BENCHMARK(BM_Decode200Previews)->Unit(benchmark::kMillisecond);

}  // namespace
