/*
 * Loads a pick list file into memory, first making a one-entry file when none is there, and looks
 * entries up by index. A new file is read back through the same path as an old one, so both meet
 * the same checks. The caller passes the loaded list and count on to the lookup, which reports a
 * bad index by status and not by a message.
 */
#include "archivewriter/common/dictionary_archival.h"

#include <unistd.h>

#include "archivewriter/common/writer_messages.h"
#include "core/file_helpers.h"
#include "platform/sys/files.h"
#include "workstation/examstore/text_field.h"

namespace archivewriter {

namespace {

using examstore::ListLoadEnd;

ListLoadEnd Critical(const core::AppContext& ctx, std::string_view code) {
    ShowCriticalArchival(ctx, code);
    return ListLoadEnd::EndProgram;
}

// Writes a list of one entry into a newly created file. A short write counts as a failure, and the
// close comes first in the result so that the descriptor is released in that case too.
bool CreateUnknownOnly(const core::AppContext& ctx, std::string_view path) {
    const int fd = platform::OpenFileFd(path, platform::OpenMode::CreateNew);
    if (fd < 0) return false;
    const examstore::DictionaryList fresh{
        {1, examstore::FitText(" " + std::string(examstore::UnknownEntryText), examstore::kDictionaryTextLength)}};
    const std::string bytes = examstore::DictionaryToBytes(fresh, 1, ctx.codePage);
    const bool written = ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
    return ::close(fd) == 0 && written;
}

}  // namespace

ListLoadEnd ListFileLoadArchival(const core::AppContext& ctx, std::string_view path, std::string_view prompt,
                                 examstore::DictionaryList& list, std::int32_t& count, std::int32_t& found) {
    if (core::FileExists(path) == 1) {
        found = 1;
    } else {
        if (core::AnyImageFilesPresent(ctx) == 1) ShowWriterMessage(ctx, prompt, platform::ui::MsgIcon::Warning);
        found = 0;
        if (!CreateUnknownOnly(ctx, path)) return Critical(ctx, "4002");
    }

    const int fd = platform::OpenFileFd(path, platform::OpenMode::Read);
    if (fd < 0) return Critical(ctx, "4001");
    std::string bytes;
    char chunk[65536];
    ssize_t n = 0;
    while ((n = ::read(fd, chunk, sizeof chunk)) > 0) bytes.append(chunk, std::size_t(n));
    ::close(fd);
    // The first four bytes are the entry count, so anything shorter, an empty file included,
    // cannot be a list.
    if (n < 0 || bytes.size() < 4) return Critical(ctx, "4001");

    std::int32_t stored = 0;
    // The count is stored low byte first, so the loop starts at the highest byte: 05 01 00 00
    // gives 261.
    for (int i = 3; i >= 0; --i) stored = std::int32_t((std::uint32_t(stored) << 8) | std::uint8_t(bytes[std::size_t(i)]));
    // The product is taken in 64 bits because a damaged count could overflow 32. A negative count
    // passes this test and is caught by the next one, before it is used as a size.
    if (std::int64_t(stored) * std::int64_t(examstore::kDictionaryRecordSize) > std::int64_t(bytes.size())) {
        ShowWriterMessage(ctx, std::string(path) + " is bad!", platform::ui::MsgIcon::Critical);
        return Critical(ctx, "4001");
    }
    if (stored < 1) return Critical(ctx, "4001");

    examstore::DictionaryList fresh(static_cast<std::size_t>(stored));
    for (std::size_t i = 0; i < fresh.size(); ++i) {
        const std::size_t at = 4 + examstore::kDictionaryRecordSize * i;
        // The size rule counts the entries without the count field: the last entry may be
        // cut short, and its missing bytes read as blanks.
        std::string entry = at < bytes.size() ? bytes.substr(at, examstore::kDictionaryRecordSize) : std::string();
        entry.resize(examstore::kDictionaryRecordSize, ' ');
        fresh[i].flag = std::uint8_t(entry[0]);
        fresh[i].text = examstore::DecodeTextField(std::string_view(entry).substr(1), ctx.codePage);
    }
    // The caller's list and count change only here, once every entry is decoded; a failed load
    // leaves them as they were, though found is already set.
    list = std::move(fresh);
    count = stored;
    return ListLoadEnd::GoOn;
}

std::string ListEntryTextChecked(std::int32_t index, const examstore::DictionaryList& list, std::int32_t count,
                                 std::int32_t& status) {
    status = 1;
    if (index < 0 || index >= count || std::size_t(index) >= list.size()) {
        status = -1;
        return {};
    }
    std::string text = list[std::size_t(index)].text;
    const std::size_t end = text.find_last_not_of(' ');
    // A text of blanks alone has no last character to keep and is erased from position 0, giving
    // "" with status 1.
    text.erase(end == std::string::npos ? 0 : end + 1);
    return text;
}

}  // namespace archivewriter
