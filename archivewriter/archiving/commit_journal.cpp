#include "archivewriter/archiving/commit_journal.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include "core/file_helpers.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"

namespace archivewriter {

namespace {

constexpr const char* kSteps[] = {"Begun", "Ended", "DeletionPending", "FilesDeleted", "FilesLeft", "Returning"};

std::optional<std::int32_t> Number(const std::string& text) {
    std::int32_t v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
    return v;
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::string& path) {
    std::ifstream in(platform::ResolvePath(path), std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const std::streamoff size = in.tellg();
    if (size < 0) return std::nullopt;
    std::string bytes(std::size_t(size), '\0');
    in.seekg(0);
    if (!in.read(bytes.data(), size)) return std::nullopt;
    return bytes;
}

std::string CommitJournalPath(const core::AppContext& ctx) { return ctx.AppPath + "\\SaveConfig\\commit.ini"; }

namespace {

// FNV-1a over 8-byte words, then the last bytes, and the count: a list changed anywhere
// reads as another list. Words, not bytes: the list is some ten megabytes.
class ListHasher {
public:
    // Every piece but the last must be a whole number of words.
    void Add(std::string_view bytes) {
        std::size_t at = 0;
        for (; at + 8 <= bytes.size(); at += 8) {
            std::uint64_t word;
            std::memcpy(&word, bytes.data() + at, 8);
            h_ ^= word;
            h_ *= 1099511628211ull;
            h_ ^= h_ >> 29;
        }
        for (; at < bytes.size(); ++at) {
            h_ ^= static_cast<unsigned char>(bytes[at]);
            h_ *= 1099511628211ull;
        }
        size_ += bytes.size();
    }
    std::string Text() const {
        char text[40];
        std::snprintf(text, sizeof text, "%016llx-%zu", static_cast<unsigned long long>(h_), size_);
        return text;
    }

private:
    std::uint64_t h_ = 1469598103934665603ull;
    std::size_t size_ = 0;
};

}  // namespace

std::string ContentHash(std::string_view bytes) {
    ListHasher h;
    h.Add(bytes);
    return h.Text();
}

std::string FileContentHash(const std::string& path) {
    // Read in pieces: the list is not held in memory a second time.
    std::ifstream in(platform::ResolvePath(path), std::ios::binary);
    if (!in) return "none";
    ListHasher h;
    std::string piece(1 << 20, '\0');
    while (in.read(piece.data(), std::streamsize(piece.size())) || in.gcount() > 0)
        h.Add(std::string_view(piece.data(), std::size_t(in.gcount())));
    return in.eof() ? h.Text() : "none";
}

std::string CommitJournalText(const CommitJournal& j) {
    std::string text = "[Commit]\r\nLabel=" + j.label + "\r\nStep=" + kSteps[int(j.step)] +
                       "\r\nOldIndexCount=" + std::to_string(j.oldIndexCount) + "\r\nOldListHash=" + j.oldListHash +
                       "\r\nNewListHash=" + j.newListHash + "\r\nExamCount=" + std::to_string(j.examIds.size()) +
                       "\r\n[Exams]\r\n";
    for (std::size_t i = 0; i < j.examIds.size(); ++i)
        text += std::to_string(i + 1) + "=" + j.examIds[i] + "\r\n";
    text += "[End]\r\n";
    return text;
}

bool WriteJournalFile(const std::string& path, const CommitJournal& j) {
    return platform::WriteFileAtomic(path, CommitJournalText(j));
}

bool WriteCommitJournal(const core::AppContext& ctx, const CommitJournal& j) {
    if (!platform::IsFolder(ctx.AppPath + "\\SaveConfig")) platform::CreateDir(ctx.AppPath + "\\SaveConfig");
    return WriteJournalFile(CommitJournalPath(ctx), j);
}

std::optional<CommitJournal> ParseCommitJournal(std::string_view text) {
    std::map<std::string, std::string> commit;
    std::vector<std::string> exams;
    std::string section;
    bool ended = false;
    std::istringstream lines{std::string(text)};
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
    // Steps that earlier builds wrote between the start and the end: a run stopped there is
    // rolled back as one stopped at its start.
    if (commit["Step"] == "ListWritten" || commit["Step"] == "IndexAppended") step = int(CommitStep::Begun);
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

std::optional<CommitJournal> ReadJournalFile(const std::string& path) {
    const auto text = ReadWholeFile(path);
    if (!text) return std::nullopt;
    return ParseCommitJournal(*text);
}

std::optional<CommitJournal> ReadCommitJournal(const core::AppContext& ctx) {
    return ReadJournalFile(CommitJournalPath(ctx));
}

void RemoveCommitJournal(const core::AppContext& ctx) { core::DeleteFileForce(CommitJournalPath(ctx)); }

namespace {

constexpr std::string_view kParkedPrefix = "filesleft-";

}  // namespace

bool ParkFilesLeftJournal(const core::AppContext& ctx) {
    const auto j = ReadCommitJournal(ctx);
    if (!j || j->step != CommitStep::FilesLeft) return true;
    // The label is digits as the run makes it; anything else would not make a file name.
    std::string name;
    for (char c : j->label)
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    const std::string parked = ctx.AppPath + "\\SaveConfig\\" + std::string(kParkedPrefix) + name + ".ini";
    // Written whole under the new name before the old one goes: a kill in between leaves the
    // same disc twice, and its second deletion finds nothing more to do.
    return WriteJournalFile(parked, *j) && (RemoveCommitJournal(ctx), true);
}

std::vector<std::string> ParkedJournalPaths(const core::AppContext& ctx) {
    std::vector<std::string> paths;
    const std::string folder = ctx.AppPath + "\\SaveConfig";
    for (const platform::FindEntry& e : platform::FindFiles(folder + "\\" + std::string(kParkedPrefix) + "*.ini"))
        if (!(e.attributes & platform::kAttrDirectory)) paths.push_back(folder + "\\" + e.name);
    std::sort(paths.begin(), paths.end());
    return paths;
}

}  // namespace archivewriter
