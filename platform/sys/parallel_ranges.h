#pragma once
// Independent work over many rows split across a few threads. The rows are cut into
// contiguous ranges, one a thread, the calling thread taking the first; the call returns
// when every range is done. Work that writes only its own rows' results gives exactly what
// a serial run gives. The first exception of a range is thrown again to the caller once
// all ranges have ended.
#include <cstddef>
#include <functional>

namespace platform {

// Below 2 × `rowsPerThread` rows, or on a single core, the calling thread does it alone.
void ForEachRange(std::size_t rows, std::size_t rowsPerThread,
                  const std::function<void(std::size_t begin, std::size_t end)>& work);

}  // namespace platform
