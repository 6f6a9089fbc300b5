#pragma once
// A Russian number format (decimal comma) for this process, built from the system's locale
// sources into `folder`; false when it cannot be had. The C library's number functions
// follow it until the locale is set back.
#include <filesystem>

namespace testkit {

bool UseRussianNumbers(const std::filesystem::path& folder);

}  // namespace testkit
