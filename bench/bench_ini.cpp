// The ini engine under the loads the programs put on it: settings reads from a full main
// settings file (no cache, so each read parses the file), write-backs of the Save readers,
// and log entries added to a log that has grown to its 1 MB limit.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/app_context.h"
#include "core/settings_access.h"
#include "platform/sys/ini.h"
#include "testkit/temp_dir.h"

namespace {

constexpr int kSections = 40;
constexpr int kKeys = 470;

struct SettingsFile {
    testkit::TempDir dir;
    core::AppContext ctx;
    std::vector<std::pair<std::string, std::string>> keys;  // section, key

    SettingsFile() {
        ctx.MainIniPath = (dir / "Lumbra.Ini").string();
        std::string text;
        for (int s = 0, k = 0; s < kSections; ++s) {
            std::string section = "Section" + std::to_string(s);
            text += "[" + section + "]\r\n";
            int inSection = kKeys / kSections + (s < kKeys % kSections ? 1 : 0);
            for (int i = 0; i < inSection; ++i, ++k) {
                std::string key = "SettingKey" + std::to_string(k);
                text += key + "=" + "D:\\Work\\Value" + std::to_string(k * 37) + "\r\n";
                keys.emplace_back(section, key);
            }
        }
        testkit::WriteBytes(ctx.MainIniPath, text);
    }
};

void BM_IniGetStr_470Keys(benchmark::State& state) {
    SettingsFile f;
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& [section, key] = f.keys[(i++ * 7) % f.keys.size()];
        benchmark::DoNotOptimize(core::IniGetStr(f.ctx, section, key, "def"));
    }
}
BENCHMARK(BM_IniGetStr_470Keys)->Iterations(10000)->Unit(benchmark::kMicrosecond);

// The Save readers at start-up: the value is present and valid, so nothing is rewritten.
void BM_IniGetStrSave_Unchanged(benchmark::State& state) {
    SettingsFile f;
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& [section, key] = f.keys[(i++ * 7) % f.keys.size()];
        benchmark::DoNotOptimize(core::IniGetStrSave(f.ctx, section, key, "def"));
    }
}
BENCHMARK(BM_IniGetStrSave_Unchanged)->Iterations(10000)->Unit(benchmark::kMicrosecond);

// A changed value in the middle of the settings file: a full atomic rewrite.
void BM_IniRewrite_470Keys(benchmark::State& state) {
    SettingsFile f;
    int n = 0;
    for (auto _ : state)
        platform::WriteProfileString(f.ctx.MainIniPath, "Section20", "SettingKey240", std::to_string(n++),
                                     platform::CodePage::Cp1251);
}
BENCHMARK(BM_IniRewrite_470Keys)->Iterations(1000)->Unit(benchmark::kMicrosecond);

// New entries of today's section at the end of a 1 MB log.
void BM_LogAppend_1MB(benchmark::State& state) {
    testkit::TempDir dir;
    std::string log = (dir / "capture.log").string();
    std::string text = "[D2026.12.15]\r\n";
    for (int i = 0; text.size() < 1024000; ++i)
        text +=
            "T09:00:00.000" + std::to_string(i) + "=CaptureBegin ButtonXRayClickBeg AddRecordBeg step\r\n";
    text += "[D2026.12.16]\r\n";
    testkit::WriteBytes(log, text);
    int n = 0;
    for (auto _ : state)
        platform::WriteProfileString(log, "D2026.12.16", "T10:11:12.123" + std::to_string(n++),
                                     "CaptureBegin (camera ready)", platform::CodePage::Cp1251);
}
BENCHMARK(BM_LogAppend_1MB)->Iterations(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
