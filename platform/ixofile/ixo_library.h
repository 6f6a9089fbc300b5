#pragma once
// The state of the image library: one current 2048 × 2048 image per process, the extra
// contexts 0 and 1, the pending error and the update log. Programs use the free functions
// of ixo_calls.h, which act on the process-wide instance; tests reset it between cases.
//
// No file is held open between calls: every call that reads or writes a file opens and
// closes it, so program code may delete, rewrite or copy any image file at any time.
//
// Paths are UTF-8 text in the stored (Windows or POSIX) form and go through ResolvePath.
// Header texts are the single-byte code-page bytes as stored: callers convert with
// ToAnsi/FromAnsi, since the code page is a setting of the station, not of the file.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/ixofile/ixo_format.h"
#include "platform/ixofile/ixo_render.h"
#include "platform/ixofile/ixo_tags.h"

namespace platform::ixo {

class IxoLibrary {
  public:
    IxoLibrary();

    std::int32_t OpenFile(std::string_view path, std::int32_t mode);
    // The same for a local path its caller has already resolved (ResolvePath), so that no
    // folder is searched for it a second time.
    std::int32_t OpenResolved(const std::filesystem::path& file, std::int32_t mode);
    std::int32_t OpenWritten(std::string_view path, std::string_view header, std::span<const std::uint16_t> pixels,
                             std::int32_t mode);
    // An image its caller makes in the library's own storage and then writes as the file:
    // `make` fills the rows [firstRow, firstRow + rowCount) at `rows` (top row first), for
    // several bands at once on the library's threads; `write` then gets the whole image.
    // The result is that of opening the file just written, which is never read back. When
    // either gives false the previous image stays current.
    using RowMaker = std::function<bool(int firstRow, int rowCount, std::uint16_t* rows)>;
    using ImageWriter = std::function<bool(std::span<const std::uint16_t> pixels)>;
    std::int32_t OpenMade(std::string_view path, std::string_view header, std::int32_t mode, const RowMaker& make,
                          const ImageWriter& write);
    std::int32_t MakeBmpBits(std::span<std::uint8_t> buffer, std::int32_t width, std::int32_t height,
                             std::int32_t k, std::int32_t curve, std::int32_t& low, std::int32_t& high,
                             std::int32_t& mid, std::int32_t& resolution);
    std::int32_t GetGravaPrm(std::int32_t& low, std::int32_t& high, std::int32_t& mid,
                             std::int32_t& resolution);
    std::int32_t SetGravaPrm(std::int32_t low, std::int32_t high, std::int32_t mid, std::int32_t resolution);

    std::int32_t GetDword(std::string_view path, std::string_view section, std::string_view key,
                          std::int32_t& value);
    std::int32_t SetDword(std::string_view path, std::string_view section, std::string_view key,
                          std::int32_t value);
    std::int32_t GetString(std::string_view path, std::string_view section, std::string_view key,
                           char* buffer, std::int32_t& length);
    std::int32_t SetString(std::string_view path, std::string_view section, std::string_view key,
                           std::string_view text);
    std::int32_t GetLastErr(std::int32_t& code, std::string& text) const;

    std::int32_t Rotate(std::int32_t code);
    std::int32_t CalcHist(std::span<std::int32_t> counts, std::int32_t left, std::int32_t top,
                          std::int32_t width, std::int32_t height);
    std::int32_t CopyIxoBits(std::span<std::uint8_t> buffer, std::int32_t width, std::int32_t height);
    std::int32_t MakeHff(std::int32_t aperture, std::int32_t koefS, std::int32_t koefHF, std::int32_t shift);

    std::int32_t LoadFileX(std::int32_t context, std::span<std::uint8_t> buffer, std::int32_t sizeOrBits,
                           std::string_view path, std::int32_t mode);
    std::int32_t SaveFileX(std::int32_t context, std::string_view path);
    std::int32_t MakeLffX(std::int32_t context, std::int32_t aperture, std::int32_t koeffS,
                          std::int32_t passes);
    std::int32_t CalcHistX(std::int32_t context, std::span<std::int32_t> counts, std::int32_t left,
                           std::int32_t top, std::int32_t width, std::int32_t height);
    std::int32_t TuneBrigContX(std::int32_t context, std::int32_t brightness, float contrast);
    std::int32_t GetGravaPrmX(std::int32_t context, std::int32_t& low, std::int32_t& high, std::int32_t& mid,
                              std::int32_t& resolution);
    std::int32_t GetDimFromFile(std::string_view path, std::int32_t& width, std::int32_t& height,
                                std::int32_t& bits);

    std::int32_t Reduce(std::string_view path);
    std::int32_t OpenUpdateLog(std::string_view path);

  private:
    struct Current {
        std::filesystem::path file;
        std::int32_t mode = 0;
        std::vector<std::uint16_t> pixels;
        std::optional<ViewValues> view;
    };
    struct Context {
        std::span<std::uint8_t> buffer;  // the caller's pixel bytes: what the calls work on
        std::string header;
        std::optional<ViewValues> view;
        bool reduced = false;
    };

    // OpenResolved's read of the file, on the library's threads.
    std::int32_t OpenRead(const std::filesystem::path& file, std::int32_t mode);
    std::int32_t Fail(std::int32_t code, std::string text);
    void Clear() { error_ = {}; }
    Context* LoadedContext(std::int32_t context);
    // Reads the header values of a file; nullopt (with the error set) when the file is not
    // an Ixo file or its values are in a layout we do not know.
    std::optional<TagStore> ReadTags(const std::filesystem::path& file, IxoImage& image);
    // Changes the header values of a file and writes it back safely, pixels untouched.
    template <class Change>
    std::int32_t RewriteTags(std::string_view path, std::string_view what, Change change);
    bool IsCurrentFile(const std::filesystem::path& file) const;
    void MakeCurrent(const std::filesystem::path& file, std::int32_t mode, std::vector<std::uint16_t> pixels,
                     std::string_view header);
    void LogRewrite(std::string_view what, std::string_view path);

    std::optional<Current> current_;
    std::vector<std::uint16_t> scratch_;
    std::vector<std::uint16_t> spare_;  // pixel storage for the next OpenFile
    ViewMeans means_;                   // of the current image's pixels, when complete
    Context contexts_[2];
    Error error_;
    std::filesystem::path updateLog_;
    WindowLut lut_;
};

// The process-wide instance behind the free functions, and a fresh one for tests.
IxoLibrary& IxoLib();
void ResetIxoLibrary();

}  // namespace platform::ixo
