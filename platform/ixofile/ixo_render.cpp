#include "platform/ixofile/ixo_render.h"

#include <algorithm>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/ixofile/ixo_format.h"

namespace platform::ixo {

void WindowLut::Build(std::int32_t low, std::int32_t high) {
    const std::int64_t span = std::int64_t(high) - low;
    for (std::int64_t v = 0; v < 65536; ++v) {
        std::uint8_t out;
        if (v <= low) {
            out = 0;
        } else if (v >= high) {
            out = 255;
        } else {
            out = std::uint8_t((255 * (v - low) + span / 2) / span);
        }
        table_[std::size_t(v)] = out;
    }
    low_ = low;
    high_ = high;
    built_ = true;
}

namespace {

template <int K>
void RenderBlocks(const std::uint16_t* pixels, const std::uint8_t* lut, std::uint8_t* out) {
    constexpr int kOut = kSide / K;
    constexpr std::uint32_t kHalf = K * K / 2;
    constexpr int kShift = K == 2 ? 2 : K == 4 ? 4 : 6;
    std::uint32_t sums[kOut];
    for (int oy = 0; oy < kOut; ++oy) {
        // Bottom row first: view row oy shows the block rows counted up from the bottom edge.
        const std::uint16_t* block = pixels + std::size_t(kOut - 1 - oy) * K * kSide;
        for (int ox = 0; ox < kOut; ++ox) sums[ox] = kHalf;
        for (int r = 0; r < K; ++r) {
            const std::uint16_t* row = block + std::size_t(r) * kSide;
            for (int ox = 0; ox < kOut; ++ox) {
                std::uint32_t s = 0;
                for (int c = 0; c < K; ++c) s += row[ox * K + c];
                sums[ox] += s;
            }
        }
        std::uint8_t* dst = out + std::size_t(oy) * kOut;
        for (int ox = 0; ox < kOut; ++ox) dst[ox] = lut[sums[ox] >> kShift];
    }
}

void RenderFull(const std::uint16_t* pixels, const std::uint8_t* lut, std::uint8_t* out) {
    for (int oy = 0; oy < kSide; ++oy) {
        const std::uint16_t* src = pixels + std::size_t(kSide - 1 - oy) * kSide;
        std::uint8_t* dst = out + std::size_t(oy) * kSide;
        // Eight levels gathered into one word: one store instead of eight.
        for (int x = 0; x < kSide; x += 8) {
            std::uint64_t w = 0;
            for (int i = 0; i < 8; ++i) w |= std::uint64_t(lut[src[x + i]]) << (8 * i);
            std::memcpy(dst + x, &w, 8);
        }
    }
}

}  // namespace

void RenderView(const std::uint16_t* pixels, int k, const WindowLut& lut, std::uint8_t* out) {
    switch (k) {
        case 1:
            RenderFull(pixels, lut.data(), out);
            break;
        case 2:
            RenderBlocks<2>(pixels, lut.data(), out);
            break;
        case 4:
            RenderBlocks<4>(pixels, lut.data(), out);
            break;
        case 8:
            RenderBlocks<8>(pixels, lut.data(), out);
            break;
        default:
            break;
    }
}

void CalcHistogram(const std::uint16_t* pixels, int left, int top, int width, int height,
                   std::int32_t* counts) {
    std::fill(counts, counts + 65536, 0);
    const int x0 = std::clamp(left, 0, kSide), y0 = std::clamp(top, 0, kSide);
    const int x1 = int(std::clamp<std::int64_t>(std::int64_t(left) + std::max(width, 0), 0, kSide));
    const int y1 = int(std::clamp<std::int64_t>(std::int64_t(top) + std::max(height, 0), 0, kSide));
    if (x1 <= x0 || y1 <= y0) return;
    // A second table halves the stalls on runs of equal values (flat areas, clipped air).
    std::vector<std::int32_t> other(65536, 0);
    const int n = x1 - x0;
    for (int y = y0; y < y1; ++y) {
        const std::uint16_t* row = pixels + std::size_t(y) * kSide + x0;
        int x = 0;
        for (; x + 1 < n; x += 2) {
            ++counts[row[x]];
            ++other[row[x + 1]];
        }
        if (x < n) ++counts[row[x]];
    }
    for (int v = 0; v < 65536; ++v) counts[v] += other[std::size_t(v)];
}

namespace {

#if defined(__SSE2__)
// Eight rows of eight pixels turned into eight columns in registers.
inline void Transpose8(__m128i r[8]) {
    const __m128i a0 = _mm_unpacklo_epi16(r[0], r[1]), a1 = _mm_unpackhi_epi16(r[0], r[1]);
    const __m128i a2 = _mm_unpacklo_epi16(r[2], r[3]), a3 = _mm_unpackhi_epi16(r[2], r[3]);
    const __m128i a4 = _mm_unpacklo_epi16(r[4], r[5]), a5 = _mm_unpackhi_epi16(r[4], r[5]);
    const __m128i a6 = _mm_unpacklo_epi16(r[6], r[7]), a7 = _mm_unpackhi_epi16(r[6], r[7]);
    const __m128i b0 = _mm_unpacklo_epi32(a0, a2), b1 = _mm_unpackhi_epi32(a0, a2);
    const __m128i b2 = _mm_unpacklo_epi32(a1, a3), b3 = _mm_unpackhi_epi32(a1, a3);
    const __m128i b4 = _mm_unpacklo_epi32(a4, a6), b5 = _mm_unpackhi_epi32(a4, a6);
    const __m128i b6 = _mm_unpacklo_epi32(a5, a7), b7 = _mm_unpackhi_epi32(a5, a7);
    r[0] = _mm_unpacklo_epi64(b0, b4);
    r[1] = _mm_unpackhi_epi64(b0, b4);
    r[2] = _mm_unpacklo_epi64(b1, b5);
    r[3] = _mm_unpackhi_epi64(b1, b5);
    r[4] = _mm_unpacklo_epi64(b2, b6);
    r[5] = _mm_unpackhi_epi64(b2, b6);
    r[6] = _mm_unpacklo_epi64(b3, b7);
    r[7] = _mm_unpackhi_epi64(b3, b7);
}

inline __m128i Reverse8(__m128i v) {
    v = _mm_shufflelo_epi16(v, _MM_SHUFFLE(0, 1, 2, 3));
    v = _mm_shufflehi_epi16(v, _MM_SHUFFLE(0, 1, 2, 3));
    return _mm_shuffle_epi32(v, _MM_SHUFFLE(1, 0, 3, 2));
}
#endif

}  // namespace

void RotateQuarter(const std::uint16_t* pixels, int quarterTurns, std::uint16_t* out) {
    constexpr int kLast = kSide - 1;
    const int turns = ((quarterTurns % 4) + 4) % 4;
    if (turns == 0) {
        std::memcpy(out, pixels, kPixelBytes);
        return;
    }
    if (turns == 2) {
        for (std::size_t i = 0; i < std::size_t(kPixelCount); ++i) out[kPixelCount - 1 - i] = pixels[i];
        return;
    }
    // Clockwise: out(x, y) = in(row last − x, column y); anticlockwise: out(x, y) = in(row x,
    // column last − y). Blocks of 8 × 8, so every cache line read or written is used whole.
    constexpr int kTile = 16;  // a step's lines stay in the first- and second-level caches
    for (int tr = 0; tr < kSide; tr += kTile)
        for (int tc = 0; tc < kSide; tc += kTile)
            for (int r0 = tr; r0 < tr + kTile; r0 += 8) {
                for (int c0 = tc; c0 < tc + kTile; c0 += 8) {
#if defined(__SSE2__)
                    __m128i r[8];
                    for (int i = 0; i < 8; ++i)
                        r[i] = _mm_loadu_si128(
                            reinterpret_cast<const __m128i*>(pixels + std::size_t(r0 + i) * kSide + c0));
                    Transpose8(r);  // r[j] = column c0 + j, rows r0 … r0 + 7
                    for (int j = 0; j < 8; ++j) {
                        if (turns == 1) {
                            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + std::size_t(c0 + j) * kSide +
                                                                        (kLast - r0 - 7)),
                                             Reverse8(r[j]));
                        } else {
                            _mm_storeu_si128(
                                reinterpret_cast<__m128i*>(out + std::size_t(kLast - c0 - j) * kSide + r0),
                                r[j]);
                        }
                    }
#else
                    for (int i = 0; i < 8; ++i) {
                        for (int j = 0; j < 8; ++j) {
                            const std::uint16_t v = pixels[std::size_t(r0 + i) * kSide + c0 + j];
                            if (turns == 1) {
                                out[std::size_t(c0 + j) * kSide + (kLast - r0 - i)] = v;
                            } else {
                                out[std::size_t(kLast - c0 - j) * kSide + r0 + i] = v;
                            }
                        }
                    }
#endif
                }
            }
}

void ReduceHalf(const std::uint16_t* pixels, std::uint16_t* out) {
    for (int y = 0; y < kReducedSide; ++y) {
        const std::uint16_t* a = pixels + std::size_t(2 * y) * kSide;
        const std::uint16_t* b = a + kSide;
        std::uint16_t* dst = out + std::size_t(y) * kReducedSide;
        for (int x = 0; x < kReducedSide; ++x) {
            const std::uint32_t s = std::uint32_t(a[2 * x]) + a[2 * x + 1] + b[2 * x] + b[2 * x + 1] + 2;
            dst[x] = std::uint16_t(s >> 2);
        }
    }
}

}  // namespace platform::ixo
