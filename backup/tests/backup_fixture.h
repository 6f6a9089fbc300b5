#pragma once
// A program folder laid out as the install lays it, a work folder written by the exam
// store and the image library, a basic (and a reserved) backup location, a clock standing
// at a set time and scripted boxes: the backup tool started on them as its main() starts it.
#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "backup/program.h"
#include "platform/sys/clock.h"
#include "platform/sys/paths.h"
#include "platform/ui/message_box.h"
#include "testkit/temp_dir.h"

namespace backup::testing {

namespace fs = std::filesystem;

void EnsureQApplication();

// Every file below a folder with its content, the tool's own staging and aside folders
// and the probe files left out.
using TreeContents = std::map<std::string, std::string>;
TreeContents ReadTree(const fs::path& folder);

// A list file of `count` records as the exam store writes it.
std::string ExamListBytes(int count);

class BackupFixture : public ::testing::Test {
  protected:
    BackupFixture();
    ~BackupFixture() override;

    fs::path App() const { return tmp / "Lumbra"; }
    fs::path Work() const { return tmp / "work"; }
    fs::path Basic() const { return tmp / "basic"; }
    fs::path Reserved() const { return tmp / "drives" / "R"; }
    fs::path Ini() const { return App() / "lumbra.ini"; }

    void Set(std::string_view section, std::string_view key, std::string_view value);
    void Remove(std::string_view section, std::string_view key);
    std::string Get(std::string_view section, std::string_view key) const;
    // The working data of a station: the list, two Ixo images, reports, pictures, texts
    // in month folders (one of 1999), dictionaries, the catalogue and a legacy store.
    void WriteWorkData(const fs::path& root, std::string_view tag);

    // Start-up as main() does it; true when the login window opened.
    bool Start();
    // Past the login: the backup window for `mode`, loaded and shown.
    Form_Backup& OpenBackupWindow(int mode);
    // Begin, then one tick after another until the program ends; the number of ticks.
    int RunToEnd(Form_Backup& w);
    std::vector<std::string> Shown() const;

    testkit::TempDir tmp;
    platform::ScopedDriveMap drives;
    platform::ManualClock clock;
    platform::ui::ScriptedMessageBoxes boxes;
    std::unique_ptr<BackupToolParts> parts;
    StartHooks hooks;
    fs::path cwd = fs::current_path();
};

}  // namespace backup::testing
