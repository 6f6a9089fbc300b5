#pragma once
// The timed file copy of the backup tool's copy library: one file at a time, into a
// temporary beside the target that becomes the target only when it is whole. A copy that
// runs past the time-out, or fails in any way, leaves no temporary and does not touch an
// existing target. The copy is not flushed: the caller syncs a whole tree once.
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "platform/sys/clock.h"
#include "platform/sys/codepage.h"

namespace platform {

// Results of FfCopyEx: above 0 the target is a whole copy of the source.
enum FfCopyResult : std::int32_t {
    kFfCopied = 1,
    kFfSourceUnreadable = 0,  // missing, a folder, or held open for writing by another program
    kFfTargetNotCreated = -1,
    kFfWriteFailed = -2,  // the disk is full or the target volume failed
    kFfTimedOut = -3,
    kFfPathTooLong = -4,  // not zero-terminated within its 256-byte buffer
};

// Milliseconds one copy may take; 0 or less: no limit. Kept for the whole process, as the
// library keeps it.
std::int32_t FfSetCopyTimeout(std::int32_t milliseconds);

// The clock that times copies (the system clock unless a test sets one).
void FfSetCopyClock(Clock* clock);

// `source` and `target`: zero-terminated single-byte paths in code page `cp`, in 256-byte
// buffers. `flags` is accepted and unused. The copy keeps the source's last-write time and
// permission bits.
std::int32_t FfCopyEx(const std::uint8_t* source, const std::uint8_t* target, std::int32_t flags,
                      CodePage cp = CodePage::Cp1252);

// The same copy from path texts (stored form), for callers that have no buffers; `bytes`
// receives the size copied.
std::int32_t CopyFileChunked(std::string_view source, std::string_view target, std::int64_t* bytes = nullptr);

// The same copy into a folder that is dropped whole when its run fails (a backup's
// staging): `target` is the path as the system names it, its folder looked up once for all
// its files. A target not there yet is made under its name at once, not as a file without
// a name linked at the end, and removed again when the copy fails; one that is there is
// replaced as CopyFileChunked replaces it.
std::int32_t CopyFileIntoStaging(std::string_view source, const std::filesystem::path& target,
                                 std::int64_t* bytes = nullptr);

}  // namespace platform
