/*
 * Fills the two caption tables and their counts through one lookup function. Each loader asks
 * CatalogueSource which file to read, then uses the returned function for the captions and for the
 * count, so a table's names and its count come from the same source.
 */
#include "archivewriter/common/caption_tables.h"

#include <functional>

#include "archivewriter/common/writer_files.h"
#include "core/control_text.h"
#include "core/language.h"
#include "core/settings_access.h"
#include "platform/sys/numtext.h"

namespace archivewriter {

namespace {

using Lookup = std::function<std::string(std::string_view section, std::string_view key)>;

// The catalogue of the interface language, or the main window's language file without one.
Lookup CatalogueSource(const core::AppContext& ctx) {
    const bool english = ctx.LangCode == "Eng";
    const std::string file = ctx.WorkPath + (english ? "\\Exams\\engorgan.ini" : "\\Exams\\organ.ini");
    if (FileExistsFlag(file) == 1) {
        if (english)
            return [&ctx](std::string_view s, std::string_view k) { return core::EngCatalogIniGetStr(ctx, s, k); };
        return [&ctx](std::string_view s, std::string_view k) { return core::CatalogIniGetStr(ctx, s, k); };
    }
    // The lookups hold ctx by reference, so one must not outlive the context; both loaders keep
    // theirs as a local.
    return [&ctx](std::string_view s, std::string_view k) { return core::LangTextNoFallback(ctx, "Form_Main", s, k); };
}

// The limit is tested on the double, before the cast, so a huge number cannot overflow it: "120"
// with most 99 gives 99, and "2.5" rounds half to even and gives 2.
std::int32_t CountOf(const std::string& text, std::int32_t most) {
    const std::optional<double> v = platform::ParseNumber(core::TrimAtControl(text));
    if (!v) return 1;
    const double r = platform::RoundHalfEven(*v);
    if (r > most) return most;
    return static_cast<std::int32_t>(r);
}

std::string TwoDigits(int i) { return core::ZeroPad(static_cast<std::int16_t>(i), 2); }

}  // namespace

void LoadExamCatalogueLang(const core::AppContext& ctx, CaptionTables& t) {
    const Lookup get = CatalogueSource(ctx);
    t.ExamCaptions[0] = "!?";
    // Every slot is read whatever NumExam says, so a reload leaves no old caption behind. The keys
    // have two digits, so entry 7 comes from ExamCaption07.
    for (int i = 1; i <= 99; ++i) t.ExamCaptions[std::size_t(i)] = get("Examinations", "ExamCaption" + TwoDigits(i));
    t.ExamCount = CountOf(get("Examinations", "NumExam"), 99);
}

void LoadProjectionCatalogueLang(const core::AppContext& ctx, CaptionTables& t) {
    const Lookup get = CatalogueSource(ctx);
    t.ProjectionCaptions[0] = "!?";
    for (int i = 1; i <= 9; ++i)
        t.ProjectionCaptions[std::size_t(i)] = get("Projection", "ProjectionCaption" + TwoDigits(i));
    t.ProjectionCount = CountOf(get("Projection", "NumProjection"), 9);
}

}  // namespace archivewriter
