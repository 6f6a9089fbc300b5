// The burn followed by the window's timer with the real burning tool: an image made and read
// back by the tool's no-drive mode, and scripted answers for the ways a burn can end.
#include <gtest/gtest.h>

#include "archivewriter/archiving/tests/burn_station.h"
#include "testkit/run_tool.h"

namespace archivewriter::testing {
namespace {

// The tests compare these texts whole with the boxes shown, so a changed space or full stop fails
// them. Here kVerified goes with BurnEnd::Verified, and the other finish texts go with
// BurnEnd::Warned.
const char* kVerified = "Запись закончена";
const char* kCheckDisc = "Запись закончена. Проверьте записанный диск";
const char* kRemarks = "Запись закончена с замечаниями проверки. Обязательно проверьте записанный диск";
const char* kNotConfirmed =
    "Система сообщила об окончании записи, но проверка не подтвердила правильность записи. Обязательно проверьте "
    "записанный диск";
const char* kTimeOut2 =
    "Запись закончена по лимиту времени. Сообщения об успешности записи от дисковода не было. Проверьте записанный "
    "диск";
const char* kTimeOut3 =
    "Возможно запись успешно завершена, но дисковод не сообщает о результате записи. Проверьте записанный диск";
const char* kStopped =
    "Не удается нормально завершить процесс прожига CD/DVD диска. Попробуйте заменить диск и прожечь его методом "
    "копирования.";
// Shown in place of kStopped when BurnLink.commitStarted answers true at the Stop.
const char* kStoppedPrepared =
    "Архивные данные подготовлены, но не удается нормально завершить процесс прожига CD/DVD диска. Попробуйте "
    "заменить диск и прожечь его методом копирования.";

class BurnProgress : public BurnStation {
  public:
    // Verified and warned burns must leave the window in the same state, so both kinds of end are
    // checked here. The counters matter as much as the buttons: a value left over would carry into
    // the next burn on the same form.
    void ExpectFinished(Form_Arh& f) {
        EXPECT_FALSE(f.Timer_WriteCD->isActive());
        EXPECT_TRUE(f.Command_Exit->isEnabled());
        EXPECT_EQ(Text(f.Command_Exit), "Закончить");
        EXPECT_TRUE(f.Command_Burn->isEnabled());
        EXPECT_TRUE(f.Cmd_Test->isEnabled());
        EXPECT_EQ(Text(f.Label_Count), "Закрытие образа диска  и проверка");
        EXPECT_EQ(Text(f.Label_Volume), "Запись закончена");
        EXPECT_FALSE(f.Lbl4->isHidden());
        EXPECT_EQ(f.ProgressBar1->value(), 0);
        // The end of the burn sets the count to 0 and the same tick then adds its one, hence 1 and
        // not 0.
        EXPECT_EQ(f.Burn.BurnTickCount, 1) << "the ending tick still counts";
        EXPECT_EQ(f.Burn.VerifyPollCount, 0);
        EXPECT_FALSE(f.Burn.TracksSeen);
    }
    void ExpectStopped(Form_Arh& f) {
        EXPECT_FALSE(f.Timer_WriteCD->isActive());
        EXPECT_TRUE(f.Command_Exit->isEnabled());
        EXPECT_EQ(Text(f.Command_Exit), "Закончить");
        // The one button that differs from a finished burn: after a Stop the burn cannot be
        // started again from here, while Cmd_Test and the exit stay open.
        EXPECT_FALSE(f.Command_Burn->isEnabled());
        EXPECT_TRUE(f.Cmd_Test->isEnabled());
        EXPECT_EQ(Text(f.Label_Count), "Отмена прожига");
        EXPECT_EQ(Text(f.Label_Volume), "Отмена прожига");
    }
    // Reads the label out of the image itself, not out of the program's memory. The key is 15
    // characters long, so the label runs from at + 15 to the end of that line; "?" means that
    // xorriso printed no such line, which no expected label equals.
    std::string VolumeId(const fs::path& image) {
        const auto run = testkit::RunTool({"xorriso", "-indev", image.string(), "-pvd_info"});
        const std::size_t at = run.output.find("Volume Id    : ");
        if (at == std::string::npos) return "?";
        return run.output.substr(at + 15, run.output.find('\n', at) - at - 15);
    }
};

TEST_F(BurnProgress, TheToolBurnsAndVerifiesTheImageAndASecondBurnGoesLikeTheFirst) {
    Set("Archive", "UseBurn", "1");
    auto f = Load();
    // Both burns use the same form, so the second one fails if the first leaves a counter or flag
    // behind.
    for (int burn = 1; burn <= 2; ++burn) {
        SCOPED_TRACE(burn);
        // The station's lists only grow, and the image of the first burn would satisfy the checks
        // of the second. All of them are emptied so that what is found below belongs to this burn.
        started.clear();
        outcomes.clear();
        boxes.Clear();
        fs::remove(Drive("L") / "ARC000123.iso");
        f->Command_Burn->click();
        const int end = TickToEnd(*f, 400);
        // TickToEnd gives -1 if the timer still runs after 400 ticks, so this also catches a burn
        // that never ends.
        EXPECT_GT(end, 11);
        ASSERT_EQ(started.size(), 2u);
        EXPECT_EQ(started[0].command, "/mL");
        EXPECT_EQ(started[1].command, "/wL");
        // The station raises its tick index after the timer call returns, so a command started
        // during the sixth call is recorded with 5.
        EXPECT_EQ(started[1].tick, 5) << "the write command at the sixth tick of every burn";
        EXPECT_EQ(started[1].windowState, 2);
        EXPECT_EQ(Shown(), std::vector<std::string>{kVerified});
        ExpectFinished(*f);
        ASSERT_EQ(outcomes.size(), 1u);
        EXPECT_EQ(outcomes[0].end, BurnEnd::Verified);
        // The outcome keeps the two trailing spaces of label.dat; the volume id read from the
        // image below has none.
        EXPECT_EQ(outcomes[0].label, "ARC000123  ");
        // The image the tool wrote carries the label and the image tree.
        const fs::path iso = Drive("L") / "ARC000123.iso";
        ASSERT_TRUE(fs::exists(iso));
        EXPECT_EQ(VolumeId(iso), "ARC000123");
        const auto listing = testkit::RunTool({"xorriso", "-indev", iso.string(), "-find", "/", "-type", "f"});
        EXPECT_NE(listing.output.find("/Exams/exams.dat"), std::string::npos) << listing.output;
        EXPECT_NE(listing.output.find("/IXO/0001.ixo"), std::string::npos);
    }
    const std::string log = BurningLog();
    // The count in the log line is 0 because the counters are already reset when the verification
    // result is written.
    EXPECT_NE(log.find("_s0, GetVerifyState: Yes="), std::string::npos) << "written after the reset";
    EXPECT_NE(log.find("_ Stop burning" + std::string(102, '-') + "="), std::string::npos);
    EXPECT_NE(log.find("_s=11, n=0, sState="), std::string::npos);
    EXPECT_FALSE(f->BurnOnlySession) << "not in operator mode";
}

TEST_F(BurnProgress, ScriptedAnswersEndTheBurnAsTheyShould) {
    struct Case {
        const char* what;
        // Each step becomes one StepN line of the tool's script, its fields parted by "|". The
        // rows differ in few fields: a third field of 3 instead of 0 in the last step turns a
        // finish into one with remarks.
        std::vector<const char*> steps;
        std::string verify;
        const char* message;
        BurnEnd end;
        std::string logged;
        int endTick;  // -1: any tick before 100; 0: after 3511
    };
    // In the rows with a fixed end the logged count equals endTick, as both start from 0: "_s101"
    // goes with 101. The last row and "a finish that shows 100" differ only in "100% " in the last
    // step, yet the latter ends at tick 3501 without waiting out the verification polls.
    const Case cases[] = {
        {"verification failed", {"Writing tracks|45%|0|Writing", "Writing Lead-out|Process finished|0|Done"},
         "VerifyResult=0\r\nVerifyMessage=Verification failed\r\n", kCheckDisc, BurnEnd::Warned,
         "_s0, GetVerifyState: Error=", -1},
        {"a verification without a result", {"Writing tracks|45%|0|Writing", "Writing Lead-out|Process finished|0|Done"},
         "VerifyResult=-1\r\n", kCheckDisc, BurnEnd::Warned, "_s0, GetVerifyState: Error=", -1},
        {"no tracks shown", {"Writing Lead-in|05%|0|Writing", "Writing Lead-out|Process finished|0|Done"},
         "VerifyResult=0\r\n", kNotConfirmed, BurnEnd::Warned, "_s101, GetVerifyState: WarningNoErrorBurn=", 101},
        {"finished with remarks", {"Writing tracks|45%|0|Writing", "Writing Lead-out|Process finished|3|Done"},
         "VerifyResult=0\r\n", kRemarks, BurnEnd::Warned, "_s101, GetVerifyState: Warning=", 101},
        {"a finish that shows 100", {"Writing tracks|45%|0|Writing", "Writing Lead-out|100% Process finished|0|Done"},
         "VerifyResult=none\r\n", kTimeOut2, BurnEnd::Warned, "_s3501, GetVerifyState: TimeOut2=", 3501},
        {"stuck in its tracks", {"Writing tracks|45%|0|Writing"}, "VerifyResult=none\r\n", kTimeOut3,
         BurnEnd::Warned, "_s3501, GetVerifyState: TimeOut3=", 3501},
        // Verification polls do not end at tick 3501: 3501 of them are waited for.
        {"no verification answer", {"Writing tracks|45%|0|Writing", "Writing Lead-out|Process finished|0|Done"},
         "VerifyResult=none\r\n", kCheckDisc, BurnEnd::Warned, ", GetVerifyState: TimeOut=", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string ini = "[Simulator]\r\nEnabled=1\r\nStepMs=150\r\n" + c.verify;
        // Steps are numbered from 1: the first row gives Step1=Writing tracks|45%|0|Writing, then
        // Step2. Simulate writes the same layout but takes an initializer list, which cannot be
        // made from this vector.
        for (std::size_t i = 0; i < c.steps.size(); ++i) ini += "Step" + std::to_string(i + 1) + "=" + c.steps[i] + "\r\n";
        Script(ini);
        auto f = Load();
        // The long burns count their ticks without waiting: the tool has said all it says.
        f->BurnArchiveDisk();
        // The limit of 4500 leaves room for the latest end, a little after 3511. At 20 ms a tick,
        // 3501 ticks would cost about 70 real seconds, so the long rows run without the pause.
        const int end = TickToEnd(*f, 4500, c.endTick > 200 || c.endTick == 0 ? 0 : 20);
        if (c.endTick < 0) {
            EXPECT_LT(end, 100);
        } else if (c.endTick == 0) {
            EXPECT_GT(end, 3511);
        } else {
            EXPECT_EQ(end, c.endTick);
        }
        EXPECT_EQ(Shown(), std::vector<std::string>{c.message});
        ExpectFinished(*f);
        ASSERT_EQ(outcomes.size(), 1u);
        EXPECT_EQ(outcomes[0].end, c.end);
        EXPECT_NE(BurningLog().find(c.logged), std::string::npos);
        // Load clears the message boxes but not the outcomes; left in place, they would make the
        // next row find two.
        outcomes.clear();
    }
}

// Whether the tool reports an error or never runs, the burn must give up at the same tick; only
// the message, the kept progress file and the log line differ.
TEST_F(BurnProgress, UnreadableProgressStopsTheBurnAtTick112) {
    struct Case {
        const char* what;
        bool tool;  // false: the tool is gone before the write command
        bool commitStarted;
        const char* message;
    };
    for (const Case c : {Case{"a failing tool, archive prepared", true, true, kStoppedPrepared},
                         Case{"no tool, no progress file", false, false, kStopped}}) {
        SCOPED_TRACE(c.what);
        Simulate({"Error|00%|-1|The disc could not be burned"});
        auto f = Load();
        // Capturing the case by reference holds because the form is destroyed at the end of each
        // pass, before the case is.
        f->BurnLink.commitStarted = [&c] { return c.commitStarted; };
        // Emptied after Load so that only the folders opened from here on are counted; the hook
        // records them and opens nothing.
        opened.clear();
        f->BurnArchiveDisk();
        // Removed before the first tick, so the write command at tick 5 finds no tool. TickToEnd
        // looks for the tool as well and then skips its wait of up to 5 seconds for
        // WriteMedia.xml.
        if (!c.tool) fs::remove(App() / "Pyrel");
        const int end = TickToEnd(*f, 200, c.tool ? 20 : 0);
        EXPECT_EQ(end, 112);
        EXPECT_EQ(Shown(), std::vector<std::string>{c.message});
        ExpectStopped(*f);
        EXPECT_EQ(opened.size(), 2u) << "the drives shown for burning by hand";
        ASSERT_EQ(outcomes.size(), 1u);
        EXPECT_EQ(outcomes[0].end, BurnEnd::Stopped);
        if (c.tool) {
            // The progress file that could not be used is kept as an exact copy, for looking into
            // the failure later. Without a tool there is nothing to copy.
            EXPECT_EQ(testkit::ReadBytes(App() / "WriteMediaErr.xml"), testkit::ReadBytes(App() / "WriteMedia.xml"));
            EXPECT_NE(BurningLog().find("_s112, ErrorGetBurnState, i=1, j=-1 Stop burning---"), std::string::npos);
        } else {
            EXPECT_FALSE(fs::exists(App() / "WriteMediaErr.xml"));
            EXPECT_NE(BurningLog().find("_s112, ErrorGetBurnState, i=-1, j=0 Stop burning---"), std::string::npos);
        }
        outcomes.clear();
        // Puts the tool back for the next pass. In the first case it was never removed, and
        // copy_file reports an error on an existing target unless told to overwrite.
        fs::copy_file(fs::path(XR_BINARY_DIR) / "bin" / "Pyrel", App() / "Pyrel", fs::copy_options::overwrite_existing);
    }
}

TEST_F(BurnProgress, ABurnAfterAStopStartsAfreshAndTheOperatorsBurnIsMarked) {
    Set("Archive", "RusOperator", "1");
    Set("Archive", "UseBurn", "1");
    Simulate({"Error|00%|-1|The disc could not be burned"});
    auto f = Load();
    f->Command_Burn->click();
    EXPECT_TRUE(f->BurnOnlySession);
    EXPECT_EQ(TickToEnd(*f, 200, 0), 112);
    EXPECT_GT(f->Burn.StatusErrorCount, 100) << "the Stop leaves the count of failed reads";

    // The next burn counts from 0 again: its first failed read does not stop it.
    Simulate({"Writing Lead-in|05%|0|Writing", "raw:", "Writing tracks|45%|0|Writing",
              "Writing Lead-out|Process finished|0|Done"});
    outcomes.clear();
    boxes.Clear();
    // Called directly, since a Stop disables Command_Burn and Qt's click() does nothing on a
    // disabled button.
    f->BurnArchiveDisk();
    // Checked before any tick: the reset belongs to the start of a burn, as the Stop left more
    // than 100 here.
    EXPECT_EQ(f->Burn.StatusErrorCount, 0);
    EXPECT_LT(TickToEnd(*f, 400), 100);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].end, BurnEnd::Verified);
}

// Message boxes that tick the timer while they are open, as a nested event loop could.
class TickingBoxes final : public platform::ui::MessageBoxes {
  public:
    std::function<void()> onShow;
    std::vector<std::string> texts;
    platform::ui::MsgResult Show(std::string_view text, std::string_view, platform::ui::MsgIcon,
                                 platform::ui::MsgButtons) override {
        // Recorded before onShow runs, so a box opened by a nested tick would follow as a second
        // text.
        texts.emplace_back(text);
        if (onShow) onShow();
        return platform::ui::MsgResult::Ok;
    }
};

TEST_F(BurnProgress, ATickReturnsAtOnceWhileTheEarlierTickRuns) {
    Simulate({"Error|00%|-1|The disc could not be burned"});
    auto f = Load();
    TickingBoxes ticking;
    // Calls the timer's handler itself, not the station's Tick, so the nested call moves neither
    // the clock nor the tick index and the end stays at 112.
    ticking.onShow = [&] { f->Timer_WriteCD_Timer(); };
    f->BurnArchiveDisk();
    // Swapped in after the burn has started, so only boxes shown by the ticks can nest. Shown()
    // does not see these texts; they are read from the object.
    w->ctx.messages = &ticking;
    EXPECT_EQ(TickToEnd(*f, 200, 0), 112);
    EXPECT_EQ(ticking.texts, std::vector<std::string>{kStopped}) << "one Stop, not one per nested tick";
    // Nested ticks must return before they count; otherwise more than the ending tick would be
    // added after the reset.
    EXPECT_EQ(f->Burn.BurnTickCount, 1);
    EXPECT_EQ(outcomes.size(), 1u);
}

}  // namespace
}  // namespace archivewriter::testing
