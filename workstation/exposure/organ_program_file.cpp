/*
 * Finds the settings file that applies to an examination and projection, and writes a template
 * file listing keys with their defaults. A look-up builds candidate names in the organ folder and
 * takes the first that opens. The outcome, a path or an empty string, goes into one cache shared
 * by the whole process and guarded by a mutex. That cache describes a single folder at a single
 * stamp, so a different folder or stamp empties it. Only paths are cached, not contents, so an
 * edit inside a file needs no new look-up.
 */
#include "workstation/exposure/organ_program_file.h"

#include <sys/stat.h>

#include <map>
#include <mutex>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/file_helpers.h"
#include "platform/helper/ff_calls.h"
#include "platform/sys/file_stamp.h"
#include "platform/sys/files.h"
#include "platform/sys/ini.h"
#include "platform/sys/paths.h"
#include "workstation/exposure/pair_names.h"

namespace exposure {
namespace {

struct TemplateKey {
    std::string section;
    std::string key;
    std::string value;
};

// The keys come back in the order they are added here, and CreateOrganTemplate writes them in that
// order.
std::vector<TemplateKey> TemplateKeys() {
    std::vector<TemplateKey> keys;
    auto add = [&](std::string_view section, std::initializer_list<std::pair<const char*, const char*>> kv) {
        for (const auto& [k, v] : kv) keys.push_back({std::string(section), k, v});
    };
    add("MAIN", {{"OrganName", ""}, {"ProjectionName", ""}});
    add("Preprocessing", {{"OffShad", "0"},          {"TypeDistortion", "1"},    {"OffDistortion", "0"},
                          {"FreqDistortion", "100"}, {"ChangeFild", "0"},        {"SourceLeftFild", "0"},
                          {"SourceTopFild", "0"},    {"SourceWidthFild", "370"}, {"SourceHeightFild", "370"},
                          {"Binning", "1"},          {"ReadFrequency", "4"},     {"Resolution", "5400"},
                          {"TreshDeArt", "100"},     {"CalcHistMode", "0"},      {"Square", "45"},
                          {"HistTreshold", "1000"},  {"TreshDivAuto", "25"},     {"RatioAuto", "5"},
                          {"HistEmission", "20"},    {"ModeFilt", "00"},         {"KoeffDiv", "1"},
                          {"KoeffMult", "1"},        {"UseWaveLet", "0"},        {"WaveLetMultiplier", "10"},
                          {"AnkleFill", "10"}});
    add("View", {{"GammaDefault", "100"},
                 {"NegativDefault", "0"},
                 {"HFDefault", "0"},
                 {"RotateDefault", "0"},
                 {"ModeZoom", "0"}});
    add("FiltrPreproc_AAB", {{"Left", "10"},
                             {"Top", "10"},
                             {"Width", "32"},
                             {"Height", "32"},
                             {"DiffScale", "100"},
                             {"Slope", "10"}});
    add("FiltrPreproc_Fourie", {{"Type", "1"}, {"PointNum", "21"}});
    for (int n = 0; n <= 20; ++n) {
        // Points 3 to 14 lie at n × 700, so point 3 is 2100 and point 14 is 9800. Points 15 and 16
        // leave that grid for 10000 and 10001, which puts the drop of the g value from 100 to 0
        // within one unit. The loop's 21 points have to agree with PointNum above.
        int f = n == 0 ? 0 : n == 1 ? 1 : n == 2 ? 15 : n == 15 ? 10000 : n == 16 ? 10001 : n * 700;
        int g = n <= 15 ? 100 : 0;
        keys.push_back({"FiltrPreproc_Fourie", "Point" + TwoDigits(n) + "f", std::to_string(f)});
        keys.push_back({"FiltrPreproc_Fourie", "Point" + TwoDigits(n) + "g", std::to_string(g)});
    }
    add("FiltrView_Convolution", {{"Apert", "6"}, {"KoefS", "100"}, {"KoefHF", "100"}, {"Shift", "0"}});
    add("Generator", {{"kV", "40"},
                      {"kV_small", "40"},
                      {"kV_large", "40"},
                      {"mAs", "10"},
                      {"mAs_small", "10"},
                      {"mAs_large", "10"},
                      {"mAs_ideal", "10"},
                      {"mAs_ideal_small", "10"},
                      {"mAs_ideal_large", "10"},
                      {"time_ideal", "10"},
                      {"time_ideal_small", "10"},
                      {"time_ideal_large", "10"},
                      {"Focus", "L"},
                      {"AEC", "N"},
                      {"OSTechnik", "BWR"},
                      {"Density", "0"},
                      {"Density_small", "-1"},
                      {"Density_large", "3"},
                      {"LongTime", "0"},
                      {"OrganButton", "0"},
                      {"DoseKoeff_m10_00", "10"},
                      {"DoseKoeff_m10_03", "10"},
                      {"DoseKoeff_m10_08", "10"},
                      {"DoseKoeff_m10_13", "10"},
                      {"DoseKoeff_m10_19", "10"},
                      {"DoseKoeff_m10_small", "10"},
                      {"DoseKoeff_m10_norm", "10"},
                      {"DoseKoeff_m10_large", "10"}});
    add("Collimator",
        {{"Width", "35"}, {"Heigth", "35"}, {"FFA", "120"}, {"Filter", "0"}, {"Filter12", "1"}});
    add("Demo", {{"PathDemoFile", ""}});
    return keys;
}

}  // namespace

std::string OrganFolder(const core::AppContext& ctx) { return ctx.AppPath + "/Organ"; }

// Only builds the name, without looking whether the file exists: examination 7 with projection 2
// gives OrganAuto07_02.ini.
std::string OrganProgramFileOf(const core::AppContext& ctx, std::int32_t exam, std::int32_t projection) {
    return OrganFolder(ctx) + "/OrganAuto" + PairSuffix(exam, projection) + ".ini";
}

namespace {

// The first of the pair's candidates that opens. `certain` turns false when one before it is
// there but did not open (held by its writer, unreadable): the next look may find it.
std::string LookUpOrganProgram(const core::AppContext& ctx, std::int32_t exam, std::int32_t projection,
                               OrganLookup how, bool& certain) {
    // The order is the priority. With the default options, examination 7 and projection 4 try
    // 07_04, 07_03, 07_01 and then OrganAutoOther.ini. For projection 1 the pair's own name is
    // simply in the list twice.
    std::vector<std::string> candidates{OrganProgramFileOf(ctx, exam, projection)};
    if (how.projection4Uses3 && projection == 4) candidates.push_back(OrganProgramFileOf(ctx, exam, 3));
    candidates.push_back(OrganProgramFileOf(ctx, exam, 1));
    if (how.withOther) candidates.push_back(OrganFolder(ctx) + "/OrganAutoOther.ini");
    for (const std::string& file : candidates) {
        if (core::FileExists(file) == 1) return file;
        // The search still goes on, so the caller gets a usable fallback now, but that fallback
        // must not be remembered in place of the file that has priority.
        if (platform::PathExists(file)) certain = false;
    }
    return {};
}

// Which programs are there changes only with the folder's entries, and so with its stamp:
// each shown image asks four times (gamma, negative, high frequencies, rotation), and each
// answer costs up to four missing names. A certain answer is kept while the folder keeps the
// stamp it had, settled, when it was found.
class OrganProgramAnswers {
  public:
    std::string Find(const core::AppContext& ctx, std::int32_t exam, std::int32_t projection,
                     OrganLookup how) {
        const std::string folder = OrganFolder(ctx);
        // The clock is read before the stamp, and the stamp before the candidates are tried. If
        // the folder changes during the look-up, the answer is stored under the older stamp, and
        // the next call sees a different one and looks again.
        const std::int64_t now = platform::CoarseNowNs();
        struct stat st {};
        const bool stamped = ::stat(platform::ResolvePath(folder).c_str(), &st) == 0;
        const platform::FileStamp stamp = stamped ? platform::FileStamp::Of(st) : platform::FileStamp{};
        // Both options belong to the key, because the same pair can lead to different files with
        // and without the fallbacks.
        const Key key{folder, exam, projection, how.projection4Uses3, how.withOther};
        {
            // The lock covers only the cache, not the file access below. Two threads may therefore
            // look up the same pair at once, which costs a repeated search.
            const std::lock_guard hold(lock_);
            if (stamped && stamp == stamp_ && folder_ == folder)
                if (const auto found = answers_.find(key); found != answers_.end()) return found->second;
        }
        bool certain = true;
        std::string found = LookUpOrganProgram(ctx, exam, projection, how, certain);
        // Three cases are answered but not kept: a candidate that was there but did not open, a
        // folder without a stamp, and a stamp too fresh to tell a further change apart from the
        // one it records.
        if (!certain || !stamped || !platform::SettledBefore(stamp, now)) return found;
        const std::lock_guard hold(lock_);
        // Answers found under another stamp or folder may name files that are gone or miss new
        // ones, so all of them are dropped before the new stamp is taken over.
        if (stamp != stamp_ || folder_ != folder) {
            answers_.clear();
            stamp_ = stamp;
            folder_ = folder;
        }
        // An empty result is stored too, so a pair without any program is also answered from the
        // cache.
        answers_[key] = found;
        return found;
    }

  private:
    using Key = std::tuple<std::string, std::int32_t, std::int32_t, bool, bool>;
    std::mutex lock_;
    std::string folder_;
    platform::FileStamp stamp_;
    std::map<Key, std::string> answers_;
};

}  // namespace

std::string FindOrganProgram(const core::AppContext& ctx, std::int32_t exam, std::int32_t projection,
                             OrganLookup how) {
    // One instance serves all contexts and threads, which is why the cache compares the folder and
    // does its own locking.
    static OrganProgramAnswers answers;
    return answers.Find(ctx, exam, projection, how);
}

std::string OrganProgramPath(const core::AppContext& ctx, std::int32_t exam, std::int32_t projection) {
    std::string found = FindOrganProgram(ctx, exam, projection);
    return found.empty() ? ctx.MainIniPath : found;
}

void CreateOrganTemplate(const core::AppContext& ctx) {
    std::string path = OrganFolder(ctx) + "/OrganAutoOtherTemp.ini";
    // A file that opens for reading ends the call here, so a template edited by hand keeps its
    // contents.
    int probe = core::OpenFileRead(path);
    if (probe > 0) {
        platform::FfClose(probe);
        return;
    }
    // Reached when the template is missing or does not open; whatever holds the name is removed
    // before a new file is created.
    platform::SetAttributes(path, platform::kAttrArchive);
    core::DeleteFileForce(path);
    // Creating the file first shows whether the folder can be written at all. The handle is closed
    // before the loop because each key is then written by path.
    int handle = core::CreateFileWrite(path);
    if (handle < 1) return;
    platform::FfClose(handle);
    for (const TemplateKey& k : TemplateKeys())
        platform::WriteProfileString(path, k.section, k.key, k.value, ctx.codePage);
}

}  // namespace exposure
