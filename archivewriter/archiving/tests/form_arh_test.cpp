// The archive writer's main window built and loaded as the program does it, on an installed
// program folder: texts, switches, column widths, log trimming and the operator layout.
#include "archivewriter/archiving/form_arh.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <fstream>

#include "archivewriter/archiving/tests/writer_station.h"
#include "archivewriter/common/writer_logs.h"
#include "testkit/window_check.h"

namespace archivewriter::testing {
namespace {

// Builds the main window over an installed program folder and checks its state right after
// Form_Load(). Settings and files that the load reads are therefore prepared before Load() is
// called. Opening a folder and starting a program go through hooks that only record the request in
// the fixture, so a test can compare what would have been opened or started.
class MainWindowArh : public WriterStation {
  public:
    std::unique_ptr<Form_Arh> Load() {
        EXPECT_EQ(Start(), WriterStartResult::Running) << ::testing::PrintToString(Shown());
        FormArhHooks h;
        h.openFolder = [this](const std::string& folder) { opened.push_back(folder); };
        h.startProgram = [this](const std::vector<std::string>& argv, int state) {
            started.push_back(argv);
            startedState = state;
        };
        auto f = std::make_unique<Form_Arh>(*w, h);
        f->Form_Load();
        return f;
    }
    fs::path WidthFile() const { return App() / "KwlFormArh.dat"; }
    // Makes the file empty and then sets its length, so no content is written; where the file
    // system keeps sparse files, even the one above 4 GiB takes little room.
    void SizedFile(const fs::path& p, std::uintmax_t bytes) {
        std::ofstream(p).close();
        fs::resize_file(p, bytes);
    }
    std::vector<std::string> opened;
    std::vector<std::vector<std::string>> started;
    int startedState = 0;
};

// Builds the expected width file: two bytes for each width, the low byte first. 70 becomes 46 00
// in hex, 300 would become 2C 01, and twelve widths make 24 bytes.
std::string Widths(std::initializer_list<int> w) {
    std::string bytes;
    for (int v : w) {
        bytes.push_back(char(v & 0xFF));
        bytes.push_back(char((v >> 8) & 0xFF));
    }
    return bytes;
}

TEST_F(MainWindowArh, TheLoadFillsTheTextsAndKeepsTheRunsButtonsOff) {
    auto f = Load();
    EXPECT_EQ(f->windowTitle().toStdString(), "Архивация снимков");
    EXPECT_EQ(f->Label_ContWork[0]->text().toStdString(), "Загрузка списка");
    EXPECT_EQ(f->Label_ContWork[6]->text().toStdString(), "Общий архив");
    EXPECT_EQ(f->Label_IsData->text().toStdString(), "Данные из D: в образ диска на F:");
    EXPECT_EQ(f->Command_Begin->text().toStdString(), "Загрузить список");
    EXPECT_EQ(f->Command_Exit->text().toStdString(), "Выход");
    EXPECT_NE(dynamic_cast<selection::ArcExamListModel*>(f->ExamList), nullptr)
        << "the list keeps the selection's check boxes and sort";
    EXPECT_EQ(f->ExamList->columnCount(), 14);
    EXPECT_FALSE(f->ExamList->Title(2).isEmpty()) << "titles from the workstation's main window file";
    // These two columns exist in the model but are hidden by a width of 0.
    EXPECT_EQ(f->ListView_Exam->header()->sectionSize(kIntCodeColumn), 0);
    EXPECT_EQ(f->ListView_Exam->header()->sectionSize(kNumColumn), 0);
    // "-" and "+" have nothing to work on yet; the list tests find them enabled once the list has
    // been read.
    for (QPushButton* b : {f->Cmd_Minus, f->Cmd_Plus})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(f->Command_Begin->isEnabled()) << "the run is connected";
    EXPECT_TRUE(f->Cmd_RusArch->isEnabled());
    EXPECT_TRUE(f->Command_Exit->isEnabled());
    EXPECT_TRUE(f->Command_Burn->isEnabled());
    // isVisibleTo() tells whether the button would show if the window did. The window is not shown
    // in this test, so isVisible() would be false for every button.
    EXPECT_FALSE(f->Command_Burn->isVisibleTo(f.get())) << "UseBurn is 0";
    EXPECT_FALSE(f->Cmnd_Reparire->isVisibleTo(f.get()));
    // Without sorting the step button grows to the left, up to the "-" and "+" buttons.
    EXPECT_EQ(f->Command_Begin->geometry().right(), 400);
    EXPECT_GT(f->Command_Begin->x(), f->Cmd_Minus->geometry().right());
    EXPECT_LT(f->Command_Begin->x(), 208);
    EXPECT_EQ(f->Timer_Auto->interval(), 1100);
    EXPECT_FALSE(f->Timer_Auto->isActive());
    EXPECT_EQ(f->Captions.ExamCaptions[0], "!?");
    EXPECT_FALSE(f->SexTexts[1].empty());
    EXPECT_EQ(Get("Archive", "SortEnable"), "0");
    const std::string steps = testkit::ReadBytes(App() / "Error" / "archivetime.Log");
    // The line end is part of the search, so "=LoadBeg" is not found by way of "=LoadBeg1". The
    // order of the steps is not checked.
    for (const char* step : {"=LoadBeg\r\n", "=LoadBeg1\r\n", "=LoadEnd\r\n"}) EXPECT_NE(steps.find(step), std::string::npos);
}

TEST_F(MainWindowArh, OpensWholeOnTheScreenInBothLanguages) {
    for (const char* lang : {"Rus", "Eng"}) {
        Set("Main", "Lang", lang);
        auto f = Load();
        f->show();
        // The window is compared with its language file, so a caption that fits in one language
        // and is cut in the other is reported for that language.
        EXPECT_TRUE(testkit::WindowIsWhole(*f, testkit::LanguageFileOf(w->ctx, "Form_Arh"))) << lang;
    }
}

TEST_F(MainWindowArh, SwitchesShowTheRepairAndBurnButtons) {
    struct Case {
        const char* repair;
        bool shown;
    };
    Set("Archive", "UseBurn", "1");
    // "1" and "1.0" both switch the repair button on, while another number or a word leaves it
    // hidden. The burn button depends on UseBurn alone and shows in all four cases.
    for (const Case c : {Case{"1.0", true}, Case{"1", true}, Case{"2", false}, Case{"yes", false}}) {
        SCOPED_TRACE(c.repair);
        Set("Archive", "CommandRepVisTrue", c.repair);
        auto f = Load();
        EXPECT_EQ(f->Cmnd_Reparire->isVisibleTo(f.get()), c.shown);
        EXPECT_TRUE(f->Command_Burn->isVisibleTo(f.get()));
        EXPECT_TRUE(f->Cmd_Explor->isVisibleTo(f.get()));
        EXPECT_EQ(f->Command_Burn->text().toStdString(), "Записать диск");
    }
}

TEST_F(MainWindowArh, ColumnWidthsAreMadeStoredAndReadBack) {
    auto f = Load();
    // No width file exists before the first load, so the load itself writes one with the default
    // of 70 for twelve columns.
    EXPECT_EQ(testkit::ReadBytes(WidthFile()), Widths({70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70}));
    EXPECT_EQ(f->ListView_Exam->header()->sectionSize(3), 70);
    // Gives each column a width of its own, so that a shifted or swapped value would show in the
    // file.
    for (int k = 0; k < 12; ++k) f->ListView_Exam->header()->resizeSection(k, 20 + k);
    f->СохранитьДлиныЛиста();
    EXPECT_EQ(testkit::ReadBytes(WidthFile()), Widths({20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31}));
    // No temporary file may remain beside the stored widths.
    EXPECT_FALSE(fs::exists(App() / "KwlFormArh.tmp"));
    // The first window is gone before the second loads, so the widths can reach the second one
    // only through the file.
    f.reset();
    auto again = Load();
    EXPECT_EQ(again->ListView_Exam->header()->sectionSize(11), 31);
    EXPECT_EQ(again->ColumnWidths[0], 20);
}

TEST_F(MainWindowArh, LogsAboveTheirLimitsAreDeletedAtLoad) {
    struct Case {
        fs::path file;
        std::uintmax_t bytes;
        bool kept;
    };
    const fs::path err = App() / "Error";
    fs::create_directories(err);
    // Each limit still belongs to the kept sizes: 10240000 bytes stay and 10240001 go, and for the
    // smaller logs 1024000 stay and 1024001 go. The files lie in two folders, Error and the
    // program folder itself.
    const Case cases[] = {
        {err / "ArcHistory.log", 10240000, true},
        {err / "archive.log", 10240001, false},
        {err / "archive2.log", 10240000, true},
        {err / "Burning.log", 1024001, false},
        {App() / "Pyrel.log", 1024000, true},
        // Only the low 32 bits of this one are small: the whole size counts.
        {err / "archive1.log", (std::uintmax_t(1) << 32) + 10, false},
    };
    for (const Case& c : cases) SizedFile(c.file, c.bytes);
    auto f = Load();
    // A deleted log must also not be created again by the rest of the load.
    for (const Case& c : cases) EXPECT_EQ(fs::exists(c.file), c.kept) << c.file;
}

TEST_F(MainWindowArh, TheOperatorLayoutShowsOnlyItsPanel) {
    Set("Archive", "RusOperator", "1");
    Set("Archive", "UseBurn", "1");
    auto f = Load();
    EXPECT_TRUE(f->OperatorLayout());
    EXPECT_EQ(f->size(), QSize(415, 352));
    EXPECT_TRUE(f->Picture_RusOperator->isVisibleTo(f.get()));
    EXPECT_FALSE(f->Picture1->isVisibleTo(f.get()));
    // The button has been moved into the operator's panel, so the geometry below counts from the
    // panel's corner and not from the window's.
    EXPECT_EQ(f->Command_Exit->parentWidget(), f->Picture_RusOperator);
    EXPECT_EQ(f->Command_Exit->geometry(), QRect(8, 216, 385, 41));
    EXPECT_EQ(f->Command_Burn->geometry(), QRect(8, 56, 337, 41));
    EXPECT_EQ(f->Cmd_Explor->geometry(), f->Cmd_Explorer->geometry());
    EXPECT_EQ(f->Command_Burn->text().toStdString(), "Записать на CD/DVD предыдущий архив");
    EXPECT_EQ(f->ListView_Exam->width(), 0);
    // The timer ticks every 50 ms here, against 1100 ms in the ordinary layout.
    EXPECT_EQ(f->Timer_Auto->interval(), 50);
    EXPECT_FALSE(f->Label_IsData->isVisibleTo(f.get()));
}

TEST_F(MainWindowArh, TheDiscCheckLooksForTheViewerOnTheArchiveDisc) {
    auto f = Load();
    // Boxes from the start-up are dropped, because the next check compares the whole list of
    // messages.
    boxes.Clear();
    f->Cmd_Test->click();
    EXPECT_EQ(Shown(), std::vector<std::string>{"Данные не найдены!"});
    EXPECT_TRUE(opened.empty());
    // The same button is clicked three times while the files around it change: nothing on the disc
    // gives the message, a viewer on the disc opens the folder, an installed viewer is started
    // instead.
    testkit::WriteBytes(Drive("O") / "DovexIXO.exe", "viewer");
    f->Cmd_Test->click();
    ASSERT_EQ(opened.size(), 1u);
    // fs::equivalent compares the folders themselves and not their spelling, so a different way of
    // writing the path still passes.
    EXPECT_TRUE(fs::equivalent(opened[0], Drive("O"))) << opened[0];
    EXPECT_TRUE(started.empty());

    // With the disc viewer installed beside the writer, that one opens the disc.
    testkit::WriteBytes(App() / "DovexIXO", "installed viewer");
    fs::permissions(App() / "DovexIXO", fs::perms::owner_exec, fs::perm_options::add);
    f->Cmd_Test->click();
    ASSERT_EQ(started.size(), 1u);
    ASSERT_EQ(started[0].size(), 2u);
    EXPECT_TRUE(fs::equivalent(started[0][0], App() / "DovexIXO")) << started[0][0];
    EXPECT_TRUE(fs::equivalent(started[0][1], Drive("O"))) << started[0][1];
    EXPECT_EQ(startedState, 3);
    // Still the one folder from the click before: the installed viewer replaces the opening of the
    // folder and does not come in addition to it.
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(MainWindowArh, ExitAndTheCloseBoxEndTheProgram) {
    auto f = Load();
    // Before any run Exit asks first; No keeps the window.
    boxes.Answer(platform::ui::MsgResult::No);
    f->Command_Exit->click();
    EXPECT_EQ(ends, 0);
    // The No was used up by the first click, so this one goes through and ends the program.
    f->Command_Exit->click();
    EXPECT_EQ(ends, 1);
    auto again = Load();
    again->show();
    again->close();
    // The count runs on across both windows, so closing the second one brings it from 1 to 2.
    EXPECT_EQ(ends, 2);
}

}  // namespace
}  // namespace archivewriter::testing
