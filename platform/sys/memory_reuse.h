#pragma once
// Image buffers of a few megabytes are made and dropped at every picture. Handing each back
// to the system when freed and faulting its pages in again on the next picture costs more
// than the work done on them, so an imaging program keeps freed memory for reuse (its heap
// stays at its peak). Called once, first thing in main.

namespace platform {

void KeepFreedMemoryForReuse();

}  // namespace platform
