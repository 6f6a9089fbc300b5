#include "platform/sys/memory_reuse.h"

#include <malloc.h>

namespace platform {

void KeepFreedMemoryForReuse() {
    // Blocks up to 32 MiB (glibc's ceiling) come from the heap, not a mapping of their own;
    // the heap's top is given back only when half a gigabyte lies free there.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
}

}  // namespace platform
