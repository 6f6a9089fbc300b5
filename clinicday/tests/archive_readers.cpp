/*
 * Reads back an archive index, a database and a disc image, taking the index apart byte by byte
 * and handing the other two to command-line tools. A malformed index or a failed tool run gives
 * nullopt, while a readable source that holds nothing gives an empty result, so callers can tell
 * the two apart. The tool readers hand the tool's output to the caller's error string, if there is
 * one.
 */
#include "clinicday/tests/archive_readers.h"

#include <cstdint>

#include "clinicday/tests/program_run.h"
#include "testkit/run_tool.h"
#include "testkit/temp_dir.h"

namespace clinicday {

namespace {

std::string TrimBlanks(const std::string& s) {
    // The explicit length 2 keeps the NUL in the set; built from the bare literal, the string
    // would end at the space and NUL padding would stay.
    const auto end = s.find_last_not_of(std::string(" \0", 2));
    return end == std::string::npos ? "" : s.substr(0, end + 1);
}

}  // namespace

std::optional<std::vector<std::string>> ArchiveIndexIds(const fs::path& indexFile) {
    if (!fs::exists(indexFile)) return std::nullopt;
    const std::string bytes = testkit::ReadBytes(indexFile);
    constexpr std::size_t kHeader = 31, kRecord = 329, kIdAt = 310, kIdWidth = 19;
    // The header test comes first because the subtraction is unsigned and the count below reads
    // the first four bytes. A file of 689 bytes passes as 31 + 2 * 329.
    if (bytes.size() < kHeader || (bytes.size() - kHeader) % kRecord != 0) return std::nullopt;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t stated = p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24;
    const std::size_t n = (bytes.size() - kHeader) / kRecord;
    if (stated != n) return std::nullopt;
    std::vector<std::string> ids;
    // The number is the record's last field, as 310 + 19 = 329. For i = 1 it starts at 670 and
    // ends at 689, the end of a two-record file.
    for (std::size_t i = 0; i < n; ++i) ids.push_back(TrimBlanks(bytes.substr(kHeader + i * kRecord + kIdAt, kIdWidth)));
    return ids;
}

std::optional<std::vector<std::string>> SqliteRows(const fs::path& database, const std::string& query,
                                                   std::string* error) {
    // Read-only: the check must not change the file it checks.
    const testkit::ToolRun run =
        testkit::RunTool({"sqlite3", "-readonly", "-batch", "-separator", "\t", database.string(), query});
    if (run.exitCode != 0) {
        if (error) *error = run.output;
        return std::nullopt;
    }
    return Lines(run.output);
}

std::optional<DiscImage> ReadDiscImage(const fs::path& iso, std::string* error) {
    DiscImage disc;
    const testkit::ToolRun pvd = testkit::RunTool({"xorriso", "-indev", iso.string(), "-pvd_info"});
    const testkit::ToolRun find = testkit::RunTool({"xorriso", "-indev", iso.string(), "-find", "/", "-type", "f"});
    if (pvd.exitCode != 0 || find.exitCode != 0) {
        if (error) *error = pvd.output + find.output;
        return std::nullopt;
    }
    for (const std::string& line : Lines(pvd.output))
        if (line.rfind("Volume Id", 0) == 0 && line.find(':') != std::string::npos) {
            std::string label = line.substr(line.find(':') + 1);
            // A label of blanks only makes the search return npos, and erase then clears the whole
            // string.
            label.erase(0, label.find_first_not_of(' '));
            disc.label = TrimBlanks(label);
        }
    // xorriso quotes each path: '/IXO/0001.ixo'
    for (const std::string& line : Lines(find.output))
        if (line.size() > 2 && line.front() == '\'' && line.back() == '\'')
            disc.files.push_back(line.substr(1, line.size() - 2));
    return disc;
}

}  // namespace clinicday
