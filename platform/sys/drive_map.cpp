/*
 * Turns Windows drive letters and UNC shares into folders on this system. Load reads drives.ini
 * from the application folder into a DriveMap, and LetterRoot and UncRoot answer lookups from it.
 * One map serves the whole process: CurrentDriveMap loads it on first use, SetDriveMap replaces
 * it, and ScopedDriveMap swaps one in for its own lifetime.
 */
#include <cctype>
#include <fstream>
#include <optional>

#include "platform/sys/name_fold.h"
#include "platform/sys/paths.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

char UpperLetter(char c) { return (c >= 'a' && c <= 'z') ? char(c - 32) : c; }

// The '\r' goes only from the end: getline leaves it there when the file has CRLF line ends.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// "\\server\share" or "//server/share" to its two names; false when either is missing.
bool SplitUncPrefix(std::string_view prefix, std::string& server, std::string& share) {
    std::string s(prefix);
    for (char& c : s)
        if (c == '\\') c = '/';
    std::vector<std::string> parts;
    std::size_t pos = 0;
    // Empty pieces are skipped, so "//srv/data" gives "srv" and "data", and a trailing slash does
    // no harm. At the last piece next becomes s.size(), and pos = next + 1 ends the loop.
    while (pos <= s.size()) {
        std::size_t next = s.find('/', pos);
        if (next == std::string::npos) next = s.size();
        if (next > pos) parts.push_back(s.substr(pos, next - pos));
        pos = next + 1;
    }
    if (parts.size() != 2 || s.rfind("//", 0) != 0) return false;
    server = parts[0];
    share = parts[1];
    return true;
}

std::optional<DriveMap>& ProcessMap() {
    static std::optional<DriveMap> map;
    return map;
}

}  // namespace

fs::path ExecutableFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // Without a readable link the current folder stands in; if that fails too, the path is empty.
    return ec ? fs::current_path(ec) : exe.parent_path();
}

DriveMap::DriveMap(fs::path drivesRoot) : drivesRoot_(std::move(drivesRoot)) {
    // Purely textual: "/opt/x/bin/../drives" becomes "/opt/x/drives" without following links on
    // disk.
    if (drivesRoot_.empty()) drivesRoot_ = (ExecutableFolder() / ".." / "drives").lexically_normal();
}

DriveMap DriveMap::Load(const fs::path& appPath) {
    auto fromApp = [&](std::string_view folder) {
        fs::path p(folder);
        return (p.is_absolute() ? p : appPath / p).lexically_normal();
    };
    DriveMap map((appPath / ".." / "drives").lexically_normal());
    std::ifstream in(appPath / "drives.ini", std::ios::binary);
    std::string line, section;
    while (std::getline(in, line)) {
        std::string_view text = Trim(line);
        if (text.empty() || text.front() == ';' || text.front() == '#') continue;
        if (text.front() == '[') {
            // For "[Drives]" close is 7, so 6 characters are taken; without a ']' the rest of the
            // line is the name.
            std::size_t close = text.find(']');
            section.clear();
            for (char c : text.substr(1, close == std::string_view::npos ? text.npos : close - 1))
                section += UpperLetter(c);
            continue;
        }
        std::size_t eq = text.find('=');
        if (eq == std::string_view::npos) continue;
        std::string_view key = Trim(text.substr(0, eq)), value = Trim(text.substr(eq + 1));
        if (value.empty()) continue;
        if (section == "DRIVES") {
            // Root may stand before or after the letters, since LetterRoot joins it only at
            // lookup.
            if (SameNameNoCase(key, "Root"))
                map.drivesRoot_ = fromApp(value);
            else if (key.size() == 1 && std::isalpha(static_cast<unsigned char>(key[0])))
                map.MapLetter(key[0], fromApp(value));
        } else if (section == "UNC") {
            // The key is stored unchecked; UncRoot passes over one that does not split into server
            // and share.
            map.MapUnc(std::string(key), fromApp(value));
        }
    }
    return map;
}

void DriveMap::MapLetter(char letter, fs::path folder) { letters_[UpperLetter(letter)] = std::move(folder); }

// Order matters: for duplicate prefixes UncRoot returns the first added, whereas a repeated letter
// keeps its last folder.
void DriveMap::MapUnc(std::string prefix, fs::path folder) {
    unc_.emplace_back(std::move(prefix), std::move(folder));
}

fs::path DriveMap::LetterRoot(char letter) const {
    char upper = UpperLetter(letter);
    auto it = letters_.find(upper);
    // An unmapped 'd' gives the folder "D" under drivesRoot_.
    return it != letters_.end() ? it->second : drivesRoot_ / std::string(1, upper);
}

fs::path DriveMap::UncRoot(std::string_view server, std::string_view share) const {
    for (const auto& [prefix, folder] : unc_) {
        std::string s, sh;
        if (SplitUncPrefix(prefix, s, sh) && SameNameNoCase(s, server) && SameNameNoCase(sh, share))
            return folder;
    }
    // An empty path tells the caller that no prefix matched.
    return {};
}

const DriveMap& CurrentDriveMap() {
    auto& map = ProcessMap();
    if (!map) map = DriveMap::Load(ExecutableFolder());
    return *map;
}

void SetDriveMap(DriveMap map) { ProcessMap() = std::move(map); }

// The current map, loaded now if need be, must be saved before the body replaces it.
ScopedDriveMap::ScopedDriveMap(DriveMap map) : previous_(CurrentDriveMap()) { SetDriveMap(std::move(map)); }

ScopedDriveMap::~ScopedDriveMap() { SetDriveMap(std::move(previous_)); }

}  // namespace platform
