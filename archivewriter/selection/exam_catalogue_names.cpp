/*
 * Looks up organ and projection captions through one shared routine; the two public functions
 * differ just in the section and key prefix they hand it.
 */
#include "archivewriter/selection/exam_catalogue_names.h"

#include "archivewriter/common/writer_files.h"
#include "core/settings_access.h"
#include "core/language.h"
#include "core/control_text.h"

namespace selection {

namespace {

std::string Caption(const core::AppContext& ctx, std::int32_t n, const char* section, const char* prefix) {
    if (n <= 0) return "!?";
    // Number 7 under "ExamCaption" gives the key "ExamCaption07".
    const std::string key = prefix + core::ZeroPad(std::int16_t(n), 2);
    // "Eng" exactly: any other spelling reads the Russian catalogue.
    const bool english = ctx.LangCode == "Eng";
    const std::string catalogue = ctx.WorkPath + (english ? "\\Exams\\engorgan.ini" : "\\Exams\\organ.ini");
    // The file's existence decides, not the key's: a catalogue that is there but lacks the key
    // does not lead on to the language file.
    if (archivewriter::FileExistsFlag(catalogue) == 1)
        return english ? core::EngCatalogIniGetStr(ctx, section, key) : core::CatalogIniGetStr(ctx, section, key);
    return core::LangTextNoFallback(ctx, "Form_Main", section, key);
}

}  // namespace

std::string НайтиЗону(const core::AppContext& ctx, std::int32_t examNumber) {
    return Caption(ctx, examNumber, "Examinations", "ExamCaption");
}

std::string НайтиПроекцию(const core::AppContext& ctx, std::int32_t projectionNumber) {
    return Caption(ctx, projectionNumber, "Projection", "ProjectionCaption");
}

}  // namespace selection
