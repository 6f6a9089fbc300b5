/*
 * Writes the disc index, an ini-style text with a counter in [MD] and one section per examination,
 * and puts the viewer's files beside it. NewMedDisk runs the sequence: delete the old index, write
 * the new one on the first drive, then copy the viewer files to the root of each drive.
 * WriteDiscIndexSections writes the whole text at once when the file does not exist and goes
 * through the profile functions when it does; both ways take their keys from DiscIndexSectionKeys,
 * so a change of keys belongs there.
 */
#include "archivewriter/selection/disc_index_file.h"

#include <fcntl.h>
#include <unistd.h>

#include "archivewriter/selection/exam_file_copies.h"
#include "core/control_text.h"
#include "core/file_helpers.h"
#include "core/utf8_chars.h"
#include "platform/sys/codepage.h"
#include "platform/sys/files.h"
#include "platform/sys/ini.h"
#include "platform/sys/ini_batch.h"
#include "platform/sys/paths.h"
#include "platform/sys/temp_files.h"

namespace selection {

namespace {

// A number outside the table gives an empty text instead of a read past its end; if both numbers
// of BPE are out of range, the value is just "/".
template <std::size_t N>
std::string TableText(const std::array<std::string, N>& table, std::int64_t n) {
    return n >= 0 && std::size_t(n) < N ? table[std::size_t(n)] : std::string();
}

}  // namespace

// The narrowing to 16 bits is harmless for the section numbers written here, which end at
// kDiscIndexMaxSections.
std::string DiscIndexSectionName(std::int32_t n) { return "Im" + core::ZeroPad(std::int16_t(n), 3); }

std::vector<std::pair<std::string, std::string>> DiscIndexSectionKeys(const examstore::ExamRecord& r,
                                                                      const ArcCaptionTables& c) {
    // Padding to 8 characters keeps the substr calls below from throwing on a short or empty
    // field.
    const std::string date = core::PaddedChars(r.xrayDate, 8);
    const std::string time = core::PaddedChars(r.xrayTime, 8);
    const std::string t = core::TrimAtControl(r.secondName);
    // The date is stored day first and turned round here: "15032024" becomes "2024/03/15". The
    // time "09300512" becomes "09:30:05,12". A sex other than 1 or 2 is written as "O".
    return {
        {"BPE", TableText(c.names.ExamCaptions, r.organNumber) + "/" + TableText(c.names.ProjectionCaptions, r.projectionNumber)},
        {"ImN", TableText(c.ResultTexts, r.analysisResult)},
        {"S", r.sex == 1 ? "F" : r.sex == 2 ? "M" : "O"},
        {"PID", core::TrimAtControl(r.historyNumber)},
        {"Nm", core::TrimAtControl(r.surname) + " " + core::TrimAtControl(r.firstName) + " " + t},
        {"BD", core::TrimAtControl(core::PaddedChars(r.birthYear, 4) + "/" + core::PaddedChars(r.birthMonth, 2) +
                                   "/" + core::PaddedChars(r.birthDay, 2))},
        {"ID", date.substr(4, 4) + "/" + date.substr(2, 2) + "/" + date.substr(0, 2)},
        {"IT", time.substr(0, 2) + ":" + time.substr(2, 2) + ":" + time.substr(4, 2) + "," + time.substr(6, 2)},
        {"IP", core::PaddedChars(r.ExamId, examstore::kExamIdLength)},
    };
}

bool WriteDiscIndexSections(const core::AppContext& ctx, const std::string& file,
                            const std::vector<examstore::ExamRecord>& exams, const ArcCaptionTables& captions,
                            platform::Durability durability) {
    // Both the sections and Cnt use this capped number: 1,200 examinations give 1,000 sections and
    // Cnt=1000.
    const std::int32_t count = std::int32_t(std::min<std::size_t>(exams.size(), kDiscIndexMaxSections));
    // Nothing to write counts as success, and no file is created.
    if (count == 0) return true;
    if (!platform::PathExists(file)) {
        // A new file gets in one write the bytes the key-by-key writes below would leave:
        // [MD] with the final count, then each section appended (one pass over the file per
        // section would make a disc of 1000 examinations quadratic).
        const auto clean = [&](const std::string& v) {
            std::string a = platform::ToAnsi(v, ctx.codePage);
            // A line break inside a value would end its line and let the rest be read as another
            // key or section, so it becomes a blank, as does a zero byte.
            for (char& c : a)
                if (c == '\r' || c == '\n' || c == '\0') c = ' ';
            return a;
        };
        std::string text = "[MD]\r\nCnt=" + std::to_string(count) + "\r\n";
        for (std::int32_t i = 0; i < count; ++i) {
            text += "[" + DiscIndexSectionName(i + 1) + "]\r\n";
            for (const auto& [k, v] : DiscIndexSectionKeys(exams[std::size_t(i)], captions))
                text += k + "=" + clean(v) + "\r\n";
        }
        return platform::WriteFileAtomic(file, text, durability);
    }
    // [MD] first, then every section appended in one pass each; Cnt ends as the count, as
    // when it is rewritten before every section.
    bool ok = platform::WriteProfileString(file, "MD", "Cnt", "1", ctx.codePage);
    for (std::int32_t i = 0; i < count; ++i) {
        const auto keys = DiscIndexSectionKeys(exams[std::size_t(i)], captions);
        std::vector<platform::ProfileKeyValue> entries;
        for (const auto& [k, v] : keys) entries.push_back({k, v});
        // The write stands left of &&, so the remaining sections are still written after a
        // failure, while ok stays false.
        ok = platform::WriteProfileStrings(file, DiscIndexSectionName(i + 1), entries, ctx.codePage) && ok;
    }
    // For a single examination the "1" written at the start is already right.
    if (count > 1) ok = platform::WriteProfileString(file, "MD", "Cnt", std::to_string(count), ctx.codePage) && ok;
    return ok;
}

const std::vector<std::string>& DiscViewerFiles() {
    static const std::vector<std::string> files{"iz.dat", "nh.dat", "ip.dat", "ie.dat", "DovexIXO.exe", "Autorun.inf"};
    return files;
}

std::string DiscViewerSource(const core::AppContext& ctx, const std::string& name) {
    const std::string from = ctx.AppPath + "\\" + name;
    // The viewer is looked for under its disc name first and without the extension second. If
    // neither exists, the path returned names no file and NewMedDisk passes it over.
    return name == "DovexIXO.exe" && core::FileExists(from) != 1 ? ctx.AppPath + "\\DovexIXO" : from;
}

bool SyncDiscIndexFile(const std::string& file) {
    const auto path = platform::ResolvePath(file);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // A file that could not be opened is not synced and gives false. The folder is synced only
    // after the file itself, and its outcome does not enter the result.
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    if (synced) platform::SyncFolderOf(path);
    return synced;
}

void NewMedDisk(DiscBuildEnv& env) {
    const std::string index = env.settings.TempDrive + "\\in.dat";
    // With the old index gone, WriteDiscIndexSections takes the single-write way and no section of
    // an earlier disc can remain.
    core::DeleteFileForce(index);
    WriteDiscIndexSections(env.ctx, index, env.DiscExamList, env.captions, platform::Durability::Cached);
    std::vector<std::string> roots{env.settings.TempDrive};
    if (DualDrives(env.settings)) roots.push_back(env.settings.SecondaryTempDrive);
    for (const std::string& root : roots)
        for (const std::string& name : DiscViewerFiles()) {
            const std::string from = DiscViewerSource(env.ctx, name);
            const std::string to = root + "\\" + name;
            if (core::FileExists(from) == 1 && !CopyFileVerified(from, to)) ReportOutsideFile(env, to);
        }
}

}  // namespace selection
