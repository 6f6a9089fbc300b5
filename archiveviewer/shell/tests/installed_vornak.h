#pragma once
// The programs and data as the install lays them out in a temporary folder, with the drive
// letters' folders beside the program folder, for tests that run the installed Vornak.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/sys/codepage.h"
#include "platform/sys/ini.h"
#include "testkit/run_tool.h"
#include "testkit/temp_dir.h"

namespace archiveviewer::testing {

struct InstalledVornak {
    InstalledVornak() {
        for (const char* component : {"Unspecified", "data"}) {
            const auto run = testkit::RunTool({XR_CMAKE_COMMAND, "--install", XR_BINARY_DIR, "--component",
                                               component, "--prefix", App().string()});
            EXPECT_EQ(run.exitCode, 0) << run.output;
        }
        for (const char* d : {"D", "E", "F", "O"})
            std::filesystem::create_directories(dir.path() / "drives" / d);
    }
    std::filesystem::path App() const { return dir.path() / "Lumbra"; }
    std::string Ini() const { return (App() / "lumbra.ini").string(); }
    void Set(const char* section, const char* key, const char* value) const {
        platform::WriteProfileString(Ini(), section, key, value, platform::CodePage::Cp1251);
    }
    std::string Get(const char* section, const char* key) const {
        std::string value;
        platform::GetProfileString(Ini(), section, key, "<missing>", value, platform::CodePage::Cp1251);
        return value;
    }
    testkit::TempDir dir;
};

}  // namespace archiveviewer::testing
