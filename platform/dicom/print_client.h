#pragma once
// A film printed on a DICOM printer (Basic Grayscale Print Management): a film session, one
// film box of the chosen layout, an image box per image with its 12-bit presentation
// samples, the print action and the session deleted again, in one association whose waits
// end at the time-out.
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

// One image of the film: rows × columns samples of 0 … 4095, top row first, MONOCHROME2
// (4095 the brightest, the least density), sent as they are.
struct FilmImage {
    std::int32_t rows = 0, columns = 0;
    std::vector<std::uint16_t> samples;
};

inline constexpr std::uint16_t kFilmWhite = 4095;

// 16-bit image samples as the film shows them: through the window low … high onto the
// whole 0 … 4095 of the image box, rounded; below the window black, above it white; each
// reversed for an inverted image. A window whose high is not above its low is no window:
// 1000 … 16000, the pictures' default, is used.
std::vector<std::uint16_t> FilmSamples(const std::vector<std::uint16_t>& samples, double low, double high,
                                       bool inverted);

// kNetOk when the printer accepted every step (network.h codes otherwise; kNetRefusedStatus
// for a step the printer answered with a failure).
std::int32_t PrintFilm(const Peer& printer, const FilmSettings& film, const std::vector<FilmImage>& images);

}  // namespace platform::dicom
