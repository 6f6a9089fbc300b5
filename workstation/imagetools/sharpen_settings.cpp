/*
 * Reads one of the two sharpening sets from [Processing], the kind choosing both the key names and
 * the values passed along with them.
 */
#include "workstation/imagetools/sharpen_settings.h"

#include "core/settings_access.h"

namespace imagetools {

SharpenParameters ReadSharpenSet(const core::AppContext& ctx, std::string_view kind) {
    SharpenParameters p;
    // The comparison is exact, so "l" also yields the "S" set.
    const bool small = kind == "L";
    p.Kind = small ? "L" : "S";
    p.Apert = core::IniGetInt(ctx, "Processing", small ? "ApertL" : "ApertS", small ? 5 : 35);
    p.KoefS = core::IniGetInt(ctx, "Processing", small ? "KoefSL" : "KoefSS", small ? 100 : 0);
    p.KoefHF = core::IniGetInt(ctx, "Processing", small ? "KoefHFL" : "KoefHFS", 100);
    p.Shift = core::IniGetInt(ctx, "Processing", small ? "ShiftL" : "ShiftS", small ? 0 : 128);
    return p;
}

}  // namespace imagetools
