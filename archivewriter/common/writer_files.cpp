/*
 * Keeps the date file of a disc image and creates or repairs folders, reporting failures in a
 * message box. Folder repair tries to create first and looks at the attributes only when that
 * fails, so the result code tells which state was found. The date file is written once and read
 * back over a text that already holds fallback characters.
 */
#include "archivewriter/common/writer_files.h"

#include <unistd.h>

#include <optional>
#include <vector>

#include "archivewriter/common/writer_messages.h"
#include "core/control_text.h"
#include "core/file_helpers.h"
#include "core/utf8_chars.h"
#include "platform/sys/codepage.h"
#include "platform/sys/files.h"
#include "platform/sys/numtext.h"

namespace archivewriter {

namespace {

// A folder alone, or with the archive and/or normal attribute: an ordinary folder.
bool PlainFolder(std::uint32_t a) { return a == 16 || a == 48 || a == 144 || a == 176; }

// Empty when nothing of that name is found, which the folder repair uses to tell a blocked path
// from one that cannot be made.
std::optional<std::uint32_t> Attributes(std::string_view path) {
    auto entry = platform::FindFirst(path);
    if (!entry) return std::nullopt;
    return entry->attributes;
}

// Shows the message and hands `result` back, so a caller can report and return in one statement.
std::int32_t Fail(const core::AppContext& ctx, std::string_view path, std::string_view code, std::int32_t result) {
    ShowWriterMessage(ctx,
                      "Critical error 'Create directory '" + std::string(path) + "''. Code " + std::string(code) +
                          ". Reboot computer",
                      platform::ui::MsgIcon::Critical);
    return result;
}

}  // namespace

std::int32_t FileExistsFlag(std::string_view path) { return core::FileExists(path) == 1 ? 1 : 0; }

void ReadDateFile(const core::AppContext& ctx, std::string_view path, std::string& text) {
    std::vector<std::string> chars;
    for (std::string_view c : core::SplitUtf8Chars(text)) chars.emplace_back(c);
    // Exactly ten elements must exist before the read, because up to ten bytes are stored by index
    // below; a shorter text is filled with blanks.
    chars.resize(10, " ");
    const int fd = platform::OpenFileFd(path, platform::OpenMode::Read);
    if (fd >= 0) {
        char bytes[10];
        const ssize_t n = ::read(fd, bytes, sizeof bytes);
        ::close(fd);
        // Each byte is converted on its own and may become several UTF-8 bytes, hence a vector of
        // characters. A failed read gives -1 and the loop does not run.
        for (ssize_t i = 0; i < n; ++i) chars[std::size_t(i)] = platform::FromAnsi(std::string(1, bytes[i]), ctx.codePage);
    }
    text.clear();
    for (const std::string& c : chars) text += c;
}

void WriteDateFile(const core::AppContext& ctx, std::string_view path) {
    const platform::LocalTime t = ctx.clock ? ctx.clock->Now() : platform::SystemClock().Now();
    // CreateNew refuses an existing file, which is what preserves the first date.
    const int fd = platform::OpenFileFd(path, platform::OpenMode::CreateNew);
    if (fd < 0) return;
    const std::string date = platform::FormatDate(t);
    (void)!::write(fd, date.data(), date.size());
    ::close(fd);
}

std::int32_t CreateFolderRepairing(const core::AppContext& ctx, std::string_view path, bool checkOnly) {
    if (platform::CreateDir(path)) return 1;
    const auto found = Attributes(path);
    if (!found) return Fail(ctx, path, "9001002", -2);
    const bool folder = (*found & platform::kAttrDirectory) != 0;
    // Check-only must return before the steps below, which clear attributes or delete a file.
    if (checkOnly) {
        if (!folder) return -3;
        return PlainFolder(*found) ? 0 : -1;
    }
    if (folder) {
        if (PlainFolder(*found)) return 0;
        platform::SetAttributes(path, 0);
        // The attributes are read again, since only a folder that is now plain counts as repaired.
        const auto after = Attributes(path);
        if (after && PlainFolder(*after)) return 3;
        return Fail(ctx, path, "9001001", -1);
    }
    // The outcome of the deletion is not looked at; if the file stays, the second creation fails
    // and the lookup picks 9001004, otherwise 9001003.
    core::DeleteFileForce(path);
    if (platform::CreateDir(path)) return 2;
    return Fail(ctx, path, Attributes(path) ? "9001004" : "9001003", -2);
}

void CreateWriterFolders(const core::AppContext& ctx) {
    for (const char* name : {"\\Temp", "\\Lang", "\\SaveConfig", "\\Error"})
        CreateFolderRepairing(ctx, ctx.AppPath + name, false);
}

}  // namespace archivewriter
