/*
 * Holds one table, built at the first call, where the root's "dat" and the "mdb" of \Exams are
 * deleted but not checked.
 */
#include "archivewriter/selection/image_folder_sets.h"

namespace selection {

const std::vector<ImageFolderSet>& ImageFolderSets() {
    static const std::vector<ImageFolderSet> sets{
        {"", {"dat"}, {}},
        {"\\Exams", {"dat", "mdb", "ini", "ico"}, {"dat", "ini", "ico"}},
        {"\\IXO", {"ixo"}, {"ixo"}},
        {"\\BMP", {"bmp"}, {"bmp"}},
        {"\\RTF", {"rtf"}, {"rtf"}},
        {"\\Dat", {"dat"}, {"dat"}},
    };
    return sets;
}

}  // namespace selection
