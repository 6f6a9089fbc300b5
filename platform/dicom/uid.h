#pragma once
// Unique identifiers under the root 2.25 (a UUID written as one decimal number): from a
// name, so that the same name always gives the same UID, or new at random.
#include <string>
#include <string_view>

namespace platform::dicom {

// 2.25.<the name-based (SHA-1) UUID of the name>.
std::string UidFromName(std::string_view name);
// 2.25.<a random UUID>.
std::string NewUid();
// Digits and dots, components without leading zeros, at most 64 characters.
bool IsValidUid(std::string_view uid);

}  // namespace platform::dicom
