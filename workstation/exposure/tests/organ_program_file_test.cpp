/*
 * Exercises the lookup of organ programs and the creation of their template against real ini
 * files. The tests write files through `Organ`, call the function under test with the shared `ctx`
 * and compare file names or contents. Because lookups keep answers between calls, the tests also
 * change the folder between two calls and expect the second answer to differ. The last test adds a
 * second process, which opens a program and reports over pipes, so its steps depend on their
 * order.
 */
#include "workstation/exposure/organ_program_file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

#include "catalogue_station.h"
#include "platform/sys/files.h"

namespace exposure_test {
namespace {

using exposure::CreateOrganTemplate;
using exposure::FindOrganProgram;
using exposure::OrganLookup;
using exposure::OrganProgramPath;

class OrganProgramFileTest : public Station {};

TEST_F(OrganProgramFileTest, LookupChainTakesTheFirstFileThatExists) {
    // `how` narrows the chain: {} walks all of it, a true first flag leaves out the shared file,
    // and a true second flag leaves out the step from projection 4 to projection 3.
    struct Case {
        const char* name;
        std::vector<const char*> files;
        int exam, projection;
        OrganLookup how;
        const char* expected;  // file name, or "" for none
    };
    // Examination 7, projection 2 tries OrganAuto07_02.ini, then OrganAuto07_01.ini, then
    // OrganAutoOther.ini. Files of examination 8 and the template lie in some folders as decoys
    // that must not be picked.
    const std::vector<Case> cases = {
        {"own file",
         {"OrganAuto07_02.ini", "OrganAuto07_01.ini", "OrganAutoOther.ini"},
         7,
         2,
         {},
         "OrganAuto07_02.ini"},
        {"only the examination's file",
         {"OrganAuto07_01.ini", "OrganAutoOther.ini"},
         7,
         2,
         {},
         "OrganAuto07_01.ini"},
        {"neither: the shared file",
         {"OrganAutoOther.ini", "OrganAuto08_02.ini"},
         7,
         2,
         {},
         "OrganAutoOther.ini"},
        {"nothing at all", {"OrganAutoOtherTemp.ini", "OrganAuto08_02.ini"}, 7, 2, {}, ""},
        {"projection 4 takes projection 3",
         {"OrganAuto07_03.ini", "OrganAuto07_01.ini"},
         7,
         4,
         {},
         "OrganAuto07_03.ini"},
        {"projection 5 goes to projection 1",
         {"OrganAuto07_03.ini", "OrganAuto07_01.ini"},
         7,
         5,
         {},
         "OrganAuto07_01.ini"},
        {"acquisition order skips projection 3",
         {"OrganAuto07_03.ini", "OrganAuto07_01.ini"},
         7,
         4,
         {false, true},
         "OrganAuto07_01.ini"},
        {"dose order skips the shared file", {"OrganAutoOther.ini"}, 7, 2, {true, false}, ""},
        {"two-digit names", {"OrganAuto12_09.ini"}, 12, 9, {}, "OrganAuto12_09.ini"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with an empty folder; otherwise OrganAuto07_02.ini from the first case
        // would also win the second, which expects OrganAuto07_01.ini.
        fs::remove_all(App() / "Organ");
        fs::create_directories(App() / "Organ");
        for (const char* f : c.files) Write(Organ(f), "[View]\nGammaDefault=1\n");
        std::string found = FindOrganProgram(ctx, c.exam, c.projection, c.how);
        // The conditional yields a std::string, so the comparison is by text and not by the
        // address held in `expected`.
        EXPECT_EQ(found.empty() ? "" : fs::path(found).filename().string(), c.expected);
    }
}

TEST_F(OrganProgramFileTest, PathOfAPairWithoutProgramIsTheMainSettingsFile) {
    // Where FindOrganProgram answers with an empty string, OrganProgramPath falls back to the main
    // settings file, so its callers get a path even for a pair without a program.
    EXPECT_EQ(OrganProgramPath(ctx, 7, 2), ctx.MainIniPath);
    Write(Organ("organauto07_01.ini"), "");  // made by hand, other letter case
    // The match ignores letter case, yet the path comes back in the standard spelling and not as
    // the file was written. Projection 2 reaches this file through the fallback to projection 1.
    EXPECT_EQ(fs::path(OrganProgramPath(ctx, 7, 2)).filename().string(), "OrganAuto07_01.ini");
}

TEST_F(OrganProgramFileTest, TemplateHoldsEveryKeyInOrder) {
    CreateOrganTemplate(ctx);
    // The whole text is compared, so adding, renaming or moving a key in the template means
    // changing it here too. PointNum=21 has to agree with the pairs Point00 to Point20.
    std::string expected =
        "[MAIN]\nOrganName=\nProjectionName=\n"
        "[Preprocessing]\nOffShad=0\nTypeDistortion=1\nOffDistortion=0\nFreqDistortion=100\nChangeFild=0\n"
        "SourceLeftFild=0\nSourceTopFild=0\nSourceWidthFild=370\nSourceHeightFild=370\nBinning=1\n"
        "ReadFrequency=4\nResolution=5400\nTreshDeArt=100\nCalcHistMode=0\nSquare=45\nHistTreshold=1000\n"
        "TreshDivAuto=25\nRatioAuto=5\nHistEmission=20\nModeFilt=00\nKoeffDiv=1\nKoeffMult=1\nUseWaveLet=0\n"
        "WaveLetMultiplier=10\nAnkleFill=10\n"
        "[View]\nGammaDefault=100\nNegativDefault=0\nHFDefault=0\nRotateDefault=0\nModeZoom=0\n"
        "[FiltrPreproc_AAB]\nLeft=10\nTop=10\nWidth=32\nHeight=32\nDiffScale=100\nSlope=10\n"
        "[FiltrPreproc_Fourie]\nType=1\nPointNum=21\n"
        "Point00f=0\nPoint00g=100\nPoint01f=1\nPoint01g=100\nPoint02f=15\nPoint02g=100\n"
        "Point03f=2100\nPoint03g=100\nPoint04f=2800\nPoint04g=100\nPoint05f=3500\nPoint05g=100\n"
        "Point06f=4200\nPoint06g=100\nPoint07f=4900\nPoint07g=100\nPoint08f=5600\nPoint08g=100\n"
        "Point09f=6300\nPoint09g=100\nPoint10f=7000\nPoint10g=100\nPoint11f=7700\nPoint11g=100\n"
        "Point12f=8400\nPoint12g=100\nPoint13f=9100\nPoint13g=100\nPoint14f=9800\nPoint14g=100\n"
        "Point15f=10000\nPoint15g=100\nPoint16f=10001\nPoint16g=0\nPoint17f=11900\nPoint17g=0\n"
        "Point18f=12600\nPoint18g=0\nPoint19f=13300\nPoint19g=0\nPoint20f=14000\nPoint20g=0\n"
        "[FiltrView_Convolution]\nApert=6\nKoefS=100\nKoefHF=100\nShift=0\n"
        "[Generator]\nkV=40\nkV_small=40\nkV_large=40\nmAs=10\nmAs_small=10\nmAs_large=10\nmAs_ideal=10\n"
        "mAs_ideal_small=10\nmAs_ideal_large=10\ntime_ideal=10\ntime_ideal_small=10\ntime_ideal_large=10\n"
        "Focus=L\nAEC=N\nOSTechnik=BWR\nDensity=0\nDensity_small=-1\nDensity_large=3\nLongTime=0\n"
        "OrganButton=0\nDoseKoeff_m10_00=10\nDoseKoeff_m10_03=10\nDoseKoeff_m10_08=10\nDoseKoeff_m10_13=10\n"
        "DoseKoeff_m10_19=10\nDoseKoeff_m10_small=10\nDoseKoeff_m10_norm=10\nDoseKoeff_m10_large=10\n"
        "[Collimator]\nWidth=35\nHeigth=35\nFFA=120\nFilter=0\nFilter12=1\n"
        "[Demo]\nPathDemoFile=\n";
    EXPECT_EQ(Text(Organ("OrganAutoOtherTemp.ini")), expected);
}

TEST_F(OrganProgramFileTest, ExistingTemplateIsLeftAloneAndARemovedOneComesBack) {
    // An empty file is enough to block creation: existence decides, not content.
    Write(Organ("OrganAutoOtherTemp.ini"), "");
    CreateOrganTemplate(ctx);
    EXPECT_EQ(Text(Organ("OrganAutoOtherTemp.ini")), "");

    fs::remove(Organ("OrganAutoOtherTemp.ini"));
    // Creation must work again within the same process, so it cannot be a step done once per run.
    // The non-empty OSTechnik value shows that the defaults were really written.
    CreateOrganTemplate(ctx);
    EXPECT_EQ(Key(Organ("OrganAutoOtherTemp.ini"), "Demo", "PathDemoFile"), "");
    EXPECT_EQ(Key(Organ("OrganAutoOtherTemp.ini"), "Generator", "OSTechnik"), "BWR");
    // The template is never an organ program.
    EXPECT_EQ(FindOrganProgram(ctx, 3, 1), "");
}

// The answers of a settled folder are kept, so each must follow the folder's changes at once,
// and a program another process holds for writing is found once it lets go.
TEST_F(OrganProgramFileTest, TheAnswerFollowsTheFolderAndAProgramItsWriterHeld) {
    Write(Organ("OrganAutoOther.ini"), "");
    // Lets the folder's last change grow old enough for answers to be kept; without the pause the
    // lookups below might not meet a kept answer at all.
    const auto settle = [] { std::this_thread::sleep_for(std::chrono::milliseconds(30)); };
    const auto found = [&] { return fs::path(FindOrganProgram(ctx, 7, 2)).filename().string(); };
    settle();
    EXPECT_EQ(found(), "OrganAutoOther.ini");
    EXPECT_EQ(found(), "OrganAutoOther.ini");
    Write(Organ("OrganAuto07_02.ini"), "");
    // No pause here on purpose: the new file must win over the kept answer immediately, and the
    // removal below is checked the same way.
    EXPECT_EQ(found(), "OrganAuto07_02.ini") << "made";
    settle();
    EXPECT_EQ(found(), "OrganAuto07_02.ini");
    fs::remove(Organ("OrganAuto07_02.ini"));
    EXPECT_EQ(found(), "OrganAutoOther.ini") << "removed";

    Write(Organ("OrganAuto07_01.ini"), "");
    settle();
    // `held` carries the child's report to the parent and `go` the parent's release to the child.
    // Both must exist before the fork so that the two processes share them.
    int held[2], go[2];
    ASSERT_EQ(::pipe(held), 0);
    ASSERT_EQ(::pipe(go), 0);
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        const int fd =
            platform::OpenFileFd(Organ("OrganAuto07_01.ini").string(), platform::OpenMode::ReadWriteExisting);
        char c = fd >= 0 ? 'y' : 'n';
        // The child reports 'y' or 'n' and then blocks in the read, keeping its descriptor open
        // until the parent writes to `go`. _exit ends it without running the exit handlers
        // inherited from the test process.
        if (::write(held[1], &c, 1) != 1 || ::read(go[0], &c, 1) != 1) _exit(1);
        _exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(held[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');
    EXPECT_EQ(found(), "OrganAutoOther.ini") << "held by its writer";
    ASSERT_EQ(::write(go[1], "x", 1), 1);
    int status = 0;
    // Waiting for the child to end guarantees that its descriptor is closed before the next
    // lookup. The folder's files are the same as during the hold, so the shared file found then
    // must not have been kept as the answer.
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    EXPECT_EQ(found(), "OrganAuto07_01.ini") << "let go";
    for (int fd : {held[0], held[1], go[0], go[1]}) ::close(fd);
}

}  // namespace
}  // namespace exposure_test
