#include "workstation/imagetools/main_window_texts.h"

#include "core/control_text.h"
#include "core/language.h"
#include "platform/sys/ini.h"

namespace imagetools {

std::string MainWindowText(const core::AppContext& ctx, std::string_view key, std::string_view builtIn) {
    std::string text = core::TrimAtControl(core::LangText(ctx, "Form_Main", "Messages", key));
    if (!text.empty()) return text;
    // The path resolves to the shipped Form_Main.<Lang> whatever the case of its name.
    platform::WriteProfileString(ctx.AppPath + "\\Lang\\Form_Main." + ctx.LangCode, "Messages", key, builtIn,
                                 ctx.codePage);
    return std::string(builtIn);
}

}  // namespace imagetools
