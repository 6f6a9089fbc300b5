/*
 * Takes the stored font name into the context, checked against the families the caller passes in.
 */
#include "archivewriter/common/user_font.h"

#include <algorithm>

#include "archivewriter/common/save_if_missing.h"

namespace archivewriter {

void LoadUserFont(core::AppContext& ctx, const std::vector<std::string>& installedFamilies) {
    std::string font = IniGetStrSaveIfMissing(ctx, "Main", "UserFont", "");
    const auto first = font.find_first_not_of(' ');
    // A name of blanks only becomes empty here; substr with npos as its start would throw.
    font = first == std::string::npos ? std::string() : font.substr(first, font.find_last_not_of(' ') - first + 1);
    ctx.UserFont = font;
    if (font.empty()) return;
    if (std::find(installedFamilies.begin(), installedFamilies.end(), font) == installedFamilies.end())
        ctx.UserFont = "MS Sans Serif";
}

}  // namespace archivewriter
