#pragma once
// The image library's calls, as the programs make them. They act on the one process-wide
// library (ixo_library.h has the state and the forms of paths and texts). Results are
// 1 for success and 0 for failure unless stated; after a failure IxoGetLastErr gives the
// code (ixo_format.h) and an English text. Each call clears the error of the call before.
//
//  IxoOpenFile            the file becomes the current image; mode 1 also stores later
//                         IxoSetGravaPrm values in the file, mode 0 never changes it.
//                         On failure the previous image stays current.
//  IxoOpenResolvedFile    IxoOpenFile for a local path already resolved with ResolvePath
//  IxoOpenWritten         the same for a file its caller has just written from `header` and
//                         `pixels` (2048², top row first): they are taken from memory, not
//                         read back; a malformed image fails and leaves the previous one.
//  IxoOpenMade            the same for an image made band by band in the library's storage
//                         and then written by its caller (IxoLibrary::OpenMade)
//  IxoMakeBmpBits         (2048/k)² bytes, k = 1, 2, 4, 8, bottom row first, each pixel the
//                         mean of its k × k block through the window (ixo_render.h). An empty
//                         window (high ≤ low) means the stored one, else 1000 … 16000; the
//                         window used comes back, and the stored resolution (0: none).
//                         The fifth argument is unused: there is one curve.
//  IxoGetGravaPrm/Set     the current image's view values (in memory; in the file too in mode 1)
//  IxoGet/SetDword/String by path, on any file; get: 1 found, 0 not found. GetString takes
//                         the buffer's size in `length` and gives back the text's length.
//  IxoRotate              code n turns the current image n quarter turns clockwise
//  IxoCalcHist            65536 counters over the rectangle (clipped), rows from the top
//  IxoCopyIxoBits         2048 rows of 2048 pixels, low byte first, top row first
//  IxoMakeHff             structure filter on the current image only (ixo_filters.h)
//  IxoLoadFileX/SaveFileX context 0 or 1 works on the caller's buffer; the third argument
//                         is a sample width (16) up to 32, else the buffer's byte count
//  IxoGetDimFromFile      2048, 2048, 16 for every Ixo file, reduced ones included
//  ZoomBmp                centre (w/f)² enlarged in place by repetition
//  IxoReduce              the file replaced by its 1024 × 1024 form (2 × 2 means)
//  OpenUpdateLog          every later header rewrite appends a line to that file
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace platform {

std::int32_t IxoOpenFile(std::string_view path, std::int32_t mode);
std::int32_t IxoOpenResolvedFile(const std::filesystem::path& file, std::int32_t mode);
std::int32_t IxoOpenWritten(std::string_view path, std::string_view header, std::span<const std::uint16_t> pixels,
                            std::int32_t mode);
std::int32_t IxoOpenMade(std::string_view path, std::string_view header, std::int32_t mode,
                         const std::function<bool(int firstRow, int rowCount, std::uint16_t* rows)>& make,
                         const std::function<bool(std::span<const std::uint16_t> pixels)>& write);
std::int32_t IxoMakeBmpBits(std::span<std::uint8_t> buffer, std::int32_t width, std::int32_t height,
                            std::int32_t k, std::int32_t curve, std::int32_t& low, std::int32_t& high,
                            std::int32_t& mid, std::int32_t& resolution);
std::int32_t IxoGetGravaPrm(std::int32_t& low, std::int32_t& high, std::int32_t& mid,
                            std::int32_t& resolution);
std::int32_t IxoSetGravaPrm(std::int32_t low, std::int32_t high, std::int32_t mid, std::int32_t resolution);
std::int32_t IxoGetDword(std::string_view path, std::string_view section, std::string_view key,
                         std::int32_t& value);
std::int32_t IxoSetDword(std::string_view path, std::string_view section, std::string_view key,
                         std::int32_t value);
std::int32_t IxoGetString(std::string_view path, std::string_view section, std::string_view key, char* buffer,
                          std::int32_t& length);
std::int32_t IxoSetString(std::string_view path, std::string_view section, std::string_view key,
                          std::string_view text);
// 1 when an error is pending, with its code and text.
std::int32_t IxoGetLastErr(std::int32_t& code, std::string& text);
std::int32_t IxoRotate(std::int32_t code);
std::int32_t IxoCalcHist(std::span<std::int32_t> counts, std::int32_t left, std::int32_t top,
                         std::int32_t width, std::int32_t height);
std::int32_t IxoCopyIxoBits(std::span<std::uint8_t> buffer, std::int32_t width, std::int32_t height);
std::int32_t IxoMakeHff(std::int32_t aperture, std::int32_t koefS, std::int32_t koefHF, std::int32_t shift);

std::int32_t IxoLoadFileX(std::int32_t context, std::span<std::uint8_t> buffer, std::int32_t sizeOrBits,
                          std::string_view path, std::int32_t mode);
std::int32_t IxoSaveFileX(std::int32_t context, std::string_view path);
std::int32_t IxoMakeLffX(std::int32_t context, std::int32_t aperture, std::int32_t koeffS,
                         std::int32_t passes);
std::int32_t IxoCalcHistX(std::int32_t context, std::span<std::int32_t> counts, std::int32_t left,
                          std::int32_t top, std::int32_t width, std::int32_t height);
std::int32_t IxoTuneBrigContX(std::int32_t context, std::int32_t brightness, float contrast);
std::int32_t IxoGetGravaPrmX(std::int32_t context, std::int32_t& low, std::int32_t& high, std::int32_t& mid,
                             std::int32_t& resolution);
std::int32_t IxoGetDimFromFile(std::string_view path, std::int32_t& width, std::int32_t& height,
                               std::int32_t& bits);

std::int32_t ZoomBmp(std::span<std::uint8_t> pixels, std::int32_t width, std::int32_t height,
                     std::int32_t factor);
std::int32_t IxoReduce(std::string_view path);
std::int32_t OpenUpdateLog(std::string_view path);

}  // namespace platform
