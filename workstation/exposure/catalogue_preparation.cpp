/*
 * Fills the Exams folder of the work folder with the two catalogue files and the icons, keeping
 * what is already there, and copies catalogue and list folders on request. A catalogue file is
 * looked for in the target, then in the Author folder, and only then built from language texts.
 * The builder reads through a SourceText function, so the same code serves both the station's
 * language and English. The steps run in a fixed order, and a failed build ends the preparation,
 * leaving later files and the icons untouched.
 */
#include "workstation/exposure/catalogue_preparation.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/control_text.h"
#include "core/file_helpers.h"
#include "core/language.h"
#include "platform/helper/ff_calls.h"
#include "platform/sys/files.h"
#include "platform/sys/ini.h"
#include "platform/sys/numtext.h"
#include "workstation/examstore/english_captions.h"
#include "workstation/exposure/pair_names.h"

namespace exposure {
namespace {

// The first name found and at most this many further names are handled by a folder scan.
constexpr std::size_t kScanLimit = 10001;

using SourceText = std::function<std::string(std::string_view section, std::string_view key)>;

std::string Join(std::string_view folder, std::string_view name) {
    return std::string(folder) + "/" + std::string(name);
}

// Files of the folder whose names match the pattern, in the order of the folder search.
std::vector<std::string> Matching(std::string_view folder, std::string_view pattern, bool upTo) {
    // Bare names are returned, without the folder, so callers join them to both source and target.
    // The list is complete before the first copy starts.
    std::vector<std::string> names;
    for (const platform::FindEntry& e : platform::FindFiles(Join(folder, "*"))) {
        // The limit counts matching names only; folders and names that fail the pattern do not use
        // it up.
        if (names.size() >= kScanLimit) break;
        if (e.attributes & platform::kAttrDirectory) continue;
        if (platform::WildcardMatch(pattern, e.name, upTo)) names.push_back(e.name);
    }
    return names;
}

// Names of icon files: one to three characters before ".ico".
std::vector<std::string> IconFiles(std::string_view folder) { return Matching(folder, "???.ico", true); }

// A count from the language file: numeric and at least 1, else nullopt.
std::optional<std::int64_t> CountOf(std::string_view text) {
    std::optional<double> v = platform::ParseNumber(text);
    if (!v) return std::nullopt;
    // Halves go to the even neighbour, so 2.5 counts as 2, while 0.5 becomes 0 and is refused.
    double r = platform::RoundHalfEven(*v);
    // The upper bound keeps the loop numbers within what the casts to std::int32_t in
    // BuildFromLanguage can hold.
    if (r < 1 || r > 2147483647.0) return std::nullopt;
    return static_cast<std::int64_t>(r);
}

// Builds the catalogue file from the language texts; false when the file cannot be created
// or the language file has no usable count (the half-built file is then removed): the
// whole preparation stops.
bool BuildFromLanguage(const core::AppContext& ctx, const std::string& target, const SourceText& text,
                       bool withOfferedFlags) {
    core::DeleteFileForce(target);
    // The handle only shows that the file can be created. It is closed at once because the writes
    // below go by path.
    int handle = core::CreateFileWrite(target);
    if (handle < 1) return false;
    platform::FfClose(handle);

    auto write = [&](std::string_view section, const std::string& key, const std::string& value) {
        platform::WriteProfileString(target, section, key, value, ctx.codePage);
    };
    // An empty text leaves its key out of the file, so the numbering may have gaps while NumExam
    // and NumProjection still give the full range.
    auto copyIfSet = [&](std::string_view section, const std::string& key) {
        std::string value = core::TrimAtControl(text(section, key));
        if (!value.empty()) write(section, key, value);
    };

    std::optional<std::int64_t> exams = CountOf(text("Examinations", "NumExam"));
    if (!exams) {
        core::DeleteFileForce(target);
        return false;
    }
    write("Examinations", "NumExam", std::to_string(*exams));
    for (std::int64_t n = 1; n <= *exams; ++n)
        copyIfSet("Examinations", "ExamCaption" + TwoDigits(static_cast<std::int32_t>(n)));

    std::optional<std::int64_t> projections = CountOf(text("Projection", "NumProjection"));
    if (!projections) {
        // The examination entries are already written here. Left in place, the partial file would
        // count as present on the next run and be kept.
        core::DeleteFileForce(target);
        return false;
    }
    write("Projection", "NumProjection", std::to_string(*projections));
    for (std::int64_t n = 1; n <= *projections; ++n)
        copyIfSet("Projection", "ProjectionCaption" + TwoDigits(static_cast<std::int32_t>(n)));

    // Every examination is tried with every projection, so 3 examinations and 4 projections mean
    // 12 lookups; only pairs with an icon text are written.
    for (std::int64_t e = 1; e <= *exams; ++e)
        for (std::int64_t p = 1; p <= *projections; ++p)
            copyIfSet("IconEP", "ExamProjectionIcon" +
                                    PairSuffix(static_cast<std::int32_t>(e), static_cast<std::int32_t>(p)));
    if (withOfferedFlags)
        for (std::int64_t n = 1; n <= *exams; ++n)
            copyIfSet("Examinations_On", "ExamCaption" + TwoDigits(static_cast<std::int32_t>(n)));
    return true;
}

// One catalogue file: kept when present, else the authorised copy, else built.
bool PrepareCatalogueFile(const core::AppContext& ctx, std::string_view name, const SourceText& text,
                          bool withOfferedFlags) {
    std::string target = ctx.WorkPath + "/Exams/" + std::string(name);
    platform::SetAttributes(target, platform::kAttrArchive);
    // Presence alone decides, not content: changed language texts or a new authorised copy take
    // effect only once the target has been removed.
    if (core::FileExists(target) == 1) return true;
    std::string master = ctx.AppPath + "/Author/" + std::string(name);
    if (core::FileExists(master) == 1) {
        platform::CopyFileTo(master, target, false);
        return true;
    }
    return BuildFromLanguage(ctx, target, text, withOfferedFlags);
}

// A single icon in Exams is enough to skip the whole step, so a partial set is not completed. The
// ICO folder is the first source, and the program folder itself is searched only when ICO yields
// no names.
void PrepareIcons(const core::AppContext& ctx) {
    std::string exams = ctx.WorkPath + "/Exams";
    if (!IconFiles(exams).empty()) return;
    std::string source = ctx.AppPath + "/ICO";
    std::vector<std::string> names = IconFiles(source);
    if (names.empty()) {
        source = ctx.AppPath;
        names = IconFiles(source);
    }
    for (const std::string& name : names) {
        // These two names are left out here only; ПереносЗонаПроекцияИконка copies whatever
        // matches "*.ico", including names longer than three characters.
        if (name == "NPR.ico" || name == "ico.ico") continue;
        platform::CopyFileTo(Join(source, name), Join(exams, name), false);
    }
}

void CopyMatching(std::string_view source, std::string_view target, std::string_view pattern) {
    for (const std::string& name : Matching(source, pattern, false))
        platform::CopyFileTo(Join(source, name), Join(target, name), false);
}

}  // namespace

void ПодготовитьОрганыПроекцииИконкиВWorkPath(const core::AppContext& ctx, const core::StationSettings& s,
                                              const examstore::ExamStore& store) {
    if (store.ArchiveMode || store.TempArchiveMode || s.UserMode == 2) return;
    // With "Eng" as the language, organ.ini is neither checked nor built, and only engorgan.ini is
    // prepared.
    if (ctx.LangCode != "Eng") {
        SourceText lang = [&](std::string_view section, std::string_view key) {
            return core::LangText(ctx, "Form_Main", section, key);
        };
        if (!PrepareCatalogueFile(ctx, "organ.ini", lang, true)) return;
    }
    SourceText eng = [&](std::string_view section, std::string_view key) {
        return examstore::ВзятьСтрокуEng(ctx, section, key, "Form_Main");
    };
    if (!PrepareCatalogueFile(ctx, "engorgan.ini", eng, false)) return;
    PrepareIcons(ctx);
}

void ПереносКаталогаDat(std::string_view source, std::string_view target) {
    CopyMatching(source, target, "*.dat");
}

void ПереносЗонаПроекцияИконка(std::string_view source, std::string_view target) {
    CopyMatching(source, target, "*.ico");
    for (const char* name : {"engorgan.ini", "organ.ini"}) {
        std::string from = Join(source, name);
        if (core::FileExists(from) == 1) platform::CopyFileTo(from, Join(target, name), false);
    }
}

}  // namespace exposure
