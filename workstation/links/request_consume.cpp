/*
 * Marks a request as done at its source, by emptying a value in the request store or by deleting a
 * file, and returns false without touching anything when the key or name does not fit.
 */
#include "workstation/links/request_consume.h"

#include <string>

#include "core/file_helpers.h"
#include "platform/sys/ini.h"
#include "workstation/links/request_store.h"

namespace links {

bool ConsumeStoreRequest(const core::AppContext& ctx, const core::StationSettings& s, std::string_view rowKey) {
    // Four characters are the least that hold the "R" and three digits.
    if (rowKey.size() < 4 || rowKey.front() != 'R') return false;
    const std::string_view number = rowKey.substr(rowKey.size() - 3);
    if (number.find_first_not_of("0123456789") != std::string_view::npos) return false;
    // The section stays and only Time is emptied, because the picker's fill skips a request with
    // an empty Time.
    return platform::WriteProfileString(RequestStorePath(s), "Request" + std::string(number), "Time", "", ctx.codePage);
}

bool PlainRequestFileName(std::string_view name) {
    if (name.empty() || name == "." || name.find("..") != std::string_view::npos) return false;
    for (const char c : name)
        if (static_cast<unsigned char>(c) < 32 || c == '\\' || c == '/' || c == ':') return false;
    return true;
}

bool ConsumeFolderRequest(const core::StationSettings& s, std::string_view name) {
    // The name is checked before it is joined to the folder, so the deletion cannot leave that
    // folder.
    if (!PlainRequestFileName(name)) return false;
    const std::string path = RequestExportFolder(s) + "\\" + std::string(name);
    if (core::FileExists(path) != 1) return false;
    return core::DeleteFileForce(path) != 0;
}

}  // namespace links
