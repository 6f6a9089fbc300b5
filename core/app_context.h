#pragma once
// The module-wide values of the application core that every program carries: one object
// per program, so tests can make one afresh on a temporary folder and run two stations
// in one process.
#include <cstdint>
#include <string>

#include "core/transliteration_table.h"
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

    // Fixed-width parts of the critical messages (8, 27 and 26 characters), from the main
    // window's language file at start.
    std::string ErrorText;
    std::string AddressText;
    std::string RebootText;
    std::string UserFont;                  // [MAIN] UserFont when installed, else ""
    TransliterationTable Transliteration;  // <LangCode>.eng, loaded once at start
    std::int32_t GenCollEntryCounter = 0;  // LogGenColl's running entry number, 0..9

    platform::Clock* clock = nullptr;
    platform::ui::MessageBoxes* messages = nullptr;
};

}  // namespace core
