#pragma once
// The pictures of the patient view in the main window's panel: the 128 × 128 reduced copy of
// an examination's small preview and the patient's name card, both 8-bit grey bitmaps in
// the program's Temp folder.
#include <QIcon>
#include <QImage>
#include <cstdint>
#include <string>
#include <vector>

#include "archiveviewer/shell/viewer.h"

namespace archiveviewer {

class MDIForm1;

inline constexpr int kPatientIconSide = 128;

// The grey values (red component) of a picture averaged over 2 × 2 blocks, halves to the
// even neighbour, bottom row first; pixels outside the picture count as 0, a null picture
// gives all 0.
std::vector<std::uint8_t> ReducedPixels(const QImage& picture);
// The red component of the card's top-left 128 × 128 pixels, bottom row first.
std::vector<std::uint8_t> CardPixels(const QImage& card);

// Writes the reduced preview to <AppPath>\Temp\tmpri.bmp and gives that path; false in
// `written` when the picture could not be written, else `icon` shows what was written.
std::string ReduceImage(const Viewer& v, const std::string& file, bool* written = nullptr, QIcon* icon = nullptr);
// The card drawn for the patient: four lines (surname, first name or its initial, birth
// date, sex).
QImage PatientCard(const std::string& surname, const std::string& initial, const std::string& birthDate,
                   const std::string& sex);
// Writes the card to <AppPath>\Temp\tmprip.bmp and adds what was written to the main
// window's tree images as "patient"; gives that picture.
QIcon CreateImagePatient(const Viewer& v, MDIForm1& main, const QImage& card);

}  // namespace archiveviewer
