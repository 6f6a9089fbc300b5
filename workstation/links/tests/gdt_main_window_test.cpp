// The records as the running program writes them: the real main window of an installed
// program folder, its examination list, its X-ray button on the simulated camera and the
// book's update after a template, with the practice system's folders in a temporary place.
#include <gtest/gtest.h>

#include <QAction>
#include <QToolBar>

#include "gdt_check.h"
#include "core/control_text.h"
#include "core/settings_reading.h"
#include "core/startup.h"
#include "platform/ixofile/ixo_library.h"
#include "platform/ui/rich_text_box.h"
#include "workstation/examstore/dictionary_file.h"
#include "workstation/examstore/dictionary_record.h"
#include "workstation/examstore/dictionary_reload.h"
#include "workstation/report/template_record.h"
#include "workstation/shell/tests/installed_station.h"

namespace links_test {
namespace {

using shell_test::InstalledStation;

struct IxoReset {
    IxoReset() { platform::ixo::ResetIxoLibrary(); }
    ~IxoReset() { platform::ixo::ResetIxoLibrary(); }
};

// A station whose settings file turns the practice-system exchange on, read as the start
// reads it; three examinations, the first with an image.
struct PracticeStation {
    explicit PracticeStation(const std::string& lang, const std::vector<std::pair<const char*, std::string>>& network)
        : st(lang) {
        fs::create_directories(Syng());
        fs::create_directories(Request());
        // "{practice}" in a value stands for the practice system's folder.
        for (auto [key, value] : network) {
            if (const auto at = value.find("{practice}"); at != std::string::npos)
                value.replace(at, 10, (st.dir.path() / "practice").string());
            platform::WriteProfileString(st.ws.ctx.MainIniPath, "Network", key, value, st.ws.ctx.codePage);
        }
        // The exchange's values as the start reads them, on top of the station's own.
        core::StationSettings read = st.ws.settings;
        core::AppContext ctx = st.ws.ctx;
        core::ReadStationSettings(ctx, read);
        core::StationSettings& s = st.ws.settings;
        s.UseRegistrarRequest = read.UseRegistrarRequest;
        s.RequestType = read.RequestType;
        s.RequestPath = read.RequestPath;
        s.XRayMessage = read.XRayMessage;
        s.UseSyng = read.UseSyng;
        s.SyngPath = read.SyngPath;
        st.ws.settings.LoginFlag = '0';
        st.WriteList(3, [](examstore::ExamRecord& r, int i) {
            r.surname = std::vector<std::string>{"ИВАНОВ", "петрова", "Сидоров"}[std::size_t(i)];
            r.historyNumber = std::to_string(100 + i);
            r.organNumber = 1;
            r.projectionNumber = 1;
            r.sex = 2;
            r.requestId = "R" + std::to_string(i);
            r.imageTaken = i == 0;
            r.xrayDate = i == 0 ? "01012025" : "";
            r.xrayTime = i == 0 ? "09000000" : "";
            r.analysisResult = 3;
        });
        platform::ixo::Error err;
        platform::ixo::WriteIxoFile(st.Work() / "IXO" / (Id(0) + ".ixo"), platform::ixo::NewHeader(),
                                    platform::ixo::MakeChestPhantom(1).pixels, false, err);
        core::LoadGlobalTexts(st.ws.ctx);  // as the start reads them, before the window
        w = st.LoadMainWindow();
        // With the login (the flag the start leaves) the X-ray button exposes the selected row.
        st.ws.settings.LoginFlag = '1';
    }
    // The critical message of `code` in the running language.
    std::string Critical(const std::string& code) const {
        const std::string error = core::LangText(st.ws.ctx, "Form_Main", "Global", "Error");
        const std::string reboot = core::LangText(st.ws.ctx, "Form_Main", "Global", "RebootComputer");
        EXPECT_FALSE(error.empty() || reboot.empty());
        EXPECT_NE(st.ws.ctx.ErrorText.find(error), std::string::npos);
        EXPECT_NE(st.ws.ctx.RebootText.find(reboot), std::string::npos);
        return st.ws.ctx.ErrorText + code + st.ws.ctx.RebootText;
    }
    std::string Id(int i) const {
        return examstore::MakeExamId("001", platform::EpochMsToLocalTime(
                                                platform::LocalTimeToEpochMs({2025, 1, 1, 9, 0, 0, 0}) + i * 60000));
    }
    fs::path Syng() const { return st.dir.path() / "practice" / "syng"; }
    fs::path Request() const { return st.dir.path() / "practice" / "request"; }
    fs::path ImportFile() const { return st.dir.path() / "practice" / "request" / "Import" / "import.gdt"; }
    void Select(int row) {
        w->ListView_Exam->SelectRow(row);
        emit w->ListView_Exam->clicked(w->ListView_Exam->Model().index(row, 0));
    }

    IxoReset ixo;
    InstalledStation st;
    std::unique_ptr<shell::Form_Main> w;
};

TEST(GdtOnTheMainWindow, SelectingAnExaminationWritesItsSyncRecord) {
    for (const char* lang : {"Rus", "Eng"}) {
        SCOPED_TRACE(lang);
        PracticeStation p(lang, {{"UseSyng", "1"}, {"SyngPath", "{practice}/syng"}});
        ASSERT_TRUE(p.w) << p.st.Shown();
        ASSERT_EQ(p.st.ws.settings.UseSyng, 1);
        p.st.boxes.Clear();

        p.Select(1);
        const std::string first = testkit::ReadBytes(p.Syng() / "Tarvix.gdt");
        const Parsed a = Parse(first);
        EXPECT_TRUE(a.faults.empty()) << a.faults.front();
        EXPECT_EQ(a.Content("3000"), "101");
        EXPECT_EQ(platform::FromAnsi(a.Content("3101"), p.st.ws.ctx.codePage),
                  std::string(lang) == "Rus" ? "Петрова" : "???????");
        EXPECT_EQ(a.Content("3110"), "1");
        p.Select(2);
        EXPECT_EQ(Parse(testkit::ReadBytes(p.Syng() / "Tarvix.gdt")).Content("3000"), "102");
        EXPECT_EQ(std::distance(fs::directory_iterator(p.Syng()), {}), 1);
        EXPECT_EQ(p.st.Shown(), "");

        // An index outside the book is the critical message of the running language, and the end.
        p.st.ws.book->links->ПослатьSyng(3);
        EXPECT_EQ(p.st.Shown(), p.Critical("10111"));
        EXPECT_EQ(p.st.ends, 1);
    }
}

TEST(GdtOnTheMainWindow, SyncFolderUnwritableAtStartWritesNothingAndSaysNothing) {
    PracticeStation p("Eng", {{"UseSyng", "1"}, {"SyngPath", "/nonexistent-practice-folder/syng"}});
    ASSERT_TRUE(p.w);
    EXPECT_EQ(p.st.ws.settings.UseSyng, 0);
    p.st.boxes.Clear();
    // The folder that appears later is not used before the next start.
    p.st.ws.settings.SyngPath = p.Syng().string();
    p.Select(1);
    p.Select(2);
    EXPECT_TRUE(fs::is_empty(p.Syng()));
    EXPECT_EQ(p.st.Shown(), "");
}

TEST(GdtOnTheMainWindow, TheXRayButtonStampsAndReportsTheExposure) {
    PracticeStation p("Rus", {{"UseRegistrarRequest", "1"},
                              {"RequestType", "1"},
                              {"X_RayMessage", "1"},
                              {"RequestPath", "{practice}/request"},
                              {"AnsButCaption", "PRAXIS"}});
    ASSERT_TRUE(p.w) << p.st.Shown();
    // The start made the exchange's folders.
    ASSERT_TRUE(fs::is_directory(p.Request() / "Import"));
    p.st.ReadyCamera();
    p.st.clock.Set({2025, 5, 7, 14, 3, 9, 125});
    p.st.boxes.Clear();
    p.Select(1);
    p.w->Command_XRay->click();

    const examstore::ExamRecord& r = p.st.ws.store.ExamList[1];
    ASSERT_EQ(r.imageTaken, 1) << p.st.Shown();
    EXPECT_EQ(r.xrayDate, "07052025");
    // Stamped when the capture was done, the clock having run through the capture's waits.
    ASSERT_EQ(r.xrayTime.size(), 8u);
    EXPECT_EQ(r.xrayTime.substr(0, 4), "1403");
    const std::string t = r.xrayTime;
    const Parsed record = Parse(testkit::ReadBytes(p.ImportFile()));
    EXPECT_TRUE(record.faults.empty()) << record.faults.front();
    ASSERT_EQ(record.lines.size(), 13u);
    EXPECT_EQ(record.Content("8315"), "PRAXIS");
    EXPECT_EQ(record.Content("8316"), "Tarvix1");
    EXPECT_EQ(record.Content("3000"), "101");
    EXPECT_EQ(record.Content("6228", 0), "5003X-Ray date & time: 07.05.2025 " + t.substr(0, 2) + ":" + t.substr(2, 2) + ":" +
                                              t.substr(4, 2) + "," + t.substr(6, 2));
    EXPECT_EQ(record.Content("6228", 3), "Analyse: No");
    EXPECT_EQ(record.Content("6228", 4), "8900Code:R1");
    EXPECT_EQ(record.Content("6325"), r.ExamId);
    EXPECT_EQ(p.st.Shown(), "");

    // RequestType 2 (read at start): stamped all the same, no file.
    fs::remove(p.ImportFile());
    p.st.ws.settings.RequestType = 2;
    p.Select(2);
    p.w->Command_XRay->click();
    EXPECT_EQ(p.st.ws.store.ExamList[2].imageTaken, 1) << p.st.Shown();
    EXPECT_EQ(p.st.ws.store.ExamList[2].xrayDate, "07052025");
    EXPECT_TRUE(fs::is_empty(p.Request() / "Import"));
    EXPECT_EQ(p.st.Shown(), "");
}

TEST(GdtOnTheMainWindow, ExposureMessagesNameTheirCauseInTheStationsLanguage) {
    for (const char* lang : {"Rus", "Eng"}) {
        SCOPED_TRACE(lang);
        PracticeStation p(lang, {{"RequestType", "3"}, {"X_RayMessage", "1"}, {"RequestPath", "{practice}/request"}});
        ASSERT_TRUE(p.w) << p.st.Shown();
        fs::remove_all(p.Request());
        p.st.boxes.Clear();
        p.st.ws.xrayLinks.ИзменитьДанныеСнимковСнимокСделан(1);
        EXPECT_EQ(p.st.ws.store.ExamList[1].imageTaken, 1);  // the stamp stays
        EXPECT_EQ(p.st.Shown(), std::string(lang) == "Rus" ? "GDT-BDT сервер не найден (Import)"
                                                           : "GDT-BDT server is not found (Import)");
        p.st.boxes.Clear();
        p.st.ws.xrayLinks.ИзменитьДанныеСнимковСнимокСделан(3);
        EXPECT_EQ(p.st.Shown(), p.Critical("1011"));
        EXPECT_EQ(p.st.ends, 1);
    }
}

TEST(GdtOnTheMainWindow, TheBooksUpdateAfterATemplateWritesTheAnalysisRecord) {
    PracticeStation p("Rus", {{"RequestType", "1"}, {"ResultMessage", "1"}, {"RequestPath", "{practice}/request"}});
    ASSERT_TRUE(p.w) << p.st.Shown();
    p.st.clock.Set({2025, 3, 3, 9, 5, 0, 0});
    p.Select(0);
    p.st.boxes.Clear();
    exambook::TemplateResult t;
    t.TemplateResultApplied = true;
    t.conclusionType = 5;
    t.fullMark = "Full";

    // An assistant and physician: the examination's own result (3).
    p.st.ws.book->ИзменитьДанныеПослеРедактированияПоШаблону(t);
    Parsed record = Parse(testkit::ReadBytes(p.ImportFile()));
    EXPECT_TRUE(record.faults.empty()) << record.faults.front();
    ASSERT_EQ(record.lines.size(), 17u);
    EXPECT_EQ(record.Content("8316"), "Tarvix2");
    const std::string resultNames = "Message2004";
    EXPECT_EQ(platform::FromAnsi(record.Content("6228", 3), p.st.ws.ctx.codePage),
              "50013Diagnosis type: " +
                  core::TrimAtControl(core::LangText(p.st.ws.ctx, "Form_DataExam", "Global", resultNames)));

    // A physician: the template's result and the moment it was applied.
    fs::remove(p.ImportFile());
    p.st.ws.settings.UserMode = 2;
    p.st.ws.book->ИзменитьДанныеПослеРедактированияПоШаблону(t);
    record = Parse(testkit::ReadBytes(p.ImportFile()));
    EXPECT_EQ(record.Content("6228", 3).substr(0, 5), "50015");
    EXPECT_EQ(record.Content("6228", 5), "5005Diagnosis date & time:  03.03.2025    09:05");

    // An assistant sends nothing; nor does an examination without an image.
    fs::remove(p.ImportFile());
    p.st.ws.settings.UserMode = 3;
    p.st.ws.book->ИзменитьДанныеПослеРедактированияПоШаблону(t);
    p.st.ws.settings.UserMode = 2;
    p.Select(1);
    p.st.ws.book->ИзменитьДанныеПослеРедактированияПоШаблону(t);
    EXPECT_FALSE(fs::exists(p.ImportFile()));
    EXPECT_EQ(p.st.Shown(), "");

    // No import folder: the message, and nothing is written.
    p.Select(0);
    fs::remove_all(p.Request());
    p.st.ws.book->ИзменитьДанныеПослеРедактированияПоШаблону(t);
    EXPECT_EQ(p.st.Shown(), "GDT server or Tarvix registrar is not found (Import)");
    // An index outside the book: the critical message, and the program goes on.
    p.st.boxes.Clear();
    p.st.ws.book->links->ОтправитьРегистраторуРезультатыАнализа(7, t);
    EXPECT_EQ(p.st.Shown(), p.Critical("1011(1)"));
    EXPECT_EQ(p.st.ends, 0);
}

// A physician (user mode 2) applies the norm template through the report toolbar: the
// template's settings record (conclusion type, final diagnosis, physician) reaches the
// practice system's analysis record with the moment it was applied.
TEST(GdtOnTheMainWindow, ATemplateAppliedByAPhysicianWritesTheAnalysisRecord) {
    PracticeStation p("Rus", {{"RequestType", "1"}, {"ResultMessage", "1"}, {"RequestPath", "{practice}/request"}});
    ASSERT_TRUE(p.w) << p.st.Shown();
    p.st.ws.settings.UserMode = 2;
    p.st.clock.Set({2025, 3, 3, 9, 5, 0, 0});
    p.Select(0);
    // The station's dictionaries, with the entries the template names.
    const auto dictionary = [&](const char* file, std::initializer_list<const char*> texts) {
        examstore::DictionaryList list;
        for (const char* t : texts) list.push_back({1, t});
        testkit::WriteBytes(p.st.Work() / "Dat" / file,
                            examstore::DictionaryToBytes(list, std::int32_t(list.size()), p.st.ws.ctx.codePage));
    };
    dictionary("diag.dat", {"!?", "PNEUMONIA", "FRACTURE", "NO PATHOLOGY"});
    dictionary("phys.dat", {"!?", "Petrov"});
    examstore::ЗагрузитьСпискиЗаново(p.st.ws.ctx, p.st.ws.store);
    const examstore::ExamStore& store = p.st.ws.store;
    ASSERT_EQ(store.DiagCount, 4);
    ASSERT_EQ(store.PhysCount, 2);

    report::TemplateSettingsRecord rid;
    rid.AutoConclusion = 1;
    rid.ConclusionType = 2;
    rid.OutDiag = 3;
    rid.PhysDiag = 1;
    const fs::path folder = p.st.App() / "Template";
    fs::create_directories(folder);
    platform::ui::RichTextBox writer;
    writer.Caret().SetSelText("Normal chest.");
    ASSERT_TRUE(writer.SaveFile((folder / "Norm.rtf").string()));
    testkit::WriteBytes(folder / "Norm.rid", report::TemplateRecordToBytes(rid, p.st.ws.ctx.codePage));
    p.st.boxes.Clear();
    QAction* norm = nullptr;
    for (QAction* a : p.w->Toolbar1->actions())
        if (a->objectName() == "Norm") norm = a;
    ASSERT_TRUE(norm);
    norm->trigger();

    const Parsed record = Parse(testkit::ReadBytes(p.ImportFile()));
    ASSERT_TRUE(record.faults.empty()) << record.faults.front();
    ASSERT_EQ(record.lines.size(), 17u);
    const auto text = [&](int nth) { return platform::FromAnsi(record.Content("6228", nth), p.st.ws.ctx.codePage); };
    EXPECT_EQ(text(3).substr(0, 5), "50012");
    const std::string diagnosis = examstore::ListEntryText(3, store.DiagList, store.DiagCount);
    const std::string physician = examstore::ListEntryText(1, store.PhysList, store.PhysCount);
    ASSERT_NE(diagnosis, examstore::ListEntryText(0, store.DiagList, store.DiagCount));
    EXPECT_EQ(text(4), "5004Diagnosis name: " + diagnosis);
    EXPECT_EQ(text(5), "5005Diagnosis date & time:  03.03.2025    09:05");
    EXPECT_EQ(text(6), "5002Diagnosis physician: " + physician);
}

}  // namespace
}  // namespace links_test
