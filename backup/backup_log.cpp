/*
 * Keeps the log's bytes in memory and carries each edit into the open file, rewriting only from
 * the edited place on. Start has to come first: before it, or when the file could not be opened,
 * Write does nothing. The formatting functions build zero-padded times and dates and use no log
 * object.
 */
#include "backup/backup_log.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/sys/ini_format.h"
#include "platform/sys/paths.h"

namespace backup {

BackupLog::~BackupLog() {
    if (fd_ >= 0) ::close(fd_);
}

void BackupLog::Start(std::string_view file, platform::CodePage cp) {
    if (fd_ >= 0) ::close(fd_);
    const std::filesystem::path p = platform::ResolvePath(file);
    ::unlink(p.c_str());
    fd_ = ::open(p.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    cp_ = cp;
    // The new file is empty, so the bytes in memory must be too, or later edits would be planned
    // at offsets the file does not have.
    content_.clear();
    started_ = true;
}

void BackupLog::Write(std::string_view section, std::string_view key, std::string_view value) {
    if (!started_ || fd_ < 0) return;
    // A line break left in a name or value would start a new line of the ini file and break the
    // entry apart.
    auto clean = [&](std::string_view s) {
        std::string a = platform::ToAnsi(s, cp_);
        for (char& c : a)
            if (c == '\r' || c == '\n' || c == '\0') c = ' ';
        return a;
    };
    const std::string sec = clean(section), k = clean(key), v = clean(value);
    platform::ini::Edit e = platform::ini::PlanWrite(content_, sec, k, v, cp_);
    content_.replace(e.offset, e.length, e.text);
    // Everything from the edit on is written again; the tail is short (the edited line is
    // in the section of the current step, at the end of the file).
    const std::size_t from = e.offset;
    std::size_t done = 0;
    // pwrite may take fewer bytes than asked, so the loop goes on from where it stopped.
    while (done < content_.size() - from) {
        ssize_t w = ::pwrite(fd_, content_.data() + from + done, content_.size() - from - done, off_t(from + done));
        if (w <= 0) return;
        done += std::size_t(w);
    }
    // A shorter entry leaves old bytes behind the new end: 12 bytes replaced by 9 leave 3 to cut
    // off.
    if (e.length > e.text.size()) (void)::ftruncate(fd_, off_t(content_.size()));
}

std::string ZeroPadShort(std::int16_t n, std::int16_t width) {
    std::string digits = std::to_string(n);
    const std::size_t w = width == 2 ? 2 : 3;
    return digits.size() >= w ? digits : std::string(w - digits.size(), '0') + digits;
}

// 9 h 5 min 7 s 45 ms gives "09:05:07.045".
std::string LogTimeText(const platform::LocalTime& t) {
    return ZeroPadShort(std::int16_t(t.hour), 2) + ":" + ZeroPadShort(std::int16_t(t.minute), 2) + ":" +
           ZeroPadShort(std::int16_t(t.second), 2) + "." + ZeroPadShort(std::int16_t(t.millisecond), 3);
}

std::string LogDateText(const platform::LocalTime& t) {
    return std::to_string(t.year) + "." + ZeroPadShort(std::int16_t(t.month), 2) + "." +
           ZeroPadShort(std::int16_t(t.day), 2);
}

}  // namespace backup
