#pragma once
// The ISO 9660 image of a folder, written by the tool itself: the primary tree with Rock
// Ridge names, modes and owners, a Joliet tree for readers without Rock Ridge, both naming
// one copy of each file's bytes. The bytes move in large blocks, so an image costs about
// what a plain copy of the files costs (xorriso moves them 2 KiB at a time between threads).
#include <atomic>
#include <filesystem>
#include <string>

namespace pyrel {

struct ImageProgress {
    std::atomic<int> percent{0};    // of the file bytes written
    std::atomic<bool> stop{false};  // set from outside: the build ends as failed
};

// Writes `image` from the folder `root` (directories and regular files; links are followed)
// with `volumeId` (d-characters) and flushes it to the disk. False with the reason in `why`
// on any failure, the partial image removed.
bool WriteIsoImage(const std::filesystem::path& root, const std::string& volumeId,
                   const std::filesystem::path& image, ImageProgress& progress, std::string& why);

}  // namespace pyrel
