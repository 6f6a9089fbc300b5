// The report file of an examination through the main window: the initial report of a new
// examination, the placeholder, the save with its plain copy and backup copies by role and
// data shown, what is never written, and unreadable or read-only files.
#include <gtest/gtest.h>

#include "platform/sys/files.h"
#include "platform/ui/rtf_reader.h"
#include "workstation/report/tests/report_station.h"

namespace report_test {
namespace {

TEST(ReportLifecycle, NewExaminationGetsItsBoldIdAndTypedTextSurvivesSelectingAwayAndBack) {
    ReportStation r("Rus");
    ASSERT_TRUE(r.w) << r.st.Shown();
    EXPECT_EQ(r.box().Text(), "Протокол не найден") << "the last row's report is missing";
    r.st.ws.settings.ExtendedArc = 1;
    r.w->Command_AddString->click();
    ASSERT_EQ(r.st.ws.store.ExamCount, 4) << r.st.Shown();
    const std::string id = r.Id(3);

    const std::optional<platform::rtf::Document> initial = platform::rtf::ReadRtf(testkit::ReadBytes(r.Report(id)));
    ASSERT_TRUE(initial);
    ASSERT_EQ(initial->paragraphs.size(), 2u);
    ASSERT_EQ(initial->paragraphs[0].runs.size(), 1u);
    EXPECT_EQ(initial->paragraphs[0].runs[0].text, id);
    EXPECT_TRUE(initial->paragraphs[0].runs[0].format.bold);
    EXPECT_EQ(initial->paragraphs[0].format.alignment, platform::rtf::Alignment::Left);
    EXPECT_EQ(r.box().Text(), id + "\r\n") << "the new row is selected and shows it";

    // Typed after the bold line: not bold; kept when another examination is selected.
    r.Type("Без патологии");
    EXPECT_EQ(r.box().SelBold(), false);
    fs::create_directories(r.TextCopy(r.st.Big(), id).parent_path());
    r.Select(0);
    EXPECT_EQ(ReportStation::FileText(r.Report(id)), id + "\r\nБез патологии");
    // The plain copy lies in the month the identifier names, in the station's code page.
    EXPECT_EQ(testkit::ReadBytes(r.TextCopy(r.st.Big(), id)),
              id + "\r\n" + platform::ToAnsi("Без патологии", platform::CodePage::Cp1251));
    r.Select(3);
    EXPECT_EQ(r.box().Text(), id + "\r\nБез патологии");
    EXPECT_EQ(r.box().textCursor().position(), 0);

    // The placeholder of a missing report is saved as its report.
    r.Select(1);
    EXPECT_EQ(r.box().Text(), "Протокол не найден");
    r.Select(2);
    EXPECT_EQ(ReportStation::FileText(r.Report(r.Id(1))), "Протокол не найден");
}

// Who saves what: the role, backup copies, temporary archive data, the plain copy and
// archive data shown.
TEST(ReportLifecycle, SaveByRoleBackupAndDataShown) {
    struct Case {
        int role, useBackup;
        bool tempArchive;
        int extendedArc;
        bool archive;
        bool report, text, backupReport, backupText, emptied;
    };
    const Case cases[] = {
        {1, 0, false, 0, false, true, false, false, false, true},
        {1, 1, false, 1, false, true, true, true, true, true},
        {2, 1, true, 1, false, true, true, false, false, true},
        {2, 0, false, 1, false, true, true, false, false, true},
        {3, 0, false, 1, false, false, false, false, false, false},
        {3, 1, true, 1, false, false, false, false, false, false},
        {3, 1, false, 1, false, true, true, true, true, true},
        {1, 1, false, 1, true, false, false, false, false, false},
    };
    ReportStation r;
    ASSERT_TRUE(r.w) << r.st.Shown();
    const std::string id = r.Id(0);
    const fs::path backup = r.st.App().parent_path() / "backup";
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "role " << c.role << " backup " << c.useBackup << " temp "
                                        << c.tempArchive << " txt " << c.extendedArc << " archive " << c.archive);
        fs::remove_all(backup);
        fs::remove_all(r.st.Big() / "TXT");
        fs::remove(r.Report(id));
        for (const fs::path& d : {backup / "RTF", r.TextCopy(backup, id).parent_path(),
                                  r.TextCopy(r.st.Big(), id).parent_path()})
            fs::create_directories(d);
        core::StationSettings& s = r.st.ws.settings;
        s.UserMode = c.role;
        s.UseBackup = c.useBackup;
        s.BackupPath = backup.string();
        s.ExtendedArc = c.extendedArc;
        r.st.ws.store.TempArchiveMode = c.tempArchive;
        r.st.ws.store.ArchiveMode = c.archive;
        r.box().setPlainText("Заключение");
        r.editor().СохранитьОчиститьПротокол(id);
        r.st.ws.store.TempArchiveMode = r.st.ws.store.ArchiveMode = false;

        EXPECT_EQ(fs::exists(r.Report(id)), c.report);
        EXPECT_EQ(fs::exists(r.TextCopy(r.st.Big(), id)), c.text);
        EXPECT_EQ(fs::exists(backup / "RTF" / (id + ".rtf")), c.backupReport);
        EXPECT_EQ(fs::exists(r.TextCopy(backup, id)), c.backupText);
        if (c.report) {
            EXPECT_EQ(ReportStation::FileText(r.Report(id)), "Заключение");
        }
        if (c.backupReport) {
            EXPECT_EQ(testkit::ReadBytes(backup / "RTF" / (id + ".rtf")), testkit::ReadBytes(r.Report(id)));
        }
        EXPECT_EQ(r.box().Text().empty(), c.emptied);
    }
    EXPECT_EQ(r.st.EmptyBoxes(), 0);
}

TEST(ReportLifecycle, FilesThatAreNeverWrittenOrKeptAside) {
    ReportStation r;
    ASSERT_TRUE(r.w) << r.st.Shown();
    const std::string id = r.Id(0);
    r.st.ws.settings.ExtendedArc = 0;

    // A read-only report is replaced.
    testkit::WriteBytes(r.Report(id), "{\\rtf1 old}");
    platform::SetAttributes(r.Report(id).string(), platform::kAttrReadOnly);
    r.box().setPlainText("new");
    r.editor().СохранитьОчиститьПротокол(id);
    EXPECT_EQ(ReportStation::FileText(r.Report(id)), "new");

    // A blank identifier saves nothing and keeps the text; one that is no identifier never
    // becomes a path.
    r.box().setPlainText("kept");
    r.editor().СохранитьОчиститьПротокол("   ");
    EXPECT_EQ(r.box().Text(), "kept");
    r.st.boxes.Clear();
    for (const char* bad : {"..\\..\\..\\lumbra", "0012025010109000000\\x", "001202501010900000"}) {
        r.editor().СохранитьОчиститьПротокол(bad);
        r.editor().СоздатьНачальныйПротокол(bad);
    }
    EXPECT_EQ(r.box().Text(), "kept");
    EXPECT_FALSE(fs::exists(r.st.App() / "lumbra.rtf"));
    EXPECT_FALSE(fs::exists(r.st.Work() / "RTF" / "001202501010900000.rtf"));
    EXPECT_TRUE(r.Said("1013")) << r.st.Shown();
    EXPECT_TRUE(r.Said("1019")) << r.st.Shown();

    // An unreadable report shows the placeholder and stays as it was unless the text is changed.
    const std::string id1 = r.Id(1);
    const std::string damaged = "{\\rtf1 {\\b cut off";
    testkit::WriteBytes(r.Report(id1), damaged);
    r.Select(1);
    EXPECT_EQ(r.box().Text(), "Report not found");
    r.Select(2);
    EXPECT_EQ(testkit::ReadBytes(r.Report(id1)), damaged);
    r.Select(1);
    r.Type(": written again");
    r.Select(2);
    EXPECT_EQ(ReportStation::FileText(r.Report(id1)), "Report not found: written again");
    int kept = 0;
    for (const auto& e : fs::directory_iterator(r.st.App() / "Error"))
        if (e.path().filename().string().starts_with(id1 + "_")) kept += testkit::ReadBytes(e.path()) == damaged;
    EXPECT_EQ(kept, 1) << "the damaged file is kept, dated, in Error";

    // A save that fails keeps the text in the editor and a dated copy in Error.
    r.st.boxes.Clear();
    r.st.ws.settings.UserMode = 2;
    r.box().setPlainText("not lost");
    const std::string saved = r.st.ws.ctx.WorkPath;
    r.st.ws.ctx.WorkPath = (r.st.Work() / "gone").string();
    r.editor().СохранитьОчиститьПротокол(id);
    r.st.ws.ctx.WorkPath = saved;
    EXPECT_EQ(r.box().Text(), "not lost");
    EXPECT_EQ(r.st.Shown(), "Network error!!!");
    int copies = 0;
    for (const auto& e : fs::directory_iterator(r.st.App() / "Error"))
        if (e.path().filename().string().starts_with(id + "_"))
            copies += ReportStation::FileText(e.path()) == "not lost";
    EXPECT_EQ(copies, 1);
}

TEST(ReportLifecycle, ArchiveDataGetNoInitialReport) {
    ReportStation r;
    ASSERT_TRUE(r.w) << r.st.Shown();
    const std::string id = "0012025030814100000";
    r.st.ws.store.ArchiveMode = true;
    r.editor().СоздатьНачальныйПротокол(id);
    EXPECT_FALSE(fs::exists(r.Report(id)));
    r.st.ws.store.ArchiveMode = false;
    r.editor().СоздатьНачальныйПротокол(id);
    EXPECT_TRUE(fs::exists(r.Report(id)));
}

}  // namespace
}  // namespace report_test
