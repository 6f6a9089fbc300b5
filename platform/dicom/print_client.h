#pragma once
// A film printed on a DICOM printer (Basic Grayscale Print Management): a film session, one
// film box of the chosen layout, an image box per image with its 12-bit samples, the print
// action and the session deleted again, in one association whose waits end at the time-out.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/dicom/network.h"

namespace platform::dicom {

struct FilmSettings {
    std::string displayFormat = "STANDARD\\1,1";
    std::string filmSize = "14INX17IN";
    std::string orientation = "PORTRAIT";
    std::string medium = "BLUE FILM";
    std::string destination = "MAGAZINE";
    std::int32_t copies = 1;
};

// One image of the film: rows × columns 16-bit samples, top row first, MONOCHROME2.
struct FilmImage {
    std::int32_t rows = 0, columns = 0;
    std::vector<std::uint16_t> samples;
};

// The samples as the printer takes them: 12 bits, the top 12 of the 16.
inline std::uint16_t PrintSample(std::uint16_t sample) { return std::uint16_t(sample >> 4); }

// kNetOk when the printer accepted every step (network.h codes otherwise; kNetRefusedStatus
// for a step the printer answered with a failure).
std::int32_t PrintFilm(const Peer& printer, const FilmSettings& film, const std::vector<FilmImage>& images);

}  // namespace platform::dicom
