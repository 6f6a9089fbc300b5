// The request list's work beside what it cannot do without, in the same run:
//  - a rebuild of 500 practice-system requests (the store read, the table and the rows of
//    the list view) beside one whole parse of the same store by the ini layer (bound 30×);
//  - the hospital system's preview of an image (read, reduced, encoded and written safely
//    under a name not yet taken) beside the GIF encode of the same picture (bound 1.5×);
//  - a refresh of 500 drop files as on most 10-second ticks (listing, record reads, change
//    test; nothing changed, so no rows) beside plain reads of the same files' first bytes
//    (bound 2×).
#include <benchmark/benchmark.h>

#include <QTreeWidget>
#include <fstream>
#include <memory>
#include <vector>

#include "bench/offscreen_app.h"
#include "core/app_context.h"
#include "core/station_settings.h"
#include "platform/bitmap/gif_encode.h"
#include "platform/ixofile/ixo_format.h"
#include "platform/ixofile/ixo_render.h"
#include "platform/ixofile/phantom.h"
#include "platform/sys/clock.h"
#include "platform/sys/ini.h"
#include "platform/sys/temp_files.h"
#include "testkit/temp_dir.h"
#include "workstation/links/folder_request.h"
#include "workstation/links/request_store.h"
#include "workstation/links/request_table.h"
#include "workstation/links/result_preview.h"

namespace {

const platform::LocalTime kToday{2025, 3, 4, 10, 20, 30};

struct Practice {
    Practice() {
        std::filesystem::create_directories(dir.path() / "Export");
        s.UseRegistrarRequest = 1;
        s.RequestType = 1;
        s.RequestPath = dir.path().string();
        std::string store = "[" + links::DaySection(kToday) + "]\r\nRequestCount=500\r\n";
        for (int n = 1; n <= 500; ++n) {
            store += "[" + links::RequestSection(n) + "]\r\nTime=09:" + std::to_string(10 + n % 50) + ":00\r\n";
            for (std::string_view key : links::kRequestKeys)
                store += std::string(key) + "=" + (key == "Request" ? "Череп/Боковая" : "Иванова Анна " + std::to_string(n)) + "\r\n";
        }
        std::ofstream(dir.path() / "Export" / "tmreq.txt", std::ios::binary)
            << platform::ToAnsi(store, platform::CodePage::Cp1251);
    }
    testkit::TempDir dir;
    core::StationSettings s;
};

void BM_Rebuild500Requests(benchmark::State& state) {
    bench::App();
    Practice p;
    QTreeWidget list;
    list.setColumnCount(9);
    links::RequestTable table;
    for (auto _ : state) {
        const auto store = links::StoreSnapshot::Read(links::RequestStorePath(p.s), platform::CodePage::Cp1251);
        const auto rows = links::StoreRequestRows(store, store.Count(kToday), table, {"F", "M", "?"});
        list.clear();
        QList<QTreeWidgetItem*> items;
        for (const links::RequestRow& r : rows) {
            auto* item = new QTreeWidgetItem;
            for (int c = 0; c < 9; ++c) item->setText(c, QString::fromStdString(r.texts[std::size_t(c)]));
            items.push_back(item);
        }
        list.addTopLevelItems(items);
    }
}
BENCHMARK(BM_Rebuild500Requests)->Unit(benchmark::kMillisecond);

void BM_OneParseOfTheSameStore(benchmark::State& state) {
    Practice p;
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::ProfileFile::Read(links::RequestStorePath(p.s), platform::CodePage::Cp1251));
}
BENCHMARK(BM_OneParseOfTheSameStore)->Unit(benchmark::kMillisecond);

struct Image {
    Image() {
        platform::ixo::Error err;
        platform::ixo::WriteIxoFile(file, platform::ixo::NewHeader(), platform::ixo::MakeChestPhantom(2).pixels, false, err);
    }
    testkit::TempDir dir;
    std::filesystem::path file = dir.path() / "0012025030410203000.ixo";
};

void BM_CreatePreview(benchmark::State& state) {
    Image image;
    const std::filesystem::path gif = image.dir.path() / "s.gif";
    for (auto _ : state) {
        // As in the send, the new name's folder flush is batched; it is timed all the same, as
        // the picture is not lasting before it.
        auto pictureNamed = std::make_unique<platform::FolderSyncBatch>();
        benchmark::DoNotOptimize(links::CreatePreview(image.file.string(), {1000, 16000, 0, 0}, gif.string()));
        pictureNamed.reset();
        // The send makes the picture where there is none. Freeing the last round's blocks
        // (slow on a disk that discards them) is no part of it.
        state.PauseTiming();
        std::filesystem::remove(gif);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CreatePreview)->Unit(benchmark::kMillisecond);

void BM_GifEncodeOfTheSamePicture(benchmark::State& state) {
    Image image;
    platform::ixo::IxoImage read;
    platform::ixo::Error err;
    platform::ixo::ReadIxoFile(image.file, true, read, err);
    platform::ixo::WindowLut lut;
    lut.Build(1000, 16000);
    std::vector<std::uint8_t> pixels(512 * 512);
    platform::ixo::RenderView(read.pixels.data(), 4, lut, pixels.data());
    for (auto _ : state) benchmark::DoNotOptimize(platform::bitmap::EncodeGreyGif(512, 512, pixels));
}
BENCHMARK(BM_GifEncodeOfTheSamePicture)->Unit(benchmark::kMillisecond);

struct Drops {
    Drops() {
        std::filesystem::create_directories(dir.path() / "Export");
        s.UseRegistrarRequest = 1;
        s.RequestPath = dir.path().string();
        for (int i = 0; i < 500; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "%010d250304%06d", i, 100000 + i);
            names.push_back(dir.path() / "Export" / name);
            std::ofstream(names.back(), std::ios::binary)
                << links::FixedText(std::to_string(i), 10) + links::FixedText("Novak", 30) + links::FixedText("Eva", 30) +
                       "07051961" + links::FixedText("Skull/Lateral", 60) + std::string(400, 'x');
        }
        platform::ManualClock* c = new platform::ManualClock(kToday);
        ctx.clock = c;
    }
    ~Drops() { delete ctx.clock; }
    testkit::TempDir dir;
    core::AppContext ctx;
    core::StationSettings s;
    std::vector<std::filesystem::path> names;
};

void BM_Refresh500DropFiles(benchmark::State& state) {
    Drops d;
    links::RequestTable table;
    std::vector<links::FolderRequestFile> files;  // kept from refresh to refresh, as the main window does
    for (auto _ : state) {
        links::ReadFolderRequests(d.ctx, d.s, kToday, files);
        if (links::FolderRequestsChanged(files, table)) {
            table.RequestCount = std::int32_t(files.size());
            benchmark::DoNotOptimize(links::FolderRequestRows(files, table));
        }
    }
}
BENCHMARK(BM_Refresh500DropFiles)->Unit(benchmark::kMillisecond);

void BM_PlainReadsOfTheSameFiles(benchmark::State& state) {
    Drops d;
    char head[138];
    for (auto _ : state) {
        for (const auto& f : d.names) {
            std::ifstream in(f, std::ios::binary);
            in.read(head, sizeof head);
            benchmark::DoNotOptimize(head);
        }
    }
}
BENCHMARK(BM_PlainReadsOfTheSameFiles)->Unit(benchmark::kMillisecond);

}  // namespace
