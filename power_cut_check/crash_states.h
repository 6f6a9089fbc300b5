#pragma once
// What a disk may hold after a power cut, rebuilt from a recording of a writer's file
// calls (recorder/file_call_recorder.cpp). Two models of what survives a cut:
// - SyncedOnly: a file's bytes as of its last fsync, a folder's names as of its last
//   fsync (a rename between two folders is on the disk on each side once that side's
//   folder was synced), everything as of the last sync of the whole volume;
// - Reordered: that, and besides any part of what was not synced yet, in any order: each
//   4 KiB block of a write, a truncation, a name made or removed (the two names of one
//   rename always together), so a write across blocks may come back torn.
#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace powercut {

// The files (with their bytes) and folders (nullopt) below a root, by path relative to it.
using Tree = std::map<std::string, std::optional<std::string>>;

Tree ReadTree(const std::filesystem::path& root);
// Replaces everything below root by `tree`.
void Materialise(const std::filesystem::path& root, const Tree& tree);

enum class Model { SyncedOnly, Reordered };

class CrashStates {
  public:
    // `initial`: the tree before the recorded run, all of it on the disk.
    CrashStates(const std::filesystem::path& root, Tree initial, const std::filesystem::path& recording);

    // Cut points: 0 (nothing of the run happened) … Calls() (all of it).
    std::size_t Calls() const { return calls_; }
    // Confirmations the writer gave before the cut.
    int ConfirmedBefore(std::size_t cut) const;
    int Confirmations() const { return int(confirms_.size()); }
    // The calls that confirmed something (the cut right after each is the first that must
    // keep it).
    const std::vector<std::size_t>& ConfirmCalls() const { return confirms_; }
    // The tree after a cut before call `cut`; Reordered draws what else survived from rng.
    Tree At(std::size_t cut, Model model, std::mt19937& rng) const;
    // Everything the run did, as a kill would leave it (the page cache kept).
    Tree Complete() const;

  private:
    struct Change {
        std::size_t call = 0;       // its line in the recording
        std::size_t syncedAt = 0;   // the first later call that made it durable (or "never")
        int group = 0;              // changes that reach the disk together
        int inode = -1;
        // A file's bytes: a write at `offset`, or a truncation to `offset` (truncate).
        bool entry = false, truncate = false;
        std::size_t offset = 0;
        std::string bytes;
        // A folder's name: set to `target`, or removed (target -1).
        std::string name;
        int target = -1;
    };
    Tree Apply(const std::vector<bool>& keep) const;

    Tree initialTree_;
    std::vector<bool> initialIsFolder_;
    std::vector<std::string> initialBytes_;
    std::map<int, std::map<std::string, int>> initialFolders_;
    int inodes_ = 0;
    std::vector<bool> isFolder_;
    std::vector<Change> changes_;
    std::vector<std::size_t> confirms_;
    std::size_t calls_ = 0;
};

}  // namespace powercut
