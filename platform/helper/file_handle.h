#pragma once
// File handles of the helper library: a descriptor from OpenFileFd in the handle table.
#include <string_view>

#include "platform/sys/files.h"

namespace platform {

// Opens the file as OpenFileFd does and registers it; a handle above 0, or -1.
int OpenFileHandle(std::string_view path, OpenMode mode);
// Registers an open descriptor, which the handle then owns; -1 for a negative descriptor
// (which is left alone).
int RegisterFileDescriptor(int fd);

}  // namespace platform
