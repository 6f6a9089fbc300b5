// The DICOM network in the installed main window: the worklist database made at the first
// start, today's items from wlmscpfs in the grid, a double click taking one into a new
// examination with its data card, and that examination's image sent to storescp with the
// Patient ID as the worklist gave it; a peer that goes away and comes back.
#include <gtest/gtest.h>

#include <QTableView>
#include <QTest>

#include "core/control_text.h"
#include "installed_station.h"
#include "platform/ixofile/ixo_calls.h"
#include "testkit/dicom_peers.h"
#include "testkit/run_tool.h"
#include "testkit/screen_shot.h"
#include "workstation/datacard/form_dataexam.h"
#include "workstation/dicom/worklist_database.h"

namespace shell_test {
namespace {

using namespace std::chrono_literals;

// Runs the event loop until `done` or a deadline.
bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds deadline = 20s) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

std::string Today(const shell::Workstation& ws) {
    const platform::LocalTime t = ws.ctx.clock->Now();
    char s[16];
    std::snprintf(s, sizeof s, "%04d%02d%02d", t.year, t.month, t.day);
    return s;
}

std::string ItemDump(const std::string& patientId, const std::string& date) {
    return "(0008,0005) CS [ISO_IR 192]\n(0008,0050) SH [ACC-2026-000123]\n(0010,0010) PN [Orlova^Vera^Petrovna]\n"
           "(0010,0020) LO [" + patientId + "]\n(0010,0030) DA [19840729]\n(0010,0040) CS [F]\n"
           "(0020,000d) UI [1.2.826.0.1.3680043.2.1143.5150]\n(0032,1060) LO [Chest X-ray]\n"
           "(0040,0100) SQ (Sequence with undefined length #=1)\n(fffe,e000) na (Item with undefined length #=5)\n"
           "(0008,0060) CS [CR]\n(0040,0001) AE [Tarvix]\n(0040,0002) DA [" + date + "]\n(0040,0003) TM [0915]\n"
           "(0040,0007) LO [Chest PA]\n(0040,0009) SH [SPS-5150]\n(fffe,e00d) na (ItemDelimitationItem)\n"
           "(fffe,e0dd) na (SequenceDelimitationItem)\n(0040,1001) SH [RP-5150]\n";
}

void Ini(InstalledStation& st, const char* key, const std::string& value) {
    platform::WriteProfileString(st.ws.ctx.MainIniPath, "DICOM", key, value, st.ws.ctx.codePage);
}

std::string Sql(InstalledStation& st, const std::string& query) {
    return testkit::RunTool({"sqlite3", (st.App() / "DICOM.mdb").string(), query}).output;
}

// A worklist station with wlmscpfs serving `items` (Patient ID, date) and storescp, both
// configured in its settings file, and a database from an earlier start.
struct NetworkScene {
    NetworkScene(InstalledStation& st, const std::vector<std::pair<std::string, std::string>>& items) {
        st.ws.settings.RequestType = 3;
        st.ws.settings.ConsoleCur = 1;
        st.ws.settings.LoginFlag = '0';
        fs::create_directories(served / "DICOMServer");
        testkit::WriteBytes(served / "DICOMServer" / "lockfile", "");
        for (const auto& [id, date] : items)
            ok = ok && testkit::WriteWorklistFile((served / "DICOMServer" / (id + ".wl")).string(), ItemDump(id, date));
        worklist = testkit::StartWorklistServer(served.path().string(), wlPort);
        StartStorage();
        ok = ok && worklist.Listening() && storage->Listening();
        Ini(st, "WklstUse", "1");
        Ini(st, "WklstServerAddress", "127.0.0.1");
        Ini(st, "WklstServerPort", std::to_string(wlPort));
        Ini(st, "WklstTimeout", "5000");
        Ini(st, "StorageCSUUse", "1");
        Ini(st, "StorageCSUServerAddress", "127.0.0.1");
        Ini(st, "StorageCSUServerPort", std::to_string(storePort));
        Ini(st, "StorageCSUTimeout", "5000");
        ok = ok && dicom::CreateWorklistDatabase(st.ws.ctx) == 1;
    }
    void StartStorage() {
        storage = std::make_unique<testkit::PeerProcess>(testkit::StartStorageServer(received.path().string(), storePort));
    }
    // Two ticks: the query, then the reload that lists what it stored.
    static bool QueryAndList(InstalledStation& st) {
        for (int i = 0; i < 2; ++i) {
            st.ws.dicom->Timer_DICOM_Timer();
            if (!WaitFor([&] { return st.ws.values.WorklistDatabaseReady; })) return false;
        }
        return true;
    }
    testkit::TempDir served, received;
    int wlPort = testkit::FreeTcpPort(), storePort = testkit::FreeTcpPort();
    testkit::PeerProcess worklist;
    std::unique_ptr<testkit::PeerProcess> storage;
    bool ok = true;
};

TEST(DicomNetworkWindow, WorklistFromFirstStartToTakenItemAndStoredImage) {
    InstalledStation st("Eng");
    st.WriteExposedList(1);
    const std::string patientId = "000123456789012345678";
    NetworkScene scene(st, {{patientId, Today(st.ws)}, {"ID-1", "20200101"}});
    ASSERT_TRUE(scene.ok);

    // Next start: the first tick queries; the answer's item is stored and listed.
    auto w = st.LoadMainWindow();
    ASSERT_TRUE(w) << st.Shown();
    w->show();
    ASSERT_TRUE(st.ws.values.WorklistDatabaseReady);
    st.ws.dicom->Timer_DICOM_Timer();
    EXPECT_FALSE(st.ws.values.WorklistDatabaseReady);  // waiting for the answer
    ASSERT_TRUE(WaitFor([&] { return st.ws.values.WorklistDatabaseReady; }));
    EXPECT_EQ(Sql(st, "SELECT STATUS, PATIENT_ID FROM WORKLIST ORDER BY WKLST_ITEM"),
              "1|" + patientId + "\n");
    st.ws.dicom->Timer_DICOM_Timer();
    ASSERT_TRUE(WaitFor([&] { return st.ws.values.WorklistDatabaseReady; }));
    QAbstractItemModel* grid = w->DBGrid1->model();
    ASSERT_EQ(grid->rowCount(), 1);  // today's item, and no sample patient
    int row = -1;
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->index(r, 3).data().toString().toStdString() == patientId) row = r;
    ASSERT_GE(row, 0);
    EXPECT_EQ(grid->headerData(2, Qt::Horizontal).toString().toStdString(),
              core::LangText(st.ws.ctx, "Form_Main", "DWlstDBGrid", "Column03_T"));
    EXPECT_FALSE(grid->headerData(2, Qt::Horizontal).toString().isEmpty());

    // The click shows the item's two descriptions; the double click takes it.
    w->DBGrid1->setCurrentIndex(grid->index(row, 2));
    st.ws.dicom->DBGrid1_Click();
    ASSERT_TRUE(WaitFor([&] { return !w->Timer_Wklst->isActive(); }));
    EXPECT_EQ(w->Text_Request->toPlainText().toStdString(), "SPS Description: Chest PA\nRP Description: Chest X-ray");
    bool cardShown = false, cardFromWorklist = false;
    WhenShown<datacard::Form_DataExam>([&](datacard::Form_DataExam& card) {
        cardShown = true;
        cardFromWorklist = st.ws.values.boolWklstItemTake;
        card.Command_Cancel->click();
    });
    st.ws.dicom->DBGrid1_DblClick();
    EXPECT_TRUE(cardShown);
    EXPECT_TRUE(cardFromWorklist);
    EXPECT_FALSE(st.ws.values.boolWklstItemTake);
    EXPECT_EQ(Sql(st, "SELECT STATUS FROM WORKLIST WHERE PATIENT_ID='" + patientId + "'"), "2\n");
    ASSERT_EQ(st.ws.store.ExamCount, 2);
    const examstore::ExamRecord& taken = st.ws.store.ExamList[1];
    EXPECT_EQ(st.ws.store.CurExamIndex, 1);
    EXPECT_EQ(taken.surname, "Orlova");
    EXPECT_EQ(taken.firstName, "Vera");
    EXPECT_EQ(taken.secondName, "Petrovna");
    EXPECT_EQ(taken.birthYear + taken.birthMonth + taken.birthDay, "19840729");
    EXPECT_EQ(taken.sex, 1);
    EXPECT_EQ(core::TrimAtControl(taken.historyNumber), "1234567890");  // what fits
    EXPECT_EQ(core::TrimAtControl(taken.requestId), "ACC-2026-000");
    EXPECT_EQ(core::TrimAtControl(taken.studyInstanceUid), "1.2.826.0.1.3680043.2.1143.5150");
    EXPECT_EQ(taken.kv, 40);
    EXPECT_EQ(w->ListView_Exam->FindRow(11, core::TrimAtControl(taken.ExamId)) >= 0, true);

    // The taken examination gets its image and goes out with the Patient ID as received.
    {
        examstore::ExamRecord& r = st.ws.store.ExamList[1];
        r.imageTaken = 1;
        r.xrayDate = "01012025";
        r.xrayTime = "10000000";
        platform::ixo::Error err;
        platform::ixo::WriteIxoFile(st.Work() / "IXO" / (core::TrimAtControl(r.ExamId) + ".ixo"),
                                    platform::ixo::NewHeader(), platform::ixo::MakeChestPhantom(7).pixels, false, err);
    }
    // Shown again with its image, as after its exposure.
    st.ws.book->ListView_Exam_ItemClick(w->ListView_Exam->FindRow(11, core::TrimAtControl(st.ws.store.ExamList[0].ExamId)));
    st.ws.book->ListView_Exam_ItemClick(w->ListView_Exam->FindRow(11, core::TrimAtControl(taken.ExamId)));
    ASSERT_TRUE(st.ws.values.StorageReady);
    ASSERT_TRUE(w->Command_ImageSendToServer->isEnabled());
    w->Command_ImageSendToServer->click();
    EXPECT_FALSE(w->Command_ImageSendToServer->isEnabled());  // until the answer
    ASSERT_TRUE(WaitFor([&] { return st.ws.values.StorageReady; }));
    EXPECT_EQ(st.ws.store.ExamList[1].dicomState, "5");
    EXPECT_TRUE(w->Command_ImageSendToServer->isEnabled());
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(scene.received.path())) files.push_back(e.path());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(testkit::DumpDicom(files[0].string()).Value("0010,0020"), patientId);
    EXPECT_EQ(testkit::DicomValidationErrors(files[0].string()), std::vector<std::string>{});

    // The server goes away: the answer's reason, no client; every sixth tick checks again.
    scene.storage.reset();
    st.boxes.Answer(platform::ui::MsgResult::Yes);  // "sent before: send again?"
    w->Command_ImageSendToServer->click();
    ASSERT_TRUE(WaitFor([&] { return w->Label_StoreError->text().startsWith("Event: "); }));
    EXPECT_EQ(w->Label_StoreError->text().toStdString(), "Event: 2");
    EXPECT_EQ(w->Command_ImageSendToServer->toolTip().toStdString(), "StorageSCPIsNotConnectedEvent_2");
    EXPECT_FALSE(w->Command_ImageSendToServer->isEnabled());
    scene.StartStorage();
    ASSERT_TRUE(scene.storage->Listening());
    for (int i = 0; i < 6 && !w->Command_ImageSendToServer->isEnabled(); ++i) {
        st.ws.dicom->Timer_DICOM_Timer();
        QApplication::processEvents();
    }
    EXPECT_TRUE(w->Command_ImageSendToServer->isEnabled());
    EXPECT_EQ(w->Label_StoreError->text().toStdString(), "");
    w->close();
}

TEST(DicomNetworkWindow, FirstStartMakesTheDatabaseAndUsesItWithoutARestart) {
    InstalledStation st("Eng");
    st.WriteExposedList(1);
    st.ws.settings.RequestType = 3;
    st.ws.settings.ConsoleCur = 1;
    st.ws.settings.LoginFlag = '0';
    Ini(st, "WklstUse", "1");
    Ini(st, "WklstServerAddress", "127.0.0.1");
    auto w = st.LoadMainWindow();
    ASSERT_TRUE(w) << st.Shown();
    EXPECT_EQ(st.Shown().find("ODBC"), std::string::npos) << st.Shown();
    EXPECT_EQ(Sql(st, "SELECT COUNT(*) FROM pragma_table_info('WORKLIST')"), "23\n");
    EXPECT_EQ(Sql(st, "SELECT name FROM pragma_table_info('WORKLIST') WHERE cid IN (0,1,2)"),
              "WKLST_ITEM\nSTATUS\nPATIENT_NAME\n");
    EXPECT_EQ(Sql(st, "SELECT COUNT(*) FROM WORKLIST"), "0\n") << "no sample patient";
    // Used at once: ready for the first tick's query, no restart.
    EXPECT_TRUE(st.ws.values.WorklistDatabaseReady);
    // Nothing is sent before the engineer gives the storage server.
    EXPECT_FALSE(w->Command_ImageSendToServer->isEnabled());
    w->close();
}

// Not a test: the worklist grid with today's items, the request panel's descriptions and the
// send button after a stored image and after the server went away, for a person to look at.
// Run by hand under a 1600 × 1200 × 24 screen with --gtest_also_run_disabled_tests
// --gtest_filter='*NetworkScreens*'; the pictures go to $XR_SCREENSHOT_DIR (default /tmp).
TEST(DicomNetworkWindow, DISABLED_NetworkScreens) {
    for (const std::string lang : {"Rus", "Eng"}) {
        InstalledStation st(lang);
        st.WriteExposedList(2);
        NetworkScene scene(st, {{"000123456789012345678", Today(st.ws)}, {"ID-4711", Today(st.ws)}, {"A-0012", Today(st.ws)}});
        ASSERT_TRUE(scene.ok);
        auto w = st.LoadMainWindow();
        ASSERT_TRUE(w) << st.Shown();
        w->show();
        w->move(0, 0);
        ASSERT_TRUE(NetworkScene::QueryAndList(st));
        w->SSTab2->setCurrentIndex(0);
        w->DBGrid1->setCurrentIndex(w->DBGrid1->model()->index(1, 2));
        st.ws.dicom->DBGrid1_Click();
        ASSERT_TRUE(WaitFor([&] { return !w->Timer_Wklst->isActive(); }));
        EXPECT_TRUE(testkit::ShootScreen("worklist_grid", lang));
        w->Command_ImageSendToServer->click();
        ASSERT_TRUE(WaitFor([&] { return st.ws.values.StorageReady; }));
        EXPECT_TRUE(testkit::ShootScreen("send_stored", lang));
        scene.storage.reset();
        st.boxes.Answer(platform::ui::MsgResult::Yes);
        w->Command_ImageSendToServer->click();
        ASSERT_TRUE(WaitFor([&] { return w->Label_StoreError->text().startsWith("Event: "); }));
        EXPECT_TRUE(testkit::ShootScreen("send_failed", lang));
        w->close();
    }
}

}  // namespace
}  // namespace shell_test
