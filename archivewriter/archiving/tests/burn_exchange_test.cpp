// The exchange with the burning tool through the archive writer's window: the answer
// readers on their working copies, the medium check with the real tool, the burn request
// made from the installed template and the ways a burn cannot start.
#include <gtest/gtest.h>

#include "archivewriter/archiving/burn_request_splice.h"
#include "archivewriter/archiving/tests/burn_station.h"
#include "tools/pyrel/burn_request.h"

namespace archivewriter::testing {
namespace {

using platform::ui::MsgResult;

// Expected when the tool's medium answer gives no usable verdict: a failed check, or no answer at
// all once the polls run out.
const char* kUndetermined =
    "Не удается определить тип диска. Замените диск и нажмите 'ОК' или отмените архивацию - кнопка 'Отмена'";
// Expected when the tool did answer but the disc is not exactly blank: not writable, or already
// carrying a track or a session.
const char* kUnsuitable =
    "Нет диска или не подходящий диск. Замените диск на чистый и нажмите 'ОК' или отмените архивацию - кнопка "
    "'Отмена'";

// Adds to the station a way to put an answer file into the program folder directly, so a reader
// can be tested on exact bytes without running the tool.
class BurnExchange : public BurnStation {
  public:
    void Answer(const char* name, const std::string& text) { testkit::WriteBytes(App() / name, text); }
};

// Each failure has its own code, and a reader that fails must leave the caller's variables alone.
// The one exception is lResult, which is already set when only Message turns out to be missing
// (-4).
TEST_F(BurnExchange, TheProgressReaderGivesItsCodesAndLeavesUnreadValues) {
    struct Case {
        const char* what;
        // No file and an empty file are separate cases that give the same code, -1.
        std::optional<std::string> file;  // nullopt: no file
        std::int32_t code;
        std::int32_t lResult;
        std::string message, phase, state;
    };
    // The rows pin the parsing limits. A Result at the very start of the text counts as not found
    // (-2). Only five characters of the number are taken, so "123456" gives 12345, while blanks
    // around " -1 " do no harm. A value without its closing quote runs on to the end of the text
    // and is cut at 64 characters, so 70 letters give 64. Without Message, neither Phase nor State
    // is handed over, though both are present.
    const Case cases[] = {
        {"missing", std::nullopt, -1, 7, "old", "old", "old"},
        {"empty", "", -1, 7, "old", "old", "old"},
        {"no Result", "<W Message=\"m\" Phase=\"Writing tracks\"/>", -2, 7, "old", "old", "old"},
        {"Result only at the very start", " Result=\"0\" Message=\"m\"", -2, 7, "old", "old", "old"},
        {"abc", "<W Result=\"abc\" Message=\"m\"/>", -3, 7, "old", "old", "old"},
        {"six digits", "<W Result=\"123456\" Message=\"m\"/>", 1, 12345, "m", "old", "old"},
        {"no Message", "<W Result=\"0\" Phase=\"Writing tracks\" State=\"45%\"/>", -4, 0, "old", "old", "old"},
        {"no closing quote", "<W Result=\" -1 \" State=\"45%\" Message=\"" + std::string(70, 'm'), 1, -1,
         std::string(64, 'm'), "old", "45%"},
        {"any letter case", "<W RESULT=\"2\" message=\"x\" PHASE=\"Writing tracks\"", 1, 2, "x", "Writing tracks",
         "old"},
    };
    auto f = Load();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(App() / "WriteMedia.xml");
        if (c.file) Answer("WriteMedia.xml", *c.file);
        // Marker values that no answer in the table contains: a 7 or "old" after the call proves
        // that the reader did not touch the variable, which an empty string would not show.
        std::int32_t lResult = 7;
        std::string message = "old", phase = "old", state = "old";
        EXPECT_EQ(f->GetBurnState(lResult, message, phase, state), c.code);
        EXPECT_EQ(lResult, c.lResult);
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(phase, c.phase);
        EXPECT_EQ(state, c.state);
        if (c.file && !c.file->empty()) {
            EXPECT_EQ(testkit::ReadBytes(App() / "WriteMedia1.xml"), *c.file) << "the working copy";
        }
    }
    // The log gathers the entries of the whole table; this one comes from the "abc" row and shows
    // that the untouched values are what gets logged.
    EXPECT_NE(BurningLog().find("_GetBurnState=-3, lResult=7, sMessage=old, sPhase=old, sState=old="),
              std::string::npos)
        << BurningLog();
}

// Both readers get the same text under their own file names, which shows where they differ: the
// medium reader does not need Message, the verification reader does.
TEST_F(BurnExchange, TheMediumAndVerificationReadersGiveTheirCodes) {
    struct Case {
        const char* what;
        const char* file;
        std::int32_t media, verify;
        std::string writeable, track, session, message;
    };
    // With a usable Result, an attribute that is absent empties its variable: the last row turns
    // "old" into "" for Writeable, track and session. Without a usable Result, "old" stays. An
    // empty Message still counts as present, so the blank disc row verifies with 1.
    const Case cases[] = {
        {"missing", nullptr, -1, -1, "old", "old", "old", "old"},
        {"no Result", "<M Writeable=\"Yes\" Message=\"x\"/>", 0, 0, "old", "old", "old", "old"},
        {"abc", "<M Result=\"abc\" Message=\"x\"/>", 0, 0, "old", "old", "old", "old"},
        {"blank disc", "<M Result=\"0\" Writeable=\"Yes\" Message=\"\"/>", 1, 1, "Yes", "", "", ""},
        {"yes in lower case, a track", "<M Result=\"0\" Writeable=\"yes\"><Track Number=\"1\"/><S SessionNumber=\"2\"/>",
         1, 0, "yes", "1", "2", "old"},
        {"no Message", "<V Result=\"0\"/>", 1, 0, "", "", "", "old"},
    };
    auto f = Load();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* n : {"MediaInfo.xml", "Verify.xml"}) {
            fs::remove(App() / n);
            if (c.file) Answer(n, c.file);
        }
        // One lResult serves both calls, so the verification reader starts with whatever the
        // medium reader left in it.
        std::int32_t lResult = 7;
        std::string writeable = "old", track = "old", session = "old", message = "old";
        EXPECT_EQ(f->GetMediaState(lResult, writeable, track, session), c.media);
        EXPECT_EQ(writeable, c.writeable);
        EXPECT_EQ(track, c.track);
        EXPECT_EQ(session, c.session);
        EXPECT_EQ(f->GetVerifyState(lResult, message), c.verify);
        EXPECT_EQ(message, c.message);
    }
    const std::string log = BurningLog();
    EXPECT_NE(log.find("GetMediaState=1, lResult=0, sWriteable=Yes, sTrackNumber=, sSessionNumber=="), std::string::npos);
    EXPECT_NE(log.find("GetVerifyState=0, lResult=0, sMessage=old="), std::string::npos) << "no Message";
    // The rows "no Result" and "abc" also return 0, so the return code alone cannot tell them from
    // a missing Message; the log can, because they write no such entry.
    EXPECT_EQ(log.find("GetVerifyState=0, lResult=7"), std::string::npos) << "no entry without a usable Result";
}

TEST_F(BurnExchange, AnAnswerThatCannotBeCopiedIsNotReadFromAnOldCopy) {
    auto f = Load();
    Answer("WriteMedia.xml", "<W Result=\"0\" Message=\"fresh\"/>");
    Answer("Verify.xml", "<V Result=\"0\" Message=\"fresh\"/>");
    // The working copies cannot be replaced: a folder stands in their place.
    fs::create_directories(App() / "WriteMedia1.xml");
    // A folder under the copy's name makes the copying fail while the fresh answer itself is
    // present and well formed.
    fs::create_directories(App() / "Verify1.xml");
    std::int32_t lResult = 7;
    std::string message, phase, state;
    // A failed copy has its own code, -5, apart from the -1 of a missing answer.
    EXPECT_EQ(f->GetBurnState(lResult, message, phase, state), -5);
    EXPECT_EQ(f->GetVerifyState(lResult, message), 0);
    // The text "fresh" must not come through: when the copy fails, the original is not read in its
    // place.
    EXPECT_EQ(message, "");
    EXPECT_NE(BurningLog().find("GetVerifyState, CopyFileVerify is false"), std::string::npos);
}

TEST_F(BurnExchange, TheRequestTakesRootAndLabelEscapedAndTheRestFromTheTemplate) {
    struct Case {
        const char* what;
        std::string templ, root, label;
        // nullopt means that no request can be made from this template.
        std::optional<std::string> request;
    };
    // Everything between the root and Speed is replaced, so in the first row both the old label
    // and Extra vanish, while the text before RootDir and from Speed onwards stays byte for byte.
    // The label keeps its trailing blanks. Speed is looked for only after the element's start,
    // which is why one standing in an earlier comment does not help.
    const Case cases[] = {
        {"an old label and more before the speed",
         "<?xml version=\"1.0\"?>\r\n<WriteRq RootDir=\"X:\" VolumeLabel=\"OLD\" Extra=\"1\" Speed=\"4\" Eject=\"1\"/>\r\n",
         "F:", "ARC000123  ",
         "<?xml version=\"1.0\"?>\r\n<WriteRq RootDir=\"F:\" VolumeLabel=\"ARC000123  \" Speed=\"4\" Eject=\"1\"/>\r\n"},
        {"a quote, an ampersand and brackets", "<WriteRq RootDir=\"\" Speed=\"0\"/>", "F:\\A\"B", "x\" y=\"<&>",
         "<WriteRq RootDir=\"F:\\A&quot;B\" VolumeLabel=\"x&quot; y=&quot;&lt;&amp;&gt;\" Speed=\"0\"/>"},
        {"no element marker", "<WriteRq Speed=\"0\"/>", "F:", "L", std::nullopt},
        {"the speed only before the element", "<!-- Speed=1 --><WriteRq RootDir=\"F:\"/>", "F:", "L", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto request = SpliceWriteRequest(c.templ, c.root, c.label);
        EXPECT_EQ(request, c.request);
        if (!request) continue;
        // The tool reads back exactly the root and the label.
        std::string why;
        // The escaping is checked from the other side as well: a quote or ampersand that is
        // escaped wrongly would either break the reading or come back changed.
        const auto read = pyrel::ReadBurnRequest(*request, platform::CodePage::Cp1251, why);
        ASSERT_TRUE(read) << why;
        EXPECT_EQ(read->rootDir, c.root);
        EXPECT_EQ(read->volumeLabel, c.label);
    }
}

// The label is a field of eleven characters: a shorter one is filled with blanks, and a longer one
// is cut, so "ARC000123456789" becomes "ARC00012345". Without label.dat the result is empty, not
// eleven blanks.
TEST_F(BurnExchange, TheLabelIsReadAsItStands) {
    auto f = Load();
    EXPECT_EQ(f->ReadDiscLabel(), "ARC000123  ");
    Label("ARC0001");  // short: the rest stays blank
    EXPECT_EQ(f->ReadDiscLabel(), "ARC0001    ");
    Label("ARC000123456789");
    EXPECT_EQ(f->ReadDiscLabel(), "ARC00012345");
    fs::remove(Drive("F") / "Exams" / "label.dat");
    EXPECT_EQ(f->ReadDiscLabel(), "");
}

// Message boxes that let the operator change the disc before answering.
class OperatorBoxes final : public platform::ui::MessageBoxes {
  public:
    std::vector<std::string> texts;
    // Must be set before the first box is shown, since calling an empty std::function throws. It
    // receives the number of boxes shown since texts was last cleared, counting from 1 because the
    // text is stored before the call.
    std::function<MsgResult(int)> answer;
    MsgResult Show(std::string_view text, std::string_view, platform::ui::MsgIcon, platform::ui::MsgButtons) override {
        texts.emplace_back(text);
        return answer(int(texts.size()));
    }
};

// Each row spoils one property of an otherwise blank disc, so a refusal can be traced to that
// property. Writeable is compared exactly: the reader passes "yes" on, but the check accepts only
// "Yes".
TEST_F(BurnExchange, TheMediumCheckAcceptsOnlyABlankWritableDisc) {
    struct Case {
        const char* what;
        std::string media;
        const char* message;  // nullptr: accepted
    };
    const Case cases[] = {
        {"a blank disc", "MediaResult=0\r\n", nullptr},
        {"a failed check", "MediaResult=-1\r\n", kUndetermined},
        {"yes in lower case", "Writeable=yes\r\n", kUnsuitable},
        {"a written disc", "TrackNumber=1\r\n", kUnsuitable},
        {"a session", "SessionNumber=1\r\n", kUnsuitable},
    };
    auto f = Load();
    OperatorBoxes ops;
    // Cancel ends the check at once; an Ok would ask the tool again about the same unsuitable disc
    // and so repeat the box.
    ops.answer = [](int) { return MsgResult::Cancel; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Simulate({}, "", c.media);
        // A leftover working copy without any Result: the blank disc can be accepted only if the
        // check reads the tool's new answer instead.
        testkit::WriteBytes(App() / "MediaInfo1.xml", "an old copy");
        ops.texts.clear();
        w->ctx.messages = &ops;
        ends = 0;
        started.clear();
        EXPECT_EQ(f->CheckBlankDisc(MediaExchangeFiles()), c.message == nullptr);
        EXPECT_EQ(ends, c.message ? 1 : 0) << "Cancel ends the program";
        if (c.message) {
            EXPECT_EQ(ops.texts, std::vector<std::string>{c.message});
        }
        // Asserted rather than expected, because the next lines read the first element.
        ASSERT_EQ(started.size(), 1u);
        EXPECT_EQ(started[0].command, "/mL");
        EXPECT_EQ(started[0].windowState, 2);
        EXPECT_EQ(Text(f->Label_Count), "Проверка диска...");
        // The bar's range is the number of polls the check waits for an answer.
        EXPECT_EQ(f->ProgressBar1->maximum(), 20);
        // One window serves all the rows, so the end that a cancelled row caused is taken back
        // before the next.
        w->ended = false;
    }
}

TEST_F(BurnExchange, TheOperatorChangesTheDiscAndTheCheckTriesAgain) {
    Simulate({}, "", "TrackNumber=1\r\n");
    auto f = Load();
    OperatorBoxes ops;
    // The disc changes while the box is still open, as with a real operator, so the check finds
    // the blank disc as soon as Ok is returned.
    ops.answer = [this](int) {
        Simulate({}, "", "");  // a blank disc now
        return MsgResult::Ok;
    };
    w->ctx.messages = &ops;
    EXPECT_TRUE(f->CheckBlankDisc(MediaExchangeFiles()));
    EXPECT_EQ(ops.texts, std::vector<std::string>{kUnsuitable});
    EXPECT_EQ(started.size(), 2u) << "the tool is asked again";
    EXPECT_EQ(ends, 0);

    // Without the tool no answer comes: after twenty polls the disc type is unknown.
    fs::remove(App() / "Pyrel");
    ops.texts.clear();
    ops.answer = [](int) { return MsgResult::Cancel; };
    EXPECT_FALSE(f->CheckBlankDisc(MediaExchangeFiles()));
    EXPECT_EQ(ops.texts, std::vector<std::string>{kUndetermined});
    // The bar stands at its maximum, which shows that every poll was used up before the box
    // appeared.
    EXPECT_EQ(f->ProgressBar1->value(), 20);
    EXPECT_EQ(ends, 1);
}

// Whatever stops the start, the window must end in the same state: no timer, no request file, the
// finish button usable and one outcome reported.
TEST_F(BurnExchange, ABurnThatCannotStartLeavesTheWayToBurnByHand) {
    struct Case {
        const char* what;
        const char* lang;
        // Runs after the common setup and before the window is loaded, so each row disturbs a
        // single thing in a station that could otherwise burn.
        std::function<void(BurnExchange&)> arrange;
        std::vector<std::string> messages;
        // The medium check comes before the template and the label are read, so the tool has been
        // started even where these are at fault; only burning by hand skips it.
        bool toolAsked;
        // Only the label failures open the two explorer windows; the template failures show their
        // messages alone.
        bool windows;
    };
    const Case cases[] = {
        {"burning by hand", "Rus", [](BurnExchange& t) { t.Set("Archive", "BurnByHand", "1"); }, {}, false, false},
        {"no template", "Rus", [](BurnExchange& t) { fs::remove(t.App() / "WriteRqTemp.xml"); },
         {"Error burning. File WriteRqTemp.xml not found", "Error burning. Contact with developers"}, true, false},
        {"a template without the element", "Rus",
         [](BurnExchange& t) { testkit::WriteBytes(t.App() / "WriteRqTemp.xml", "<Other Speed=\"0\"/>"); },
         {"Error burning. Contact with developers"}, true, false},
        {"a blank label", "Rus", [](BurnExchange& t) { t.Label("           "); },
         {"Проблема записи на CD/DVD диск. Попробуйте заменить диск и прожечь его методом копирования."}, true, true},
        {"no label, English", "Eng", [](BurnExchange& t) { fs::remove(t.Drive("F") / "Exams" / "label.dat"); },
         {"Error burning. Restart program und use function 'Burning'  or use any software for CD/DVD burning"}, true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Set("MAIN", "Lang", c.lang);
        // Takes back the setting of the first row, which would otherwise keep the later rows from
        // reaching the tool.
        Set("Archive", "BurnByHand", "0");
        // Brings back the template that an earlier row deleted or overwrote.
        testkit::CopyInstalledProgramFolder(App());  // the template as installed
        fs::copy_file(fs::path(XR_BINARY_DIR) / "bin" / "Pyrel", App() / "Pyrel", fs::copy_options::overwrite_existing);
        Set("BACKUP", "UseBackup", "0");
        Set("MAIN", "Lang", c.lang);
        Simulate({});
        Label("ARC000123  ");
        c.arrange(*this);
        auto f = Load();
        // Cleared after loading, so that only what BurnArchiveDisk itself starts, opens or reports
        // is counted.
        started.clear();
        opened.clear();
        outcomes.clear();
        f->BurnArchiveDisk();
        EXPECT_EQ(Shown(), c.messages);
        EXPECT_EQ(!started.empty(), c.toolAsked);
        EXPECT_FALSE(f->Timer_WriteCD->isActive());
        EXPECT_FALSE(fs::exists(App() / "WriteRq.xml")) << "no request";
        // The window speaks the station's language.
        const bool rus = std::string_view(c.lang) == "Rus";
        EXPECT_EQ(Text(f->Command_Exit), rus ? "Закончить" : "Finish");
        EXPECT_TRUE(f->Command_Exit->isEnabled());
        EXPECT_FALSE(f->Command_Burn->isEnabled());
        EXPECT_TRUE(f->Cmd_Test->isEnabled());
        EXPECT_EQ(Text(f->Label_Count), rus ? "Отмена прожига" : "Burning cancelled");
        EXPECT_EQ(Text(f->Label_Volume), rus ? "Отмена прожига" : "Burning cancelled");
        EXPECT_EQ(opened.size(), c.windows ? 2u : 0u);
        ASSERT_EQ(outcomes.size(), 1u);
        EXPECT_EQ(outcomes[0].end, BurnEnd::NotStarted);
    }
}

// The answers of the last burn, originals and working copies alike, must be gone when the polling
// begins, or the first poll could take an old result for the new burn's.
TEST_F(BurnExchange, ABurnStartWritesTheRequestAndClearsTheOldAnswers) {
    Simulate({"Writing tracks|45%|0|Writing"});
    testkit::WriteBytes(App() / "WriteRqTemp.xml",
                        "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n"
                        "<WriteRq RootDir=\"C:\" VolumeLabel=\"OLDLABEL\" Speed=\"8\"/>\r\n");
    // Blanks inside and at the end show that the label reaches the request and the window
    // unchanged; only the log key is trimmed.
    Label("ARC 01 2   ");
    for (const char* old : {"WriteMedia.xml", "WriteMediaErr.xml", "Verify.xml", "Verify1.xml", "WriteMedia1.xml"})
        testkit::WriteBytes(App() / old, "from the last burn");
    auto f = Load();
    f->BurnArchiveDisk();
    EXPECT_TRUE(f->Timer_WriteCD->isActive());
    EXPECT_EQ(testkit::ReadBytes(App() / "WriteRq.xml"),
              "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n"
              "<WriteRq RootDir=\"F:\" VolumeLabel=\"ARC 01 2   \" Speed=\"8\"/>\r\n");
    for (const char* old : {"WriteMedia.xml", "WriteMediaErr.xml", "Verify.xml", "Verify1.xml", "WriteMedia1.xml"})
        EXPECT_FALSE(fs::exists(App() / old)) << old;
    EXPECT_EQ(Text(f->Label_LabelVol), "ARC 01 2   ");
    EXPECT_EQ(f->ProgressBar1->maximum(), 100);
    // Nothing that could disturb or leave a running burn may be clicked while the timer polls.
    for (QPushButton* b : {f->Cmd_Test, f->Cmd_RusArch, f->Command_Exit, f->Command_Burn})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    const std::string history = HistoryLog();
    EXPECT_NE(history.find("_Create Achiv Burning="), std::string::npos);
    // The log's keys lose their trailing blanks.
    EXPECT_NE(history.find("_Label=ARC 01 2=1"), std::string::npos) << history;
    EXPECT_NE(BurningLog().find("_Burning_Begin" + std::string(112, '_') + "="), std::string::npos);
    // Stopped by hand, as the test ends in the middle of a burn and no poll should follow.
    f->Timer_WriteCD->stop();
}

TEST_F(BurnExchange, TheExplorerButtonsOpenTheImageDriveAndTheBurner) {
    Set("Archive", "UseBurn", "1");
    // The burner's folder has to exist, because fs::equivalent compares the files behind two
    // paths, whatever their spelling, and fails on missing ones.
    fs::create_directories(Drive("L"));
    auto f = Load();
    f->Cmd_Explor->click();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_TRUE(fs::equivalent(opened[0], Drive("F"))) << opened[0];
    EXPECT_TRUE(fs::equivalent(opened[1], Drive("L"))) << opened[1];
    EXPECT_EQ(Text(f->Label_LabelVol), "ARC000123  ");
    f->Cmd_Explorer->click();
    // The second button opens two windows as well, added to the two already recorded.
    EXPECT_EQ(opened.size(), 4u);
}

}  // namespace
}  // namespace archivewriter::testing
