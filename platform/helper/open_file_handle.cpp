/*
 * Opens through OpenFileFd and registers the descriptor; a negative one gives -1.
 */
#include "platform/helper/file_handle.h"

namespace platform {

int OpenFileHandle(std::string_view path, OpenMode mode) {
    return RegisterFileDescriptor(OpenFileFd(path, mode));
}

}  // namespace platform
