/*
 * Reads and writes the label of a volume given by its root path. Both public functions first turn
 * the root text into an existing folder and give up if it is none. Reading prefers the label of
 * the block device mounted there, found through the by-label links, and otherwise uses a small
 * file in the root folder. Writing touches only that file.
 */
#include "platform/sys/volume.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/sys/files.h"
#include "platform/sys/paths.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

constexpr const char* kLabelFile = ".volume-label";
constexpr const char* kByLabel = "/dev/disk/by-label";

// udev writes unusual characters of a label as "\xNN".
std::string UnescapeUdev(std::string_view name) {
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // i + 3 is the index of the second hex digit, so an escape cut short at the end is copied
        // as plain text. "A\x20B" becomes "A B".
        if (name[i] == '\\' && i + 3 < name.size() && name[i + 1] == 'x' &&
            std::isxdigit(static_cast<unsigned char>(name[i + 2])) &&
            std::isxdigit(static_cast<unsigned char>(name[i + 3]))) {
            // Both digits were checked above, so stoi cannot throw here.
            out += char(std::stoi(std::string(name.substr(i + 2, 2)), nullptr, 16));
            // The loop's own step skips the fourth character of the escape.
            i += 3;
        } else {
            out += name[i];
        }
    }
    return out;
}

bool IsMountPoint(const fs::path& folder, const struct stat& st) {
    struct stat parent;
    if (::stat((folder / "..").c_str(), &parent) != 0) return false;
    // A mounted volume has another device number than the folder above it. For "/" the parent is
    // the folder itself, so the equal inode marks it as a mount point.
    return parent.st_dev != st.st_dev || parent.st_ino == st.st_ino;
}

std::optional<std::string> DeviceLabel(const struct stat& root) {
    DIR* dir = ::opendir(kByLabel);
    if (!dir) return std::nullopt;
    std::optional<std::string> label;
    while (dirent* e = ::readdir(dir)) {
        struct stat dev;
        // With flags of 0 the link is followed, so dev describes the device node, not the link.
        if (e->d_name[0] == '.' || ::fstatat(::dirfd(dir), e->d_name, &dev, 0) != 0) continue;
        // The st_rdev of a block device equals the st_dev of files on the file system mounted from
        // it.
        if (S_ISBLK(dev.st_mode) && dev.st_rdev == root.st_dev) {
            label = UnescapeUdev(e->d_name);
            break;
        }
    }
    ::closedir(dir);
    return label;
}

// The folder of a root text; empty when the text names no existing root.
fs::path RootFolder(std::string_view root, struct stat& st) {
    fs::path folder = ResolvePath(root);
    // Callers get st filled in for the folder and can use it without another stat, but only when
    // the returned path is not empty.
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return {};
    if (IsRootPath(root)) return folder;
    // An absolute POSIX path counts as a root where a volume is mounted.
    if (!root.empty() && root.front() == '/' && IsMountPoint(folder, st)) return folder;
    return {};
}

}  // namespace

// On failure label keeps the caller's value, because it is assigned only just before a true
// return.
bool GetVolumeLabel(std::string_view root, std::string& label) {
    struct stat st;
    fs::path folder = RootFolder(root, st);
    if (folder.empty()) return false;
    if (IsMountPoint(folder, st)) {
        if (auto device = DeviceLabel(st)) {
            label = *device;
            return true;
        }
    }
    std::string text;
    std::ifstream in(folder / kLabelFile, std::ios::binary);
    // At most 256 bytes are read. A missing file yields a count of 0, so the label is empty and
    // the call still succeeds.
    text.resize(256);
    in.read(text.data(), std::streamsize(text.size()));
    text.resize(std::size_t(in.gcount()));
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    label = text;
    return true;
}

bool SetVolumeLabel(std::string_view root, std::string_view label) {
    struct stat st;
    fs::path folder = RootFolder(root, st);
    // The empty check comes first, so nothing is written for a text that names no root.
    return !folder.empty() && WriteFileAtomic((folder / kLabelFile).string(), label);
}

}  // namespace platform
