#pragma once
// The folders of a disc image and the kinds of file each holds: what the cleaning before a
// build deletes, what the check after it requires gone and what the end makes read-only.
// The room a temporary drive offers counts the same files, since the cleaning frees them.
#include <vector>

namespace selection {

struct ImageFolderSet {
    const char* folder;  // below the drive root: "" for the root, "\Exams", …
    std::vector<const char*> deleted;
    std::vector<const char*> checked;
};
const std::vector<ImageFolderSet>& ImageFolderSets();

}  // namespace selection
