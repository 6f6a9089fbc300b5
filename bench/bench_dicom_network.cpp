// The DICOM network beside anchors of the same run: 20 examinations of 2048 × 2048 stored by
// our client to storescp beside DCMTK's storescu sending the same files to the same server
// (ours at least 0.9× its rate), and the worklist grid's reload of 1,000 rows of today beside
// SQLite's C API selecting them (within 3×). Every file lies in one temporary folder, removed on every
// exit path; the server stops with the benchmark.
#include <benchmark/benchmark.h>
#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdatset.h>
#include <dcmtk/dcmdata/dcfilefo.h>

#include <sqlite3.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/db/database.h"
#include "platform/dicom/cr_file.h"
#include "platform/dicom/network.h"
#include "platform/dicom/worklist_store.h"
#include "platform/sys/files.h"
#include "testkit/dicom_peers.h"
#include "testkit/run_tool.h"
#include "testkit/temp_dir.h"
#include "workstation/dicom/worklist_item.h"

namespace {

constexpr int kExams = 20;

struct StorageScene {
    testkit::TempDir dir;
    int port = testkit::FreeTcpPort();
    testkit::PeerProcess server;
    std::vector<std::string> files;
    bool ok = false;

    explicit StorageScene(benchmark::State& state) {
        if (platform::FreeBytes(dir.path().string()) < (std::int64_t(kExams) * 9 << 20)) {
            state.SkipWithError("not enough free space for 20 images");
            return;
        }
        std::vector<std::uint8_t> pixels(2048 * 2048 * 2);
        for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = std::uint8_t(i * 31 >> 3);
        for (int e = 0; e < kExams; ++e) {
            platform::dicom::DataSet set;
            set.SetTagValue("Patient^" + std::to_string(e), 0x00100010);
            set.SetTagValue("ID" + std::to_string(e), 0x00100020);
            set.SetTagValue("2048", 0x00280010);
            set.SetTagValue("2048", 0x00280011);
            set.SetImageData(pixels.data(), std::int64_t(pixels.size()));
            platform::dicom::CompleteCrImage(set, "bench" + std::to_string(e));
            const std::string f = (dir / ("exam" + std::to_string(e) + ".dcm")).string();
            if (platform::dicom::WriteDataSetFile(set, f) != 0) {
                state.SkipWithError("could not write an image");
                return;
            }
            files.push_back(f);
        }
        // The server receives and drops the images, so both sides measure the network alone.
        server = testkit::PeerProcess({"storescp", "--ignore", "-aet", "DICOMServer", std::to_string(port)}, port);
        if (!server.Listening()) {
            state.SkipWithError("storescp did not start");
            return;
        }
        ok = true;
    }
};

void BM_StorescuTwentyExamsAnchor(benchmark::State& state) {
    StorageScene scene(state);
    if (!scene.ok) return;
    std::vector<std::string> argv{"storescu", "-aec", "DICOMServer", "-aet", "Tarvix", "127.0.0.1",
                                  std::to_string(scene.port)};
    argv.insert(argv.end(), scene.files.begin(), scene.files.end());
    for (auto _ : state)
        if (testkit::RunTool(argv).exitCode != 0) state.SkipWithError("storescu failed");
    state.SetItemsProcessed(std::int64_t(state.iterations()) * kExams);
}
BENCHMARK(BM_StorescuTwentyExamsAnchor)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StoreTwentyExams(benchmark::State& state) {
    StorageScene scene(state);
    if (!scene.ok) return;
    const platform::dicom::Peer peer{"127.0.0.1", scene.port, "DICOMServer", "Tarvix", 30000};
    for (auto _ : state) {
        // As the send button does: each examination read, sent in an association of its own.
        for (const std::string& f : scene.files) {
            DcmFileFormat file;
            if (file.loadFile(f.c_str()).bad() || platform::dicom::StoreDataSet(peer, *file.getDataset()) != 0)
                state.SkipWithError("store failed");
        }
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * kExams);
}
BENCHMARK(BM_StoreTwentyExams)->Unit(benchmark::kMillisecond)->UseRealTime();

struct WorklistScene {
    testkit::TempDir dir;
    std::string path = (dir / "DICOM.mdb").string();
    WorklistScene() {
        platform::db::Database db;
        db.Create(path, platform::db::kLocaleGeneral);
        db.CreateTable(platform::dicom::WorklistTable());
        db.Transaction([&] {
            for (int i = 0; i < 1000; ++i)
                db.Execute("INSERT INTO WORKLIST (WKLST_ITEM, STATUS, PATIENT_NAME, PATIENT_ID, SPS_START_DATE, "
                           "SPS_START_TIME, SPS_DESCRIPTION, RP_DESCRIPTION) VALUES (?, 1, ?, ?, '2026/12/17', ?, "
                           "'Chest two views', 'Chest')",
                           {std::int64_t(i + 1), "Patient^Number^" + std::to_string(i), "ID" + std::to_string(i),
                            std::to_string(10 + i % 8) + ":" + std::to_string(10 + i % 50) + ":00.0"});
            return true;
        });
    }
};

void BM_Sqlite3SelectAnchor(benchmark::State& state) {
    WorklistScene scene;
    const std::string sql = "SELECT rowid, * FROM WORKLIST WHERE STATUS<=2 AND SPS_START_DATE LIKE '2026/12/17%' "
                            "ORDER BY SPS_START_DATE, SPS_START_TIME";
    // Through SQLite's C API, each row's columns taken as text: the plainest fast way.
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_stmt* select = nullptr;
        if (sqlite3_open_v2(scene.path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v2(db, sql.c_str(), -1, &select, nullptr) != SQLITE_OK) {
            state.SkipWithError("sqlite3 failed");
            sqlite3_close(db);
            break;
        }
        std::size_t rows = 0, bytes = 0;
        while (sqlite3_step(select) == SQLITE_ROW) {
            ++rows;
            for (int c = 0, n = sqlite3_column_count(select); c < n; ++c) {
                if (const unsigned char* text = sqlite3_column_text(select, c))
                    bytes += std::strlen(reinterpret_cast<const char*>(text));
            }
        }
        sqlite3_finalize(select);
        sqlite3_close(db);
        if (rows != 1000) state.SkipWithError("not every row selected");
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_Sqlite3SelectAnchor)->Unit(benchmark::kMillisecond);

void BM_WorklistGridReload(benchmark::State& state) {
    WorklistScene scene;
    for (auto _ : state) {
        // As the grid's reload: the database opened, today's selection read, every cell's text.
        platform::db::Database db;
        db.Open(scene.path);
        platform::db::Recordset rows =
            db.OpenSql(dicom::WorklistSelection(0, ""), {dicom::WorklistDayPattern("2026/12/17")});
        std::size_t chars = 0;
        for (long r = 0; r < rows.RecordCount(); ++r)
            for (int c = 1; c <= platform::dicom::kWorklistFieldCount; ++c)
                chars += platform::db::TextOf(rows.At(r, c)).size();
        benchmark::DoNotOptimize(chars);
        if (rows.RecordCount() != 1000) state.SkipWithError("not 1000 rows");
    }
}
BENCHMARK(BM_WorklistGridReload)->Unit(benchmark::kMillisecond);

}  // namespace
