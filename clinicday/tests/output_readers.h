#pragma once
// An independent reader of what leaves the station on film: the objects the DICOM printer
// kept, through dcmdump.
#include <filesystem>
#include <string>
#include <vector>

namespace clinicday {

namespace fs = std::filesystem;

inline constexpr const char* kStoredPrint = "1.2.840.10008.5.1.1.27";
inline constexpr const char* kHardcopyImage = "1.2.840.10008.5.1.1.29";

// One DICOM object a print server kept: a film (stored print) or an image on it.
struct FilmObject {
    fs::path file;
    std::string sopClass;
    std::string displayFormat;  // a film's layout
    int rows = 0, columns = 0;  // an image's
    long pixelBytes = 0;        // an image's pixel data, 0 when it has none
};
// Every DICOM object under `folder`, in no particular order.
std::vector<FilmObject> KeptFilm(const fs::path& folder);

}  // namespace clinicday
