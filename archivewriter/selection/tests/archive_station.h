#pragma once
// An archive writer station on a temporary folder: program folder with its language file
// and viewer files, work folder with examinations (phantom images, previews, reports,
// dictionaries, catalogue), the temporary drives F: and G: as folders of the drive table,
// a clock that stands still, scripted message boxes, and a window that records what the
// build writes into its controls.
#include <filesystem>
#include <string>
#include <vector>

#include "archivewriter/selection/disc_build_env.h"
#include "platform/ixofile/ixo_calls.h"
#include "platform/ixofile/ixo_format.h"
#include "platform/ixofile/ixo_library.h"
#include "platform/ixofile/phantom.h"
#include "platform/sys/clock.h"
#include "platform/sys/ini.h"
#include "platform/sys/paths.h"
#include "platform/ui/message_box.h"
#include "testkit/temp_dir.h"

namespace selection_test {

namespace fs = std::filesystem;

class RecordingWindow final : public selection::DiscBuildWindow {
  public:
    void SetBusyPointer(bool b) override { busy = b; }
    void SetProgressRange(std::int32_t m) override {
        max = m;
        value = 0;
    }
    std::int32_t ProgressMax() const override { return max; }
    void SetProgressValue(std::int32_t v) override { value = v; }
    void PaintTimerShape(std::uint32_t rgb) override { shapes.push_back(rgb); }
    void ShowCountText(const std::string& t) override { countText = t; }
    void MarkStepDone(int step, const std::string& caption) override { done.push_back({step, caption}); }
    void DisableBeginButton() override { beginDisabled = true; }
    std::string DiscLabelCaption() const override { return label; }
    selection::WarningList& Warnings() override { return warnings; }
    std::int32_t ВосстановитьPreview(const std::string& id, std::int32_t& second) override {
        previewsAsked.push_back(id);
        second = previewSecond;
        return previewFirst;
    }
    std::string НайтиЗону(std::int32_t n) override { return n < 1 ? "!?" : "Chest"; }
    std::string НайтиПроекцию(std::int32_t n) override { return n < 1 ? "!?" : "Frontal"; }

    bool busy = false, beginDisabled = false;
    std::int32_t max = 0, value = -1;
    std::vector<std::uint32_t> shapes;
    std::string countText, label = "ARC000123";
    std::vector<std::pair<int, std::string>> done;
    std::vector<std::string> previewsAsked;
    std::int32_t previewFirst = 1, previewSecond = 1;
    selection::WarningText warnings;
};

struct ArchiveStation {
    explicit ArchiveStation(const std::string& lang = "Eng");
    ~ArchiveStation();

    fs::path App() const { return dir / "Lumbra"; }
    fs::path Work() const { return dir / "Work"; }
    fs::path Drive(char letter) const { return dir / "drives" / std::string(1, letter); }
    void Set(const char* section, const char* key, const std::string& value) {
        platform::WriteProfileString(ctx.MainIniPath, section, key, value, ctx.codePage);
    }
    std::string Get(const char* section, const char* key) const {
        std::string v;
        platform::GetProfileString(ctx.MainIniPath, section, key, "<missing>", v, ctx.codePage);
        return v;
    }
    void UseTwoDrives() {
        settings.UseDualTempDrive = 1;
        settings.SecondaryTempDrive = "G:";
    }

    // An examination with its phantom image, preview and report in the work folder;
    // `full` keeps the image unreduced on the disc.
    examstore::ExamRecord& AddExam(const std::string& id, bool full = false, std::uint32_t seed = 1);
    void WriteImage(const std::string& id, std::uint32_t seed, std::int32_t low = 1000, std::int32_t high = 16000,
                    std::size_t headerBytes = platform::ixo::kNewHeader);
    fs::path ImageOf(const std::string& id) const { return Work() / "IXO" / (id + ".ixo"); }

    selection::DiscBuildEnv Env() {
        return selection::DiscBuildEnv{ctx, settings, window, dictionaries, captions, state, exams};
    }

    testkit::TempDir dir;
    platform::ScopedDriveMap drives;
    platform::ManualClock clock{{2025, 3, 8, 10, 7, 42, 5}};
    platform::ui::ScriptedMessageBoxes boxes;
    core::AppContext ctx;
    archivewriter::WriterSettings settings;
    RecordingWindow window;
    selection::ArcDictionaries dictionaries;
    selection::ArcCaptionTables captions;
    selection::DiscBuildState state;
    std::vector<examstore::ExamRecord> exams;
};

// Every file below a folder as "relative/path size [ro]", sorted.
std::vector<std::string> TreeOf(const fs::path& root);

}  // namespace selection_test
