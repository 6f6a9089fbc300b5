#pragma once
// Outside images (DICOM 3.0, "DICOM compatible" files of any name, ACR-NEMA) turned into the
// temporary Ixo image the main picture opens: the size from the Columns and Rows
// attributes, the 16-bit pixels from the end of the file, centred in a 2048 × 2048 area
// behind a minimal Ixo header. Nothing else of the file is read or trusted.
#include <cstdint>
#include <string>
#include <string_view>

#include "workstation/exambook/outside_tags.h"

namespace exambook {

inline constexpr std::size_t kOutsideHeaderSize = 1024;
inline constexpr std::size_t kOutsideSide = 2048;
inline constexpr std::size_t kOutsideFileSize = kOutsideHeaderSize + kOutsideSide * kOutsideSide * 2;

// The 1024-byte header of the temporary image.
std::string OutsideImageHeader();

// Where a width × height image starts in the area: half a free side, a half going to
// the even neighbour (in bytes across, in rows down).
std::size_t OutsideLeftByte(std::size_t width);
std::size_t OutsideTopRow(std::size_t height);

// An ACR-NEMA value inverted and halved, a half to the even neighbour: 0 → 32768.
std::uint16_t AcrValue(std::uint16_t v);

enum class OutsideRead { Ok, NotFound, Bad, TooLarge, NotWritten };

// The temporary image's bytes (header and area) from the file at `path`. Bad: no Columns
// or Rows, a side of 0, or more pixel bytes than the file holds after byte 128. TooLarge: a
// side above 2048, found before any pixel is read. `acr` inverts the values.
OutsideRead ReadOutsideImage(const std::string& path, bool acr, std::string& image);

// The file at `path` read as ReadOutsideImage reads it, written at `target` with `header`
// (OutsideImageHeader, maybe with values set) in front, and opened by the image library in
// `mode`: what writing the temporary image and opening it gives, without the 8 MiB going
// through a buffer of ours or being read back. The pixels are read into the library's
// storage a band at a time on its threads, and converted and centred there. NotWritten: the
// file could not be written whole, and nothing is left at `target`. On any failure the
// previous image stays current, and before the write nothing is changed.
OutsideRead OpenOutsideImage(const std::string& path, bool acr, const std::string& target, std::string_view header,
                             std::int32_t mode);

// The temporary image written as a new file at `path` in place of any old one; false, with
// nothing left there, when it could not be written whole.
bool WriteOutsideImageFile(const std::string& path, std::string_view header, std::string_view area);

}  // namespace exambook
