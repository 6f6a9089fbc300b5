#pragma once
// Independent readers of what leaves the station on film: the objects the DICOM printer
// kept, through dcmdump, and the blinds an image file keeps in its header.
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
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

// The inner edges of the four blinds in the 1024 x 1024 view.
struct Blinds {
    int left = 0, top = 0, right = 0, bottom = 0;
};
// [Blinds] Blind1..4 of an image file's header (from byte 32: "ITAG", the entries' byte
// count, then entries of kind, section length, key length, 0, value length (16 bits),
// section, key, value); nothing when the file holds no such values.
std::optional<Blinds> ImageBlinds(const fs::path& ixoFile);
// Columns and rows of the 2048 x 2048 image inside the blinds (each edge at twice its place
// in the view), clipped to the image.
std::pair<int, int> CutOutSize(const Blinds& b);

}  // namespace clinicday
