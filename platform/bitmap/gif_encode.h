#pragma once
// GIF89a file bytes of a bottom-up picture. Grey pictures get the 256-level grey palette
// (index = level). Colour pictures get their own colours when there are at most 256 of
// them, else the nearest of a 6 × 7 × 6 colour cube. Large pictures are compressed in
// runs of rows on several threads.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

namespace platform::bitmap {

std::optional<std::string> EncodeGreyGif(int width, int height, std::span<const std::uint8_t> pixels);
std::optional<std::string> EncodeBgrGif(int width, int height, std::span<const std::uint8_t> pixels);

// The same bytes appended to `out`, so a caller can keep one buffer for many pictures;
// false (and `out` as it was, or longer by a part) for a picture that cannot be a GIF.
bool AppendGreyGif(std::string& out, int width, int height, std::span<const std::uint8_t> pixels);
bool AppendBgrGif(std::string& out, int width, int height, std::span<const std::uint8_t> pixels);

// `made(n)` returns once the picture's top n rows are in place (the last n of `pixels`),
// or false when the picture will not be finished. Large pictures call it from several
// threads at once.
using TopRowsMade = std::function<bool(int topRows)>;
// AppendGreyGif for a picture still being made, top row first: each row is compressed as
// soon as it is in place, so the encoding keeps pace with the maker instead of waiting for
// the whole picture. The same bytes; false (and `out` of no use) when the maker gave up.
bool AppendGreyGifAsMade(std::string& out, int width, int height, std::span<const std::uint8_t> pixels,
                         const TopRowsMade& made);
// The same, telling `told(n)` on the calling thread each time the first n bytes of `out`
// are final, the last time when the picture is whole, so that another thread can write
// them out meanwhile: from the first call on, `out`'s bytes stay where they are. Only the
// top rows' bytes come before the end: a picture of more than 160K pixels is compressed in
// runs side by side, the top one as its rows come and the others beside it, so its bytes
// differ from AppendGreyGif's by the clear codes between the runs; it decodes to the same
// pixels.
using BytesFinal = std::function<void(std::size_t bytes)>;
bool AppendGreyGifAsMade(std::string& out, int width, int height, std::span<const std::uint8_t> pixels,
                         const TopRowsMade& made, const BytesFinal& told);

namespace detail {
// The grey picture compressed in independent runs of `rowsPerRun` rows (0: the size the
// encoder picks for itself), so the joins between runs can be checked on small pictures.
std::optional<std::string> EncodeGreyGifInRuns(int width, int height, std::span<const std::uint8_t> pixels,
                                               int rowsPerRun);
}  // namespace detail

}  // namespace platform::bitmap
