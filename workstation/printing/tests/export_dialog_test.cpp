/*
 * Drives the export dialog without showing it and checks which input it refuses, which files it
 * writes, which messages it raises and which programs it starts. The fixture builds a dialog whose
 * links lead back into the fixture: the book comes from the test station, the archive flag is read
 * when asked for, and a program start is recorded in started. The tests tick options, fill boxes
 * and call the OK handler directly, then look at the files and records. Those records outlive a
 * dialog, so a test making several must clear them or know they are empty.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include "core/file_helpers.h"
#include "core/settings_access.h"
#include "core/station_settings.h"
#include "platform/db/database.h"
#include "platform/sys/clock.h"
#include "platform/sys/paths.h"
#include "workstation/printing/export_book_columns.h"
#include "workstation/printing/export_database_copy.h"
#include "workstation/printing/export_dialog.h"
#include "export_station.h"

namespace printing_test {
namespace {

using Box = printing::Form_ExportDate::Box;

struct ExportDialog : ::testing::Test {
    ExportStation st;
    core::StationSettings settings;
    std::vector<std::vector<std::string>> started;
    bool archive = false;

    void SetUp() override {
        EnsureApplication();
        fs::create_directories(st.App("Lang"));
        // The caption of a message holds its own key, so the text of a shown box proves which key
        // the dialog looked up. Section and key names must stay as spelled here for that lookup to
        // find them.
        const std::string card = (st.App("Lang") / "Form_DataExam.Eng").string();
        for (const char* key : {"String2038", "String2028", "String2007"})
            platform::WriteProfileString(card, "Mesages", key, std::string("wrong ") + key, st.ctx.codePage);
        settings.PathExcel = "/opt/sheet/sheet";
        settings.PathAccess = "/opt/base/base";
    }
    std::unique_ptr<printing::Form_ExportDate> Dialog() {
        printing::ExportDialogLinks l;
        l.book = [this] { return st.Book(); };
        l.archiveData = [this] { return archive; };
        // Nothing is run: the arguments are kept for the test, and an empty program name answers
        // -1 where another name answers a positive number.
        l.startProgram = [this](const std::vector<std::string>& argv, int) {
            started.push_back(argv);
            return argv[0].empty() ? -1 : 4242;
        };
        // A real modal loop would block until someone closed the window, so this one returns at
        // once.
        l.showModal = [](QDialog&) {};
        return std::make_unique<printing::Form_ExportDate>(st.ctx, settings, std::move(l));
    }
    // The name is joined with a backslash and then resolved to a path of this file system, the
    // form in which a started program must receive it.
    std::string Real(const std::string& name) { return platform::ResolvePath(st.ctx.AppPath + "\\" + name).string(); }
};

TEST_F(ExportDialog, DateBoxesRefuseWhatNamesNoDate) {
    // Taken from the clock, so the case names a year still to come whenever the test is run.
    const int nextYear = platform::SystemClock().Now().year + 1;
    struct Case {
        Box box;
        std::string typed;
        bool leaving;
        std::string left;
        std::string message;  // "" none
    };
    // Typing is judged more mildly than leaving, as a half-typed value may still become valid: "0"
    // stays while typing but is cleared on leaving, and 1850 draws its message on leaving alone,
    // with its text kept. What can no longer become valid is refused at once, so "123" falls back
    // to "12".
    const Case cases[] = {
        {Box::Day, "45", false, "", "wrong String2038"},
        {Box::Day, "123", false, "12", "wrong String2038"},
        {Box::Day, "31", false, "31", ""},
        {Box::Day, "0", false, "0", ""},
        {Box::Day, "0", true, "", "wrong String2038"},
        {Box::Day, "1.5", false, "1.", "wrong String2038"},
        {Box::Day, "-1", false, "", "wrong String2038"},
        {Box::Day, "ab", false, "", "wrong String2038"},
        {Box::Month, "13", false, "", "wrong String2028"},
        {Box::Month, "12", true, "12", ""},
        {Box::Year, "1850", true, "1850", "wrong String2007"},
        {Box::Year, "1850", false, "1850", ""},
        {Box::Year, std::to_string(nextYear), false, "", "wrong String2007"},
        {Box::Year, "2004", true, "2004", ""},
    };
    for (const Case& c : cases) {
        auto d = Dialog();
        d->Option4->setChecked(true);
        QLineEdit* box = c.box == Box::Day ? d->Text_Day[1] : c.box == Box::Month ? d->Text_Month[1] : d->Text_Year[1];
        st.boxes.Clear();
        box->setText(QString::fromStdString(c.typed));
        // The window is never shown and gets no real focus changes, so the handler is called by
        // hand.
        if (c.leaving) d->DateBoxLostFocus(c.box, 1);
        EXPECT_EQ(box->text().toStdString(), c.left) << c.typed << (c.leaving ? " leaving" : " typing");
        // At most one message may appear, although correcting the box changes its text a second
        // time. The check is an ASSERT because element 0 is read next.
        ASSERT_EQ(st.boxes.shown().size(), c.message.empty() ? 0u : 1u) << c.typed;
        if (!c.message.empty()) {
            EXPECT_EQ(st.boxes.shown()[0].text, c.message);
        }
    }
}

TEST_F(ExportDialog, OkRunsTheChosenExportAndOpensItsResult) {
    st.Add("20040430");
    st.Add("20040501");
    st.Add("20040531");
    st.Add("20040601");
    fs::create_directories(st.dir / "work" / "BibExams");
    {
        // The inner block destroys the database object before the export has to open the same
        // file.
        platform::db::Database archiveDb;
        ASSERT_TRUE(archiveDb.Create((st.dir / "work" / "BibExams" / "bigexams.mdb").string(), platform::db::kLocaleGeneral));
        ASSERT_TRUE(archiveDb.CreateTable(printing::ExaminationArchivesTable()));
    }
    struct Case {
        const char* option;  // "All", "Study period" or "All archive"
        bool study;
        std::vector<std::string> argv;
        std::size_t rows;  // of the written table, header included; 0 none
    };
    // Four examinations and the header make 5 rows; May 2004 keeps those of the 1st and the 31st,
    // which makes 3. The study table gives the same counts, as Add hands out a new history number
    // per examination and none of them merge. The case writing book.mdb must stay last, because
    // the file is looked for after the loop.
    const Case cases[] = {
        {"All", false, {settings.PathExcel, Real("images.csv")}, 5},
        {"Study period", false, {settings.PathExcel, Real("images.csv")}, 3},
        {"Study period", true, {settings.PathExcel, Real("studies.csv")}, 3},
        {"All", true, {settings.PathExcel, Real("studies.csv")}, 5},
        {"All archive", true, {}, 0},
        {"All archive", false, {settings.PathAccess, Real("book.mdb")}, 0},
    };
    for (const Case& c : cases) {
        // Without this a case could pass on a file left by the one before.
        for (const char* f : {"images.csv", "studies.csv", "book.mdb"}) fs::remove(st.App(f));
        started.clear();
        auto d = Dialog();
        const std::string option = c.option;
        if (option == "All archive") d->Option1->setChecked(true);
        if (option == "Study period") {
            d->Option4->setChecked(true);
            // Box 0 is the start and box 1 the end of the period. Day and month are typed without
            // leading zeros, and "1", "5", "2004" still has to match the stored 20040501.
            const char* days[] = {"1", "31"};
            for (int i = 0; i < 2; ++i) {
                d->Text_Day[i]->setText(days[i]);
                d->Text_Month[i]->setText("5");
                d->Text_Year[i]->setText("2004");
            }
        }
        if (c.study) d->Check_StudyReport->setChecked(true);
        d->Command_OK_Click();
        EXPECT_FALSE(d->isVisible());
        if (c.argv.empty()) {
            EXPECT_TRUE(started.empty()) << c.option;
        } else {
            ASSERT_EQ(started.size(), 1u) << c.option;
            EXPECT_EQ(started[0], c.argv) << c.option;
        }
        if (c.rows) {
            EXPECT_EQ(st.Rows(c.study ? "studies.csv" : "images.csv").size(), c.rows) << c.option;
        }
        // The work path is stored in every case, also in the one that starts no program.
        EXPECT_EQ(core::IniGetStr(st.ctx, "External", "CurWorkPath", ""), st.ctx.WorkPath);
    }
    EXPECT_TRUE(fs::exists(st.App("book.mdb")));
    // The streamed text is evaluated only when the check fails, and then there is an element 0 to
    // read.
    EXPECT_TRUE(st.boxes.shown().empty()) << st.boxes.shown()[0].text;

    // No spreadsheet program: the file is written and the station told where it is.
    settings.PathExcel = "";
    Dialog()->Command_OK_Click();
    ASSERT_EQ(st.boxes.shown().size(), 1u);
    EXPECT_EQ(st.boxes.shown()[0].text, "The file is written: " + Real("images.csv"));
}

TEST_F(ExportDialog, ArchiveDataAndAMissingArchiveDatabase) {
    st.Add("20040517");
    archive = true;
    // With archive data OK stores this new work path and stops there: no table, no program, no
    // message.
    st.ctx.WorkPath = (st.dir / "archive").string();
    Dialog()->Command_OK_Click();
    EXPECT_EQ(core::IniGetStr(st.ctx, "External", "CurWorkPath", ""), st.ctx.WorkPath);
    EXPECT_FALSE(fs::exists(st.App("images.csv")));
    EXPECT_TRUE(started.empty());
    EXPECT_TRUE(st.boxes.shown().empty());

    archive = false;
    auto d = Dialog();
    d->Option1->setChecked(true);
    d->Command_OK_Click();
    ASSERT_EQ(st.boxes.shown().size(), 1u);
    EXPECT_EQ(st.boxes.shown()[0].text, "Common database not exist!");
    ASSERT_EQ(started.size(), 1u);
    // The database program is still started, but without a file argument, since no copy was made.
    EXPECT_EQ(started[0], std::vector<std::string>{settings.PathAccess});

    // A failure of the export itself: no program, the export's error.
    fs::create_directories(st.dir / "work" / "BibExams");
    {
        platform::db::Database archiveDb;
        ASSERT_TRUE(archiveDb.Create(printing::ArchiveDatabasePath(st.ctx), platform::db::kLocaleGeneral));
        ASSERT_TRUE(archiveDb.CreateTable(printing::ExaminationArchivesTable()));
    }
    // The station has 100 examination captions, numbered 0 to 99, so 100 is the first number
    // without one and makes the copy fail.
    st.store.ExamList[0].organNumber = 100;
    // The missing-database run above left a message and a program start behind, which would spoil
    // the counts below.
    st.boxes.Clear();
    started.clear();
    d = Dialog();
    d->Option1->setChecked(true);
    d->Command_OK_Click();
    ASSERT_EQ(st.boxes.shown().size(), 1u);
    EXPECT_EQ(st.boxes.shown()[0].text, "Error export!");
    EXPECT_TRUE(started.empty());
    EXPECT_FALSE(fs::exists(st.App("book.mdb")));
}

TEST_F(ExportDialog, LoadMakesTheColumnFileAndTheRussianCaption) {
    // SetUp wrote a catalogue for Eng alone, so the Russian caption has to appear without a
    // catalogue file.
    st.ctx.LangCode = "RUS";
    auto d = Dialog();
    EXPECT_EQ(d->Check_StudyReport->text().toStdString(), "Журнал исследований");
    // OK was not clicked: making the dialog is enough to create the column file.
    EXPECT_GT(core::FileSizeOrMissing(printing::ExportBookPath(st.ctx)), 0);
    EXPECT_TRUE(d->Option3->isChecked());
    // The date boxes follow the period option: disabled under the default Option3, enabled once
    // Option4 is ticked.
    EXPECT_FALSE(d->Text_Day[0]->isEnabled());
    d->Option4->setChecked(true);
    EXPECT_TRUE(d->Text_Year[1]->isEnabled());
}

}  // namespace
}  // namespace printing_test
