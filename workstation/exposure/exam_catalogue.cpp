/*
 * Fills one ExamCatalogue with captions, offered flags and icon names, then answers caption
 * lookups from it. Each loader checks for organ.ini itself; captions fall back to the language
 * file, while icons have no second source. Slot 0 holds the unknown entry, and the counts are
 * clamped so that the highest number still indexes its array. The lookups cap their numbers with
 * these counts, so the loaders must run first.
 */
#include "workstation/exposure/exam_catalogue.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/control_text.h"
#include "core/file_helpers.h"
#include "core/language.h"
#include "core/settings_access.h"
#include "core/settings_snapshot.h"
#include "core/utf8_chars.h"
#include "platform/sys/numtext.h"
#include "platform/sys/paths.h"
#include "workstation/examstore/dictionary_record.h"
#include "workstation/exposure/pair_names.h"

namespace exposure {
namespace {

constexpr std::string_view kMainWindow = "Form_Main";

std::string OrganIniPath(const core::AppContext& ctx) { return ctx.WorkPath + "/Exams/organ.ini"; }

// A whole number from a catalogue text, rounded; nullopt for anything else.
std::optional<std::int32_t> CountFromText(std::string_view text) {
    std::optional<double> v = platform::ParseNumber(text);
    if (!v) return std::nullopt;
    // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
    double r = platform::RoundHalfEven(*v);
    // Converting a double beyond the int32 range is undefined, so such values stop at the limits
    // before the cast.
    if (r < -2147483648.0) return INT32_MIN;
    if (r > 2147483647.0) return INT32_MAX;
    return static_cast<std::int32_t>(r);
}

std::int32_t Clamp(std::int32_t v, std::int32_t lo, std::int32_t hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

// Blank-padded or cut to three characters.
std::string KeepThree(std::string_view text) {
    // Counts characters, not bytes: a Cyrillic letter takes two bytes in UTF-8 and must not be cut
    // in half.
    std::vector<std::string_view> chars = core::SplitUtf8Chars(text);
    std::string out;
    for (std::size_t i = 0; i < 3; ++i) out += i < chars.size() ? std::string(chars[i]) : std::string(" ");
    return out;
}

std::string Trimmed(std::string_view text) { return core::TrimAtControl(text); }

std::string IconKey(int e, int p) { return "ExamProjectionIcon" + PairSuffix(e, p); }

}  // namespace

ExamCatalogue::ExamCatalogue() {
    // The char array has no defined start values, and a blank is the mark for a missing flag.
    ExamOnFlags.fill(' ');
    for (auto& row : ExamIconTable) row.fill(kNoIcon);
}

core::CaptionCatalogue CaptionView(const ExamCatalogue& c) {
    core::CaptionCatalogue v;
    v.ExamCaptions = c.ExamCaptions;
    v.ExamCaptionCount = c.ExamCaptionCount;
    v.ExamOnFlags = c.ExamOnFlags;
    v.ProjectionCaptions = c.ProjectionCaptions;
    v.ProjectionCount = c.ProjectionCount;
    return v;
}

void LoadExamProjectionIcons(const core::AppContext& ctx, ExamCatalogue& c) {
    // Cleared before the file test, so a missing organ.ini also removes the icons of an earlier
    // load.
    for (auto& row : c.ExamIconTable) row.fill(kNoIcon);
    c.ExamIconCount = 0;
    if (core::FileExists(OrganIniPath(ctx)) != 1) return;
    // A thousand keys of one small file: read once.
    const core::SettingsSnapshot catalogue(ctx, OrganIniPath(ctx));
    auto read = [&](int e, int p) { return KeepThree(catalogue.GetStr("IconEP", IconKey(e, p), "")); };
    for (int e = 0; e < kExamSlots; ++e) {
        for (int p = 0; p < kProjectionSlots; ++p) {
            std::string entry = read(e, p);
            // A pair without its own entry borrows that of projection 1 of the same examination: a
            // blank entry for (12, 4) is replaced by the one for (12, 1).
            if (Trimmed(entry).empty()) entry = read(e, 1);
            // The entry is a catalogue's text: it names an icon only when it stays in Exams.
            std::optional<std::string> icon =
                Trimmed(entry).empty() ? std::nullopt
                                       : platform::JoinInsideRoot(ctx.WorkPath + "/Exams", entry + ".ico");
            // A missing or empty file counts as no icon. The counter counts pairs, so one icon
            // borrowed by several projections is counted for each.
            if (icon && core::FileSizeOrMissing(*icon) > 0) {
                c.ExamIconTable[e][p] = entry;
                ++c.ExamIconCount;
            } else {
                c.ExamIconTable[e][p] = kNoIcon;
            }
        }
    }
}

void LoadExamCatalogue(const core::AppContext& ctx, ExamCatalogue& c) {
    c.ExamCaptions[0] = std::string(examstore::UnknownEntryText);
    const bool fromCatalogue = core::FileExists(OrganIniPath(ctx)) == 1;
    std::string num = fromCatalogue ? core::CatalogIniGetStr(ctx, "Examinations", "NumExam")
                                    : core::LangText(ctx, kMainWindow, "Examinations", "NumExam");
    // Text that is no number keeps the former count. The clamp then holds the loop inside the
    // arrays: "150" gives 99.
    if (std::optional<std::int32_t> n = CountFromText(num)) c.ExamCaptionCount = *n;
    c.ExamCaptionCount = Clamp(c.ExamCaptionCount, 0, kExamSlots - 1);
    for (int n = 1; n <= c.ExamCaptionCount; ++n) {
        std::string key = "ExamCaption" + TwoDigits(n);
        std::string flag;
        if (fromCatalogue) {
            c.ExamCaptions[n] = core::CatalogIniGetStr(ctx, "Examinations", key);
            flag = core::CatalogIniGetStr(ctx, "Examinations_On", key);
        } else {
            c.ExamCaptions[n] = core::LangText(ctx, kMainWindow, "Examinations", key);
            // A missing flag offers the examination and is written into the language file.
            flag = core::LangTextSave(ctx, kMainWindow, "Examinations_On", key, "1");
        }
        // Just the first character is kept; the examination box offers a number when it is '1'.
        c.ExamOnFlags[n] = flag.empty() ? ' ' : flag[0];
    }
}

void LoadProjectionCatalogue(const core::AppContext& ctx, ExamCatalogue& c) {
    c.ProjectionCaptions[0] = std::string(examstore::UnknownEntryText);
    const bool fromCatalogue = core::FileExists(OrganIniPath(ctx)) == 1;
    auto read = [&](const std::string& key) {
        return fromCatalogue ? core::CatalogIniGetStr(ctx, "Projection", key)
                             : core::LangText(ctx, kMainWindow, "Projection", key);
    };
    // All nine captions are read whatever the count; ProjectionCount then limits which of them are
    // used.
    for (int n = 1; n < kProjectionSlots; ++n)
        c.ProjectionCaptions[n] = read("ProjectionCaption" + TwoDigits(n));
    if (std::optional<std::int32_t> n = CountFromText(read("NumProjection"))) c.ProjectionCount = *n;
    c.ProjectionCount = Clamp(c.ProjectionCount, 0, kProjectionSlots - 1);
}

std::string НайтиЗонуДляЛюбогоЯзыка(const ExamCatalogue& c, std::int32_t n) {
    // With a count of 40, number 75 gives caption 40 and -3 gives slot 0. The second clamp keeps
    // the index in the array even if the count was set elsewhere.
    std::int32_t i = n <= 0 ? 0 : (n > c.ExamCaptionCount ? c.ExamCaptionCount : n);
    return Trimmed(c.ExamCaptions[Clamp(i, 0, kExamSlots - 1)]);
}

std::string НайтиПроекциюДляЛюбогоЯзыка(const ExamCatalogue& c, std::int32_t n) {
    std::int32_t i = n <= 0 ? 0 : (n > c.ProjectionCount ? c.ProjectionCount : n);
    return Trimmed(c.ProjectionCaptions[Clamp(i, 0, kProjectionSlots - 1)]);
}

}  // namespace exposure
