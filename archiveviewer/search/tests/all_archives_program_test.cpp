// "All archives" as a person uses it in the program: the main window's button opens the
// window through the program's own window maker, once, and its commands reach the image,
// report and quick-view windows and the patient panel; Statistics and Restore answer.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QToolButton>

#include "archiveviewer/app/program_windows.h"
#include "archiveviewer/search/form_find_mdb.h"
#include "archiveviewer/search/tests/all_archives_station.h"
#include "archiveviewer/viewers/form1.h"
#include "archiveviewer/viewers/form2.h"
#include "archiveviewer/viewers/form_quikview.h"
#include "core/language.h"
#include "testkit/window_check.h"

namespace archiveviewer::testing {
namespace {

class AllArchivesProgram : public AllArchivesStation {
  public:
    void LoginWithProgramWindows() {
        ASSERT_EQ(Start(), ViewerStartResult::Running) << ::testing::PrintToString(Shown());
        program = std::make_unique<ProgramWindows>(*v, mainPtr, &fileDialogs);
        v->windows = program.get();
        LoadSettingsAfterLogin(*v, nullptr);
        main = std::make_unique<MDIForm1>(*v);
        mainPtr = main.get();
        main->MDIForm_Load();
        main->resize(1600, 1200);  // the station's screen
        main->show();
    }
    template <typename W>
    std::vector<W*> Windows() const {
        std::vector<W*> out;
        for (QMdiSubWindow* s : main->mdiArea->subWindowList())
            if (auto* w = dynamic_cast<W*>(s->widget())) out.push_back(w);
        return out;
    }
    platform::ui::ScriptedFileDialogs fileDialogs;  // the save dialogs a person answers
    std::unique_ptr<ProgramWindows> program;
};

TEST_F(AllArchivesProgram, AllArchivesFromTheMainWindow) {
    Set("MAIN", "ExtendedArc", "1");
    WriteIndex({Exam("Petrova", "Anna", "Ivanovna", IdOf(1), 1), Exam("Ivanov", "Ivan", "Petrovich", IdOf(2))});
    // The report lies on a second archive location (the installed file lists only O: once).
    Set("MAIN", "ArcDrive01", "O:");
    fs::create_directories(Drive("O") / "RTF");
    testkit::WriteBytes(Drive("O") / "RTF" / (IdOf(1) + ".rtf"), "{\\rtf1 Report\\par}");
    fs::create_directories(Drive("D") / "TXT");
    testkit::WriteBytes(Drive("D") / "TXT" / (IdOf(1) + ".txt"), "Text");
    fs::create_directories(Drive("D") / "BMPS" / "200412");
    QImage preview(256, 256, QImage::Format_Grayscale8);
    preview.fill(40);
    ASSERT_TRUE(preview.save(QString::fromStdString((Drive("D") / "BMPS" / "200412" / ("s" + IdOf(1) + ".bmp")).string())));
    for (const char* lang : {"Rus", "Eng"}) {
        Set("MAIN", "Lang", lang);
        main.reset();
        LoginWithProgramWindows();
        QToolButton* button = main->Button("Arc");
        ASSERT_TRUE(button->isEnabled()) << lang;
        main->Toolbar1_ButtonClick("Arc");
        main->Toolbar1_ButtonClick("Arc");  // once only
        const auto all = Windows<search::Form_ArhDataMDB>();
        ASSERT_EQ(all.size(), 1u) << lang << ::testing::PrintToString(Shown());
        search::Form_ArhDataMDB& w = *all[0];
        EXPECT_EQ(w.windowTitle().toStdString(), "All archives");
        EXPECT_EQ(w.DBGrid1->RowCount(), 2);
        EXPECT_TRUE(testkit::WindowIsWhole(w, testkit::LanguageFileOf(v->ctx, "Form_ArhData"), {9900 / 15, 5600 / 15}))
            << lang;
        for (int c = 0; c < 21; ++c)
            EXPECT_FALSE(w.DBGrid1->model()->headerData(c, Qt::Horizontal).toString().isEmpty()) << lang << c;

        // Find through the dialog as a person fills it: a surname typed in lower case.
        w.runFindDialog = [](search::Form_FindMDB& d) {
            d.Text_SurName->setText("petr");
            d.Command_Find_Click();
        };
        w.Menu_Find_Click();
        EXPECT_TRUE(w.Found()) << lang;
        EXPECT_EQ(w.DBGrid1->RowCount(), 1) << lang;

        w.DBGrid1->setCurrentIndex(w.DBGrid1->model()->index(0, 0));  // PETROVA
        ASSERT_EQ(w.DBGrid1->Cell(0, 20), IdOf(1));
        w.Menu_Report_Click();
        ASSERT_EQ(Windows<viewers::Form2>().size(), 1u);
        const viewers::Form2& report = *Windows<viewers::Form2>()[0];
        EXPECT_TRUE(testkit::WindowIsWhole(report, {}, {8790 / 15, 10050 / 15})) << lang;
        EXPECT_NE(report.RichTextBox_Report->Text().find("Report"), std::string::npos) << lang;
        w.ShowQuickView();
        ASSERT_EQ(Windows<viewers::Form_QuikView>().size(), 1u);
        const viewers::Form_QuikView& quick = *Windows<viewers::Form_QuikView>()[0];
        EXPECT_TRUE(testkit::WindowIsWhole(quick, {}, {7710 / 15, 3840 / 15})) << lang;
        EXPECT_NE(quick.RText_TXT->Text().find("Text"), std::string::npos) << lang;
        ASSERT_FALSE(quick.Image_BMPS->pixmap().isNull()) << lang;
        EXPECT_EQ(qGray(quick.Image_BMPS->pixmap().toImage().pixel(128, 128)), 40) << lang;
        w.DBGrid1_DblClick();
        w.Timer1_Timer();
        ASSERT_EQ(main->TreeView1->topLevelItem(0)->childCount(), 1);
        EXPECT_EQ(IconGrey(main->TreeView1->topLevelItem(0)->child(0)->icon(0), 64, 64), 40) << lang;
        EXPECT_EQ(main->OvImageList1->count(), 1) << lang;
        CloseNextModal();
        w.Menu_Statistics_Click();
        w.Menu_Restore_Click();
        EXPECT_EQ(w.DBGrid1->RowCount(), 2);
        EXPECT_FALSE(w.Found());
        w.close();
        QApplication::processEvents();
        EXPECT_FALSE(v->AllArchivesShown);
    }
}

}  // namespace
}  // namespace archiveviewer::testing

namespace archiveviewer::testing {
namespace {

// Export lets the person place the copy (the program's Temp folder proposed), then asks, and
// hands an owner-only copy of the whole database to the configured program as one argument.
TEST_F(AllArchivesProgram, ExportToTheDatabaseProgram) {
    WriteIndex({Exam("Petrova", "Anna", "Ivanovna", IdOf(1), 1), Exam("Ivanov", "Ivan", "Petrovich", IdOf(2))});
    const fs::path log = tmp_.path() / "argv.log";
    const fs::path stub = Drive("O") / "dbprogram.sh";
    testkit::WriteBytes(stub, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + log.string() + "'\n");
    fs::permissions(stub, fs::perms::owner_all);
    LoginWithProgramWindows();
    main->Toolbar1_ButtonClick("Arc");
    auto* w = Windows<search::Form_ArhDataMDB>().at(0);
    w->runFindDialog = [](search::Form_FindMDB& d) {
        d.Text_SurName->setText("petr");
        d.Command_Find_Click();
    };
    w->Menu_Find_Click();
    ASSERT_TRUE(w->Found());

    // No program configured: the copy is still placed, then the person is told.
    const fs::path copy = tmp_.path() / "out dir" / "all archives.mdb";
    fs::create_directories(copy.parent_path());
    boxes.Clear();
    fileDialogs.AnswerSave(copy.string());
    w->Menu_ShotcatExport_Click();
    EXPECT_EQ(Shown(), std::vector<std::string>{"Database program or data is not found"});
    ASSERT_EQ(fileDialogs.proposed().size(), 1u);
    EXPECT_EQ(fileDialogs.proposed()[0], (App() / "Temp" / "bigexams.mdb").string());
    EXPECT_EQ(ReadBack(copy).size(), 2u);
    fs::remove(copy);

    v->settings.PathAccess = "O:\\dbprogram.sh";
    boxes.Clear();
    boxes.Answer(platform::ui::MsgResult::Yes);
    fileDialogs.AnswerSave(copy.string());
    w->Menu_ShotcatExport_Click();
    EXPECT_EQ(Shown(), std::vector<std::string>{"Export  to database program?"});
    for (int i = 0; i < 200 && !fs::exists(log); ++i) QTest::qWait(10);
    EXPECT_EQ(testkit::ReadBytes(log), copy.string() + "\n");
    EXPECT_EQ(ReadBack(copy).size(), 2u) << "every row, whatever the grid shows";
    EXPECT_EQ(fs::status(copy).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);

    // Cancel in the save dialog: nothing written, nothing started.
    fs::remove(log);
    boxes.Answer(platform::ui::MsgResult::Yes);
    fileDialogs.AnswerSave(std::nullopt);
    w->Menu_ShotcatExport_Click();
    QTest::qWait(100);
    EXPECT_FALSE(fs::exists(log));
    EXPECT_FALSE(fs::exists(App() / "Temp" / "bigexams.mdb"));
}

}  // namespace
}  // namespace archiveviewer::testing
