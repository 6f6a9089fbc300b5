#include "platform/sys/folder_listing.h"

#include <dirent.h>

#include "platform/sys/name_fold.h"
#include "platform/sys/paths.h"

namespace platform {
namespace {

// A key equal for two names exactly when SameNameNoCase says they are the same name.
// Plain ASCII names, the usual case, fold without leaving single bytes.
std::string FoldedKey(std::string_view name) {
    bool ascii = true;
    for (char c : name) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii) {
        std::string key(name);
        for (char& c : key)
            if (c >= 'a' && c <= 'z') c = char(c - 32);
        return key;
    }
    // Non-ASCII names never fold to ASCII ones; the marker byte keeps the two kinds apart.
    const std::u32string folded = FoldName(name);
    std::string key(1, '\x80');
    key.append(reinterpret_cast<const char*>(folded.data()), folded.size() * sizeof(char32_t));
    return key;
}

}  // namespace

FolderListing FolderListing::Of(std::string_view folder) {
    FolderListing listing;
    listing.folder_ = ResolvePath(folder);
    DIR* dir = ::opendir(listing.folder_.c_str());
    if (!dir) return listing;
    while (dirent* e = ::readdir(dir)) {
        std::string_view name = e->d_name;
        if (name == "." || name == "..") continue;
        auto [it, fresh] = listing.names_.try_emplace(FoldedKey(name), name);
        if (!fresh && name < it->second) it->second = name;
    }
    ::closedir(dir);
    return listing;
}

std::optional<std::string> FolderListing::Find(std::string_view name) const {
    auto it = names_.find(FoldedKey(name));
    if (it == names_.end()) return std::nullopt;
    return it->second;
}

std::optional<std::filesystem::path> FolderListing::PathOf(std::string_view name) const {
    std::optional<std::string> found = Find(name);
    if (!found) return std::nullopt;
    return folder_ / *found;
}

}  // namespace platform
