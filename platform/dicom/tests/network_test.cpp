// The worklist and storage clients against DCMTK's servers and against peers that refuse,
// stay silent or cut the association.
#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdatset.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <gtest/gtest.h>

#include <condition_variable>
#include <ctime>
#include <deque>
#include <filesystem>
#include <mutex>

#include "platform/db/database.h"
#include "platform/dicom/network_clients.h"
#include "platform/dicom/worklist_store.h"
#include "testkit/dicom_peers.h"
#include "testkit/run_tool.h"
#include "testkit/temp_dir.h"

namespace platform::dicom {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The events the clients post, taken on the test's thread with a deadline.
class EventQueue {
  public:
    // The returned function holds a bare pointer to this queue, so the queue must outlive whatever
    // may still call it; the tests declare it before their clients, which destroys it after them.
    PostToOwner Post() {
        return [this](std::function<void()> f) {
            std::lock_guard lock(m_);
            q_.push_back(std::move(f));
            cv_.notify_all();
        };
    }
    // Runs the posted functions until `done` or the deadline.
    bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds deadline = 20s) {
        // The end is fixed once for all waits. The wait returns whether the queue holds something,
        // even past the end, so a function already queued still runs, and false means the queue
        // was empty at the deadline.
        const auto end = std::chrono::steady_clock::now() + deadline;
        while (!done()) {
            std::unique_lock lock(m_);
            if (!cv_.wait_until(lock, end, [&] { return !q_.empty(); })) return false;
            auto f = std::move(q_.front());
            q_.pop_front();
            // The lock is released before the function runs: the function may post again, and the
            // mutex is not recursive.
            lock.unlock();
            f();
        }
        return true;
    }
    std::size_t Pending() {
        std::lock_guard lock(m_);
        return q_.size();
    }

  private:
    std::mutex m_;
    std::condition_variable cv_;
    std::deque<std::function<void()>> q_;
};

// The last three characters of the patient id become the last component of the study UID, as
// "ID-777" gives 77.777. An id therefore needs at least three characters, or substr throws, and
// must end in digits that make a valid component. The name must be UTF-8, the set that ISO_IR 192
// declares.
std::string WorklistDump(const std::string& patientId, const std::string& date, const std::string& name) {
    return "(0008,0005) CS [ISO_IR 192]\n"
           "(0008,0050) SH [ACC-0001]\n"
           "(0008,0090) PN [Petrov^Pavel]\n"
           "(0010,0010) PN [" + name + "]\n"
           "(0010,0020) LO [" + patientId + "]\n"
           "(0010,0030) DA [19840729]\n"
           "(0010,0040) CS [F]\n"
           "(0020,000d) UI [1.2.826.0.1.3680043.2.1143.77." + patientId.substr(patientId.size() - 3) + "]\n"
           "(0032,1060) LO [Chest]\n"
           "(0040,0100) SQ (Sequence with undefined length #=1)\n"
           "(fffe,e000) na (Item with undefined length #=6)\n"
           "(0008,0060) CS [CR]\n"
           "(0040,0001) AE [Tarvix]\n"
           "(0040,0002) DA [" + date + "]\n"
           "(0040,0003) TM [101559]\n"
           "(0040,0007) LO [Chest two views]\n"
           "(0040,0009) SH [SPS-1]\n"
           "(fffe,e00d) na (ItemDelimitationItem)\n"
           "(fffe,e0dd) na (SequenceDelimitationItem)\n"
           "(0040,1001) SH [RP-1]\n";
}

// The server is declared last and so destroyed first, while the directory it serves still exists.
struct WorklistServer {
    testkit::TempDir dir;
    int port = testkit::FreeTcpPort();
    testkit::PeerProcess server;
    WorklistServer() {
        // DCMTK's worklist server takes the called title as the name of a subdirectory and wants a
        // file named lockfile in it. The folder's name must therefore equal the title in peer(); a
        // title without a folder, such as NOBODY below, is rejected.
        fs::create_directories(dir / "DICOMServer");
        testkit::WriteBytes(dir / "DICOMServer" / "lockfile", "");
        EXPECT_TRUE(testkit::WriteWorklistFile((dir / "DICOMServer" / "a.wl").string(),
                                               WorklistDump("000123456789012345678", "20261217", "Иванова^Анна^Сергеевна")));
        // Dated one day before the other item: a query for 2026/12/17 must leave it out, so one
        // answer instead of two shows that the date key took effect.
        EXPECT_TRUE(testkit::WriteWorklistFile((dir / "DICOMServer" / "b.wl").string(),
                                               WorklistDump("ID-777", "20261216", "Smith^John")));
        server = testkit::StartWorklistServer(dir.path().string(), port);
        EXPECT_TRUE(server.Listening());
    }
    Peer peer() const { return Peer{"127.0.0.1", port, "DICOMServer", "Tarvix", 10000}; }
};

// The directory given here is later the client's ProgramPath. The Database is local, so this
// connection is gone before the client or the sqlite3 tool opens the file.
std::string MakeWorklistDatabase(const testkit::TempDir& dir) {
    platform::db::Database db;
    EXPECT_TRUE(db.Create((dir / "DICOM.mdb").string(), platform::db::kLocaleGeneral));
    EXPECT_TRUE(db.CreateTable(WorklistTable()));
    return (dir / "DICOM.mdb").string();
}

TEST(WorklistQuery, TodaysItemBecomesOneRowInTheTableForms) {
    WorklistServer wl;
    std::vector<std::unique_ptr<DcmDataset>> items;
    // The key is given with slashes while the server holds 20261217, so a match needs the date
    // converted to the DICOM form.
    ASSERT_EQ(FindWorklist(wl.peer(), {{0x00400002, "2026/12/17"}}, items), kNetOk);
    ASSERT_EQ(items.size(), 1u);
    const WorklistRow row = WorklistRowFromAnswer(*items[0]);
    EXPECT_EQ(row[2], "Иванова^Анна^Сергеевна");
    EXPECT_EQ(row[3], "000123456789012345678");  // whole, leading zeros kept
    EXPECT_EQ(row[4], "1984/07/29");
    EXPECT_EQ(row[5], "F");
    EXPECT_EQ(row[10], "ACC-0001");
    EXPECT_EQ(row[11], "Petrov^Pavel");
    EXPECT_EQ(row[12], "2026/12/17");
    EXPECT_EQ(row[13], "10:15:59.0");
    EXPECT_EQ(row[14], "Tarvix");
    EXPECT_EQ(row[15], "Chest two views");
    EXPECT_EQ(row[16], "SPS-1");
    EXPECT_EQ(row[17], "CR");
    EXPECT_EQ(row[20], "RP-1");
    EXPECT_EQ(row[21], "Chest");
}

TEST(WorklistClient, AnswerIsStoredOnceThenFinished) {
    WorklistServer wl;
    testkit::TempDir program;
    const std::string db = MakeWorklistDatabase(program);
    // Two retired rows: 40 days old (dropped by the next answer) and 10 days old (kept).
    const auto daysAgo = [](int days) {
        const std::time_t t = std::time(nullptr) - std::time_t(days) * 86400;
        std::tm tm{};
        localtime_r(&t, &tm);
        char s[16];
        std::strftime(s, sizeof s, "%Y/%m/%d", &tm);
        return std::string(s);
    };
    {
        platform::db::Database d;
        ASSERT_TRUE(d.Open(db));
        // The item numbers matter as well: the new row is expected as 502, one above the highest,
        // although 500 is dropped.
        for (const auto& [item, date] : {std::pair{500, daysAgo(40)}, std::pair{501, daysAgo(10)}})
            ASSERT_TRUE(d.Execute("INSERT INTO WORKLIST (WKLST_ITEM, STATUS, PATIENT_ID, SPS_START_DATE) VALUES (?, 4, ?, ?)",
                                  {std::int64_t(item), "OLD" + std::to_string(item), date}));
    }
    EventQueue events;
    WorklistClient client(events.Post());
    client.peer = wl.peer();
    client.ProgramPath = program.path().string();
    client.SetQueryKey("2026/12/17", 0x00400002);
    std::vector<std::int16_t> reasons;
    client.Message = [&](std::int16_t r) { reasons.push_back(r); };

    ASSERT_EQ(client.ConnectAndSend(), kWorklistSent);
    // A query ends in two events, so the count to wait for is 2 here and 4 after the repeat; a
    // smaller count would stop before the finishing event.
    ASSERT_TRUE(events.RunUntil([&] { return reasons.size() == 2; }));
    EXPECT_EQ(reasons, (std::vector<std::int16_t>{kWorklistNewItems, kWorklistFinished}));

    // The same answer again stores nothing new.
    ASSERT_EQ(client.ConnectAndSend(), kWorklistSent);
    ASSERT_TRUE(events.RunUntil([&] { return reasons.size() == 4; }));
    EXPECT_EQ(reasons[2], kWorklistAnswered);

    const testkit::ToolRun rows =
        testkit::RunTool({"sqlite3", db, "SELECT WKLST_ITEM, STATUS, PATIENT_ID, SPS_START_DATE FROM WORKLIST"});
    // 500 has gone by its age, 501 stays, and 502 is the one new row. ID-777 is missing because
    // its date, 16 December, does not match the query.
    EXPECT_EQ(rows.output, "501|4|OLD501|" + daysAgo(10) + "\n502|1|000123456789012345678|2026/12/17\n");
}

// Peers that do not serve: each ends in one reason within the time-out.
TEST(WorklistClient, RefusalSilenceAndCutEachEndInTheirReason) {
    WorklistServer wl;
    testkit::SilentListener silent;
    testkit::CuttingRelay relay(wl.port, 200);  // the association request passes, the query does not
    struct Case {
        const char* what;
        Peer peer;
        std::int32_t code;
    } cases[] = {
        {"closed port", Peer{"127.0.0.1", testkit::FreeTcpPort(), "DICOMServer", "Tarvix", 2000}, kNetNoConnection},
        {"unknown called title", Peer{"127.0.0.1", wl.port, "NOBODY", "Tarvix", 2000}, kNetRejected},
        {"silent listener", Peer{"127.0.0.1", silent.Port(), "DICOMServer", "Tarvix", 1000}, kNetTimeout},
        {"cut midway", Peer{"127.0.0.1", relay.Port(), "DICOMServer", "Tarvix", 2000}, kNetAborted},
    };
    for (const Case& c : cases) {
        std::vector<std::unique_ptr<DcmDataset>> items;
        const auto start = std::chrono::steady_clock::now();
        // FindWorklist is called without a client or an event queue, so it blocks this thread
        // until the outcome is known and the clock covers its whole duration.
        EXPECT_EQ(FindWorklist(c.peer, {{0x00400002, "2026/12/17"}}, items), c.code) << c.what;
        // The longest time-out in the table is 2 s; 8 s leaves room for a slow machine but still
        // catches a wait that ignores the time-out.
        EXPECT_LT(std::chrono::steady_clock::now() - start, 8s) << c.what;
        EXPECT_TRUE(items.empty()) << c.what;
    }
}

TEST(WorklistClient, UnconfiguredBusyAndDroppedClients) {
    testkit::SilentListener silent;
    testkit::TempDir program;
    MakeWorklistDatabase(program);
    EventQueue events;
    {
        WorklistClient unconfigured(events.Post());
        EXPECT_EQ(unconfigured.ConnectAndSend(), kWorklistNotConfigured);
    }
    auto client = std::make_unique<WorklistClient>(events.Post());
    // The silent listener keeps the first query open for up to the 1 s time-out, which is what
    // lets the second call find the client busy.
    client->peer = Peer{"127.0.0.1", silent.Port(), "DICOMServer", "Tarvix", 1000};
    client->ProgramPath = program.path().string();
    bool delivered = false;
    client->Message = [&](std::int16_t) { delivered = true; };
    ASSERT_EQ(client->ConnectAndSend(), kWorklistSent);
    EXPECT_EQ(client->ConnectAndSend(), kWorklistBusy);
    // Dropping the client does not wait for the association, and its event never arrives.
    const auto start = std::chrono::steady_clock::now();
    client.reset();
    // 200 ms is well under the 1 s time-out, so a destructor that waited for the query to end
    // would fail here.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 200ms);
    // The condition never holds, so this keeps taking events for 1.5 s, past the 1 s time-out, and
    // runs whatever the abandoned query may still post. False is the expected result and is not
    // checked.
    events.RunUntil([] { return false; }, 1500ms);
    EXPECT_FALSE(delivered);
}

TEST(StorageClient, CheckAndSendReachStorescp) {
    testkit::TempDir received;
    const int port = testkit::FreeTcpPort();
    testkit::PeerProcess scp = testkit::StartStorageServer(received.path().string(), port);
    ASSERT_TRUE(scp.Listening());
    EventQueue events;
    StorageClient client(events.Post());
    client.peer = Peer{"127.0.0.1", port, "DICOMServer", "Tarvix", 10000};
    // This call contacts the peer: 0 means the check succeeded, and the next test gets the failure
    // codes from the same call.
    EXPECT_EQ(client.SetClassIOD(0), 0);

    std::vector<std::int16_t> reasons;
    client.Message = [&](std::int16_t r, const std::string&) { reasons.push_back(r); };
    client.NewDataSet();
    client.SetTagValue("000123456789012345678", 0x00100020, 0);
    client.SetTagValue("4", 0x00280010, 0);
    client.SetTagValue("4", 0x00280011, 0);
    // 4 rows × 4 columns × 2 bytes a sample make 32 bytes; the buffer has to change together with
    // the two tags above.
    std::vector<std::uint8_t> pixels(32, 9);
    EXPECT_LT(client.SetImageData(pixels.data(), 32, 0, 0, 0), 1);
    EXPECT_EQ(client.Send(0), 0);
    // The 0 from Send does not yet tell whether the peer stored the image; that arrives as an
    // event.
    ASSERT_TRUE(events.RunUntil([&] { return !reasons.empty(); }));
    EXPECT_EQ(reasons, (std::vector<std::int16_t>{kStorageStored}));
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(received.path())) files.push_back(e.path());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(testkit::DumpDicom(files[0].string()).Value("0010,0020"), "000123456789012345678");
}

TEST(StorageClient, PeersThatCannotStoreGiveTheirCodes) {
    testkit::TempDir received;
    // A storage server whose profile offers MR storage only.
    testkit::WriteBytes(received / "profile.cfg",
                        "[[TransferSyntaxes]]\n[Uncompressed]\nTransferSyntax1 = LittleEndianExplicit\n"
                        "[[PresentationContexts]]\n[MROnly]\nPresentationContext1 = MRImageStorage\\Uncompressed\n"
                        "[[Profiles]]\n[MRONLY]\nPresentationContexts = MROnly\n");
    const int port = testkit::FreeTcpPort();
    // The profile file must be written before the server starts with it.
    testkit::PeerProcess scp =
        testkit::StartStorageServer(received.path().string(), port, (received / "profile.cfg").string(), "MRONLY");
    ASSERT_TRUE(scp.Listening());
    testkit::SilentListener silent;
    EventQueue events;
    struct Case {
        const char* what;
        Peer peer;
        std::int16_t check;
    } cases[] = {
        {"no address", Peer{"", 104, "DICOMServer", "Tarvix", 2000}, kNetNotConfigured},
        {"no CR context", Peer{"127.0.0.1", port, "DICOMServer", "Tarvix", 2000}, kNetNoContext},
        {"closed port", Peer{"127.0.0.1", testkit::FreeTcpPort(), "DICOMServer", "Tarvix", 2000}, kNetNoConnection},
        // The check waits at most 5 s, whatever the time-out.
        {"silent listener", Peer{"127.0.0.1", silent.Port(), "DICOMServer", "Tarvix", 180000}, kNetTimeout},
    };
    for (const Case& c : cases) {
        StorageClient client(events.Post());
        client.peer = c.peer;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(client.SetClassIOD(0), c.check) << c.what;
        // 6.5 s is the 5 s limit plus a margin; waiting out the silent listener's own 180000 ms
        // would take three minutes.
        EXPECT_LT(std::chrono::steady_clock::now() - start, 6500ms) << c.what;
    }
    // A send to the peer without the context ends in its failure reason, not in 20.
    StorageClient client(events.Post());
    // Index 1 is the "no CR context" entry, so reordering the table would change what this part
    // tests.
    client.peer = cases[1].peer;
    std::vector<std::int16_t> reasons;
    client.Message = [&](std::int16_t r, const std::string&) { reasons.push_back(r); };
    client.NewDataSet();
    client.SetTagValue("2", 0x00280010, 0);
    client.SetTagValue("2", 0x00280011, 0);
    std::vector<std::uint8_t> pixels(8, 1);
    client.SetImageData(pixels.data(), 8, 0, 0, 0);
    client.Send(0);
    ASSERT_TRUE(events.RunUntil([&] { return !reasons.empty(); }));
    EXPECT_EQ(reasons[0], kNetNoContext);
    // Nothing to send: the data set's own reason.
    reasons.clear();
    // The failed send has used up the data set and no NewDataSet followed. The refusal comes as an
    // event too, which is why the reasons are cleared and awaited again.
    client.Send(0);
    ASSERT_TRUE(events.RunUntil([&] { return !reasons.empty(); }));
    EXPECT_EQ(reasons[0], kStorageNoDataSet);
}

}  // namespace
}  // namespace platform::dicom
