#pragma once
// The helper library's raw block calls on handles of the handle table (files and serial
// ports). Counts are the bytes moved: a caller succeeds when the count equals what it asked
// for; 0 means end of data or failure. Serial handles obey their port's time-outs.
#include <cstdint>

namespace platform {

std::int32_t FfRead(int handle, void* buffer, std::int32_t count);
std::int32_t FfWrite(int handle, const void* buffer, std::int32_t count);
// Positions from the start of the file: 1, or 0 on failure.
std::int32_t FfSeekSet(int handle, std::int64_t offset);
// Closes and releases the number; the variable keeps its value. Non-zero on success,
// 0 (and nothing else happens) for a number that never opened or was closed already.
std::int32_t FfClose(int& handle);

}  // namespace platform
