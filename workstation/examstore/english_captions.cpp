/*
 * Finds English captions by number, in the exam catalogue when its English file exists and
 * otherwise in the Form_Main language file. The two numbered lookups share Caption and differ only
 * in section and key prefix.
 */
#include "workstation/examstore/english_captions.h"

#include <algorithm>

#include "core/control_text.h"
#include "core/file_helpers.h"
#include "core/settings_access.h"

namespace examstore {
namespace {

std::string Caption(const core::AppContext& ctx, std::int32_t n, std::string_view section,
                    std::string_view prefix) {
    if (n <= 0) return {};
    // The cap keeps the narrowing to 16 bits from wrapping; number 7 gives a key ending in 07.
    std::string key = std::string(prefix) + core::ZeroPad(std::int16_t(std::min<std::int32_t>(n, 32767)), 2);
    // Chosen by the file's existence, not by key: with the file present, Form_Main is not
    // consulted here.
    if (core::FileExists(ctx.WorkPath + "/Exams/engorgan.ini") > 0)
        return core::EngCatalogIniGetStr(ctx, section, key);
    return ВзятьСтрокуEng(ctx, section, key, "Form_Main");
}

}  // namespace

std::string НайтиЗону(const core::AppContext& ctx, std::int32_t n) {
    return Caption(ctx, n, "Examinations", "ExamCaption");
}

std::string НайтиПроекцию(const core::AppContext& ctx, std::int32_t n) {
    return Caption(ctx, n, "Projection", "ProjectionCaption");
}

std::string ВзятьСтрокуEng(const core::AppContext& ctx, std::string_view section, std::string_view key,
                           std::string_view window) {
    std::string file = ctx.AppPath + "/Lang/" + std::string(window) + ".Eng";
    if (core::FileExists(file) <= 0) file = ctx.AppPath + "/" + std::string(window) + ".Eng";
    // The one-blank default of an absent key is stripped below, so the caller gets "".
    std::string value = core::CutAtControlUntrimmed(core::IniFileGetStr(ctx, section, key, " ", file));
    std::size_t first = value.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : value.substr(first);
}

}  // namespace examstore
