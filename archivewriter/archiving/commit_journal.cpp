#include "archivewriter/archiving/commit_journal.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "core/file_helpers.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"

namespace archivewriter {

namespace {

constexpr const char* kSteps[] = {"Begun", "ListWritten", "IndexAppended", "Ended", "DeletionPending", "FilesDeleted"};

std::optional<std::string> ReadWhole(const std::string& path) {
    std::ifstream in(platform::ResolvePath(path), std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::optional<std::int32_t> Number(const std::string& text) {
    std::int32_t v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
    return v;
}

}  // namespace

std::string CommitJournalPath(const core::AppContext& ctx) { return ctx.AppPath + "\\SaveConfig\\commit.ini"; }

std::string ContentHash(std::string_view bytes) {
    // FNV-1a over the bytes and their count: a list changed anywhere reads as another list.
    std::uint64_t h = 1469598103934665603ull;
    for (const char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    char text[40];
    std::snprintf(text, sizeof text, "%016llx-%zu", static_cast<unsigned long long>(h), bytes.size());
    return text;
}

std::string FileContentHash(const std::string& path) {
    const auto bytes = ReadWhole(path);
    return bytes ? ContentHash(*bytes) : "none";
}

bool WriteCommitJournal(const core::AppContext& ctx, const CommitJournal& j) {
    if (!platform::IsFolder(ctx.AppPath + "\\SaveConfig")) platform::CreateDir(ctx.AppPath + "\\SaveConfig");
    std::string text = "[Commit]\r\nLabel=" + j.label + "\r\nStep=" + kSteps[int(j.step)] +
                       "\r\nOldIndexCount=" + std::to_string(j.oldIndexCount) + "\r\nOldListHash=" + j.oldListHash +
                       "\r\nNewListHash=" + j.newListHash + "\r\nExamCount=" + std::to_string(j.examIds.size()) +
                       "\r\n[Exams]\r\n";
    for (std::size_t i = 0; i < j.examIds.size(); ++i)
        text += std::to_string(i + 1) + "=" + j.examIds[i] + "\r\n";
    text += "[End]\r\n";
    return platform::WriteFileAtomic(CommitJournalPath(ctx), text);
}

std::optional<CommitJournal> ReadCommitJournal(const core::AppContext& ctx) {
    const auto text = ReadWhole(CommitJournalPath(ctx));
    if (!text) return std::nullopt;
    std::map<std::string, std::string> commit;
    std::vector<std::string> exams;
    std::string section;
    bool ended = false;
    std::istringstream lines(*text);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        if (line.front() == '[') {
            section = line;
            ended = section == "[End]";
            continue;
        }
        const auto eq = line.find('=');
        if (eq == std::string::npos) return std::nullopt;
        if (section == "[Commit]") commit[line.substr(0, eq)] = line.substr(eq + 1);
        else if (section == "[Exams]") exams.push_back(line.substr(eq + 1));
    }
    CommitJournal j;
    const auto count = Number(commit["ExamCount"]);
    const auto oldCount = Number(commit["OldIndexCount"]);
    int step = -1;
    for (int i = 0; i < int(std::size(kSteps)); ++i)
        if (commit["Step"] == kSteps[i]) step = i;
    // A journal cut short is no journal: its rename never happened, so this cannot be one
    // we wrote; it is read as absent rather than acted on.
    if (!ended || !count || !oldCount || step < 0 || std::size_t(*count) != exams.size()) return std::nullopt;
    j.label = commit["Label"];
    j.step = CommitStep(step);
    j.oldIndexCount = *oldCount;
    j.oldListHash = commit["OldListHash"];
    j.newListHash = commit["NewListHash"];
    j.examIds = std::move(exams);
    return j;
}

void RemoveCommitJournal(const core::AppContext& ctx) { core::DeleteFileForce(CommitJournalPath(ctx)); }

}  // namespace archivewriter
