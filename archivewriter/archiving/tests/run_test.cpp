// The archiving run through the window as the program builds it, on an installed program
// folder and a work folder the workstation wrote: the phases, the auto-advance, the copy
// wait, the commit and what it leaves, Exit and the close box.
#include <gtest/gtest.h>

#include "archivewriter/archiving/commit_journal.h"
#include "archivewriter/archiving/tests/run_station.h"
#include "testkit/read_only_folder.h"

namespace archivewriter::testing {
namespace {

using platform::ui::MsgResult;

// Drives one window through Ready, Loaded, Selected, Copied and Committed. The tests press the
// step button or call the timer handlers themselves, so no test waits for real seconds. The
// counter `ends` tells how often the program was asked to end and is not reset by opening another
// window. A test that ends a run and then loops on `ends == 0` must therefore set it back to 0
// first.
class ArchivingRun : public RunStation {
  public:
    // Presses until the run is committed or stops moving.
    void RunToCommit(Form_Arh& f) {
        // Four presses are the longest plain way: load, select, copy, and a commit that waited for
        // its own press after a copy with problems. Without problems or a time limit the third
        // press copies and commits in one go. The bound of five keeps a stuck run from looping
        // forever, and `ends` stops the loop when the program gives up. The caller must still
        // check the phase, since the loop can end without a commit.
        for (int press = 0; press < 5 && f.Phase() != Form_Arh::RunPhase::Committed && ends == 0; ++press) Press(f);
    }
    // Reads the whole step log, so a search in it finds a step but says nothing about the order of
    // the steps.
    std::string Steps() const { return testkit::ReadBytes(App() / "Error" / "archivetime.Log"); }
};

TEST_F(ArchivingRun, FourPhasesMoveTheDescribedExaminationsOntoTheImageAndIntoTheIndex) {
    AddExams(3);
    // The one undescribed examination comes last and so gets Id(4). It must be left unticked, stay
    // on the workstation's list and keep its work files, while Id(1) to Id(3) leave.
    AddExams(1, false);
    auto f = Open();
    ASSERT_EQ(f->Phase(), Form_Arh::RunPhase::Ready);
    Press(*f);
    EXPECT_EQ(f->Phase(), Form_Arh::RunPhase::Loaded);
    EXPECT_EQ(f->Command_Begin->text().toStdString(), "Select examinations");
    EXPECT_TRUE(f->Command_Begin->isEnabled());
    EXPECT_TRUE(f->Timer_Auto->isActive()) << "phase 1 arms the auto-advance";
    Press(*f);
    EXPECT_EQ(f->Phase(), Form_Arh::RunPhase::Selected);
    // Between Loaded and Selected the caption differs only by the exclamation mark, so the
    // comparison has to be exact.
    EXPECT_EQ(f->Command_Begin->text().toStdString(), "Select examinations!");
    // Only the described examinations are ticked.
    auto* list = dynamic_cast<selection::ArcExamListModel*>(f->ExamList);
    int ticked = 0;
    for (int r = 0; r < list->RowCount(); ++r) ticked += list->Checked(r);
    EXPECT_EQ(ticked, 3) << ::testing::PrintToString(Shown());
    RunToCommit(*f);
    ASSERT_EQ(f->Phase(), Form_Arh::RunPhase::Committed) << ::testing::PrintToString(Shown());
    EXPECT_EQ(ends, 0);

    const std::vector<std::string> archived{Id(1), Id(2), Id(3)};
    EXPECT_EQ(IndexIds(), archived);
    EXPECT_EQ(DatabaseRows(), 3);
    EXPECT_EQ(WorkstationList(), std::vector<std::string>{Id(4)}) << "the workstation reads the new list";
    for (const auto& id : archived) {
        EXPECT_TRUE(ImageFilesOf(id)) << id;
        EXPECT_TRUE(NoWorkFilesOf(id)) << "burning off: the checked image lets the files go " << id;
    }
    EXPECT_TRUE(WorkFilesOf(Id(4)));
    // The label has 11 characters: date, hour and the tens digit of the minute. A disc made on
    // 03.03.2007 between 14:00 and 14:09 is 20070303140, so two discs begun within the same ten
    // minutes would share a label.
    EXPECT_EQ(testkit::ReadBytes(Image() / "Exams" / "label.dat").size(), 11u);
    EXPECT_EQ(Shown().back(), "Archiving success!");
    const std::string steps = Steps();
    // The log writes a step as an equals sign and its name. RunStepHook gets the bare name, for
    // instance Comm3CopyEnd, so renaming a step breaks these searches as well as the hooks in
    // other tests.
    for (const char* step : {"=Comm1Beg", "=Comm1End", "=Comm2Beg", "=Comm2Analuse2End", "=Comm3Beg", "=Comm3CopyEnd",
                             "=Comm4Beg", "=Comm4CreateNewExamsEnd", "=Comm4AddToBigArcEnd", "=Comm4End",
                             "=Comm4DeleteOldDataEnd"})
        EXPECT_NE(steps.find(step), std::string::npos) << step;

    // Exit after the commit finishes without a question.
    boxes.Clear();
    // A disabled button ignores click(), so the count of one end also shows that Exit is enabled
    // after the commit. Tests that call Command_Exit_Click() directly do not check that.
    f->Command_Exit->click();
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(testkit::ReadBytes(Image() / "Exams" / "date.dat"), "03.03.2007");
    // The old list and the journal are what a rollback would need. With both gone after Exit, the
    // next start finds no commit to take up again.
    EXPECT_FALSE(fs::exists(Work() / "Exams" / "examsold.dat"));
    EXPECT_FALSE(fs::exists(App() / "SaveConfig" / "commit.ini")) << "nothing waits";
    const std::string label = f->Label_LabelVol->text().toStdString();
    EXPECT_NE(History().find("_Create Achiv begin=1"), std::string::npos);
    EXPECT_NE(History().find("_Create Achiv " + label + " is success. Begin of burning=1"), std::string::npos);
    EXPECT_NE(History().find("_Create Achiv " + label + " is success=1"), std::string::npos);
}

}  // namespace
}  // namespace archivewriter::testing

namespace archivewriter::testing {
namespace {

using Phase = Form_Arh::RunPhase;

TEST_F(ArchivingRun, TheAutoAdvancePressesOnTheSixtyFirstTick) {
    AddExams(2);
    auto f = Open();
    Press(*f);
    ASSERT_EQ(f->Phase(), Phase::Loaded);
    // Sixty ticks must leave the phase alone and the next one must press, which pins the limit
    // from both sides. Loops elsewhere that run from 0 to 60 inclusive make these same 61 calls.
    for (int tick = 1; tick <= 60; ++tick) f->Timer_Auto_Timer();
    EXPECT_EQ(f->Phase(), Phase::Loaded);
    f->Timer_Auto_Timer();
    EXPECT_EQ(f->Phase(), Phase::Selected);
    EXPECT_TRUE(f->Timer_Auto->isActive()) << "phase 2 arms it again";
    // A stopped auto-advance (a click in the list) leaves the run waiting for a press.
    f->Timer_Auto->stop();
    f->AutoCountdownReset = false;
    EXPECT_EQ(f->Phase(), Phase::Selected);
}

TEST_F(ArchivingRun, ACopyShorterThanTheTimeLimitIsWaitedOut) {
    // In the first case the rest of the limit, 30 - 10 = 20 ticks, runs out before the 61 ticks of
    // the auto-advance. In the second, 600 - 100 = 500 ticks are left, so the auto-advance comes
    // first and repeats the copy.
    struct Case {
        int limit, copySeconds;
        bool waitEndsFirst;  // the wait ends before the auto-advance
    };
    for (const Case c : {Case{30, 10, true}, Case{600, 100, false}}) {
        SCOPED_TRACE(c.limit);
        Set("Archive", "UseTimer", "1");
        Set("Archive", "TimeLimit", std::to_string(c.limit));
        exams.clear();
        AddExams(2);
        auto f = Open();
        // The copy of two small examinations takes no time on the test clock, so the hook moves
        // the clock on at the end of the copy. The run then subtracts that time from the limit.
        // The hook fires on each copy, which is why the second case loses 100 s twice.
        f->RunStepHook = [&](const std::string& step) {
            if (step == "Comm3CopyEnd") clock_.AdvanceMs(c.copySeconds * 1000);
        };
        Press(*f);
        Press(*f);
        Press(*f);
        // The copy is done, but the phase stays Selected until the wait is over. Exit is disabled
        // meanwhile, so code that takes Selected to mean "not copied yet" would be wrong here.
        ASSERT_EQ(f->Phase(), Phase::Selected) << "the caption still asks for the copy";
        EXPECT_TRUE(f->Timer1->isActive());
        EXPECT_FALSE(f->Command_Exit->isEnabled());
        EXPECT_TRUE(f->Timer_Auto->isActive());
        EXPECT_EQ(f->TimeLimit, c.limit - c.copySeconds);
        if (c.waitEndsFirst) {
            // Nineteen ticks must not end the wait and the twentieth must, because 30 - 10 leaves
            // exactly 20.
            for (int tick = 1; tick < 20; ++tick) f->Timer1_Timer();
            EXPECT_EQ(f->Phase(), Phase::Selected);
            f->Timer1_Timer();
            EXPECT_EQ(f->Phase(), Phase::Copied);
            EXPECT_EQ(f->Command_Begin->text().toStdString(), "Write the archive!");
            EXPECT_TRUE(f->Command_Exit->isEnabled());
            for (int tick = 0; tick <= 60; ++tick) f->Timer_Auto_Timer();
            EXPECT_EQ(f->Phase(), Phase::Committed) << "the auto-advance armed with the wait commits";
        } else {
            // The 67 wait ticks are far short of the 500 left, so the wait is still on when 61
            // auto-advance ticks press the button. That press copies again and leaves 600 - 2 ×
            // 100 = 400, while the tick count is kept at 67 and not started over.
            for (int tick = 0; tick < 67; ++tick) f->Timer1_Timer();
            for (int tick = 0; tick <= 60; ++tick) f->Timer_Auto_Timer();
            // Phase 3 again, with the rest of the limit; the wait ticks go on from where they were.
            EXPECT_EQ(f->TimeLimit, c.limit - 2 * c.copySeconds);
            EXPECT_EQ(f->WaitTickCount, 67);
            EXPECT_EQ(f->Phase(), Phase::Selected);
            EXPECT_TRUE(f->Timer1->isActive());
        }
        // The window goes first and `w` after it, so the next pass opens everything anew with its
        // own limit.
        f.reset();
        w.reset();
    }
}

TEST_F(ArchivingRun, AfterACopyWithProblemsOnlyAPressCommits) {
    AddExams(2);
    // A missing report is a problem but no reason to leave the examination out: both are indexed
    // in the end. It only takes away the automatic step from the copy to the commit.
    fs::remove(Work() / "RTF" / (Id(2) + ".rtf"));
    auto f = Open();
    Press(*f);
    Press(*f);
    Press(*f);
    ASSERT_EQ(f->Phase(), Phase::Copied);
    EXPECT_TRUE(f->ProblemsFound);
    // These are 201 ticks, more than three times the 61 that would press the button. The phase and
    // the untouched list show that the auto-advance does not commit over problems, however long
    // the window stands.
    for (int tick = 0; tick <= 200; ++tick) f->Timer_Auto_Timer();
    EXPECT_EQ(f->Phase(), Phase::Copied);
    EXPECT_EQ(WorkstationList().size(), 2u);
    Press(*f);
    EXPECT_EQ(f->Phase(), Phase::Committed);
    EXPECT_EQ(IndexIds().size(), 2u);
}

TEST_F(ArchivingRun, TheCloseBoxBeforeTheCommitRollsBackWithoutAsking) {
    // Two presses stop after the selection, with nothing copied. Three go on through the copy, so
    // the second pass also has a half-made image to discard.
    for (int presses : {2, 3}) {
        SCOPED_TRACE(presses);
        exams.clear();
        AddExams(2);
        Set("Archive", "MessageOnlyCriticalError", "0");
        auto f = Open();
        boxes.Answer(MsgResult::No);  // the 60 % question: go on
        for (int p = 0; p < presses; ++p) Press(*f);
        // With the usual settings of this fixture a third press can run right through to the
        // commit. This check guards the test's own premise, since closing after a commit is a
        // different case.
        ASSERT_NE(f->Phase(), Phase::Committed);
        // Taken after the presses and compared byte for byte after the close, so even a rewrite of
        // the list with the same examinations in another form would show.
        const std::string listBefore = testkit::ReadBytes(Work() / "Exams" / "exams.dat");
        boxes.Clear();
        f->show();
        f->close();
        EXPECT_EQ(ends, 1);
        ASSERT_FALSE(Shown().empty());
        EXPECT_EQ(Shown().back(), "The archiving is not completed!");
        EXPECT_EQ(testkit::ReadBytes(Work() / "Exams" / "exams.dat"), listBefore);
        EXPECT_FALSE(fs::exists(Image() / "IXO" / (Id(1) + ".ixo"))) << "the image is discarded";
        EXPECT_NE(History().find(" isn't success in Form_Unload procedure=1"), std::string::npos);
        EXPECT_TRUE(IndexIds().empty());
        f.reset();
        w.reset();
        ends = 0;
    }
}

TEST_F(ArchivingRun, ThePreviousDiscIsAskedForByItsLabel) {
    // Each row sets the kind of check, the disc in the archive drive and the answers in the order
    // they are asked. From 1 up the operator is asked for the disc by its label, 0 asks about the
    // date of the image, and a negative value asks nothing. `history` is the reason expected in
    // the history when the run ends, or nullptr.
    struct Case {
        const char* name;
        int arcDiskCheck;
        const char* discLabel;  // on the archive drive, nullptr: none
        std::vector<MsgResult> answers;
        bool goesOn;
        const char* history;
    };
    // In the second row Ok is given with the wrong disc in the drive, so the question comes again
    // and takes the second answer, Cancel. In the fourth row Yes means stop, so for the date
    // question Yes ends the run and No goes on.
    const Case cases[] = {
        {"the same disc", 2, "ARC07030314", {MsgResult::Ok}, true, nullptr},
        {"another disc, then cancelled", 1, "ARC99999999", {MsgResult::Ok, MsgResult::Cancel}, false,
         "Disk is not correct. Canceled by user"},
        {"the question cancelled", 1, "ARC07030314", {MsgResult::Cancel}, false, "Canceled by user"},
        {"the date question answered Yes", 0, nullptr, {MsgResult::Yes}, false, "Canceling by user"},
        {"no check", -1, nullptr, {}, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both drives are emptied in each pass; otherwise the archive disc of one row would still
        // lie in the drive for a row that has none.
        fs::remove_all(Image());
        fs::remove_all(Drive("O"));
        fs::create_directories(Image() / "Exams");
        fs::create_directories(Drive("O") / "Exams");
        testkit::WriteBytes(Image() / "Exams" / "label.dat", "ARC07030314");
        testkit::WriteBytes(Image() / "Exams" / "date.dat", "02.03.2007");
        if (c.discLabel) testkit::WriteBytes(Drive("O") / "Exams" / "label.dat", c.discLabel);
        Set("Archive", "ArcDiskCheck", std::to_string(c.arcDiskCheck));
        exams.clear();
        AddExams(1);
        auto f = Open();
        boxes.Clear();
        for (MsgResult r : c.answers) boxes.Answer(r);
        Press(*f);
        EXPECT_EQ(f->Phase() == Phase::Loaded, c.goesOn);
        EXPECT_EQ(ends, c.goesOn ? 0 : 1);
        if (c.arcDiskCheck >= 1) {
            ASSERT_FALSE(Shown().empty());
            // rfind with position 0 looks only at the very start, so this is a test for a prefix.
            // The rest of the message is left open. The assertion before it keeps `[0]` from
            // reading an empty list.
            EXPECT_EQ(Shown()[0].rfind("Insert the disk with label ARC07030314 ", 0), 0u) << Shown()[0];
        }
        if (c.arcDiskCheck == 0) {
            ASSERT_FALSE(Shown().empty());
            EXPECT_EQ(Shown()[0].rfind("F: 02.03.2007 ", 0), 0u) << Shown()[0];
        }
        if (c.arcDiskCheck < 0) {
            EXPECT_TRUE(Shown().empty()) << ::testing::PrintToString(Shown());
        }
        if (c.history) {
            EXPECT_NE(History().find(std::string("exit in Command_Begin procedure. ") + c.history + "=1"),
                      std::string::npos);
        }
        // Holds for the rows that go on too: loading reads the old image's label but leaves its
        // folder in place, so the operator can still stop at this point without losing that image.
        EXPECT_TRUE(fs::exists(Image() / "Exams" / "label.dat")) << "nothing of the old image is touched";
        f.reset();
        w.reset();
        ends = 0;
    }
}

TEST_F(ArchivingRun, AnImageThatFailsItsCheckDeletesNothing) {
    AddExams(2);
    auto f = Open();
    f->RunStepHook = [&](const std::string& step) {
        // Comm4End comes after the files are copied and the index is written, but before the work
        // files are deleted. Damage done here is seen only by the check that guards the deletion.
        // An earlier step would test the copy instead.
        if (step == "Comm4End") testkit::WriteBytes(Image() / "BMP" / ("m" + Id(2) + ".bmp"), "damaged");
    };
    for (int p = 0; p < 3; ++p) Press(*f);
    ASSERT_EQ(f->Phase(), Phase::Committed);
    // The commit stands although the image is bad: the index keeps both examinations. Only the
    // deletion is held back, and the journal carries it past Exit as DeletionPending.
    EXPECT_EQ(IndexIds().size(), 2u);
    for (int n : {1, 2}) EXPECT_TRUE(WorkFilesOf(Id(n))) << n;
    EXPECT_NE(Shown().at(Shown().size() - 2).find("does not match the work folder"), std::string::npos);
    f->Command_Exit_Click();
    const auto journal = ReadCommitJournal(w->ctx);
    ASSERT_TRUE(journal);
    EXPECT_EQ(journal->step, CommitStep::DeletionPending) << "the deletion waits";
}

TEST_F(ArchivingRun, WithTheBurningToolTheFilesWaitForItsVerifiedBurn) {
    Set("Archive", "UseBurn", "1");
    AddExams(2);
    auto f = Open();
    for (int p = 0; p < 3; ++p) Press(*f);
    ASSERT_EQ(f->Phase(), Phase::Committed);
    // Committed is not the end when the burning tool is in use. The journal and the work files
    // outlive the commit until a verified outcome for this very label arrives.
    EXPECT_TRUE(f->BurnPending);
    EXPECT_FALSE(f->Lbl4->isHidden());
    EXPECT_TRUE(f->Timer_Auto->isActive()) << "the auto-advance will start the burn";
    // The wait counts down on the step button, and the burn button may start it at once.
    EXPECT_EQ(f->Command_Begin->text().toStdString(), "Burning in 67 s");
    // The countdown is shown on the step button and follows the auto-advance ticks; ten of them
    // take the figure from 67 to 56.
    for (int tick = 0; tick < 10; ++tick) f->Timer_Auto_Timer();
    EXPECT_EQ(f->Command_Begin->text().toStdString(), "Burning in 56 s");
    EXPECT_TRUE(f->Command_Burn->isEnabled());
    const std::string label = f->Label_LabelVol->text().toStdString();
    // A burn that ended with a warning deletes nothing.
    for (const auto& ended : f->BurnLink.ended) ended(BurnOutcome{BurnEnd::Warned, label});
    f->Command_Exit_Click();
    for (int n : {1, 2}) EXPECT_TRUE(WorkFilesOf(Id(n))) << n;
    f.reset();

    // The next start keeps them; the next run names the disc before it builds anything.
    boxes.Clear();
    auto again = Open();
    for (int n : {1, 2}) EXPECT_TRUE(WorkFilesOf(Id(n))) << n;
    ASSERT_TRUE(ReadCommitJournal(w->ctx).has_value());
    EXPECT_EQ(ReadCommitJournal(w->ctx)->label, label);
    // A verified burn of another image deletes nothing; of this one, its files.
    for (const auto& ended : again->BurnLink.ended) ended(BurnOutcome{BurnEnd::Verified, "20010101010"});
    for (int n : {1, 2}) EXPECT_TRUE(WorkFilesOf(Id(n))) << n;
    boxes.Answer(MsgResult::Cancel);
    Press(*again);
    ASSERT_FALSE(Shown().empty());
    EXPECT_NE(Shown().back().find(label), std::string::npos);
    // One end from the Exit of the first window and one from the cancelled question here; the
    // count was not reset in between.
    EXPECT_EQ(ends, 2);
    // The outcome is still acted on after the run was cancelled. The deletion hangs on the journal
    // and the matching label, not on the phase of the window.
    for (const auto& ended : again->BurnLink.ended) ended(BurnOutcome{BurnEnd::Verified, label});
    for (int n : {1, 2}) EXPECT_TRUE(NoWorkFilesOf(Id(n))) << n;
    EXPECT_FALSE(ReadCommitJournal(w->ctx).has_value());
}

TEST_F(ArchivingRun, BurnedByHandTheOperatorsWordLetsTheFilesGo) {
    Set("Archive", "UseBurn", "1");
    Set("Archive", "BurnByHand", "1");
    // No comes first and leaves its files and journal pending. Clearing SaveConfig at the start of
    // the next pass removes that journal, so the Yes pass does not begin by asking about the
    // earlier disc.
    for (MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
        SCOPED_TRACE(answer == MsgResult::Yes ? "Yes" : "No");
        exams.clear();
        // A new disc label needs a new index: the same minute again would be refused.
        fs::remove_all(Work() / "BibExams");
        fs::remove_all(Work() / "SaveBibExams");
        fs::remove_all(App() / "SaveConfig");
        AddExams(2);
        auto f = Open();
        for (int p = 0; p < 3; ++p) Press(*f);
        ASSERT_EQ(f->Phase(), Phase::Committed) << f->RichTextBox1->Text();
        for (int n : {1, 2}) EXPECT_TRUE(WorkFilesOf(Id(n)));
        boxes.Clear();
        boxes.Answer(answer);
        f->Command_Exit_Click();
        ASSERT_EQ(Shown().size(), 1u);
        EXPECT_NE(Shown()[0].find("Was the disc image written"), std::string::npos);
        // One comparison serves both passes: the files must be gone after Yes and must not be gone
        // after No.
        for (int n : {1, 2}) EXPECT_EQ(NoWorkFilesOf(Id(n)), answer == MsgResult::Yes) << n;
        f.reset();
        w.reset();
    }
}

TEST_F(ArchivingRun, AnIndexThatCannotBeAppendedRollsTheCommitBack) {
    AddExams(2);
    fs::create_directories(Work() / "BibExams");
    // A valid index is 31, 360, 689 and so on bytes long. Forty bytes fit no count of records, so
    // the append is refused after the commit has begun and the list has to be restored.
    testkit::WriteBytes(Work() / "BibExams" / "bigexams.dat", std::string(40, 'x'));  // not 31 + 329 × n
    auto f = Open();
    const std::string listBefore = testkit::ReadBytes(Work() / "Exams" / "exams.dat");
    for (int p = 0; p < 3 && ends == 0; ++p) Press(*f);
    EXPECT_EQ(ends, 1);
    const auto shown = Shown();
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Critical error 1002. Connect with developers"), shown.end());
    EXPECT_EQ(testkit::ReadBytes(Work() / "Exams" / "exams.dat"), listBefore);
    EXPECT_EQ(testkit::ReadBytes(Work() / "BibExams" / "bigexams.dat"), std::string(40, 'x'));
    for (int n : {1, 2}) EXPECT_TRUE(WorkFilesOf(Id(n)));
    // The rollback must clear its own traces as well. A journal or old list left behind would make
    // the next start treat the commit as unfinished and roll back a list that is already right.
    EXPECT_FALSE(fs::exists(Work() / "Exams" / "examsold.dat"));
    EXPECT_FALSE(fs::exists(App() / "SaveConfig" / "commit.ini"));
    EXPECT_NE(History().find(" isn't success. Add to bigexams is false=1"), std::string::npos);

    // The end of the program here leaves the window open: it takes no further step, by the
    // button or by the auto-advance, so no second commit starts over what the first left.
    const std::size_t boxesShown = boxes.shown().size();
    for (int p = 0; p < 3; ++p) Press(*f);
    // One tick more than the 61 that would press the button, so a countdown that was still running
    // would show itself here.
    for (int t = 0; t < 62; ++t) f->Timer_Auto_Timer();
    EXPECT_EQ(boxes.shown().size(), boxesShown) << ::testing::PrintToString(Shown());
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(f->Command_Begin->isEnabled());
    EXPECT_FALSE(fs::exists(App() / "SaveConfig" / "commit.ini"));
    EXPECT_EQ(testkit::ReadBytes(Work() / "Exams" / "exams.dat"), listBefore);
}

}  // namespace
}  // namespace archivewriter::testing

namespace archivewriter::testing {
namespace {

TEST_F(ArchivingRun, ALabelTheIndexHoldsMakesTheCommitWait) {
    AddExams(2);
    // An earlier disc of the same ten minutes.
    selection::ArchiveIndexRecord earlier;
    earlier.surname = "Sidorov";
    // The clock of the fixture stands in the first ten minutes after 14:00 on 03.03.2007, so the
    // new disc gets this same label. If that clock is changed, the label here has to follow.
    earlier.discLabel = "20070303140";
    earlier.ExamId = "0012007030314000001";
    selection::ArchiveIndexHeader header;
    header.count = 1;
    fs::create_directories(Work() / "BibExams");
    // One header with a count of 1 and one record, 31 + 329 = 360 bytes, so the index passes as
    // valid and only the label stands in the way.
    testkit::WriteBytes(Work() / "BibExams" / "bigexams.dat",
                        selection::ArchiveIndexHeaderToBytes(header) +
                            selection::ArchiveIndexRecordToBytes(earlier, platform::CodePage::Cp1251));
    fs::remove(Work() / "RTF" / (Id(2) + ".rtf"));  // a problem: the commit waits for a press
    auto f = Open();
    for (int p = 0; p < 3; ++p) Press(*f);
    ASSERT_EQ(f->Phase(), Form_Arh::RunPhase::Copied);
    const std::string listBefore = testkit::ReadBytes(Work() / "Exams" / "exams.dat");
    boxes.Clear();
    Press(*f);
    // The refusal comes before anything is written: no journal, no changed list, no new index
    // record. That is why the phase can stay Copied and a later press can simply try again.
    EXPECT_EQ(f->Phase(), Form_Arh::RunPhase::Copied);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_NE(Shown()[0].find("already holds a disc with this label"), std::string::npos);
    EXPECT_NE(Shown()[0].find("20070303140"), std::string::npos);
    EXPECT_TRUE(f->Command_Begin->isEnabled());
    EXPECT_FALSE(f->CommitStarted);
    EXPECT_EQ(testkit::ReadBytes(Work() / "Exams" / "exams.dat"), listBefore);
    EXPECT_FALSE(fs::exists(App() / "SaveConfig" / "commit.ini"));
    EXPECT_EQ(IndexIds().size(), 1u);
    // Ten minutes on, the label is another one.
    clock_.AdvanceMs(10 * 60 * 1000);
    Press(*f);
    EXPECT_EQ(f->Phase(), Form_Arh::RunPhase::Committed);
    EXPECT_EQ(IndexIds().size(), 3u);
}

// A run stopped by an earlier build at one of the steps it wrote between start and end is
// still rolled back at the next start.
TEST(CommitJournalSteps, StepsOfEarlierBuildsReadAsTheStart) {
    CommitJournal j;
    j.label = "20261218093000";
    j.oldIndexCount = 7;
    j.examIds = {"1234567890123456789"};
    const std::string begun = CommitJournalText(j);
    for (const char* old : {"ListWritten", "IndexAppended"}) {
        std::string text = begun;
        // The 10 is the length of "Step=Begun". A fresh journal has this step, so the text is
        // always found; if the spelling of the step changed, find would return npos and replace
        // would throw.
        text.replace(text.find("Step=Begun"), 10, std::string("Step=") + old);
        const auto read = ParseCommitJournal(text);
        ASSERT_TRUE(read) << old;
        EXPECT_EQ(read->step, CommitStep::Begun) << old;
        EXPECT_EQ(read->examIds, j.examIds);
    }
    // Old step names are accepted by name, not by falling back to the start. An unknown one makes
    // the whole journal unreadable, so a new step name must be added to the parser too.
    std::string unknown = begun;
    unknown.replace(unknown.find("Step=Begun"), 10, "Step=Whatever");
    EXPECT_FALSE(ParseCommitJournal(unknown));
}

}  // namespace
}  // namespace archivewriter::testing

namespace archivewriter::testing {
namespace {

TEST_F(ArchivingRun, NumbersKeepTheWorkstationsFourDigitsWhereNoNumberSizeIsSet) {
    // No NumberSize anywhere: the workstation numbers its book with four digits.
    std::string ini = testkit::ReadBytes(Ini()), kept;
    for (std::size_t at = 0; at < ini.size();) {
        // Takes one line with its newline. For a last line without one, find gives npos, and the
        // minimum with size - 1 makes `end` the size of the text: in 100 bytes, min(npos, 99) + 1
        // = 100. The loop condition rules out an empty text, so size - 1 cannot wrap.
        const std::size_t end = std::min(ini.find('\n', at), ini.size() - 1) + 1;
        if (ini.compare(at, 11, "NumberSize=") != 0) kept += ini.substr(at, end - at);
        at = end;
    }
    testkit::WriteBytes(Ini(), kept);
    AddExams(2);
    AddExams(2, false);
    // Numbers the four 0001 to 0004. The first two are archived, and the remaining 0003 and 0004
    // are expected to be renumbered as 0001 and 0002, still with four digits. The plain "000"
    // prefix gives four digits only up to the ninth examination.
    for (std::size_t i = 0; i < exams.size(); ++i) exams[i].imageNumber = "000" + std::to_string(i + 1);
    WriteList();

    // A failed ASSERT in here returns only from the lambda, and the test goes on after the call.
    // `ends` is set back to 0 because Exit counts as an end, and the next call would otherwise
    // never press.
    const auto archive = [&] {
        auto f = Open();
        for (int press = 0; press < 5 && f->Phase() != Form_Arh::RunPhase::Committed && ends == 0; ++press) Press(*f);
        ASSERT_EQ(f->Phase(), Form_Arh::RunPhase::Committed) << ::testing::PrintToString(Shown());
        f->Command_Exit->click();
        ends = 0;
    };
    archive();
    clock_.AdvanceMs(10 * 60 * 1000);  // the next disc gets a label of its own
    const auto staying = WorkstationRecords();
    ASSERT_TRUE(staying);
    ASSERT_EQ(staying->size(), 2u);
    EXPECT_EQ((*staying)[0].imageNumber, "0001");
    EXPECT_EQ((*staying)[1].imageNumber, "0002");

    // Described later, the two go to the index with the numbers the workstation showed.
    exams = *staying;
    for (auto& e : exams) e.analysisResult = 2;
    WriteList();
    archive();
    // The index is not renumbered: the numbers repeat because each disc took over what the
    // workstation showed at the time.
    EXPECT_EQ(IndexFrameNumbers(), (std::vector<std::string>{"0001", "0002", "0001", "0002"}));
    EXPECT_EQ(WorkstationList(), std::vector<std::string>{});
}

}  // namespace
}  // namespace archivewriter::testing

namespace archivewriter::testing {
namespace {

TEST_F(ArchivingRun, ArchivedFilesThatCannotBeDeletedAreNamedAndTriedAgainAtTheNextStart) {
    AddExams(2);
    {
        // Lives until the end of the block and is declared before the window, so the window is
        // destroyed first and the folder becomes writable only after it. The start below then
        // finds nothing in its way.
        testkit::ReadOnlyFolder reports(Work() / "RTF");
        if (!reports.Made()) GTEST_SKIP() << "no read-only folder can be made here";
        auto f = Open();
        for (int press = 0; press < 5 && f->Phase() != Form_Arh::RunPhase::Committed && ends == 0; ++press) Press(*f);
        ASSERT_EQ(f->Phase(), Form_Arh::RunPhase::Committed) << ::testing::PrintToString(Shown());
        const std::vector<std::string> shown = Shown();
        ASSERT_GE(shown.size(), 2u);
        EXPECT_EQ(shown[shown.size() - 2], "Archiving success!");
        const std::string& named = shown.back();
        EXPECT_EQ(named.rfind("These archived files could not be deleted from the work folder", 0), 0u) << named;
        for (int n : {1, 2}) {
            EXPECT_NE(named.find(Id(n) + ".rtf"), std::string::npos) << named;
            // One file that cannot be deleted does not stop the others: the .ixo files go, and
            // only the reports are left and named.
            EXPECT_FALSE(fs::exists(Work() / "IXO" / (Id(n) + ".ixo")));
        }
        f->Command_Exit->click();
        const auto journal = ReadCommitJournal(w->ctx);
        ASSERT_TRUE(journal);
        // FilesLeft differs from DeletionPending: here the image passed its check and the deletion
        // ran, and only the remainder is still owed.
        EXPECT_EQ(journal->step, CommitStep::FilesLeft) << "their deletion waits in the journal";
    }
    // The folder writable again, the next start deletes them and the journal goes.
    boxes.Clear();
    ends = 0;
    ASSERT_EQ(Start(), WriterStartResult::Running) << ::testing::PrintToString(Shown());
    for (int n : {1, 2}) EXPECT_TRUE(NoWorkFilesOf(Id(n))) << n;
    EXPECT_FALSE(ReadCommitJournal(w->ctx).has_value());
    EXPECT_TRUE(Shown().empty()) << ::testing::PrintToString(Shown());
}

// A disc given up before its burn whose own list is gone cannot go back into the list: the
// start and the run say so and change nothing, and no burn deletes its files meanwhile.
TEST_F(ArchivingRun, AGivenUpDiscWhoseListIsGoneChangesNothing) {
    Set("Archive", "UseBurn", "1");
    AddExams(2);
    std::string label;
    {
        auto f = Open();
        RunToCommit(*f);
        ASSERT_EQ(f->Phase(), Phase::Committed) << ::testing::PrintToString(Shown());
        label = f->Label_LabelVol->text().toStdString();
        f->Command_Exit_Click();
    }
    auto journal = ReadCommitJournal(w->ctx);
    ASSERT_TRUE(journal.has_value());
    journal->step = CommitStep::Returning;  // as a kill in the middle of the return leaves it
    ASSERT_TRUE(WriteCommitJournal(w->ctx, *journal));
    // The list on the image is the source for putting the examinations back. By now the
    // workstation's own list no longer holds them, so without this file there is nothing to return
    // them from.
    fs::remove(Image() / "Exams" / "exams.dat");
    const std::string notReturned = "The examinations of the disc that was not burned could not be put back";

    boxes.Clear();
    ends = 0;
    auto f = Open();
    ASSERT_EQ(Shown().size(), 1u) << ::testing::PrintToString(Shown());
    EXPECT_EQ(Shown()[0].rfind(notReturned, 0), 0u) << Shown()[0];
    // The label matches and the burn is verified, which would delete the files in any other
    // pending state. In the step Returning it must not, since the examinations are on their way
    // back to the list and need their files.
    for (const auto& ended : f->BurnLink.ended) ended(BurnOutcome{BurnEnd::Verified, label});
    Press(*f);  // the question, answered OK: the return fails again and the run ends
    EXPECT_EQ(Shown().back().rfind(notReturned, 0), 0u) << Shown().back();
    EXPECT_EQ(ends, 1);
    for (int n : {1, 2}) EXPECT_TRUE(WorkFilesOf(Id(n))) << n;
    // Failure must leave a state that can be tried again: the index still has both, the list is
    // still empty and the journal still says Returning.
    EXPECT_EQ(IndexIds(), (std::vector<std::string>{Id(1), Id(2)}));
    EXPECT_TRUE(WorkstationList().empty());
    ASSERT_TRUE(ReadCommitJournal(w->ctx).has_value());
    EXPECT_EQ(ReadCommitJournal(w->ctx)->step, CommitStep::Returning);
}

// A later disc's commit needs the journal file: the earlier disc's pending deletion is kept
// beside it, and both discs' files go once the folder takes deletions again.
TEST_F(ArchivingRun, AFilesLeftDeletionStaysPendingThroughTheNextCommit) {
    AddExams(2);
    // Uses EXPECT and not ASSERT because the lambda returns a value, and ASSERT works only where
    // the function returns void. False means that no read-only folder could be made, not that the
    // run failed.
    const auto commitWithReadOnlyReports = [&] {
        testkit::ReadOnlyFolder reports(Work() / "RTF");
        if (!reports.Made()) return false;
        auto f = Open();
        RunToCommit(*f);
        EXPECT_EQ(f->Phase(), Form_Arh::RunPhase::Committed) << ::testing::PrintToString(Shown());
        f->Command_Exit->click();
        return true;
    };
    if (!commitWithReadOnlyReports()) GTEST_SKIP() << "no read-only folder can be made here";
    for (int n : {1, 2}) ASSERT_TRUE(fs::exists(Work() / "RTF" / (Id(n) + ".rtf")));

    // Two more examinations on the list the first run left, ten minutes later (a new label).
    AddExams(2);
    // The new examinations are added before the archived ones are dropped, so they are numbered on
    // as 3 and 4. Clearing first would begin again at Id(1) and clash with what the index already
    // holds.
    exams.erase(exams.begin(), exams.begin() + 2);
    WriteList();
    clock_.AdvanceMs(600000);
    boxes.Clear();
    ends = 0;
    ASSERT_TRUE(commitWithReadOnlyReports());
    EXPECT_EQ(IndexIds(), (std::vector<std::string>{Id(1), Id(2), Id(3), Id(4)}));
    // Two deletions are pending now, one per disc. The reports of the first disc show that the
    // second commit neither deleted them nor lost track of them.
    for (int n : {1, 2, 3, 4}) EXPECT_TRUE(fs::exists(Work() / "RTF" / (Id(n) + ".rtf"))) << n;

    boxes.Clear();
    ASSERT_EQ(Start(), WriterStartResult::Running) << ::testing::PrintToString(Shown());
    for (int n : {1, 2, 3, 4}) EXPECT_TRUE(NoWorkFilesOf(Id(n))) << n;
    EXPECT_FALSE(ReadCommitJournal(w->ctx).has_value());
    // The parked journal of the earlier disc has to be gone as well as the current one; otherwise
    // each later start would try its deletion again.
    EXPECT_TRUE(ParkedJournalPaths(w->ctx).empty());
    EXPECT_TRUE(Shown().empty()) << ::testing::PrintToString(Shown());
}

}  // namespace
}  // namespace archivewriter::testing

namespace archivewriter::testing {
namespace {

// The neighbour rule passes over the described examinations of a patient whose other
// examination near them is not described: the window says which and why, in its language.
TEST_F(ArchivingRun, TheSelectionSaysWhichExaminationsItPassedOverAndWhy) {
    AddExams(2);
    AddExams(1, false);
    // The list is now 1 and 2 Petrov described, 3 Petrov undescribed, 4 Ivanov described.
    // Examination 3 holds back 1 and 2, while 4 is free although it stands next to it. The
    // surnames are set after AddExams, so WriteList has to write the list again.
    exams.back().surname = "Petrov";  // the same patient, not described
    AddExams(1);
    exams.back().surname = "Ivanov";  // another patient: ticked
    WriteList();
    struct Case {
        const char* lang;
        const char* heading;
        const char* line;  // of examination 1
    };
    for (const Case& c :
         {Case{"Eng", "Not ticked for this disc: the same patient has an examination without an analysis result",
               "Petrov Ivan, examination 1 of 03.03.2007: examination 3 of 03.03.2007 is not described"},
          Case{"Rus", "Не отмечены для этого диска: рядом в списке есть неописанный снимок того же пациента",
               "Petrov Ivan, снимок 1 от 03.03.2007: снимок 3 от 03.03.2007 не описан"}}) {
        SCOPED_TRACE(c.lang);
        Set("MAIN", "Lang", c.lang);
        boxes.Clear();
        auto f = Open();
        Press(*f);
        Press(*f);
        ASSERT_EQ(f->Phase(), Form_Arh::RunPhase::Selected) << ::testing::PrintToString(Shown());
        auto* list = dynamic_cast<selection::ArcExamListModel*>(f->ExamList);
        std::vector<int> ticked;
        for (int r = 0; r < list->RowCount(); ++r)
            if (list->Checked(r)) ticked.push_back(r);
        // Rows count from 0, so row 3 is examination 4.
        EXPECT_EQ(ticked, std::vector<int>{3}) << "only the other patient's examination";
        const std::string text = f->RichTextBox1->toPlainText().toStdString();
        EXPECT_NE(text.find(c.heading), std::string::npos) << text;
        EXPECT_NE(text.find(c.line), std::string::npos) << text;
        std::size_t named = 0;
        // Counts the lines by their beginning. Examinations 1 and 2 each give one; the undescribed
        // one is named only inside their lines, by number and date, and so adds nothing.
        for (std::size_t at = text.find("Petrov Ivan, "); at != std::string::npos; at = text.find("Petrov Ivan, ", at + 1))
            ++named;
        EXPECT_EQ(named, 2u) << "one line for each examination passed over: " << text;
        // Qt draws sibling widgets in the order of the parent's children, the last on top, and
        // raise() moves a widget to the end. Comparing the positions therefore tells which of two
        // overlapping widgets is seen, without showing the window.
        const QObjectList& order = f->RichTextBox1->parentWidget()->children();
        EXPECT_GT(order.indexOf(f->RichTextBox1), order.indexOf(f->ListView_Exam)) << "the text is what the window shows";
        f.reset();
        w.reset();
    }
}

TEST_F(ArchivingRun, TheLoadsProblemsAreListedInTheWindowUntilTheNextStep) {
    AddExams(2);
    // The report is already missing at the load, so the problem is reported two presses before the
    // copy would meet it.
    fs::remove(Work() / "RTF" / (Id(2) + ".rtf"));
    auto f = Open();
    Press(*f);
    ASSERT_EQ(f->Phase(), Form_Arh::RunPhase::Loaded);
    const auto onTop = [&](QWidget* a, QWidget* b) {
        const QObjectList& order = a->parentWidget()->children();
        return order.indexOf(a) > order.indexOf(b);
    };
    EXPECT_TRUE(f->ProblemsFound);
    EXPECT_TRUE(f->RichTextBox1->isEnabled());
    EXPECT_TRUE(onTop(f->RichTextBox1, f->ListView_Exam)) << "the list of problems is what the window shows";
    const std::string listed = f->RichTextBox1->toPlainText().toStdString();
    EXPECT_NE(listed.find("Petrov"), std::string::npos) << listed;
    EXPECT_NE(listed.find("report missing"), std::string::npos) << listed;
    // The list of problems covers the examinations only until the selection, because the operator
    // needs to see the ticks from then on.
    Press(*f);
    EXPECT_TRUE(onTop(f->ListView_Exam, f->RichTextBox1)) << "the selection shows the examinations again";
}

}  // namespace
}  // namespace archivewriter::testing

namespace archivewriter::testing {
namespace {

TEST_F(ArchivingRun, AnImageTheBurningToolVerifiedIsNotCalledUnburned) {
    Set("Archive", "ArcDiskCheck", "0");
    fs::create_directories(Image() / "Exams");
    testkit::WriteBytes(Image() / "Exams" / "label.dat", "ARC07030314");
    testkit::WriteBytes(Image() / "Exams" / "date.dat", "02.03.2007");
    // The label requested here is the same as in label.dat. That ties the result in Verify.xml to
    // the image on the drive, so the two passes differ only in the result. The image is set up
    // once for both, since loading leaves it alone.
    testkit::WriteBytes(App() / "WriteRq.xml", "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n"
                                               "<WriteRq RootDir=\"F:\" VolumeLabel=\"ARC07030314\" Speed=\"0\"/>\r\n");
    struct Case {
        const char* verify;  // the tool's last Verify.xml
        bool asked;
    } cases[] = {{"<Verify Result=\"0\" Message=\"Verification passed\"/>", false},
                 {"<Verify Result=\"-1\" Message=\"Verification failed\"/>", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.verify);
        testkit::WriteBytes(App() / "Verify.xml", std::string("<?xml version=\"1.0\"?>\r\n") + c.verify + "\r\n");
        exams.clear();
        AddExams(1);
        boxes.Clear();
        auto f = Open();
        // An answer is queued only for the pass that should ask. No means go on, so both passes
        // reach Loaded and differ only in whether the question was shown.
        if (c.asked) boxes.Answer(MsgResult::No);
        Press(*f);
        EXPECT_EQ(f->Phase(), Form_Arh::RunPhase::Loaded);
        const std::vector<std::string> shown = Shown();
        // Counts only the boxes that begin with this sentence, so other messages of the run do not
        // disturb the result.
        const auto asked = std::count_if(shown.begin(), shown.end(), [](const std::string& t) {
            return t.rfind("F: 02.03.2007 is the date of a disc image that has not been burned.", 0) == 0;
        });
        EXPECT_EQ(asked, c.asked ? 1 : 0) << ::testing::PrintToString(shown);
        f.reset();
        w.reset();
    }
}

}  // namespace
}  // namespace archivewriter::testing

namespace archivewriter::testing {
namespace {

TEST_F(ArchivingRun, AFreshInstallArchivesOneExaminationWithTheShippedSettings) {
    // The settings file exactly as the install lays it: nothing of this fixture's own.
    fs::copy_file(testkit::InstalledProgramFolder() / "lumbra.ini", Ini(), fs::copy_options::overwrite_existing);
    // The image drive must hold a whole DVD, as the start checks; a smaller test disk would
    // rightly refuse.
    if (fs::space(Image()).available < 4700000000u) GTEST_SKIP() << "less than a DVD free on the image drive";
    AddExams(1);
    // Both answers are queued before the window opens and are used in the order the questions
    // come. If the shipped settings lead to another question in front of them, each answer goes to
    // the wrong one.
    boxes.Answer(MsgResult::No);  // the offer to run the backup first
    boxes.Answer(MsgResult::No);  // "the disc would be mostly empty: stop now?"
    auto f = Open();
    for (int press = 0; press < 5 && f->Phase() != Form_Arh::RunPhase::Committed && ends == 0; ++press) Press(*f);
    ASSERT_EQ(f->Phase(), Form_Arh::RunPhase::Committed) << ::testing::PrintToString(Shown());
    EXPECT_EQ(IndexIds(), std::vector<std::string>{Id(1)});
    EXPECT_TRUE(ImageFilesOf(Id(1)));
    EXPECT_EQ(Shown().back(), "Архивация выполнена!") << "the installed station speaks Russian";
    f->Command_Exit->click();
    // WorkstationList must still be able to read a list after the last examination has left it, so
    // the commit has to write an empty list and not remove the file.
    EXPECT_EQ(WorkstationList(), std::vector<std::string>{}) << "an empty list, not a missing one";
}

}  // namespace
}  // namespace archivewriter::testing
