#pragma once
// The module-wide values of the application core that every program carries: one object
// per program, so tests can make one afresh on a temporary folder and run two stations
// in one process.
#include <string>

#include "platform/sys/clock.h"
#include "platform/sys/codepage.h"
#include "platform/ui/message_box.h"

namespace core {

struct AppContext {
    std::string AppPath;      // program folder
    std::string MainIniPath;  // AppPath + "\Lumbra.Ini"
    std::string WorkPath;     // [MAIN] WorkPath, or an archive location while archive data are shown
    std::string BigExamsPath;
    std::string LangCode = "Rus";
    platform::CodePage codePage = platform::CodePage::Cp1251;

    platform::Clock* clock = nullptr;
    platform::ui::MessageBoxes* messages = nullptr;
};

}  // namespace core
