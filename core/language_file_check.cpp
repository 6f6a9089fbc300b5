/*
 * Checks a fixed list of windows for their language files and reports each gap through
 * ctx.messages, without stopping at the first.
 */
#include "core/language_file_check.h"

#include <array>
#include <string_view>

#include "core/file_helpers.h"

namespace core {

void CheckLanguageFiles(const AppContext& ctx) {
    static constexpr std::array<std::string_view, 7> kWindows = {
        "Form_Main",     "Form_User",    "Form_NewTemplate", "Form_Histogramm",
        "Form_DataExam", "Form_Capture", "Form_Archive",
    };
    for (std::string_view window : kWindows) {
        std::string name = std::string(window) + "." + ctx.LangCode;
        // Only the Lang folder counts here, although LanguageFilePath would also accept a file
        // beside the programs.
        if (FileExists(ctx.AppPath + "\\Lang\\" + name) > 0) continue;
        if (ctx.messages) {
            ctx.messages->Show("File " + name + " is not found", "", platform::ui::MsgIcon::Critical);
        }
    }
}

}  // namespace core
