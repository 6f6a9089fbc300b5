// The messages between stations on the real main window of installed program folders
// sharing one work folder: the message command and timer, the notes command, the row the
// X-ray button sends to the physician's console, the filter warning and the waiting list.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QHeaderView>
#include <QProcess>
#include <QTest>

#include <sys/resource.h>

#include <csignal>
#include <cstdlib>

#include "platform/ixofile/ixo_library.h"
#include "platform/sys/ini.h"
#include "platform/ui/rtf_writer.h"
#include "platform/ui/wave_file.h"
#include "testkit/screen_shot.h"
#include "testkit/sound_server.h"
#include "testkit/window_check.h"
#include "workstation/datacard/form_dataexam.h"
#include "workstation/links/station_message_files.h"
#include "workstation/links/viewer_notes.h"
#include "workstation/shell/station_message_adapter.h"
#include "workstation/shell/tests/installed_station.h"

namespace links_test {
namespace {

namespace fs = std::filesystem;
using shell_test::InstalledStation;
using shell_test::WhenShown;

// Clears the library before and after a test. Declare it ahead of the consoles: locals are
// destroyed in reverse order, so its second reset runs when their windows are already gone.
struct IxoReset {
    IxoReset() { platform::ixo::ResetIxoLibrary(); }
    ~IxoReset() { platform::ixo::ResetIxoLibrary(); }
};

// Station `cur` of `num`, on `work` (its own work folder when empty), with two examinations.
struct Console {
    // Settings and work folder must be in place before LoadMainWindow, which builds the window
    // from them. A console given another's folder writes no examination list and uses the one
    // already there. ASSERT macros return from the function and so cannot stand in a constructor;
    // tests check `w` themselves.
    Console(const std::string& lang, int cur, int num, int userMode, const fs::path& work = {}) : st(lang) {
        core::StationSettings& s = st.ws.settings;
        s.ConsoleCur = cur;
        s.ConsoleNum = num;
        s.UserMode = userMode;
        s.LoginFlag = '0';
        if (!work.empty()) st.ws.ctx.WorkPath = work.string();
        if (work.empty()) st.WriteExposedList(2, true);
        w = st.LoadMainWindow();
        EXPECT_TRUE(w) << st.Shown();
    }
    shell::StationMessages& Messages() { return *shell::StationMessagesOf(st.ws); }
    fs::path Work() const { return st.ws.ctx.WorkPath; }
    InstalledStation st;
    // Declared after `st` so that the window is destroyed while its station still exists.
    std::unique_ptr<shell::Form_Main> w;
};

// Runs the event loop until `done` or five seconds.
template <class F>
bool RunUntil(F done) {
    // Each pass handles events for at most about 20 ms before `done` is asked again. It is asked
    // once more after the loop, so a condition met by the last events still counts; `done` must
    // therefore bear repeated calls.
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

std::vector<std::string> Entries(const QComboBox& c) {
    std::vector<std::string> out;
    for (int i = 0; i < c.count(); ++i) out.push_back(c.itemText(i).toStdString());
    return out;
}

// A clip of a second's 8 kHz samples, as the recorder leaves it.
std::string SecondOfTone() {
    // A sawtooth of 16 samples from 0 to 15000, repeated 500 times: sample 17 is 1000 again. The
    // result is the same at each call, so tests compare a received clip with a new one byte for
    // byte.
    std::vector<std::int16_t> samples(8000);
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = std::int16_t((i % 16) * 1000);
    return platform::ui::PcmWave(samples);
}

TEST(StationMessagesWindow, AMessageSentFromTheCommandOpensOnTheOtherStationOnce) {
    IxoReset ixo;
    // The first console owns the work folder the other two are given, so it has to be created
    // first.
    Console one("Eng", 1, 3, 1);
    Console two("Eng", 2, 3, 2, one.Work());
    Console three("Eng", 3, 3, 2, one.Work());
    ASSERT_TRUE(one.w && two.w && three.w);
    // Names station 3 before the message window reads the list. Station 2 is left unnamed to show
    // the fallback to its number.
    platform::WriteProfileString(one.st.ws.ctx.MainIniPath, "UserName", "Console03", "Radiology", one.st.ws.ctx.codePage);
    EXPECT_TRUE(one.w->Command_Message->isEnabled());

    std::vector<std::string> shown;
    // Armed before the click at the end: the window runs inside that click, which comes back once
    // the window has closed.
    WhenShown<links::Form_Message>([&](links::Form_Message& m) {
        shown = Entries(*m.Combo_Console);
        m.RichTextBox1->setPlainText("Patient Petrov to room 2");
        // These two hooks take the place of the sound device, and have to be set before Record and
        // Stop are pressed. The saved file is the one the program reads its recording from.
        m.saveRecording = [&] {
            testkit::WriteBytes(one.st.App() / "Temp" / "mes_tmp.wav", SecondOfTone());
            return true;
        };
        m.startRecording = [] { return true; };
        m.Command_Record->click();
        m.Command_Stop->click();
        // Station 1 is not in its own list, so entry 0 is station 2.
        m.Combo_Console->setCurrentIndex(0);
        m.Command_SendTo->click();
    });
    one.w->Command_Message->click();
    EXPECT_EQ(shown, (std::vector<std::string>{"#02: 02", "#03: Radiology"}));
    EXPECT_TRUE(one.w->Timer_Message->isActive()) << "restarted after the window";
    std::string name;
    // The default given here is empty, so "02" can only have come from the ini file.
    platform::GetProfileString(one.st.ws.ctx.MainIniPath, "UserName", "Console02", "", name, one.st.ws.ctx.codePage);
    EXPECT_EQ(name, "02") << "every listed station gets its key";
    ASSERT_TRUE(fs::exists(one.Work() / "Mes_Cn02.rtf"));
    EXPECT_EQ(testkit::ReadBytes(one.Work() / "Mes_Cn02.txt"), "01");

    // Station 3 ignores it; station 2's timer opens it within a second.
    three.Messages().Timer_Message_Timer();
    EXPECT_FALSE(three.Messages().messageWindow);
    EXPECT_TRUE(two.w->Timer_Message->isActive());
    std::string text, sender;
    bool sendable = true;
    int clips = 0;
    std::string played;
    WhenShown<links::Form_Message>([&](links::Form_Message& m) {
        text = m.RichTextBox1->Text();
        sender = m.Combo_Console->currentText().toStdString();
        // Joined with "or", so the test demands that both sending and recording are disabled in a
        // received message.
        sendable = m.Command_SendTo->isEnabled() || m.MMControl1->isEnabled();
        clips = m.RichTextBox1->ObjectCount();
        // A double click on the speaker plays the clip here.
        m.playClip = [&](const std::string& wav) { played = wav; };
        int speaker = 0;
        while (speaker < m.RichTextBox1->Length() && !m.RichTextBox1->SoundAt(speaker)) ++speaker;
        // The cursor rectangle at this position is the thin line before the speaker picture; 6
        // pixels to the right the click falls on the picture itself.
        QTextCursor at(m.RichTextBox1->document());
        at.setPosition(speaker);
        const QRect r = m.RichTextBox1->cursorRect(at);
        QTest::mouseDClick(m.RichTextBox1->viewport(), Qt::LeftButton, {}, r.center() + QPoint(6, 0));
        m.close();
    });
    // Nothing is called by hand here: station 2's own timer has to fire while the event loop runs,
    // and the callback above fills `text`.
    ASSERT_TRUE(RunUntil([&] { return !text.empty(); })) << "no window on station 2";
    // Compared inside EXPECT_TRUE so that a failure prints a length and not thousands of binary
    // bytes.
    EXPECT_TRUE(played == SecondOfTone()) << "played " << played.size() << " bytes";
    EXPECT_EQ(text, "Patient Petrov to room 2");
    EXPECT_EQ(sender, "#01: 01");
    EXPECT_FALSE(sendable);
    EXPECT_EQ(clips, 1);
    EXPECT_FALSE(fs::exists(one.Work() / "Mes_Cn02.rtf"));
    EXPECT_FALSE(fs::exists(one.Work() / "Mes_Cn02.txt"));
    // Shown once: the next ticks open nothing.
    EXPECT_TRUE(RunUntil([&] { return !two.Messages().messageWindow; }));
    // Called once the first window is gone, so a null messageWindow afterwards means that no
    // second one was opened.
    two.Messages().Timer_Message_Timer();
    EXPECT_FALSE(two.Messages().messageWindow);
}

TEST(StationMessagesWindow, ARecordedClipIsEightKilohertzMonoCutAtTheNinetyNinthTick) {
    // A machine without the sound tools skips the test, as the clip is recorded for real here and
    // no recording hook is replaced.
    if (!testkit::HaveSoundTools()) GTEST_SKIP() << "pulseaudio, pactl, paplay and sox are needed";
    IxoReset ixo;
    testkit::SoundServer pa;
    ASSERT_TRUE(pa.Start());
    Console one("Eng", 1, 2, 1);
    ASSERT_TRUE(one.w);
    const std::string tone = pa.Tone(1.0, 440);
    ASSERT_FALSE(tone.empty());
    std::optional<platform::ui::WaveClip> clip;
    int progress = -1, ticksAfterRestart = -1;
    bool stoppedItself = false;
    WhenShown<links::Form_Message>([&](links::Form_Message& m) {
        m.Command_Record->click();
        pa.Play(tone);
        // The rest of the ticks at once: the clip is cut at the 99th whatever the clock says.
        for (int i = 0; i < 100 && m.Timer1->isActive(); ++i) m.Timer1_Timer();
        // The loop allows 100 ticks, one more than the limit. A recorder that never cut would
        // still be active here and give false, instead of keeping the test in the loop.
        stoppedItself = !m.Timer1->isActive();
        progress = m.ProgressBar1->value();
        for (const auto& p : m.RichTextBox1->Document().paragraphs)
            for (const auto& r : p.runs)
                if (r.object) clip = platform::ui::ParseWave(r.object->wav);
        // The next clip counts from 0 again.
        m.Command_Record->click();
        // One tick after the restart must read 1; a counter left standing at 99 would show here.
        m.Timer1_Timer();
        ticksAfterRestart = m.ProgressBar1->value();
        m.Command_Stop->click();
        m.close();
    });
    one.w->Command_Message->click();
    EXPECT_TRUE(stoppedItself);
    EXPECT_EQ(progress, 99);
    ASSERT_TRUE(clip) << "no clip in the message";
    EXPECT_EQ(clip->rate, 8000);
    EXPECT_EQ(clip->channels, 1);
    EXPECT_EQ(clip->bitsPerSample, 16);
    int loud = 0;
    // Joins two bytes, low one first, and casts to 16 bits so that the sign is right: 18 FC in hex
    // is -1000. The comparison yields 0 or 1, which makes `loud` a count of samples. The test on
    // `at + 1` keeps an odd last byte from being read past the end.
    for (std::size_t at = 0; at + 1 < clip->pcm.size(); at += 2)
        loud += std::abs(std::int16_t(std::uint8_t(clip->pcm[at]) | std::uint8_t(clip->pcm[at + 1]) << 8)) > 3000;
    // 2000 samples are a quarter of a second at 8000 Hz, so a few clicks of noise do not pass for
    // the tone.
    EXPECT_GT(loud, 2000) << "the tone is in the clip";
    EXPECT_EQ(ticksAfterRestart, 1);
}

// The other station as a process of its own: the program's main window on its own program
// folder, sending through its message command to station XR_PEER_TO on the work folder
// XR_PEER_WORK as station XR_PEER_CUR. With XR_PEER_FILE_LIMIT its files may not grow past
// that many bytes, as on a full disk. Prints what it saw; run only by the test below.
TEST(StationPeer, DISABLED_SendsThroughItsMessageCommand) {
    // Without the parent's variables the test skips itself, for instance when someone runs all the
    // disabled tests. The other two variables are read after this check, as RunPeer sets the three
    // together.
    const char* work = std::getenv("XR_PEER_WORK");
    if (!work) GTEST_SKIP();
    const int cur = std::atoi(std::getenv("XR_PEER_CUR")), to = std::atoi(std::getenv("XR_PEER_TO"));
    IxoReset ixo;
    Console peer("Eng", cur, 3, 1, work);
    ASSERT_TRUE(peer.w);
    // Stays as it is if the message window never opens, so the parent can tell that from a refused
    // send.
    std::string outcome = "not shown";
    WhenShown<links::Form_Message>([&](links::Form_Message& m) {
        m.RichTextBox1->setPlainText(QString("from station %1").arg(cur));
        m.startRecording = [] { return true; };
        m.saveRecording = [&] {
            testkit::WriteBytes(peer.st.App() / "Temp" / "mes_tmp.wav", SecondOfTone());
            return true;
        };
        m.Command_Record->click();
        for (int i = 0; i < 99 && m.Timer1->isActive(); ++i) m.Timer1_Timer();
        // Looks for "#02" at the start of the entry, with the number padded to two digits, so the
        // station's name after it does not matter.
        const int target = m.Combo_Console->findText(QString("#%1").arg(to, 2, 10, QChar('0')), Qt::MatchStartsWith);
        m.Combo_Console->setCurrentIndex(target);
        // Only what the send says (the list's load tells of station 2 holding its examination).
        peer.st.boxes.Clear();
        // The limit comes as late as possible, just before the send: it holds for each file the
        // process writes, and the recording saved above has 16000 bytes of samples. With the
        // signal ignored, a write beyond the limit fails with an error the program can handle; by
        // default SIGXFSZ would end the process.
        if (const char* limit = std::getenv("XR_PEER_FILE_LIMIT")) {
            std::signal(SIGXFSZ, SIG_IGN);
            struct rlimit rl{rlim_t(std::atol(limit)), rlim_t(std::atol(limit))};
            ::setrlimit(RLIMIT_FSIZE, &rl);
        }
        m.Command_SendTo->click();
        // Three fields divided by bars: whether the window stayed, the texts of the message boxes
        // and the progress value. A plain success reads "sent||ticks 99", the empty middle meaning
        // that no box appeared.
        outcome = std::string(m.isVisible() ? "kept open" : "sent") + "|" + peer.st.Shown() + "|ticks " +
                  std::to_string(m.ProgressBar1->value());
        // A refused send leaves the window open, and the click that opened it would not return
        // without this.
        m.close();
    });
    peer.w->Command_Message->click();
    // The brackets let the parent pick this line out of the test runner's own output.
    std::printf("PEER[%s]\n", outcome.c_str());
}

// Runs the peer station; what it printed.
std::string RunPeer(const fs::path& work, int cur, int to, long fileLimit = 0) {
    // Runs this same test program again as a separate process, passing the stations by environment
    // variables and reading the answer from its output. A hang or a failure comes back as text
    // too, so the caller's EXPECT_EQ prints the reason.
    QProcess p;
    // Starts from the inherited environment, because the child opens a real window and needs the
    // same display and library settings.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XR_PEER_WORK", QString::fromStdString(work.string()));
    env.insert("XR_PEER_CUR", QString::number(cur));
    env.insert("XR_PEER_TO", QString::number(to));
    if (fileLimit) env.insert("XR_PEER_FILE_LIMIT", QString::number(fileLimit));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    // /proc/self/exe is the running program itself. The first argument is needed because the peer
    // test carries the DISABLED_ prefix.
    p.start("/proc/self/exe", {"--gtest_also_run_disabled_tests", "--gtest_filter=StationPeer.*"});
    // Two minutes for starting a whole station; a child that takes longer is killed and waited
    // for, so none stays behind.
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        return "peer hung";
    }
    const std::string out = p.readAll().toStdString();
    const auto at = out.find("PEER[");
    if (at == std::string::npos || p.exitCode() != 0) return "peer failed: " + out;
    // "PEER[" has 5 characters. For "PEER[sent||ticks 99]" at position 0 the closing bracket is at
    // 19, and 19 - 0 - 5 gives the 14 characters between.
    return out.substr(at + 5, out.find("]\n", at) - at - 5);
}

// What station `c`'s message timer opens: text, sender and clip count; "" when nothing.
struct Opened {
    std::string text, sender;
    // -1 stands for no window at all, since 0 is a proper count for a message without clips.
    int clips = -1;
};
// Waits on `clips`, which the callback sets last, so text and sender are filled in when the wait
// ends. After five seconds without a window the result still has -1.
Opened WaitForMessage() {
    Opened o;
    WhenShown<links::Form_Message>([&](links::Form_Message& m) {
        o.text = m.RichTextBox1->Text();
        o.sender = m.Combo_Console->currentText().toStdString();
        o.clips = m.RichTextBox1->ObjectCount();
        m.close();
    });
    RunUntil([&] { return o.clips >= 0; });
    return o;
}

TEST(StationMessagesWindow, MessagesFromStationProcessesOfTheirOwn) {
    IxoReset ixo;
    Console two("Eng", 2, 3, 2);
    ASSERT_TRUE(two.w);
    // Held back while the peers send; otherwise station 2 could open the message before the
    // callback that reads and closes it is armed.
    two.w->Timer_Message->stop();

    // One message, with its clip cut at the 99th tick.
    ASSERT_EQ(RunPeer(two.Work(), 1, 2), "sent||ticks 99");
    // Starting the timer here is early enough: it cannot fire until WaitForMessage runs the event
    // loop, and by then the callback is set.
    two.w->Timer_Message->start();
    Opened o = WaitForMessage();
    EXPECT_EQ(o.text, "from station 1");
    EXPECT_EQ(o.sender, "#01: 01");
    EXPECT_EQ(o.clips, 1);
    EXPECT_FALSE(fs::exists(two.Work() / "Mes_Cn02.rtf"));
    EXPECT_FALSE(fs::exists(two.Work() / "Mes_Cn02.txt"));

    // Two senders before station 2 looks: the last one's message and name.
    two.w->Timer_Message->stop();
    // Each station has one message file, so station 3's send replaces both the text and the
    // sender's number before station 2 looks.
    ASSERT_EQ(RunPeer(two.Work(), 1, 2), "sent||ticks 99");
    ASSERT_EQ(RunPeer(two.Work(), 3, 2), "sent||ticks 99");
    two.w->Timer_Message->start();
    o = WaitForMessage();
    EXPECT_EQ(o.text, "from station 3");
    EXPECT_EQ(o.sender, "#03: 03");

    // A full disk: the sender says so and keeps its window; nothing arrives.
    two.w->Timer_Message->stop();
    // The clip alone is larger than 4096 bytes, so the send has to fail. "kept open" matters to
    // the user: the typed text and the recording are still there for another try.
    EXPECT_EQ(RunPeer(two.Work(), 1, 2, 4096),
              "kept open|The message could not be written into the work folder!|ticks 99");
    EXPECT_FALSE(fs::exists(two.Work() / "Mes_Cn02.rtf"));
}

TEST(StationMessagesWindow, TwoSendersToOneStationShowTheLastWithItsSender) {
    IxoReset ixo;
    Console two("Eng", 2, 3, 2);
    ASSERT_TRUE(two.w);
    two.w->Timer_Message->stop();
    // Sends in this process with station 2's own context. The sender is given by the third
    // argument, so the test needs no consoles for stations 1 and 3.
    core::AppContext ctx = two.st.ws.ctx;
    ASSERT_TRUE(links::WriteStationMessage(ctx, 2, 1, "{\\rtf1 from one}"));
    ASSERT_TRUE(links::WriteStationMessage(ctx, 2, 3, "{\\rtf1 from three}"));
    std::string text, sender;
    WhenShown<links::Form_Message>([&](links::Form_Message& m) {
        text = m.RichTextBox1->Text();
        sender = m.Combo_Console->currentText().toStdString();
        m.close();
    });
    // The timer is stopped, so this one call is what opens the window; it returns after the
    // callback has closed it.
    two.Messages().Timer_Message_Timer();
    EXPECT_EQ(text, "from three");
    EXPECT_EQ(sender, "#03: 03");
}

TEST(StationMessagesWindow, BadMessagesOpenNoWindowAndDoNotComeBack) {
    IxoReset ixo;
    Console two("Eng", 2, 3, 2);
    ASSERT_TRUE(two.w);
    two.w->Timer_Message->stop();
    // The first message has braces that never close, the second is no RTF at all. "\x7F" and "ELF"
    // are separate literals because a hex escape takes in each hex digit that follows, and E is
    // one.
    for (const std::string& bytes : {std::string("{\\rtf1 cut off {"), std::string("\x7F" "ELF")}) {
        testkit::WriteBytes(two.Work() / "Mes_Cn02.rtf", bytes);
        bool opened = false;
        // Closes a window that should not have opened, so a failure is reported rather than
        // leaving the test waiting in it.
        WhenShown<links::Form_Message>([&](links::Form_Message& m) {
            opened = true;
            m.close();
        });
        two.Messages().Timer_Message_Timer();
        QApplication::processEvents();
        EXPECT_FALSE(opened);
        // With the file gone the next tick has nothing to read, so a bad message cannot return
        // each second.
        EXPECT_FALSE(fs::exists(two.Work() / "Mes_Cn02.rtf"));
    }
    EXPECT_EQ(two.st.EmptyBoxes(), 0);
}

// The message and notes windows carry their own texts: nothing a person sees is empty, cut
// off or overlapping, and the recorder's buttons and the sound icon show installed pictures.
TEST(StationMessagesWindow, TheWindowsShowNoEmptyOrCutControlInEitherLanguage) {
    for (const char* lang : {"Rus", "Eng"}) {
        SCOPED_TRACE(lang);
        IxoReset ixo;
        Console one(lang, 1, 2, 1);
        ASSERT_TRUE(one.w);
        one.w->Timer_Message->stop();
        const auto none = [](const std::string&, const std::string&) { return std::string(); };
        std::vector<std::string> faults;
        // Starts false so that a message window that never opens fails the check below.
        bool pictures = false;
        WhenShown<links::Form_Message>([&](links::Form_Message& m) {
            faults = testkit::WindowFaults(m, none);
            pictures = !m.Command_Record->icon().isNull() && !m.Command_Stop->icon().isNull() &&
                       !m.Image1->pixmap().isNull();
            m.close();
        });
        one.w->Command_Message->click();
        EXPECT_TRUE(pictures);
        EXPECT_TRUE(faults.empty()) << testkit::Lines(faults);

        // Sent to the station under test itself, to see the same window a second time in its
        // receiving mode.
        ASSERT_TRUE(links::WriteStationMessage(one.st.ws.ctx, 1, 2, "{\\rtf1 Ready}"));
        WhenShown<links::Form_Message>([&](links::Form_Message& m) {
            faults = testkit::WindowFaults(m, none);
            m.close();
        });
        one.Messages().Timer_Message_Timer();
        EXPECT_TRUE(faults.empty()) << testkit::Lines(faults);

        one.w->Command_Syng->click();
        // Unlike the message window, the notes window does not hold up the click, so it is
        // examined directly, without a callback.
        ASSERT_TRUE(one.Messages().notesWindow);
        faults = testkit::WindowFaults(*one.Messages().notesWindow, none);
        EXPECT_TRUE(faults.empty()) << testkit::Lines(faults);
        one.Messages().notesWindow->close();
    }
}


TEST(StationMessagesWindow, TheNotesCommandListsTodaysNotesAndDeletes) {
    IxoReset ixo;
    Console two("Rus", 2, 2, 2);
    ASSERT_TRUE(two.w);
    const std::string examId = two.st.ws.store.ExamList[0].ExamId;
    // Writes one note file as a viewer would. Station and time go into the file name, the rest
    // into the contents, and all the notes refer to the same examination.
    auto note = [&](const std::string& surname, platform::LocalTime t, int station = 2) {
        links::ViewerNoteRecord n;
        n.icon = "NPR";
        n.organ = "Грудь";
        n.projection = "Прямая";
        n.surname = surname;
        n.examId = examId;
        n.note = "Повторить снимок";
        testkit::WriteBytes(two.Work() / links::ViewerNoteFileName(station, t),
                            links::EncodeViewerNote(n, two.st.ws.ctx.codePage));
    };
    const platform::LocalTime now = two.st.clock.Now();
    // Two notes that belong in the list, then two that do not: one from the day before and one for
    // station 1. The last has the same time as the first, so the station number alone keeps their
    // files apart.
    note("Иванов", {now.year, now.month, now.day, 9, 0, 0, 0});
    note("Петров", {now.year, now.month, now.day, 9, 5, 0, 0});
    note("Вчера", {now.year, now.month, now.day - 1, 9, 0, 0, 0});
    note("Другой", {now.year, now.month, now.day, 9, 0, 0, 0}, 1);
    // Makes the other examination current first; without this the check that opening the notes
    // changes it would prove nothing. SelectRow marks the row, and the click handler is then
    // called by hand.
    two.w->ListView_Exam->SelectRow(1);
    two.st.ws.book->ListView_Exam_ItemClick(1);

    two.w->Command_Syng->click();
    links::Form_FromViewer* n = two.Messages().notesWindow;
    ASSERT_TRUE(n);
    EXPECT_TRUE(n->isVisible());
    EXPECT_TRUE(n->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(n->windowTitle().toStdString(), "Заметки о пациентах");
    ASSERT_EQ(n->ListView1->topLevelItemCount(), 2);
    EXPECT_EQ(n->ListView1->headerItem()->text(0).toStdString(), "Зона исследования");
    // The zone is padded to ten characters before the slash: five letters and five blanks.
    EXPECT_EQ(n->ListView1->topLevelItem(0)->text(0).toStdString(), "Грудь     / Прямая");
    EXPECT_EQ(n->ListView1->topLevelItem(1)->text(1).toStdString(), "Петров");
    EXPECT_EQ(n->Text1->toPlainText().trimmed().toStdString(), "Повторить снимок");
    EXPECT_EQ(two.st.ws.store.ExamList[std::size_t(two.st.ws.store.CurExamIndex)].ExamId, examId)
        << "the first note's examination became the current one";

    // Deleting the last row selects the new last; deleting the only row empties the list.
    n->ListView1->setCurrentItem(n->ListView1->topLevelItem(1));
    n->Command_Delete->click();
    ASSERT_EQ(n->ListView1->topLevelItemCount(), 1);
    EXPECT_EQ(n->ListView1->currentItem(), n->ListView1->topLevelItem(0));
    n->Command_Delete->click();
    EXPECT_EQ(n->ListView1->topLevelItemCount(), 0);
    // A third press on the empty list must do nothing, and above all must not touch the files that
    // are not listed.
    n->Command_Delete->click();
    int left = 0;
    // Adds 1 for each note file: four were written and two deleted, so two are left.
    for (const auto& e : fs::directory_iterator(two.Work())) left += e.path().extension() == ".req";
    EXPECT_EQ(left, 2) << "yesterday's and the other station's notes stay";
    n->Command_Close->click();
}

TEST(StationMessagesWindow, TheXRayButtonPutsTheRowOnThePhysiciansConsole) {
    IxoReset ixo;
    Console capture("Eng", 1, 3, 1);
    // Checked before the next lines, which take over this console's work folder.
    ASSERT_TRUE(capture.w);
    Console physician("Eng", 2, 3, 2, capture.Work());
    Console assistant("Eng", 3, 3, 3, capture.Work());
    ASSERT_TRUE(physician.w && assistant.w);
    // Of the three consoles just the one in user mode 2 waits for rows; modes 1 and 3 leave this
    // timer off.
    EXPECT_TRUE(physician.w->Timer_ОжиданиеПослания->isActive());
    EXPECT_FALSE(assistant.w->Timer_ОжиданиеПослания->isActive()) << "physicians only";
    EXPECT_FALSE(capture.w->Timer_ОжиданиеПослания->isActive());
    const int rowsBefore = physician.w->ListView_Exam->RowCount();

    capture.w->Command_AddString->click();
    // The folder began with two examinations, so the new one has index 2, which the lines below
    // use.
    ASSERT_EQ(capture.st.ws.store.ExamCount, 3) << capture.st.Shown();
    capture.st.ReadyCamera();
    capture.st.ws.settings.LoginFlag = '1';
    capture.w->Command_XRay->click();
    const std::string examId = capture.st.ws.store.ExamList[2].ExamId;
    ASSERT_EQ(capture.st.ws.store.ExamList[2].imageTaken, 1) << capture.st.Shown();
    // Station number and examination id make up the name, so rows for different stations and
    // examinations do not overwrite each other.
    const fs::path row2 = capture.Work() / "Temp" / ("Add02" + examId + ".tmp");
    ASSERT_TRUE(fs::exists(row2));
    // Station 3 gets an identical copy of its own. Each receiver can then delete its file without
    // taking the row from the other.
    EXPECT_EQ(testkit::ReadBytes(row2), testkit::ReadBytes(capture.Work() / "Temp" / ("Add03" + examId + ".tmp")));
    EXPECT_EQ(fs::file_size(row2), 205u);

    // Called by hand, to take in the row without waiting for the timer.
    physician.Messages().Timer_ОжиданиеПослания_Timer();
    // Removed once taken; a file left here would be read again at the next tick.
    EXPECT_FALSE(fs::exists(row2));
    ASSERT_EQ(physician.w->ListView_Exam->RowCount(), rowsBefore + 1);
    // Column 11 holds the examination id, which finds the row wherever the sort order has put it.
    // A negative result means it is not in the list.
    const int row = physician.w->ListView_Exam->FindRow(11, examId);
    ASSERT_GE(row, 0);
    // Rows can stand at different positions in the two windows, so each side looks up its own
    // before the texts are compared.
    EXPECT_EQ(physician.w->ListView_Exam->Text(row, 2), capture.w->ListView_Exam->Text(capture.w->ListView_Exam->FindRow(11, examId), 2));
    EXPECT_EQ(physician.st.ws.store.ExamCount, 3) << "the list file read again";
    // The new row opens at once.
    physician.w->ListView_Exam->SelectRow(row);
    physician.st.ws.book->ListView_Exam_ItemClick(row);
    EXPECT_EQ(physician.st.ws.store.ExamList[std::size_t(physician.st.ws.store.CurExamIndex)].ExamId, examId);
    EXPECT_EQ(physician.st.EmptyBoxes(), 0) << physician.st.Shown();
}

TEST(StationMessagesWindow, TheFilterWarningShowsOneTickInTen) {
    IxoReset ixo;
    Console one("Eng", 1, 1, 1);
    ASSERT_TRUE(one.w);
    QLabel* label = one.w->Label_DataIsFiltred;
    EXPECT_EQ(label->font().family().toStdString(), "Arial");
    EXPECT_EQ(label->font().pointSize(), 36);
    EXPECT_TRUE(label->font().bold());
    EXPECT_EQ(label->text().toStdString(), "Data is filtered!");
    one.st.ws.store.ExamListFiltered = true;
    // Started by hand, as the flag is set here directly and not through the filter.
    one.w->Timer_DataIsFiltred->start();
    int visible = 0;
    for (int i = 0; i < 20; ++i) {
        one.Messages().Timer_DataIsFiltred_Timer();
        // isVisibleTo asks whether the label would show if the main window did, so the count does
        // not depend on the window being on screen.
        visible += label->isVisibleTo(one.w.get());
    }
    // Twenty ticks are two full rounds of ten. The count is therefore 2 wherever in its round the
    // counter started.
    EXPECT_EQ(visible, 2);
    one.st.ws.store.ExamListFiltered = false;
    // Ticks on with the filter off until the label is up or ten ticks have passed, then once more.
    // A warning that happens to be showing when the filter goes must not be left on the screen.
    for (int i = 0; i < 10 && !label->isVisibleTo(one.w.get()); ++i) one.Messages().Timer_DataIsFiltred_Timer();
    one.Messages().Timer_DataIsFiltred_Timer();
    EXPECT_FALSE(label->isVisibleTo(one.w.get()));
    EXPECT_FALSE(one.w->Timer_DataIsFiltred->isActive());
}

TEST(StationMessagesWindow, AWaitingListPickSetsTheGeneratorAndADoubleClickOpensTheCard) {
    IxoReset ixo;
    InstalledStation st("Eng");
    st.ws.settings.LoginFlag = '0';
    // Changes the third examination alone, so the values checked below can only have come from the
    // one picked in the waiting list.
    st.WriteExposedList(3, true, [](examstore::ExamRecord& r, int i) {
        if (i != 2) return;
        r.kv = 70;
        // In tenths, as the next field marks it: 125 is shown as 12.5 mAs.
        r.mas = 125;
        r.masTenths = 1;
    });
    auto w = st.LoadMainWindow();
    ASSERT_TRUE(w) << st.Shown();
    shell_test::GeneratorOnPty pty(st);
    ASSERT_TRUE(pty.started);
    shell::StationMessages& m = *shell::StationMessagesOf(st.ws);
    ASSERT_EQ(w->ListView_Add->RowCount(), 1);
    const std::string examId = st.ws.store.ExamList[2].ExamId;
    // Starts from a different examination, so that the pick has something to change.
    w->ListView_Exam->SelectRow(0);
    st.ws.book->ListView_Exam_ItemClick(0);

    // Emits the signal a mouse click on the first row would give, with the index taken from the
    // list's own model.
    emit w->ListView_Add->clicked(w->ListView_Add->Model().index(0, 0));
    EXPECT_EQ(st.ws.store.ExamList[std::size_t(st.ws.store.CurExamIndex)].ExamId, examId);
    EXPECT_EQ(w->Text_Ochered->text().toStdString(), "  70 kV    12.5 mAs");
    EXPECT_FALSE(w->Combo_ObjExamL->currentText().isEmpty());
    EXPECT_FALSE(w->Combo_ViewDirectL->currentText().isEmpty());
    // The optional is checked before it is read. Byte 3 of the packet carries the kV, so 70 there
    // shows that the picked values reached the generator and not just the text field.
    ASSERT_TRUE(pty.generator.LastSetPacket()) << st.Shown();
    EXPECT_EQ((*pty.generator.LastSetPacket())[3], 70);

    bool card = false;
    // Has to be queued before the action is triggered: the card is modal, and trigger() returns
    // after it closes. The zero timer fires inside the card's own event loop, where the card is
    // the active modal window.
    QTimer::singleShot(0, [&] {
        if (auto* c = dynamic_cast<datacard::Form_DataExam*>(QApplication::activeModalWidget())) {
            card = true;
            c->close();
        }
    });
    w->ListView_Add->SelectRow(0);
    QAction* take = w->Toolbar31->findChild<QAction*>("task_load");
    ASSERT_TRUE(take);
    EXPECT_TRUE(take->isEnabled());
    take->trigger();
    EXPECT_TRUE(card) << st.Shown();

    // Sorting flips at each click on one column.
    m.ListView_Add_ColumnClick(2);
    m.ListView_Add_ColumnClick(2);
    // A row whose examination left the book.
    w->ListView_Exam->RemoveRow(w->ListView_Exam->FindRow(11, examId));
    // Drops the earlier texts so that Shown() holds just the answer to this click. The row was
    // removed from the examination list but still stands in the waiting list.
    st.boxes.Clear();
    emit w->ListView_Add->clicked(w->ListView_Add->Model().index(0, 0));
    EXPECT_EQ(st.Shown(), "Examination is not found");
    // An empty list says nothing in English.
    w->ListView_Add->Clear();
    st.boxes.Clear();
    take->trigger();
    EXPECT_EQ(st.Shown(), "");
    st.ws.ctx.LangCode = "RUS";  // compared in capitals
    // The same action on the same empty list, now in Russian: the two runs differ in the language
    // code alone.
    take->trigger();
    EXPECT_EQ(st.Shown(), "Список очередников пуст!");
}

}  // namespace
}  // namespace links_test

namespace links_test {
namespace {

namespace fs = std::filesystem;

// For a person to look at: both modes of the message window, the notes window and the
// waiting list with a pick, in both languages.
class StationMessageScreens : public ::testing::TestWithParam<std::string> {};

TEST_P(StationMessageScreens, DISABLED_Screenshots) {
    // The language sets up the station, picks the texts and goes to each screenshot call.
    const std::string lang = GetParam();
    IxoReset ixo;
    InstalledStation st(lang);
    st.ws.settings.LoginFlag = '0';
    st.ws.settings.ConsoleNum = 3;
    st.ws.settings.ConsoleCur = 1;
    st.WriteExposedList(4, true, [](examstore::ExamRecord& r, int i) {
        // One surname for each of the four examinations; raising the number in WriteExposedList
        // needs more names here, as `i` indexes this array.
        const char* names[] = {"Volkova", "Orlov", "Smirnov", "Kuznetsova"};
        r.surname = names[i];
        r.firstName = i % 2 ? "Ivan" : "Anna";
        r.kv = 70;
        r.mas = 125;
        r.masTenths = 1;
    });
    auto w = st.LoadMainWindow();
    ASSERT_TRUE(w) << st.Shown();
    w->move(0, 0);
    w->show();
    shell::StationMessages& m = *shell::StationMessagesOf(st.ws);
    w->Timer_Message->stop();

    WhenShown<links::Form_Message>([&](links::Form_Message& f) {
        f.RichTextBox1->setPlainText(lang == "Rus" ? "Пациентка Кузнецова ждёт в кабинете 2. " : "Mrs Kuznetsova waits in room 2. ");
        // setPlainText leaves the cursor at the start, so without this the speaker picture would
        // come before the text.
        f.RichTextBox1->moveCursor(QTextCursor::End);
        f.RichTextBox1->InsertSound(SecondOfTone());
        // Nothing is being recorded; the value just shows the bar partly filled.
        f.ProgressBar1->setValue(40);
        testkit::ShootScreen("message_send", lang);
        f.close();
    });
    w->Command_Message->click();

    platform::rtf::Document doc;
    // One paragraph with a text run. The clip is added below as a second run, since a run holds
    // either text or an object here.
    doc.paragraphs.push_back({{}, {platform::rtf::Run{{}, lang == "Rus" ? "Снимок готов, можно описывать." : "The image is ready to report.", {}}}});
    platform::rtf::Embedded clip;
    clip.wav = SecondOfTone();
    doc.paragraphs[0].runs.push_back({{}, {}, clip});
    // From station 2 to station 1, the one on the screen, so the tick below opens it in receiving
    // mode.
    ASSERT_TRUE(links::WriteStationMessage(st.ws.ctx, 1, 2, platform::rtf::WriteRtf(doc, st.ws.ctx.codePage)));
    WhenShown<links::Form_Message>([&](links::Form_Message& f) {
        testkit::ShootScreen("message_received", lang);
        f.close();
    });
    m.Timer_Message_Timer();

    for (int i = 0; i < 4; ++i) {
        links::ViewerNoteRecord n;
        n.icon = "NPR";
        n.organ = lang == "Rus" ? "Грудь" : "Chest";
        n.projection = lang == "Rus" ? "Прямая" : "Frontal";
        n.surname = st.ws.store.ExamList[std::size_t(i)].surname;
        n.firstName = i % 2 ? "Ivan" : "Anna";
        n.birthDate = "12.05.1970";
        n.sex = i % 2 ? "M" : "F";
        n.examId = st.ws.store.ExamList[std::size_t(i)].ExamId;
        n.note = lang == "Rus" ? "Повторить с поднятыми руками" : "Repeat with the arms raised";
        const platform::LocalTime now = st.clock.Now();
        // `i` serves as the minute, from 9:00 to 9:03, which gives the four notes different file
        // names. They must be written before the notes command is clicked, as it lists what is in
        // the folder at that time.
        testkit::WriteBytes(st.Work() / links::ViewerNoteFileName(1, {now.year, now.month, now.day, 9, i, 0, 0}),
                            links::EncodeViewerNote(n, st.ws.ctx.codePage));
    }
    w->Command_Syng->click();
    ASSERT_TRUE(m.notesWindow);
    m.notesWindow->move(300, 300);
    testkit::ShootScreen("viewer_notes", lang);
    m.notesWindow->close();

    // Brings the second tab to the front before the pick and the screenshot.
    w->SSTab2->setCurrentIndex(1);
    emit w->ListView_Add->clicked(w->ListView_Add->Model().index(0, 0));
    testkit::ShootScreen("waiting_list", lang);
}

// Runs the screenshots once for each language; GetParam() returns the string given here.
INSTANTIATE_TEST_SUITE_P(Languages, StationMessageScreens, ::testing::Values("Rus", "Eng"));

}  // namespace
}  // namespace links_test
