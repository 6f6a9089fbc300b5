#pragma once
// Volume labels of drive roots. A root that is the mount point of a labelled device has
// that device's label; any other root keeps its label in a ".volume-label" file of its
// own, which setting a label writes (the burning tool reads it too).
#include <string>
#include <string_view>

namespace platform {

// The label of a root ("F:", "F:\", "\\server\share\", "/" or a mount point) into
// `label`, which the caller presets: true with the label ("" when the volume has none),
// or false with `label` untouched when the root is missing or the path lies below a root.
bool GetVolumeLabel(std::string_view root, std::string& label);

// Writes the label of a root into its ".volume-label" file; false when the path is no
// existing root or the file cannot be written.
bool SetVolumeLabel(std::string_view root, std::string_view label);

}  // namespace platform
