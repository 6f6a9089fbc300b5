#pragma once
// One station on a private temporary folder for the fuzz targets: program folder and work
// folder laid out as a station has them, a clock that never sleeps and message boxes that
// answer Ok without a person. Made once per fuzzing process; each input is written as the
// file under test and read by the code that reads it on a station.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "core/app_context.h"
#include "core/station_settings.h"
#include "platform/sys/clock.h"
#include "platform/ui/message_box.h"

namespace fuzz {

namespace fs = std::filesystem;

class SilentBoxes final : public platform::ui::MessageBoxes {
  public:
    platform::ui::MsgResult Show(std::string_view, std::string_view, platform::ui::MsgIcon,
                                 platform::ui::MsgButtons buttons) override {
        using platform::ui::MsgButtons;
        using platform::ui::MsgResult;
        switch (buttons) {
            case MsgButtons::YesNo:
            case MsgButtons::YesNoCancel:
                return MsgResult::Yes;
            case MsgButtons::RetryCancel:
                return MsgResult::Cancel;  // never loop on a retry
            case MsgButtons::AbortRetryIgnore:
                return MsgResult::Ignore;
            default:
                return MsgResult::Ok;
        }
    }
};

class FuzzStation {
  public:
    FuzzStation() : clock({2025, 3, 4, 10, 20, 30, 400}) {
        // In memory where there is such a folder: the saves flush every file they write,
        // and fuzzing should not wait on a disk.
        std::string pattern =
            ::access("/dev/shm", W_OK) == 0 ? "/dev/shm/xr-fuzz-XXXXXX" : "/tmp/xr-fuzz-XXXXXX";
        const char* made = ::mkdtemp(pattern.data());
        if (!made) std::abort();
        base = made;
        for (const char* sub : {"app/Error", "app/Lang", "app/Temp", "app/Organ", "app/Author", "app/ICO",
                                "work/Exams", "work/SaveExams", "work/Physdat", "work/IXO", "work/Temp"})
            fs::create_directories(base / sub);
        ctx.AppPath = (base / "app").string();
        ctx.MainIniPath = (base / "app" / "Lumbra.Ini").string();
        ctx.WorkPath = (base / "work").string();
        ctx.ErrorText = "Error:  ";
        ctx.RebootText = " Reboot the computer now. ";
        ctx.clock = &clock;
        ctx.messages = &boxes;
        settings.UserMode = 1;
        settings.ExamNumberSize = 4;
        settings.StationCode = "001";
        settings.ConsoleNum = 1;
        settings.ConsoleCur = 1;
    }
    ~FuzzStation() {
        std::error_code ec;
        fs::remove_all(base, ec);
    }

    fs::path App() const { return base / "app"; }
    fs::path Work() const { return base / "work"; }

    static void Write(const fs::path& file, std::string_view bytes) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
    }

    fs::path base;
    platform::ManualClock clock;
    SilentBoxes boxes;
    core::AppContext ctx;
    core::StationSettings settings;
};

// The one station of this process.
inline FuzzStation& Station() {
    static FuzzStation station;
    return station;
}

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The input as the station's main settings file, for the readers that make and write to the
// folders it names: its path separators become "_", so every folder stays inside the
// station's own folder (the current one). False when that folder cannot be entered.
inline bool WriteConfinedSettings(FuzzStation& st, const std::uint8_t* data, std::size_t size) {
    static const bool inside = ::chdir(st.base.c_str()) == 0;
    if (!inside) return false;
    std::string text(AsText(data, size));
    for (char& c : text)
        if (c == '/' || c == '\\') c = '_';
    FuzzStation::Write(st.ctx.MainIniPath, text);
    return true;
}

}  // namespace fuzz
