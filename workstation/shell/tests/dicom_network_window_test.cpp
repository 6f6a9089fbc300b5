// The DICOM network in the installed main window: the worklist database made at the first
// start, today's items from wlmscpfs in the grid, a double click taking one into a new
// examination with its data card, and that examination's image sent to storescp with the
// Patient ID as the worklist gave it; a peer that goes away and comes back.
#include <gtest/gtest.h>

#include <QMessageBox>
#include <QTableView>
#include <QTest>

#include "core/control_text.h"
#include "core/settings_access.h"
#include "installed_station.h"
#include "platform/dicom/charset.h"
#include "platform/ixofile/ixo_library.h"
#include "platform/ixofile/ixo_calls.h"
#include "platform/sys/codepage.h"
#include "testkit/dicom_peers.h"
#include "testkit/run_tool.h"
#include "testkit/screen_shot.h"
#include "workstation/datacard/form_dataexam.h"
#include "workstation/dicom/worklist_database.h"
#include "workstation/examstore/examlist_save.h"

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

// A worklist item; `name` in the bytes of `charset`, which the file declares and wlmscpfs
// leaves out of its answer (it sends no character set unless told to).
std::string ItemDump(const std::string& patientId, const std::string& date,
                     const std::string& name = "Orlova^Vera^Petrovna", const std::string& charset = "ISO_IR 192") {
    return "(0008,0005) CS [" + charset + "]\n(0008,0050) SH [ACC-2026-000123]\n(0010,0010) PN [" + name + "]\n"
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
    NetworkScene(InstalledStation& st, const std::vector<std::pair<std::string, std::string>>& items,
                 const std::string& name = "Orlova^Vera^Petrovna", const std::string& charset = "ISO_IR 192") {
        st.ws.settings.RequestType = 3;
        st.ws.settings.ConsoleCur = 1;
        st.ws.settings.LoginFlag = '0';
        fs::create_directories(served / "DICOMServer");
        testkit::WriteBytes(served / "DICOMServer" / "lockfile", "");
        for (const auto& [id, date] : items)
            ok = ok && testkit::WriteWorklistFile((served / "DICOMServer" / (id + ".wl")).string(),
                                                  ItemDump(id, date, name, charset));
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
        r.organNumber = 1;  // chosen on the data card before the exposure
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
    // The record keeps 12 characters of the Accession Number; the image carries it whole.
    EXPECT_EQ(testkit::DumpDicom(files[0].string()).Value("0008,0050"), "ACC-2026-000123");
    // The catalogue's English examination caption, as the DICOM file has it.
    EXPECT_FALSE(testkit::DumpDicom(files[0].string()).Value("0018,0015").empty());
    EXPECT_EQ(w->Label_StoreError->text().toStdString(), "Stored on the DICOM server.");
    EXPECT_EQ(testkit::DicomValidationErrors(files[0].string()), std::vector<std::string>{});

    // The server goes away: the answer's reason, no client; every sixth tick checks again.
    scene.storage.reset();
    st.boxes.Answer(platform::ui::MsgResult::Yes);  // "sent before: send again?"
    w->Command_ImageSendToServer->click();
    ASSERT_TRUE(WaitFor([&] { return w->Label_StoreError->text().startsWith("Event: "); }));
    EXPECT_EQ(w->Label_StoreError->text().toStdString(), "Event: 2");
    EXPECT_EQ(w->Command_ImageSendToServer->toolTip().toStdString(), "StorageSCPIsNotConnectedEvent_2");
    EXPECT_NE(st.Shown().find("The image was not stored on the DICOM server: DICOMServer (127.0.0.1:" +
                              std::to_string(scene.storePort) + "), the server cannot be reached"),
              std::string::npos)
        << st.Shown();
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

// A Cyrillic name in ISO 8859-5 from a server that declares no character set, read in the
// station's configured set: the grid, the examination and the stored image all carry it.
TEST(DicomNetworkWindow, CyrillicWorklistNameWithoutDeclaredSetReachesTheStoredImage) {
    InstalledStation st("Rus");
    st.WriteExposedList(1);
    const std::string name = "Иванов^Пётр^Сергеевич";
    NetworkScene scene(st, {{"PID-144", Today(st.ws)}},
                       platform::dicom::EncodeText(name, platform::dicom::CharacterSet::Cyrillic), "ISO_IR 144");
    ASSERT_TRUE(scene.ok);
    Ini(st, "WklstCharacterSet", "ISO_IR 144");
    auto w = st.LoadMainWindow();
    ASSERT_TRUE(w) << st.Shown();
    w->show();
    ASSERT_TRUE(NetworkScene::QueryAndList(st));
    EXPECT_EQ(Sql(st, "SELECT PATIENT_NAME FROM WORKLIST WHERE PATIENT_ID='PID-144'"), name + "\n");
    QAbstractItemModel* grid = w->DBGrid1->model();
    int row = -1;
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->index(r, 3).data().toString() == "PID-144") row = r;
    ASSERT_GE(row, 0);
    EXPECT_EQ(grid->index(row, 2).data().toString().toStdString(), name);
    EXPECT_FALSE(grid->index(row, 2).data(Qt::BackgroundRole).isValid()) << "a readable name is not marked";

    w->DBGrid1->setCurrentIndex(grid->index(row, 2));
    WhenShown<datacard::Form_DataExam>([](datacard::Form_DataExam& card) { card.Command_Cancel->click(); });
    st.ws.dicom->DBGrid1_DblClick();
    ASSERT_EQ(st.ws.store.ExamCount, 2);
    examstore::ExamRecord& taken = st.ws.store.ExamList[1];
    EXPECT_EQ(core::TrimAtControl(taken.surname), "Иванов");
    EXPECT_EQ(core::TrimAtControl(taken.firstName), "Пётр");
    EXPECT_EQ(core::TrimAtControl(taken.secondName), "Сергеевич");
    // The list file holds the name in the station's code page.
    examstore::СохранитьФайлСнимковБыстро(st.ws.ctx, st.ws.settings, st.ws.store);
    std::string listBytes;
    for (const auto& e : fs::directory_iterator(st.Work() / "Exams"))
        if (e.path().extension() == ".dat") listBytes += testkit::ReadBytes(e.path());
    EXPECT_NE(listBytes.find(platform::ToAnsi("Иванов", st.ws.ctx.codePage)), std::string::npos);

    taken.imageTaken = 1;
    platform::ixo::Error err;
    platform::ixo::WriteIxoFile(st.Work() / "IXO" / (core::TrimAtControl(taken.ExamId) + ".ixo"),
                                platform::ixo::NewHeader(), platform::ixo::MakeChestPhantom(3).pixels, false, err);
    st.ws.book->ListView_Exam_ItemClick(w->ListView_Exam->FindRow(11, core::TrimAtControl(st.ws.store.ExamList[0].ExamId)));
    st.ws.book->ListView_Exam_ItemClick(w->ListView_Exam->FindRow(11, core::TrimAtControl(taken.ExamId)));
    ASSERT_TRUE(w->Command_ImageSendToServer->isEnabled());
    w->Command_ImageSendToServer->click();
    ASSERT_TRUE(WaitFor([&] { return st.ws.values.StorageReady; }));
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(scene.received.path())) files.push_back(e.path());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(testkit::DumpDicom(files[0].string()).Value("0008,0005"), "ISO_IR 144");
    EXPECT_EQ(testkit::DumpDicom(files[0].string(), {"+U8"}).Value("0010,0010"), name);
    EXPECT_EQ(testkit::DicomValidationErrors(files[0].string()), std::vector<std::string>{});
    w->close();
}

// An item without a patient's name is marked in the grid, and taking it asks first.
// On the shipped station (the simulated generator on COM2) an examination taken from the
// worklist starts without exposure values; the chest chosen on its data card goes to the
// generator, and the X-ray records what the generator made, never 0 mAs.
TEST(DicomNetworkWindow, AWorklistExaminationRecordsTheExposureMade) {
    platform::ixo::ResetIxoLibrary();
    InstalledStation st("Eng");
    st.WriteExposedList(1);
    ShippedGenerator generator(st);
    ASSERT_TRUE(generator.started);
    core::StationSettings& s = st.ws.settings;
    ASSERT_TRUE(s.GeneratorLinkOn && s.GetGeneratorStateOn) << st.Shown();
    s.MasDivBy10 = core::IniGetInt(st.ws.ctx, "mAs_Ind", "DivBy10", 0);
    const std::string patientId = "PID-77";
    NetworkScene scene(st, {{patientId, Today(st.ws)}});
    ASSERT_TRUE(scene.ok);
    auto w = st.LoadMainWindow();
    ASSERT_TRUE(w) << st.Shown();
    ASSERT_TRUE(NetworkScene::QueryAndList(st));
    QAbstractItemModel* grid = w->DBGrid1->model();
    ASSERT_EQ(grid->rowCount(), 1);
    w->DBGrid1->setCurrentIndex(grid->index(0, 2));
    st.ws.dicom->DBGrid1_Click();
    ASSERT_TRUE(WaitFor([&] { return !w->Timer_Wklst->isActive(); }));
    std::string cardKv;
    WhenShown<datacard::Form_DataExam>([&](datacard::Form_DataExam& card) { cardKv = ChooseChestFrontalAndConfirm(card); });
    st.ws.dicom->DBGrid1_DblClick();
    EXPECT_EQ(cardKv, "125") << st.Shown();
    ASSERT_EQ(st.ws.store.ExamCount, 2);
    ASSERT_EQ(st.ws.store.CurExamIndex, 1);
    const examstore::ExamRecord& taken = st.ws.store.ExamList[1];
    EXPECT_EQ(taken.surname, "Orlova");

    s.LoginFlag = '1';  // the X-ray takes the examination chosen
    st.ReadyCamera();
    w->Command_XRay->click();
    ASSERT_EQ(taken.imageTaken, 1) << st.Shown();
    EXPECT_EQ(taken.kv, 125) << st.Shown();
    EXPECT_EQ(taken.mas, 25);
    EXPECT_EQ(taken.masTenths, 1);
    w->close();
    platform::ixo::ResetIxoLibrary();
}

TEST(DicomNetworkWindow, ItemWithoutNameIsMarkedAndTakingItAsks) {
    InstalledStation st("Eng");
    st.WriteExposedList(1);
    NetworkScene scene(st, {{"NO-NAME", Today(st.ws)}}, "^");
    ASSERT_TRUE(scene.ok);
    auto w = st.LoadMainWindow();
    ASSERT_TRUE(w) << st.Shown();
    w->show();
    ASSERT_TRUE(NetworkScene::QueryAndList(st));
    QAbstractItemModel* grid = w->DBGrid1->model();
    int row = -1;
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->index(r, 3).data().toString() == "NO-NAME") row = r;
    ASSERT_GE(row, 0);
    EXPECT_TRUE(grid->index(row, 2).data(Qt::BackgroundRole).isValid());

    w->DBGrid1->setCurrentIndex(grid->index(row, 2));
    st.boxes.Answer(platform::ui::MsgResult::No);
    st.ws.dicom->DBGrid1_DblClick();
    EXPECT_EQ(st.ws.store.ExamCount, 1);
    EXPECT_EQ(Sql(st, "SELECT STATUS FROM WORKLIST WHERE PATIENT_ID='NO-NAME'"), "1\n");
    ASSERT_FALSE(st.boxes.shown().empty());
    EXPECT_EQ(st.boxes.shown().back().text, core::LangText(st.ws.ctx, "Form_Main", "Messages", "WorklistNameUnreadable"));
    EXPECT_FALSE(st.boxes.shown().back().text.empty());

    w->DBGrid1->setCurrentIndex(grid->index(row, 2));
    st.boxes.Answer(platform::ui::MsgResult::Yes);
    WhenShown<datacard::Form_DataExam>([](datacard::Form_DataExam& card) { card.Command_Cancel->click(); });
    st.ws.dicom->DBGrid1_DblClick();
    EXPECT_EQ(st.ws.store.ExamCount, 2);
    EXPECT_EQ(Sql(st, "SELECT STATUS FROM WORKLIST WHERE PATIENT_ID='NO-NAME'"), "2\n");
    w->close();
}

// A worklist server that does not know our call: the person is told which server refused
// and why, once for the run of failed queries, and the panel says it at every failure.
TEST(DicomNetworkWindow, RefusedWorklistQueryNamesTheServerAndTheReason) {
    InstalledStation st("Eng");
    st.WriteExposedList(1);
    NetworkScene scene(st, {{"ID-1", Today(st.ws)}});
    ASSERT_TRUE(scene.ok);
    Ini(st, "WklstServerAETitle", "NOBODY");
    auto w = st.LoadMainWindow();
    ASSERT_TRUE(w) << st.Shown();
    w->show();
    const std::string told = "The worklist could not be asked of the DICOM server: NOBODY (127.0.0.1:" +
                             std::to_string(scene.wlPort) + "), the server refused the connection: check the AE titles.";
    for (int query = 0; query < 2; ++query) {
        st.ws.dicom->Timer_DICOM_Timer();  // a new client after the failure, then the query
        if (!w->objWklstCSU) st.ws.dicom->Timer_DICOM_Timer();
        ASSERT_TRUE(WaitFor([&] { return w->Text_Request->toPlainText().toStdString() == told; }))
            << w->Text_Request->toPlainText().toStdString();
        w->Text_Request->clear();
    }
    std::size_t boxes = 0;
    for (const auto& b : st.boxes.shown()) boxes += b.text == told;
    EXPECT_EQ(boxes, 1u) << st.Shown();
    EXPECT_NE(testkit::ReadBytes(st.App() / "Error" / "DICOMWklst.Log").find("WorklistQueryFailed: NOBODY"),
              std::string::npos);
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

// The last box the program showed, as a person sees it over the main window.
void ShootBox(InstalledStation& st, const std::string& name, const std::string& lang) {
    ASSERT_FALSE(st.boxes.shown().empty());
    QMessageBox box(QMessageBox::Warning, "Tarvix", QString::fromStdString(st.boxes.shown().back().text));
    box.show();
    box.move(500, 500);
    QApplication::processEvents();
    EXPECT_TRUE(testkit::ShootScreen(name, lang));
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
        ShootBox(st, "send_failed_box", lang);
        // A worklist server that refuses our call.
        Ini(st, "WklstServerAETitle", "NOBODY");
        w->objWklstCSU.reset();
        st.ws.dicom->Timer_DICOM_Timer();
        ASSERT_TRUE(WaitFor([&] { return st.Shown().find("NOBODY") != std::string::npos; }));
        ShootBox(st, "worklist_refused_box", lang);
        w->close();
    }
}

}  // namespace
}  // namespace shell_test
