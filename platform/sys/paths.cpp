#include "platform/sys/paths.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cctype>

#include "platform/sys/name_fold.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

std::string Slashed(std::string_view text) {
    std::string s(text);
    for (char& c : s)
        if (c == '\\') c = '/';
    return s;
}

std::vector<std::string> Components(std::string_view s) {
    std::vector<std::string> parts;
    std::size_t pos = 0;
    while (pos < s.size()) {
        std::size_t next = s.find('/', pos);
        if (next == std::string_view::npos) next = s.size();
        if (next > pos) parts.emplace_back(s.substr(pos, next - pos));
        pos = next + 1;
    }
    return parts;
}

bool HasDrive(std::string_view s) {
    return s.size() >= 2 && std::isalpha(static_cast<unsigned char>(s[0])) && s[1] == ':';
}

bool Exists(const fs::path& p) {
    struct stat st;
    return ::lstat(p.c_str(), &st) == 0;
}

// The entry of `folder` whose name equals `name` without regard to case; empty when none.
std::string FindNoCase(const fs::path& folder, const std::string& name) {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return {};
    std::string found;
    while (dirent* e = ::readdir(dir)) {
        std::string_view entry = e->d_name;
        if (entry == "." || entry == "..") continue;
        // Of several spellings the first in byte order wins, so the choice does not depend
        // on the order the file system lists them in.
        if (SameNameNoCase(entry, name) && (found.empty() || entry < found)) found = entry;
    }
    ::closedir(dir);
    return found;
}

}  // namespace

fs::path ResolvePath(std::string_view text) {
    std::string s = Slashed(text);
    const DriveMap& map = CurrentDriveMap();
    fs::path base;
    std::vector<std::string> raw;
    std::size_t floor = 0;  // components ".." may not remove
    bool relative = false;
    if (s.rfind("//", 0) == 0) {
        raw = Components(s);
        fs::path mapped = raw.size() >= 2 ? map.UncRoot(raw[0], raw[1]) : fs::path();
        if (!mapped.empty()) {
            base = mapped;
            raw.erase(raw.begin(), raw.begin() + 2);
        } else {
            base = map.DrivesRoot() / "unc";
            floor = std::min<std::size_t>(raw.size(), 2);
        }
    } else if (HasDrive(s)) {
        base = map.LetterRoot(s[0]);
        raw = Components(std::string_view(s).substr(2));
    } else if (!s.empty() && s[0] == '/') {
        base = "/";
        raw = Components(s);
    } else {
        relative = true;
        raw = Components(s);
    }

    std::vector<std::string> parts;
    for (std::string& part : raw) {
        if (part == ".") continue;
        if (part == "..") {
            if (parts.size() > floor && parts.back() != "..")
                parts.pop_back();
            else if (relative)
                parts.push_back(part);
            continue;
        }
        parts.push_back(std::move(part));
    }

    fs::path out = base;
    // Nearly every path a program asks for is spelt as on disk: one look at the whole path
    // answers it, and only a miss pays for the walk and the folder listings below.
    for (const std::string& part : parts) out /= part;
    if (Exists(out)) return out;
    out = base;
    bool lookUp = true;
    for (const std::string& part : parts) {
        if (lookUp && part != ".." && !Exists(out / part)) {
            std::string found = FindNoCase(out, part);
            if (found.empty()) {
                lookUp = false;  // nothing below a missing component can exist either
            } else {
                out /= found;
                continue;
            }
        }
        out /= part;
    }
    return out;
}

bool IsRootPath(std::string_view text) {
    std::string s = Slashed(text);
    if (HasDrive(s)) return s.find_first_not_of('/', 2) == std::string::npos;
    if (s.rfind("//", 0) == 0) return Components(s).size() == 2;
    return !s.empty() && s.find_first_not_of('/') == std::string::npos;
}

std::optional<std::string> JoinInsideRoot(std::string_view root, std::string_view name) {
    if (name.empty() || name.find(':') != std::string_view::npos) return std::nullopt;
    if (name.front() == '\\' || name.front() == '/') return std::nullopt;
    for (char c : name)
        if (static_cast<unsigned char>(c) < 32) return std::nullopt;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = name.find_first_of("\\/", start);
        std::string_view part = name.substr(start, end == std::string_view::npos ? end : end - start);
        // Only dots ("..", and "..." which Windows also reads as a step up) never name a file.
        if (part.find_first_not_of('.') == std::string_view::npos) return std::nullopt;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    std::string joined = std::string(root);
    if (!joined.empty() && joined.back() != '\\' && joined.back() != '/') joined += '\\';
    joined += name;
    return joined;
}

}  // namespace platform
