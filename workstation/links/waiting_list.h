#pragma once
// The waiting list's pick: what is shown beside the list of the examination to be exposed.
#include <cstdint>
#include <string>

namespace links {

// "  70 kV    12.5 mAs": two blanks, kV, " kV", four blanks, the mAs as the station writes
// numbers, " mAs". `masText` is that number text.
std::string WaitingPickText(std::int32_t kv, const std::string& masText);

}  // namespace links
