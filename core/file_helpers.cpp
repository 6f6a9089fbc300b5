#include "core/file_helpers.h"

#include <unistd.h>

#include <algorithm>
#include <optional>

#include "core/control_text.h"
#include "platform/helper/ff_calls.h"
#include "platform/helper/file_handle.h"
#include "platform/sys/codepage.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"

namespace core {

namespace {

using platform::ui::MsgIcon;

constexpr std::string_view kProbeName = "1234567890987654321.321";
// The station's message boxes carry the program's name.
constexpr std::string_view kCaption = "Lumbra";

std::string_view TrimBlanks(std::string_view s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

std::size_t CharCount(std::string_view utf8) {
    return std::size_t(std::count_if(utf8.begin(), utf8.end(),
                                     [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Directory alone, or with archive and/or normal: what Windows shows for an ordinary folder.
bool PlainFolder(std::uint32_t a) { return a == 16 || a == 48 || a == 144 || a == 176; }

std::optional<std::uint32_t> FoundAttributes(std::string_view path) {
    auto entry = platform::FindFirst(path);
    if (!entry) return std::nullopt;
    return entry->attributes;
}

void Show(const AppContext& ctx, const std::string& text, MsgIcon icon) {
    if (ctx.messages) ctx.messages->Show(text, kCaption, icon);
}

std::string Joined(std::string_view folder, std::string_view name) {
    std::string p(folder);
    if (p.empty() || (p.back() != '\\' && p.back() != '/')) p += '\\';
    return p + std::string(name);
}

}  // namespace

int FileExists(std::string_view path) {
    const int fd = platform::OpenFileFd(path, platform::OpenMode::Read);
    if (fd < 0) return -1;
    ::close(fd);
    return 1;
}

std::int32_t FileSizeOrMissing(std::string_view pattern) {
    auto entry = platform::FindFirst(pattern);
    if (!entry) return -1;
    if (entry->attributes & platform::kAttrDirectory) return 0;
    // A file of 3 GB reads as negative, which callers take for missing.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(entry->size));
}

int FolderWritable(std::string_view folder) {
    if (TrimAtControl(folder).empty()) return 0;
    const std::string probe = Joined(folder, kProbeName);
    DeleteFileForce(probe);
    int h = CreateFileWrite(probe);
    platform::FfClose(h);
    int r = OpenFileRead(probe);
    const bool readable = r > 0;
    platform::FfClose(r);
    DeleteFileForce(probe);
    return readable ? 1 : 0;
}

void CreateEmptyFile(std::string_view path) {
    const int fd = platform::OpenFileFd(path, platform::OpenMode::CreateNew);
    if (fd >= 0) ::close(fd);
}

int AnyImageFilesPresent(const AppContext& ctx) {
    return platform::AnyMatch(Joined(ctx.WorkPath, "IXO\\*.ixo")) ? 1 : -1;
}

int OpenFileRead(std::string_view path) { return platform::OpenFileHandle(path, platform::OpenMode::Read); }

int CreateFileWrite(std::string_view path) {
    return platform::OpenFileHandle(path, platform::OpenMode::CreateNew);
}

int DeleteFileForce(std::string_view path) {
    if (!platform::PathExists(path) || platform::IsFolder(path)) return 0;
    platform::SetAttributes(path, platform::kAttrNormal);
    return platform::DeleteFile(path) ? 1 : 0;
}

int CreateFolder(const AppContext& ctx, std::string_view path, bool inspectOnly) {
    const std::string_view trimmed = TrimBlanks(path);
    if (CharCount(trimmed) < 4) return -5;
    // The common case at every start: the folder is there already. One look at it gives
    // the answer the failed creation and the lookup below would give.
    if (auto existing = FoundAttributes(path); existing && PlainFolder(*existing) && !trimmed.starts_with("\\\\"))
        return 0;
    if (platform::CreateDir(path)) return 1;
    if (trimmed.starts_with("\\\\")) return -6;

    // The message names the folder as this machine spells it (a drive letter mapped to its
    // folder), so the installing engineer can find it.
    const std::string p = platform::ResolvePath(path).string();
    const auto found = FoundAttributes(path);
    if (!found) {
        Show(ctx, "Path '" + p + "''. is not created", MsgIcon::Warning);
        return -2;
    }
    const std::uint32_t a = *found;
    const bool isFolder = (a & platform::kAttrDirectory) != 0;
    if (inspectOnly) {
        if (!isFolder) return -3;
        return PlainFolder(a) ? 0 : -1;
    }
    if (!isFolder) {
        DeleteFileForce(path);
        if (platform::CreateDir(path)) return 2;
        if (!FoundAttributes(path)) {
            Show(ctx, "Critical error 'Create directory '" + p + "''. Code 9001003. Reboot computer",
                 MsgIcon::Critical);
        } else {
            Show(ctx, "Path '" + p + "''is not created. Exist file '" + p + "'", MsgIcon::Warning);
        }
        return -2;
    }
    if (PlainFolder(a)) return 0;
    platform::SetAttributes(path, platform::kAttrNormal);
    const auto after = FoundAttributes(path);
    if (after && PlainFolder(*after)) return 3;
    Show(ctx, "Path '" + p + "''. is prohibition", MsgIcon::Warning);
    return -1;
}

int TextToAnsiBytes(const AppContext& ctx, std::string_view text, std::span<std::uint8_t> bytes) {
    const std::string ansi = platform::ToAnsi(text, ctx.codePage);
    if (ansi.size() + 1 > bytes.size()) return -1;
    std::copy(ansi.begin(), ansi.end(), bytes.begin());
    bytes[ansi.size()] = 0;
    return 1;
}

int AnsiBytesToText(const AppContext& ctx, std::span<const std::uint8_t> bytes, std::string& text) {
    const auto end = std::find(bytes.begin(), bytes.end(), std::uint8_t(0));
    std::string ansi(bytes.begin(), end);
    text = platform::FromAnsi(ansi, ctx.codePage);
    return end == bytes.end() ? -1 : 1;
}

}  // namespace core
