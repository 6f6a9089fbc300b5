/*
 * Replays a log of file calls into a list of changes and rebuilds from a chosen part of them the
 * tree a disk would hold. The constructor numbers the initial tree as inodes, then reads the log
 * line by line, keeping a running picture of the folders to resolve paths and stamping changes
 * with the later sync that covered them. At picks the changes that survive a cut, and Apply lays
 * them, in recorded order, over the initial state.
 */
#include "power_cut_check/crash_states.h"

#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <stdexcept>

namespace powercut {
namespace fs = std::filesystem;

namespace {

constexpr std::size_t kNever = std::numeric_limits<std::size_t>::max();
constexpr std::size_t kBlock = 4096;

std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Empty fields stay in the result, and an empty line gives one empty field, so f[0] can be read
// without a check.
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> out;
    std::size_t at = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', at);
        out.push_back(line.substr(at, tab == std::string::npos ? std::string::npos : tab - at));
        if (tab == std::string::npos) return out;
        at = tab + 1;
    }
}

std::string Unhex(const std::string& hex) {
    std::string out(hex.size() / 2, '\0');
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = char(std::stoi(hex.substr(2 * i, 2), nullptr, 16));
    return out;
}

}  // namespace

Tree ReadTree(const fs::path& root) {
    Tree tree;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        const std::string rel = e.path().lexically_relative(root).string();
        if (e.is_directory())
            tree[rel] = std::nullopt;
        else if (e.is_regular_file())
            tree[rel] = ReadBytes(e.path());
    }
    return tree;
}

void Materialise(const fs::path& root, const Tree& tree) {
    fs::create_directories(root);
    for (const auto& e : fs::directory_iterator(root)) fs::remove_all(e.path());
    for (const auto& [rel, bytes] : tree) {  // a folder sorts before what it holds
        const fs::path p = root / rel;
        if (!bytes) {
            fs::create_directories(p);
            continue;
        }
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary).write(bytes->data(), std::streamsize(bytes->size()));
    }
}

CrashStates::CrashStates(const fs::path& root, Tree initial, const fs::path& recording) {
    // The tree as inodes: 0 is the root folder.
    std::map<int, std::map<std::string, int>> folders;  // as the run leaves them so far
    std::vector<std::size_t> sizes;
    // The number handed out is also the index into isFolder_, initialBytes_ and sizes, so all
    // three must grow together.
    auto newInode = [&](bool folder, std::string bytes) {
        isFolder_.push_back(folder);
        initialBytes_.push_back(std::move(bytes));
        sizes.push_back(initialBytes_.back().size());
        if (folder) folders[inodes_];
        return inodes_++;
    };
    newInode(true, {});
    // Walks the folder part of `rel` down from inode 0 and leaves the last component in `name`.
    // Without `make`, a missing folder gives -1. The reference `names` stays good while newInode
    // adds to `folders`, since std::map doesn't move its elements.
    auto parentOf = [&](const std::string& rel, bool make, std::string& name) -> int {
        int at = 0;
        const fs::path p(rel);
        for (const auto& part : p.parent_path()) {
            auto& names = folders[at];
            auto it = names.find(part.string());
            if (it == names.end()) {
                if (!make) return -1;
                it = names.emplace(part.string(), newInode(true, {})).first;
            }
            at = it->second;
        }
        name = p.filename().string();
        return at;
    };
    for (const auto& [rel, bytes] : initial) {
        std::string name;
        const int parent = parentOf(rel, true, name);
        if (!folders[parent].count(name)) folders[parent][name] = newInode(!bytes, bytes.value_or(std::string()));
    }
    // Taken before the log is read, because the replay below goes on changing `folders`, while
    // Apply has to start from the state before the run.
    initialFolders_ = folders;
    initialIsFolder_ = isFolder_;

    const std::string rootText = fs::absolute(root).lexically_normal().string();
    auto relative = [&](const std::string& abs) -> std::optional<std::string> {
        std::string r = rootText;
        while (r.size() > 1 && r.back() == '/') r.pop_back();
        if (abs == r) return std::string();
        // The slash in the comparison keeps a sibling out: with the root /t/a, /t/ab/x is no match
        // and /t/a/x gives x.
        if (abs.compare(0, r.size() + 1, r + "/") != 0) return std::nullopt;
        return abs.substr(r.size() + 1);
    };
    auto lookup = [&](const std::string& abs) -> int {
        const auto rel = relative(abs);
        if (!rel) return -1;
        if (rel->empty()) return 0;
        std::string name;
        const int parent = parentOf(*rel, false, name);
        if (parent < 0) return -1;
        const auto it = folders[parent].find(name);
        return it == folders[parent].end() ? -1 : it->second;
    };

    // Writes, truncations and syncs name a descriptor, so they stay with their inode even when its
    // path is renamed or removed while it is open.
    std::map<int, int> fds;  // descriptor -> inode
    int group = 0;
    // Records the change and also makes it in `folders` at once, so that later lines are looked up
    // among the names as the run had them. The change belongs to the folder's inode: a sync of the
    // file it names doesn't cover it.
    auto entry = [&](std::size_t call, int folder, const std::string& name, int target, int g) {
        Change c;
        c.call = call;
        c.entry = true;
        c.inode = folder;
        c.name = name;
        c.target = target;
        c.group = g;
        changes_.push_back(c);
        if (target < 0)
            folders[folder].erase(name);
        else
            folders[folder][name] = target;
    };
    auto split = [&](const std::string& abs, std::string& name) -> int {
        const auto rel = relative(abs);
        if (!rel || rel->empty()) return -1;
        return parentOf(*rel, false, name);
    };
    auto write = [&](std::size_t call, int inode, std::size_t offset, const std::string& bytes) {
        // One change per 4 KiB block: each may reach the disk without the others.
        for (std::size_t at = 0; at < bytes.size();) {
            // The end of the block that holds offset + at, counted from the start of `bytes`. 200
            // bytes at offset 4000 give one change of 96 bytes, up to 4096, and one of 104.
            const std::size_t end = std::min(bytes.size(), (offset + at) / kBlock * kBlock + kBlock - offset);
            Change c;
            c.call = call;
            c.inode = inode;
            c.offset = offset + at;
            c.bytes = bytes.substr(at, end - at);
            c.group = ++group;
            changes_.push_back(c);
            at = end;
        }
        sizes[std::size_t(inode)] = std::max(sizes[std::size_t(inode)], offset + bytes.size());
    };
    auto truncate = [&](std::size_t call, int inode, std::size_t length) {
        Change c;
        c.call = call;
        c.inode = inode;
        c.truncate = true;
        c.offset = length;
        c.group = ++group;
        changes_.push_back(c);
        sizes[std::size_t(inode)] = length;
    };
    auto synced = [&](std::size_t call, int inode) {
        // Only changes still without a sync are stamped, so each keeps its first. A negative inode
        // takes in all of them.
        for (Change& c : changes_)
            if (c.syncedAt == kNever && (inode < 0 || c.inode == inode)) c.syncedAt = call;
    };

    std::ifstream in(recording);
    std::string line;
    std::size_t call = 0;
    for (; std::getline(in, line); ++call) {
        const std::vector<std::string> f = Fields(line);
        const std::size_t before = changes_.size();
        const char kind = f[0].empty() ? '?' : f[0][0];
        if (kind == 'O') {
            // A name not known yet was made by this open. A known file that had bytes and now
            // reports size 0 was cut by it, which becomes a truncation; an already empty one needs
            // none.
            int inode = lookup(f[2]);
            std::string name;
            const int parent = split(f[2], name);
            if (inode < 0 && parent >= 0) {
                inode = newInode(f[3] == "d", {});
                entry(call, parent, name, inode, ++group);
            } else if (inode >= 0 && f[4] == "0" && !isFolder_[std::size_t(inode)] && sizes[std::size_t(inode)] > 0) {
                truncate(call, inode, 0);
            }
            if (inode >= 0) fds[std::stoi(f[1])] = inode;
        } else if (kind == 'C') {
            fds.erase(std::stoi(f[1]));
        } else if (kind == 'W' || kind == 'T' || kind == 'S') {
            const auto it = fds.find(std::stoi(f[1]));
            if (it == fds.end()) continue;
            if (kind == 'W') write(call, it->second, std::stoull(f[2]), Unhex(f[3]));
            if (kind == 'T') truncate(call, it->second, std::stoull(f[2]));
            if (kind == 'S') synced(call, it->second);
        } else if (kind == 'A') {
            synced(call, -1);
        } else if (kind == 'K') {
            confirms_.push_back(call);
        } else if (kind == 'R' || kind == 'X' || kind == 'L') {
            // Both are looked up before any entry changes, because an exchange still needs the old
            // target after the first entry has replaced it under its name.
            const int source = lookup(f[1]);
            const int target = lookup(f[2]);
            std::string fromName, toName;
            const int fromFolder = split(f[1], fromName), toFolder = split(f[2], toName);
            if (source < 0 || toFolder < 0) continue;  // from outside the root: not followed
            const int g = ++group;
            entry(call, toFolder, toName, source, g);
            // A rename onto the very same name would otherwise erase the name just set.
            if (kind == 'R' && fromFolder >= 0 && !(fromFolder == toFolder && fromName == toName))
                entry(call, fromFolder, fromName, -1, g);
            if (kind == 'X' && fromFolder >= 0) entry(call, fromFolder, fromName, target, g);
        } else if (kind == 'U') {
            std::string name;
            const int parent = split(f[1], name);
            if (parent >= 0) entry(call, parent, name, -1, ++group);
        } else if (kind == 'M') {
            std::string name;
            const int parent = split(f[1], name);
            if (parent >= 0 && lookup(f[1]) < 0) entry(call, parent, name, newInode(true, {}), ++group);
        }
        // The changes of this line start out unsynced. The `continue`s above leave before their
        // line has added any, so none is missed.
        for (std::size_t i = before; i < changes_.size(); ++i) changes_[i].syncedAt = kNever;
    }
    calls_ = call;
}

int CrashStates::ConfirmedBefore(std::size_t cut) const {
    int n = 0;
    for (std::size_t c : confirms_) n += c < cut;
    return n;
}

Tree CrashStates::Apply(const std::vector<bool>& keep) const {
    std::vector<std::string> bytes = initialBytes_;
    bytes.resize(isFolder_.size());
    std::map<int, std::map<std::string, int>> folders = initialFolders_;
    for (std::size_t i = 0; i < changes_.size(); ++i) {
        if (!keep[i]) continue;
        const Change& c = changes_[i];
        if (c.entry) {
            if (c.target < 0)
                folders[c.inode].erase(c.name);
            else
                folders[c.inode][c.name] = c.target;
        } else if (c.truncate) {
            bytes[std::size_t(c.inode)].resize(c.offset);
        } else {
            std::string& b = bytes[std::size_t(c.inode)];
            // A later block can be kept without the one before it: with only a block at offset
            // 4096 kept, a new file reads as 4096 zero bytes and then that block.
            if (b.size() < c.offset + c.bytes.size()) b.resize(c.offset + c.bytes.size(), '\0');
            b.replace(c.offset, c.bytes.size(), c.bytes);
        }
    }
    Tree tree;
    std::set<int> seen;
    auto walk = [&](auto& self, int folder, const std::string& prefix) -> void {
        // A folder can hang under two names, for example when the new name of a move was synced
        // and the removal of the old one was not. Its contents are listed under the name reached
        // first, and the check also ends the recursion on a loop.
        if (!seen.insert(folder).second) return;
        for (const auto& [name, inode] : folders[folder]) {
            const std::string rel = prefix.empty() ? name : prefix + "/" + name;
            if (isFolder_[std::size_t(inode)]) {
                tree[rel] = std::nullopt;
                self(self, inode, rel);
            } else {
                tree[rel] = bytes[std::size_t(inode)];
            }
        }
    };
    walk(walk, 0, "");
    return tree;
}

Tree CrashStates::At(std::size_t cut, Model model, std::mt19937& rng) const {
    std::vector<bool> keep(changes_.size());
    std::map<int, bool> drawn;  // by group
    for (std::size_t i = 0; i < changes_.size(); ++i) {
        const Change& c = changes_[i];
        if (c.call >= cut) continue;
        // The sync itself must come before the cut: a change at call 5 synced at call 9 is certain
        // from cut 10 on, and left to the model at cuts 6 to 9.
        if (c.syncedAt < cut) {
            keep[i] = true;
        } else if (model == Model::Reordered) {
            auto it = drawn.find(c.group);
            // One draw for a group: the two names of a rename share it, while the blocks of a
            // write each have their own.
            if (it == drawn.end()) it = drawn.emplace(c.group, std::bernoulli_distribution(0.5)(rng)).first;
            keep[i] = it->second;
        }
    }
    return Apply(keep);
}

Tree CrashStates::Complete() const { return Apply(std::vector<bool>(changes_.size(), true)); }

}  // namespace powercut
