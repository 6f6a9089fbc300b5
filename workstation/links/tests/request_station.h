#pragma once
// A capture station on a temporary folder for the request exchange: its settings file, the
// practice system's Export and import folders, a still clock and scripted boxes, and a GDT
// request writer of the tests' own.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/app_context.h"
#include "core/station_settings.h"
#include "gdt_check.h"
#include "platform/sys/clock.h"
#include "platform/sys/ini.h"
#include "platform/ui/message_box.h"
#include "testkit/temp_dir.h"
#include "workstation/links/request_store.h"

namespace links_test {

// A request file: each line as the format's table says, in the station's code page.
inline std::string RequestFile(const Lines& lines, platform::CodePage cp = platform::CodePage::Cp1251) {
    std::string out;
    for (const auto& [field, content] : lines) out += Line(field, platform::ToAnsi(content, cp));
    return out;
}

struct RequestStation : ::testing::Test {
    RequestStation() {
        ctx.AppPath = dir.path().string();
        ctx.MainIniPath = (dir / "Lumbra.Ini").string();
        ctx.clock = &clock;
        ctx.messages = &boxes;
        fs::create_directories(dir / "Error");
        s.ConsoleCur = 1;
        s.UserMode = 1;
        s.UseRegistrarRequest = 1;
        s.RequestType = 1;
        s.RequestUserCount = 1;
        s.RequestPath = (dir / "practice").string();
        fs::create_directories(Export());
        fs::create_directories(Import());
    }
    fs::path Export() const { return dir / "practice" / "Export"; }
    fs::path Import() const { return dir / "practice" / "import"; }
    fs::path Store() const { return Export() / "tmreq.txt"; }
    std::string StoreValue(const std::string& section, const std::string& key, const std::string& def = "<none>") const {
        std::string out;
        platform::GetProfileString(Store().string(), section, key, def, out, ctx.codePage);
        return out;
    }
    std::string Today() const { return links::DaySection(clock.Now()); }

    testkit::TempDir dir;
    platform::ManualClock clock{{2025, 3, 14, 10, 20, 30}};
    platform::ui::ScriptedMessageBoxes boxes;
    core::AppContext ctx;
    core::StationSettings s;
};

}  // namespace links_test
