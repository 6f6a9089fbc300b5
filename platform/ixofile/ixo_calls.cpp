/*
 * Gives programs plain functions over the one object that IxoLib() returns. The current image, the
 * pending error and the numbered contexts live in that object, so the outcome of a call can depend
 * on the calls before it. The wrappers add no checks and hand back the library's result unchanged.
 * ZoomBmp is the exception: it checks its arguments itself and works only on the caller's pixels.
 */
#include "platform/ixofile/ixo_calls.h"

#include "platform/ixofile/ixo_filters.h"
#include "platform/ixofile/ixo_library.h"

namespace platform {

using ixo::IxoLib;

std::int32_t IxoOpenFile(std::string_view path, std::int32_t mode) { return IxoLib().OpenFile(path, mode); }

std::int32_t IxoOpenResolvedFile(const std::filesystem::path& file, std::int32_t mode) {
    return IxoLib().OpenResolved(file, mode);
}

// Header and pixels are passed on as views without a copy at this level, so the caller's storage
// must stay valid during the call.
std::int32_t IxoOpenWritten(std::string_view path, std::string_view header, std::span<const std::uint16_t> pixels,
                            std::int32_t mode) {
    return IxoLib().OpenWritten(path, header, pixels, mode);
}

// Both callbacks are passed on by reference and are not tested for being empty here.
std::int32_t IxoOpenMade(std::string_view path, std::string_view header, std::int32_t mode,
                         const std::function<bool(int firstRow, int rowCount, std::uint16_t* rows)>& make,
                         const std::function<bool(std::span<const std::uint16_t> pixels)>& write) {
    return IxoLib().OpenMade(path, header, mode, make, write);
}

// low and high carry values in both directions: passing 0 and 0 asks for the stored window, and
// the values used replace them. With k = 4 the picture is 512 × 512, so the buffer needs 262144
// bytes.
std::int32_t IxoMakeBmpBits(std::span<std::uint8_t> buffer, std::int32_t width, std::int32_t height,
                            std::int32_t k, std::int32_t curve, std::int32_t& low, std::int32_t& high,
                            std::int32_t& mid, std::int32_t& resolution) {
    return IxoLib().MakeBmpBits(buffer, width, height, k, curve, low, high, mid, resolution);
}

std::int32_t IxoGetGravaPrm(std::int32_t& low, std::int32_t& high, std::int32_t& mid,
                            std::int32_t& resolution) {
    return IxoLib().GetGravaPrm(low, high, mid, resolution);
}

std::int32_t IxoSetGravaPrm(std::int32_t low, std::int32_t high, std::int32_t mid, std::int32_t resolution) {
    return IxoLib().SetGravaPrm(low, high, mid, resolution);
}

std::int32_t IxoGetDword(std::string_view path, std::string_view section, std::string_view key,
                         std::int32_t& value) {
    return IxoLib().GetDword(path, section, key, value);
}

std::int32_t IxoSetDword(std::string_view path, std::string_view section, std::string_view key,
                         std::int32_t value) {
    return IxoLib().SetDword(path, section, key, value);
}

// The buffer is a bare pointer, so length is its only bound. Set it again before each call,
// because the previous call left a text length there.
std::int32_t IxoGetString(std::string_view path, std::string_view section, std::string_view key, char* buffer,
                          std::int32_t& length) {
    return IxoLib().GetString(path, section, key, buffer, length);
}

std::int32_t IxoSetString(std::string_view path, std::string_view section, std::string_view key,
                          std::string_view text) {
    return IxoLib().SetString(path, section, key, text);
}

// A result of 1 means that an error is waiting, not that things went well. Ask directly after the
// failed call, before another call clears the error.
std::int32_t IxoGetLastErr(std::int32_t& code, std::string& text) { return IxoLib().GetLastErr(code, text); }

std::int32_t IxoRotate(std::int32_t code) { return IxoLib().Rotate(code); }

// Rows count from the top here, whereas IxoMakeBmpBits delivers the bottom row first, so a
// rectangle chosen on such a bitmap needs its rows turned over.
std::int32_t IxoCalcHist(std::span<std::int32_t> counts, std::int32_t left, std::int32_t top,
                         std::int32_t width, std::int32_t height) {
    return IxoLib().CalcHist(counts, left, top, width, height);
}

// A full copy takes 2048 × 2048 × 2 = 8388608 bytes.
std::int32_t IxoCopyIxoBits(std::span<std::uint8_t> buffer, std::int32_t width, std::int32_t height) {
    return IxoLib().CopyIxoBits(buffer, width, height);
}

std::int32_t IxoMakeHff(std::int32_t aperture, std::int32_t koefS, std::int32_t koefHF, std::int32_t shift) {
    return IxoLib().MakeHff(aperture, koefS, koefHF, shift);
}

// A sizeOrBits of 16 is read as a sample width, while 8388608 is read as a byte count.
std::int32_t IxoLoadFileX(std::int32_t context, std::span<std::uint8_t> buffer, std::int32_t sizeOrBits,
                          std::string_view path, std::int32_t mode) {
    return IxoLib().LoadFileX(context, buffer, sizeOrBits, path, mode);
}

// Only the context number is given, so the call relies on the buffer handed to IxoLoadFileX for
// that context, which must still exist.
std::int32_t IxoSaveFileX(std::int32_t context, std::string_view path) {
    return IxoLib().SaveFileX(context, path);
}

std::int32_t IxoMakeLffX(std::int32_t context, std::int32_t aperture, std::int32_t koeffS,
                         std::int32_t passes) {
    return IxoLib().MakeLffX(context, aperture, koeffS, passes);
}

std::int32_t IxoCalcHistX(std::int32_t context, std::span<std::int32_t> counts, std::int32_t left,
                          std::int32_t top, std::int32_t width, std::int32_t height) {
    return IxoLib().CalcHistX(context, counts, left, top, width, height);
}

std::int32_t IxoTuneBrigContX(std::int32_t context, std::int32_t brightness, float contrast) {
    return IxoLib().TuneBrigContX(context, brightness, contrast);
}

std::int32_t IxoGetGravaPrmX(std::int32_t context, std::int32_t& low, std::int32_t& high, std::int32_t& mid,
                             std::int32_t& resolution) {
    return IxoLib().GetGravaPrmX(context, low, high, mid, resolution);
}

std::int32_t IxoGetDimFromFile(std::string_view path, std::int32_t& width, std::int32_t& height,
                               std::int32_t& bits) {
    return IxoLib().GetDimFromFile(path, width, height, bits);
}

std::int32_t ZoomBmp(std::span<std::uint8_t> pixels, std::int32_t width, std::int32_t height,
                     std::int32_t factor) {
    // The signs are tested before the conversion to size_t, where a negative size would turn into
    // a huge one. The product is formed in size_t, so it does not overflow 32-bit arithmetic. A
    // larger buffer is accepted and its tail stays as it was; a factor of 1 succeeds without
    // changing a pixel.
    if (width <= 0 || height <= 0 || factor < 1 || pixels.size() < std::size_t(width) * std::size_t(height))
        return 0;
    ixo::ZoomCentre(pixels.data(), width, height, factor);
    return 1;
}

std::int32_t IxoReduce(std::string_view path) { return IxoLib().Reduce(path); }

std::int32_t OpenUpdateLog(std::string_view path) { return IxoLib().OpenUpdateLog(path); }

}  // namespace platform
