/*
 * Replaces files under up to three root folders by renames, steered by a small journal that tells
 * a later start how far the run came. FinishOrUndoSwap reads the phase and drives the rest: it
 * clears an unchecked staging folder, completes a checked swap, or moves the kept files back.
 * MoveIn and PutBackOthers do the swap for one root, and both look at what is on disk rather than
 * at a stored position, so a repeated run goes on where the last one ended. The order is fixed
 * throughout: sync the roots, then advance or remove the journal, and delete the aside folders
 * only once the new files are in place.
 */
#include "core/backup_swap.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/sys/files.h"
#include "platform/sys/ini_format.h"
#include "platform/sys/instance_lock.h"
#include "platform/sys/paths.h"
#include "platform/sys/temp_files.h"

namespace core {
namespace {

namespace fs = std::filesystem;

// Serves both writing and parsing. A phase without an entry here would be written as an empty
// name, which the parser refuses.
constexpr std::pair<SwapPhase, std::string_view> kPhaseNames[] = {
    {SwapPhase::Staging, "staging"},
    {SwapPhase::Checked, "checked"},
    {SwapPhase::RollingBack, "rolling-back"},
    {SwapPhase::Swapped, "swapped"},
};

// The accepted name is joined to the root and later deleted with all its contents, so only
// ".previous" or "Restore" plus 14 digits (21 characters) passes; separators and ".." cannot. The
// digits are not checked as a calendar time.
bool AsideNameAccepted(std::string_view a) {
    if (a == kPreviousFolder) return true;
    constexpr std::string_view kRestore = "Restore";
    if (a.size() != kRestore.size() + 14 || a.substr(0, kRestore.size()) != kRestore) return false;
    return std::all_of(a.begin() + kRestore.size(), a.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Every regular file below `folder`, as paths relative to it, in a fixed order.
std::vector<fs::path> FilesBelow(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(it->path().lexically_relative(folder));
    std::sort(files.begin(), files.end());
    return files;
}

// Looks at the entry itself, not at a link's target, so a dangling link counts as present. A
// status error counts as absent.
bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

// An existing file at `to` is replaced in one step. An error in making the parent folders is not
// reported by itself: the rename then fails and gives false. A rename cannot cross volumes.
bool RenameReplacing(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::create_directories(to.parent_path(), ec);
    return ::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace

std::string SwapJournalPath(const AppContext& ctx) { return ctx.AppPath + "\\backup.journal"; }
std::string BackupLockPath(const AppContext& ctx) { return ctx.AppPath + "\\backup.lock"; }

// Sections are numbered from 1: two roots give "Roots=2", then [Root1] and [Root2].
std::string SwapJournalText(const SwapJournal& j) {
    std::string phase;
    for (const auto& [p, name] : kPhaseNames)
        if (p == j.phase) phase = name;
    std::string text = "[Swap]\r\nPhase=" + phase + "\r\nRoots=" + std::to_string(j.roots.size()) + "\r\n";
    for (std::size_t i = 0; i < j.roots.size(); ++i) {
        text += "[Root" + std::to_string(i + 1) + "]\r\nPath=" + j.roots[i].root + "\r\nAside=" + j.roots[i].aside +
                "\r\n";
    }
    return text;
}

std::optional<SwapJournal> ParseSwapJournal(std::string_view text) {
    auto value = [&](std::string_view section, std::string_view key) -> std::optional<std::string> {
        auto v = platform::ini::FindValue(text, section, key, platform::CodePage::Cp1252);
        if (!v) return std::nullopt;
        return std::string(platform::ini::TrimBlanks(*v));
    };
    SwapJournal j;
    auto phase = value("Swap", "Phase");
    auto count = value("Swap", "Roots");
    // The count must be one digit from 1 to 3, so a journal with no roots, or with "02", is
    // refused as a whole.
    if (!phase || !count || count->size() != 1 || (*count)[0] < '1' || (*count)[0] > '3') return std::nullopt;
    auto known = std::find_if(std::begin(kPhaseNames), std::end(kPhaseNames),
                              [&](const auto& p) { return p.second == *phase; });
    if (known == std::end(kPhaseNames)) return std::nullopt;
    j.phase = known->first;
    for (int i = 1; i <= (*count)[0] - '0'; ++i) {
        const std::string section = "Root" + std::to_string(i);
        auto path = value(section, "Path");
        auto aside = value(section, "Aside");
        if (!path || !aside || path->empty() || !AsideNameAccepted(*aside)) return std::nullopt;
        // A control character could not have come from one plain line of path text, so it marks
        // the journal as not usable.
        if (std::any_of(path->begin(), path->end(), [](char c) { return (unsigned char)c < 32; })) return std::nullopt;
        j.roots.push_back({*path, *aside});
    }
    return j;
}

bool WriteSwapJournal(const AppContext& ctx, const SwapJournal& j, platform::Durability durability) {
    return platform::WriteFileAtomic(SwapJournalPath(ctx), SwapJournalText(j), durability);
}

std::optional<SwapJournal> ReadSwapJournal(const AppContext& ctx) {
    std::error_code ec;
    const fs::path p = platform::ResolvePath(SwapJournalPath(ctx));
    // A file above 65536 bytes is refused, not cut, so a partial list of roots is never acted on.
    // When the size cannot be read, file_size returns the largest value and the same test refuses
    // it.
    if (!fs::is_regular_file(p, ec) || fs::file_size(p, ec) > 64 * 1024) return std::nullopt;
    int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string text(64 * 1024, '\0');
    ssize_t n = ::read(fd, text.data(), text.size());
    ::close(fd);
    if (n < 0) return std::nullopt;
    text.resize(std::size_t(n));
    return ParseSwapJournal(text);
}

void RemoveSwapJournal(const AppContext& ctx, platform::Durability durability) {
    const fs::path p = platform::ResolvePath(SwapJournalPath(ctx));
    ::unlink(p.c_str());
    // Syncing the folder makes the removal itself durable; otherwise the journal could reappear
    // after a power loss.
    if (durability == platform::Durability::Flushed) platform::SyncFolderOf(p);
}

namespace {

struct SwapFolders {
    fs::path staging, root, aside;
};

// The names in a folder, in a fixed order.
std::vector<std::string> NamesIn(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool IsFolder(const struct stat& st) { return S_ISDIR(st.st_mode); }

// Moves <staging>\rel in. A folder the root does not have moves whole; so does one whose
// old folder (a real folder on the same volume) can go aside whole first: a few renames
// for a whole tree instead of two for each file. Otherwise, and for a file, each entry:
// the old file aside once, then the staged one in. Any step repeats after an interruption.
void MoveIn(const SwapFolders& f, const fs::path& rel, bool& ok) {
    const fs::path staged = f.staging / rel, target = f.root / rel, kept = f.aside / rel;
    struct stat s, t;
    if (::lstat(staged.c_str(), &s) != 0) return;  // moved in already
    const bool hasTarget = ::lstat(target.c_str(), &t) == 0;
    if (IsFolder(s)) {
        // A missing or empty old folder is simply replaced: it holds nothing to keep.
        if (!hasTarget && RenameReplacing(staged, target)) return;
        // Renaming a folder onto another succeeds only when the target is empty, so a filled one
        // falls through to the next step.
        if (hasTarget && IsFolder(t) && ::rename(staged.c_str(), target.c_str()) == 0) return;
        // An aside folder that exists already holds kept files from an earlier attempt, so the
        // whole folder is not moved over it and the entries are merged one by one. A stop between
        // the two renames leaves no target, and the repeat then moves the staged folder straight
        // in.
        if (hasTarget && IsFolder(t) && t.st_dev == s.st_dev && !Exists(kept) && RenameReplacing(target, kept)) {
            if (::rename(staged.c_str(), target.c_str()) == 0) return;
            if (::rename(kept.c_str(), target.c_str()) != 0) ok = false;  // then the files go back one by one
        }
        for (const std::string& name : NamesIn(staged)) MoveIn(f, rel / name, ok);
        return;
    }
    // A copy already aside is not overwritten; the staged file then simply replaces the target.
    if (hasTarget && !Exists(kept) && !RenameReplacing(target, kept)) {
        ok = false;
        return;
    }
    if (!RenameReplacing(staged, target)) ok = false;
}

// What went aside with a whole folder but has no replacement goes back: the other files
// of the location stay where they were.
void PutBackOthers(const SwapFolders& f, const fs::path& rel, bool& ok) {
    for (const std::string& name : NamesIn(f.aside / rel)) {
        const fs::path kept = f.aside / rel / name, target = f.root / rel / name;
        struct stat k, t;
        if (::lstat(kept.c_str(), &k) != 0) continue;
        if (::lstat(target.c_str(), &t) != 0) {
            if (!RenameReplacing(kept, target)) ok = false;
        } else if (IsFolder(k) && IsFolder(t)) {
            PutBackOthers(f, rel / name, ok);
        }
    }
}

}  // namespace

// The second pass runs even when a move failed, so a kept file whose replacement did not arrive
// goes back to its place.
bool SwapInStaging(const SwapRoot& r) {
    const fs::path root = platform::ResolvePath(r.root);
    const SwapFolders f{root / kStagingFolder, root, root / r.aside};
    bool ok = true;
    for (const std::string& name : NamesIn(f.staging)) MoveIn(f, name, ok);
    PutBackOthers(f, "", ok);
    return ok;
}

// The file list is gathered before the first rename. A failed rename does not stop the others, and
// a repeat handles just the files still aside.
bool SwapBack(const SwapRoot& r) {
    const fs::path root = platform::ResolvePath(r.root);
    bool ok = true;
    for (const fs::path& rel : FilesBelow(root / r.aside))
        if (!RenameReplacing(root / r.aside / rel, root / rel)) ok = false;
    std::error_code ec;
    fs::remove_all(root / kStagingFolder, ec);
    return ok;
}

void DropSwapFolders(const SwapRoot& r) {
    const fs::path root = platform::ResolvePath(r.root);
    std::error_code ec;
    fs::remove_all(root / kStagingFolder, ec);
    fs::remove_all(root / r.aside, ec);
}

void SyncTree(std::string_view folder) {
    int fd = ::open(platform::ResolvePath(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::syncfs(fd);
    ::close(fd);
}

bool CompleteInterruptedBackup(const AppContext& ctx) {
    // Tested before locking, so an ordinary start without a journal takes no lock.
    // FinishOrUndoSwap tests again, since another program may have finished the work in between.
    if (!platform::PathExists(SwapJournalPath(ctx))) return true;
    platform::InstanceLock lock;
    if (lock.TryAcquire(platform::ResolvePath(BackupLockPath(ctx)).string()) != platform::InstanceLock::Attempt::Held)
        return false;  // a backup tool is at work; its run is its own
    return FinishOrUndoSwap(ctx);
}

bool FinishOrUndoSwap(const AppContext& ctx) {
    if (!platform::PathExists(SwapJournalPath(ctx))) return true;
    std::optional<SwapJournal> j = ReadSwapJournal(ctx);
    if (!j) return false;  // not ours to act on: left for a person to look at
    bool ok = true;
    switch (j->phase) {
        case SwapPhase::Staging:
            for (const SwapRoot& r : j->roots) DropSwapFolders(r);
            break;
        case SwapPhase::Checked:
            // The call stands before "&& ok" so that every root is tried even after one has
            // failed. On failure the journal stays at "checked" and the next start repeats the
            // swap.
            for (const SwapRoot& r : j->roots) ok = SwapInStaging(r) && ok;
            if (!ok) return false;
            // The renames must be on disk before the journal says "swapped", because that phase
            // deletes the old files.
            for (const SwapRoot& r : j->roots) SyncTree(r.root);
            j->phase = SwapPhase::Swapped;
            if (!WriteSwapJournal(ctx, *j)) return false;
            [[fallthrough]];
        case SwapPhase::Swapped:
            for (const SwapRoot& r : j->roots) DropSwapFolders(r);
            break;
        case SwapPhase::RollingBack:
            for (const SwapRoot& r : j->roots) ok = SwapBack(r) && ok;
            if (!ok) return false;
            for (const SwapRoot& r : j->roots) SyncTree(r.root);
            for (const SwapRoot& r : j->roots) DropSwapFolders(r);
            break;
    }
    // The deletions are synced before the journal goes, so leftover folders cannot outlast the
    // record that names them.
    for (const SwapRoot& r : j->roots) SyncTree(r.root);
    RemoveSwapJournal(ctx);
    return true;
}

}  // namespace core
