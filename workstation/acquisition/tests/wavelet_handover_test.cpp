// The hand-over to the outside denoiser: its files, keys, refusals and the poll's timing,
// with stand-in denoisers started as real processes.
#include "workstation/acquisition/wavelet_handover.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <functional>
#include <thread>

#include "acquisition_fixture.h"
#include "core/settings_access.h"
#include "testkit/temp_dir.h"

namespace acquisition::testing {
namespace {

// The program's clock standing still; each second slept may run a step of the test.
class PollClock final : public platform::Clock {
  public:
    platform::LocalTime Now() const override { return manual.Now(); }
    platform::LocalTime UtcNow() const override { return manual.UtcNow(); }
    std::int64_t MonotonicMs() const override { return manual.MonotonicMs(); }
    // The clock is moved before the step runs, and the step gets the number of the second,
    // starting with 1. Baseline() resets slept but not seconds.
    void Sleep(int ms) override {
        manual.AdvanceMs(ms);
        slept += ms;
        if (ms == 1000 && onSecond) onSecond(++seconds);
    }
    platform::ManualClock manual;
    std::function<void(int)> onSecond;
    int seconds = 0;
    std::int64_t slept = 0;
};

class Handover : public Station {
  protected:
    // The context points at the fixture's own clock, so the waits of RunWaveletDenoise pass
    // through PollClock.
    Handover() {
        ctx.clock = &clock;
        source = (App() / "IXO" / "0012024031409300000").string();
        fs::create_directories(App() / "IXO");
        Baseline();
    }
    // The source, the denoiser with its settings file, nothing of an earlier run.
    void Baseline() {
        testkit::WriteBytes(source + ".ixo", std::string(4096, 'x'));
        Denoiser("");
        testkit::WriteBytes(App() / "WtDenoise.ini", "[FILE]\r\nfExt=_Dn\r\n");
        // Emptying the main settings keeps a key set by one refusal case from reaching the next.
        testkit::WriteBytes(ctx.MainIniPath, "");
        // remove_all is needed because one refusal case turns DNSource_Dn.ixo into a folder with
        // content, which a plain remove would leave in place.
        for (const char* f : {"started", "DNSource_Dn.ixo", "DNSource.ixo", "wavelet.log"})
            fs::remove_all(App() / f);
        clock.slept = 0;
    }
    // A stand-in denoiser that notes its start and then runs `script`.
    void Denoiser(const std::string& script, const std::string& name = "WtDenoise") {
        // The script changes to its own folder first, so the file "started" lands beside it
        // whatever working folder the process inherits.
        const fs::path file = App() / name;
        testkit::WriteBytes(file, "#!/bin/sh\ncd \"$(dirname \"$0\")\" || exit 0\ntouch started\n" + script);
        ::chmod(file.c_str(), 0755);
    }
    // The denoiser is a real process that PollClock does not govern, so this looks for its mark in
    // real time every 10 ms. Started(100) makes 11 looks before it answers false.
    bool Started(int waitMs) const {
        for (int i = 0; i <= waitMs / 10; ++i) {
            if (fs::exists(App() / "started")) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    bool Run(std::string& result) {
        return RunWaveletDenoise(ctx, source, result, 3, 25, WaveletRegion{}, 100, 0, 100);
    }
    std::string Logged() const { return GetIn((App() / "wavelet.log").string(), "TIME", "Time(s)"); }

    PollClock clock;
    std::string source;
};

// The file appears inside the fifth Sleep, before the poll counts that second. The count then
// becomes 5, the loop sees the file and ends, and the closing wait brings the sum to 8000 ms.
TEST_F(Handover, ResultWrittenDuringTheFifthSecondGivesTimeFiveAndThreeSecondsMore) {
    std::string result;
    clock.onSecond = [&](int second) {
        if (second == 5) testkit::WriteBytes(App() / "DNSource_Dn.ixo", "IXO");
    };
    EXPECT_TRUE(Run(result));
    EXPECT_EQ(result, ctx.AppPath + "\\DNSource_Dn");
    EXPECT_EQ(Logged(), "5");
    EXPECT_EQ(clock.slept, 5000 + 3000);
    EXPECT_TRUE(Started(2000));
    EXPECT_EQ(testkit::ReadBytes(App() / "DNSource.ixo"), std::string(4096, 'x'));
    // The keys in the order the denoiser's settings list them, the region −1 without one.
    EXPECT_EQ(
        testkit::ReadBytes(App() / "WtDenoise.ini"),
        "[FILE]\r\nfExt=_Dn\r\nfName=" + ctx.AppPath +
            "\\DNSource.ixo\r\n[WAVELET]\r\nwDecompLevel=3\r\nwThr_coeff=25\r\n[ROI]\r\nrROIx=-1\r\n"
            "rROIy=-1\r\nrROIw=-1\r\nrROIh=-1\r\n[SHARP]\r\nwSharp=100\r\nFreqMin=0\r\nFreqMax=100\r\n");
}

// The loop stops when its count reaches the delay of 4. The log and the closing wait come even
// without a result, and the final look for the file gives false.
TEST_F(Handover, ADenoiserThatNeverWritesEndsTheCallAfterTheDelayAndThreeSeconds) {
    Set("Preprocessing", "WaveLetDelay", "4");
    std::string result;
    EXPECT_FALSE(Run(result));
    EXPECT_EQ(Logged(), "4");
    EXPECT_EQ(clock.slept, 4000 + 3000);
}

// The poll asks whether the file exists, not whether it is filled. Left in place, the empty file
// would end the poll at 0 seconds and make the call return true; the logged 2 shows the whole
// delay was waited.
TEST_F(Handover, AnEmptyResultLeftFromAnEarlierRunIsRemovedBeforeTheStart) {
    Set("Preprocessing", "WaveLetDelay", "2");
    testkit::WriteBytes(App() / "DNSource_Dn.ixo", "");
    std::string result;
    EXPECT_FALSE(Run(result));
    EXPECT_EQ(Logged(), "2");
    EXPECT_FALSE(fs::exists(App() / "DNSource_Dn.ixo"));
}

TEST_F(Handover, RefusalsStartNothingAndWriteNoKeys) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
    };
    const Case cases[] = {
        {"no source", [&] { fs::remove(source + ".ixo"); }},
        {"empty source", [&] { testkit::WriteBytes(source + ".ixo", ""); }},
        {"name climbing out", [&] { Set("Preprocessing", "WaveLetName", "..\\x"); }},
        {"name with a folder", [&] { Set("Preprocessing", "WaveLetName", "a/b"); }},
        {"no program", [&] { Set("Preprocessing", "WaveLetName", "Other"); }},
        {"empty settings file", [&] { testkit::WriteBytes(App() / "WtDenoise.ini", ""); }},
        {"suffix naming another folder",
         [&] { testkit::WriteBytes(App() / "WtDenoise.ini", "[FILE]\r\nfExt=\\..\\IXO\\x\r\n"); }},
        {"old result that cannot be removed",
         [&] { fs::create_directories(App() / "DNSource_Dn.ixo" / "inside"); }},
    };
    // Each case starts from a complete setup and spoils one thing, so the refusal can come from
    // nothing else.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Baseline();
        c.arrange();
        // The settings are read after the arrangement because two cases rewrite that very file.
        const std::string before = testkit::ReadBytes(App() / "WtDenoise.ini");
        std::string result;
        EXPECT_FALSE(Run(result));
        EXPECT_EQ(testkit::ReadBytes(App() / "WtDenoise.ini"), before);
        // No sleep at all means the call returned before its poll.
        EXPECT_EQ(clock.slept, 0);
        EXPECT_FALSE(Started(100));
    }
}

TEST_F(Handover, AnotherConfiguredNameAndSuffixAreUsed) {
    Set("Preprocessing", "WaveLetName", "Denoise-2");
    Denoiser("", "Denoise-2");
    testkit::WriteBytes(App() / "Denoise-2.ini", "[FILE]\r\nfExt=_N2\r\n");
    // The result is written at the first second under the configured suffix; had the call waited
    // for DNSource_Dn.ixo, it would run on to the full delay.
    clock.onSecond = [&](int) { testkit::WriteBytes(App() / "DNSource_N2.ixo", "IXO"); };
    std::string result;
    EXPECT_TRUE(Run(result));
    EXPECT_EQ(result, ctx.AppPath + "\\DNSource_N2");
    EXPECT_EQ(Logged(), "1");
    EXPECT_EQ(GetIn((App() / "Denoise-2.ini").string(), "WAVELET", "wThr_coeff"), "25");
}

}  // namespace
}  // namespace acquisition::testing
