// The organ program values of one examination as one exposure setting reads them: the
// generator values, stand codes, collimator field, distance, filter and calibration, from a
// 60 KB main settings file with the examination's organ program, and without one (the
// generator and collimator ini fallbacks).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "core/app_context.h"
#include "core/station_settings.h"
#include "platform/sys/codepage.h"
#include "testkit/temp_dir.h"
#include "workstation/exposure/organ_program_params.h"

namespace {

namespace fs = std::filesystem;
using namespace exposure;

// Builds a complete settings folder in the constructor, so ReadAll can run against it unchanged in
// every round. withOrganProgram decides one thing only: whether Organ/OrganAuto07_02.ini exists.
// The main, generator and collimator files are the same in both cases.
struct Station {
    explicit Station(bool withOrganProgram) {
        // Creates app and app/Organ in one call. The ini files and the template copy below need
        // both folders to be there.
        fs::create_directories(dir / "app" / "Organ");
        ctx.AppPath = (dir / "app").string();
        ctx.MainIniPath = ctx.AppPath + "/Lumbra.Ini";
        ctx.WorkPath = ctx.AppPath;
        settings.GeneratorIniPath = ctx.AppPath + "/gen.ini";
        settings.CollimatorIniPath = ctx.AppPath + "/coll.ini";
        settings.MeasureMaxSizeMm = 370;

        // About 60 KB of settings in 40 sections, the keys the readers want among them.
        std::string main;
        // The size is tested only between sections, so the filler ends past 60000 bytes by less
        // than one section.
        for (int s = 0; main.size() < 60000; ++s) {
            main += "[Section" + std::to_string(s) + "]\r\n";
            for (int k = 0; k < 60; ++k)
                main += "Key" + std::to_string(k) + "=value " + std::to_string(s * k) + "\r\n";
        }
        // Appended after the filler, so a scan from the top of the file passes all the numbered
        // sections before it meets these.
        main +=
            "[Generator]\r\nkVsmall_large_auto=1\r\nkVsmall_auto=-10\r\nmAssmall_large_auto=0\r\n"
            "[Collimator]\r\nFFA=115\r\nFilter=0\r\nFilter12=1\r\nFilterOnlyAge=0\r\nsm_per_code32=10\r\n"
            "sm_shift=2\r\nChangeWidthAndHeight=0\r\n[ExamParamDefault]\r\nkVXray=60\r\nmAsXRay=20\r\n"
            "WALLorTABLE=WOR\r\n[OS_Technique]\r\nCodeTABLEBUCKYRASTR(BWR)=0\r\nCodeTABLEBUCKY(BOR)=1\r\n"
            "CodeWALLRASTR(WWR)=2\r\nCodeWALL(WOR)=3\r\n";
        testkit::WriteBytes(ctx.MainIniPath, main);
        // The 07_02 in the key names is the pair 7, 2 that ReadAll passes, each number padded to
        // two digits. Change one and the other must follow.
        testkit::WriteBytes(
            settings.GeneratorIniPath,
            "[OrganAutomatic]\r\nkV07_02=66\r\nmAsInd07_02=5\r\nFocusInd07_02=1\r\nFieldInd07_02=1\r\n"
            "OSTechnik07_02=BWR\r\nDensity07_02=0\r\n");
        testkit::WriteBytes(settings.CollimatorIniPath,
                            "[OrganAutomatic]\r\nPosition1_07_02=30\r\nPosition2_07_02=40\r\n"
                            "[Calibration]\r\nSaturationPoint=60\r\n");
        // A rising table in steps of 20: entry 0 is 10, entry 1 is 30, entry 26 is 530.
        // MasStepCount must match the number of entries filled here.
        for (int i = 0; i < 27; ++i) tables.MasStepTable[i] = 10 + i * 20;
        tables.MasStepCount = 27;
        // The template has to be written first: copy_file throws if OrganAutoOtherTemp.ini is
        // missing, and also if the target already exists. ctx must have its paths by now.
        if (withOrganProgram) {
            CreateOrganTemplate(ctx);
            fs::copy_file(dir / "app" / "Organ" / "OrganAutoOtherTemp.ini",
                          dir / "app" / "Organ" / "OrganAuto07_02.ini");
        }
    }

    // Makes one full round of reads, all for the pair 7, 2. Each result goes through DoNotOptimize
    // so the compiler cannot drop the call.
    void ReadAll(benchmark::State& state) {
        std::int32_t first = 0, second = 0, sw = 0, sh = 0, ffa = 0, filter = 0, cm = 0, shift = 0;
        benchmark::DoNotOptimize(OrganKv(ctx, settings, 7, 2, 1));
        benchmark::DoNotOptimize(OrganMasIndex(ctx, settings, tables, 7, 2, 1));
        benchmark::DoNotOptimize(OrganFocus(ctx, settings, 7, 2));
        benchmark::DoNotOptimize(OrganDensity(ctx, settings, 7, 2, 1));
        benchmark::DoNotOptimize(OrganAecField(ctx, settings, 7, 2));
        benchmark::DoNotOptimize(OrganButtonCode(ctx, 7, 2));
        benchmark::DoNotOptimize(OrganStandTechnique(ctx, settings, 7, 2));
        // Summed so that one sink depends on all four codes; the total itself has no meaning.
        benchmark::DoNotOptimize(StandCodeBwr(ctx, settings) + StandCodeBor(ctx, settings) +
                                 StandCodeWwr(ctx, settings) + StandCodeWor(ctx, settings));
        benchmark::DoNotOptimize(OrganCollimatorField(ctx, settings, 7, 2, first, second, sw, sh));
        benchmark::DoNotOptimize(OrganCollimatorFfaFilter(ctx, 7, 2, ffa, filter, 40));
        benchmark::DoNotOptimize(CollimatorDacScale(ctx, cm, shift));
        benchmark::DoNotOptimize(CollimatorSaturationPoint(ctx, settings));
        // Assigned, not added, so the report shows the last round's value. ffa starts at 0 in each
        // round, so 0 there means the call stored nothing else.
        state.counters["ffa"] = ffa;
    }

    testkit::TempDir dir;
    core::AppContext ctx;
    core::StationSettings settings;
    ExposureTables tables;
};

void BM_ExposureValuesWithOrganProgram(benchmark::State& state) {
    // Built before the loop, so writing the files is not timed.
    Station st(true);
    for (auto _ : state) st.ReadAll(state);
}
BENCHMARK(BM_ExposureValuesWithOrganProgram)->Unit(benchmark::kMillisecond);

void BM_ExposureValuesFromFallbackFiles(benchmark::State& state) {
    // With false no OrganAuto07_02.ini is made, while the 07_02 keys in gen.ini and coll.ini are
    // still there to be read.
    Station st(false);
    for (auto _ : state) st.ReadAll(state);
}
BENCHMARK(BM_ExposureValuesFromFallbackFiles)->Unit(benchmark::kMillisecond);

}  // namespace
