// The medical disc's index in.dat as a disc or a person may leave it: the totals and the
// paths of its counted sections, read in one pass.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "workstation/dicom/med_disc_index.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string content(reinterpret_cast<const char*>(data), size);
    const dicom::MedDiskIndex index = dicom::ReadMedDiskIndex(content);
    if (index.count < 0) std::abort();
    if (index.paths.size() > std::size_t(index.count)) std::abort();
    for (const std::string& p : index.paths)
        if (dicom::IndexPathKey(p) != p) std::abort();
    return 0;
}
