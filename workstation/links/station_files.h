#pragma once
// What the station messages, rows and notes do with the files other stations leave in the
// shared work folder: read a bounded number of bytes, and put a damaged file aside where
// the engineer finds it, so that no later tick takes it up again.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/app_context.h"
#include "platform/sys/clock.h"

namespace links {

// At most `limit` bytes from the start of the file (opened for reading with others
// reading); nothing when it cannot be opened, also while another station writes it.
std::optional<std::string> ReadAtMost(std::string_view path, std::size_t limit);

// The local time, from the context's clock when it has one.
platform::LocalTime LocalNow(const core::AppContext& ctx);

// Moves the file into <AppPath>\Error as "<yyyyMMdd-hhmmss-mmm>_<name>" (a number added when
// that is taken) and logs `why` with its name; a file that cannot be moved is deleted, so
// that it does not come back at every tick. True when it left the shared folder.
bool PutAsideDamaged(const core::AppContext& ctx, std::string_view path, std::string_view why);

}  // namespace links
