#pragma once
// CreatePreview: the examination's image as the 512 × 512 8-bit picture the hospital system
// shows, through the display window of the image on screen.
#include <cstdint>
#include <string>

namespace links {

struct PreviewWindow {
    std::int32_t low = 0, high = 0, mid = 0, resolution = 0;  // an empty window: the image's own
};

// 1 when the picture was written to `path`, -1 when the image cannot be opened or rendered or
// the path is too long. The image is opened without changing the file or its attributes; a
// file at `path` is replaced whole.
std::int32_t CreatePreview(const std::string& imagePath, PreviewWindow window, const std::string& path);

}  // namespace links
