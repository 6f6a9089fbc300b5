#include "platform/ixofile/ixo_render.h"

#include <algorithm>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include "platform/ixofile/ixo_format.h"
#include "platform/ixofile/ixo_team.h"

// The vector loops keep small arrays of registers (eight rows, K sums); without unrolling
// GCC at -O2 leaves them on the stack.
#define XR_UNROLL _Pragma("GCC unroll 16")

namespace platform::ixo {

namespace {

constexpr int kLast = kSide - 1;
// Image rows a whole-image pass hands to the team at a time: a multiple of every reduction.
constexpr int kImageBandRows = 64;

// Image rows [from, to) of a render, multiples of its reduction; the pixels given start at
// row `from`.
struct Band {
    int from, to;
};

// The shift and factor of the curve for a window `span` wide (see ixo_render.h).
void CurveTerms(std::int64_t span, int& s, std::int64_t& m) {
    s = 23;
    m = (255 * (std::int64_t(1) << s) + span / 2) / span;
    while (m >= 65536) {
        --s;
        m = (255 * (std::int64_t(1) << s) + span / 2) / span;
    }
}

// ---------------------------------------------------------------------------------------
// Plain loops: any processor, and the table for windows outside the 16-bit form.

template <int K>
void RenderBlocksTable(const std::uint16_t* pixels, Band band, const std::uint8_t* lut, std::uint8_t* out) {
    constexpr int kOut = kSide / K;
    constexpr std::uint32_t kHalf = K * K / 2;
    constexpr int kShift = K == 2 ? 2 : K == 4 ? 4 : 6;
    std::uint32_t sums[kOut];
    for (int by = band.from / K; by < band.to / K; ++by) {
        // Bottom row first: view row oy shows the block rows counted up from the bottom edge.
        const int oy = kOut - 1 - by;
        const std::uint16_t* block = pixels + std::size_t(by - band.from / K) * K * kSide;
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

// Values of a `side` × `side` plane (the image, or a plane of block means) through the
// window, one level each.
void RenderFullTable(const std::uint16_t* values, int side, Band band, const std::uint8_t* lut, std::uint8_t* out) {
    for (int y = band.from; y < band.to; ++y) {
        const std::uint16_t* src = values + std::size_t(y - band.from) * side;
        std::uint8_t* dst = out + std::size_t(side - 1 - y) * side;
        for (int x = 0; x < side; ++x) dst[x] = lut[src[x]];
    }
}

void RenderTable(const std::uint16_t* pixels, Band band, int k, const std::uint8_t* lut, std::uint8_t* out) {
    switch (k) {
        case 1:
            RenderFullTable(pixels, kSide, band, lut, out);
            break;
        case 2:
            RenderBlocksTable<2>(pixels, band, lut, out);
            break;
        case 4:
            RenderBlocksTable<4>(pixels, band, lut, out);
            break;
        case 8:
            RenderBlocksTable<8>(pixels, band, lut, out);
            break;
        default:
            break;
    }
}

// The block means of eight image rows: four rows of the 2 × 2 plane, two of the 4 × 4 and
// one of the 8 × 8, each a plane row of its own width.
void MeansPlain(const std::uint16_t* rows, std::uint16_t* m2, std::uint16_t* m4, std::uint16_t* m8) {
    constexpr int kHalf = kSide / 2;
    std::uint32_t s2[4][kHalf], s4[2][kHalf / 2];
    for (int p = 0; p < 4; ++p) {
        const std::uint16_t* a = rows + std::size_t(2 * p) * kSide;
        const std::uint16_t* b = a + kSide;
        for (int x = 0; x < kHalf; ++x) {
            s2[p][x] = std::uint32_t(a[2 * x]) + a[2 * x + 1] + b[2 * x] + b[2 * x + 1];
            m2[std::size_t(p) * kHalf + x] = std::uint16_t((s2[p][x] + 2) >> 2);
        }
    }
    for (int q = 0; q < 2; ++q)
        for (int x = 0; x < kHalf / 2; ++x) {
            s4[q][x] = s2[2 * q][2 * x] + s2[2 * q][2 * x + 1] + s2[2 * q + 1][2 * x] + s2[2 * q + 1][2 * x + 1];
            m4[std::size_t(q) * (kHalf / 2) + x] = std::uint16_t((s4[q][x] + 8) >> 4);
        }
    for (int x = 0; x < kHalf / 4; ++x)
        m8[x] = std::uint16_t((s4[0][2 * x] + s4[0][2 * x + 1] + s4[1][2 * x] + s4[1][2 * x + 1] + 32) >> 6);
}

// Clockwise: out(row c, column last − r) = in(row r, column c); anticlockwise:
// out(row last − c, column r) = in(row r, column c).
void RotatePlain(const std::uint16_t* pixels, bool clockwise, std::uint16_t* out) {
    constexpr int kTile = 32;
    for (int tr = 0; tr < kSide; tr += kTile)
        for (int tc = 0; tc < kSide; tc += kTile)
            for (int r = tr; r < tr + kTile; ++r)
                for (int c = tc; c < tc + kTile; ++c) {
                    const std::uint16_t v = pixels[std::size_t(r) * kSide + c];
                    if (clockwise) {
                        out[std::size_t(c) * kSide + (kLast - r)] = v;
                    } else {
                        out[std::size_t(kLast - c) * kSide + r] = v;
                    }
                }
}

void ReducePlain(const std::uint16_t* pixels, std::uint16_t* out) {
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

// Rotation goes through square tiles held in a buffer: the tile is read row by row and
// written out row by row, so both images are walked in whole cache lines, never in columns
// (a column steps 4 KiB at a time and thrashes the caches).
constexpr int kRotateTile = 128;
constexpr int kRotateStride = kRotateTile + 16;  // padded so the tile's rows spread over the cache sets

}  // namespace

#if defined(__SSE2__)
namespace sse2 {
namespace {

inline __m128i Load(const std::uint16_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void Store(void* p, __m128i v) { _mm_storeu_si128(static_cast<__m128i*>(p), v); }
// Past the cache, to a 16-byte aligned address (see Means).
inline void Stream(void* p, __m128i v) { _mm_stream_si128(static_cast<__m128i*>(p), v); }

// The curve on eight 16-bit values; levels come out in 16-bit lanes.
class Curve {
  public:
    explicit Curve(const WindowLut::Curve& c)
        : plus_(Set(c.plus)),
          minus_(Set(c.minus)),
          top_(Set(c.top)),
          m_(Set(c.m)),
          round_(Set(c.round)),
          pre_(_mm_cvtsi32_si128(c.pre)),
          post_(_mm_cvtsi32_si128(c.post)) {}

    __m128i operator()(__m128i v) const {
        __m128i t = _mm_subs_epu16(_mm_adds_epu16(v, plus_), minus_);
        t = _mm_sub_epi16(t, _mm_subs_epu16(t, top_));  // min(t, top)
        t = _mm_sll_epi16(t, pre_);
        return _mm_srl_epi16(_mm_add_epi16(_mm_mulhi_epu16(t, m_), round_), post_);
    }
    // Sixteen values to sixteen levels.
    __m128i Levels(__m128i a, __m128i b) const { return _mm_packus_epi16((*this)(a), (*this)(b)); }

  private:
    static __m128i Set(std::uint16_t v) { return _mm_set1_epi16(short(v)); }
    __m128i plus_, minus_, top_, m_, round_, pre_, post_;
};

// Sums of adjacent 32-bit lanes: [a0 + a1, a2 + a3, b0 + b1, b2 + b3].
inline __m128i PairSums(__m128i a, __m128i b) {
    const __m128 fa = _mm_castsi128_ps(a), fb = _mm_castsi128_ps(b);
    const __m128i even = _mm_castps_si128(_mm_shuffle_ps(fa, fb, _MM_SHUFFLE(2, 0, 2, 0)));
    const __m128i odd = _mm_castps_si128(_mm_shuffle_ps(fa, fb, _MM_SHUFFLE(3, 1, 3, 1)));
    return _mm_add_epi32(even, odd);
}

// The means (halves up) of eight blocks of K × K pixels from their sums, pixels taken as
// v − 32768 in both.
template <int K>
inline __m128i MeansOfSums(__m128i lo, __m128i hi) {
    constexpr int kLog = K == 2 ? 2 : K == 4 ? 4 : 6;
    const __m128i half = _mm_set1_epi32(K * K / 2);
    lo = _mm_srai_epi32(_mm_add_epi32(lo, half), kLog);
    hi = _mm_srai_epi32(_mm_add_epi32(hi, half), kLog);
    return _mm_xor_si128(_mm_packs_epi32(lo, hi), _mm_set1_epi16(short(0x8000)));
}

// The means (halves up) of eight K × K blocks side by side, the first at `p`. Pixels are
// taken as v − 32768 so that pair sums are exact in signed arithmetic: a block's sum is then
// its true sum − K² · 32768, and its mean comes out 32768 low until the last step.
template <int K>
inline __m128i BlockMeans(const std::uint16_t* p) {
    const __m128i bias = _mm_set1_epi16(short(0x8000)), ones = _mm_set1_epi16(1);
    __m128i acc[K];
    XR_UNROLL for (int j = 0; j < K; ++j) acc[j] = _mm_setzero_si128();
    XR_UNROLL for (int r = 0; r < K; ++r) {
        const std::uint16_t* row = p + std::size_t(r) * kSide;
        XR_UNROLL for (int j = 0; j < K; ++j) acc[j] =
            _mm_add_epi32(acc[j], _mm_madd_epi16(_mm_xor_si128(Load(row + 8 * j), bias), ones));
    }
    __m128i lo, hi;  // block sums 0-3 and 4-7
    if constexpr (K == 2) {
        lo = acc[0];
        hi = acc[1];
    } else if constexpr (K == 4) {
        lo = PairSums(acc[0], acc[1]);
        hi = PairSums(acc[2], acc[3]);
    } else {
        lo = PairSums(PairSums(acc[0], acc[1]), PairSums(acc[2], acc[3]));
        hi = PairSums(PairSums(acc[4], acc[5]), PairSums(acc[6], acc[7]));
    }
    return MeansOfSums<K>(lo, hi);
}

// The views show the bottom row first. The image is read from the top and the view written
// from its end: the processor's prefetching follows rising addresses far better than rows
// taken from the bottom up (twice as fast here).
void RenderFull(const std::uint16_t* values, int side, Band band, const WindowLut::Curve& c, std::uint8_t* out) {
    const Curve curve(c);
    for (int y = band.from; y < band.to; ++y) {
        const std::uint16_t* src = values + std::size_t(y - band.from) * side;
        std::uint8_t* dst = out + std::size_t(side - 1 - y) * side;
        for (int x = 0; x < side; x += 16) Store(dst + x, curve.Levels(Load(src + x), Load(src + x + 8)));
    }
}

template <int K>
void RenderBlocks(const std::uint16_t* pixels, Band band, const WindowLut::Curve& c, std::uint8_t* out) {
    constexpr int kOut = kSide / K;
    const Curve curve(c);
    for (int by = band.from / K; by < band.to / K; ++by) {
        const std::uint16_t* block = pixels + std::size_t(by - band.from / K) * K * kSide;
        std::uint8_t* dst = out + std::size_t(kOut - 1 - by) * kOut;
        for (int ox = 0; ox < kOut; ox += 16) {
            const std::uint16_t* p = block + std::size_t(ox) * K;
            Store(dst + ox, curve.Levels(BlockMeans<K>(p), BlockMeans<K>(p + 8 * K)));
        }
    }
}

void Render(const std::uint16_t* pixels, Band band, int k, const WindowLut::Curve& c, std::uint8_t* out) {
    switch (k) {
        case 1:
            RenderFull(pixels, kSide, band, c, out);
            break;
        case 2:
            RenderBlocks<2>(pixels, band, c, out);
            break;
        case 4:
            RenderBlocks<4>(pixels, band, c, out);
            break;
        case 8:
            RenderBlocks<8>(pixels, band, c, out);
            break;
        default:
            break;
    }
}

// MeansPlain on eight rows, 32 columns a step. Sums are kept in 32-bit lanes with every
// pixel taken as v − 32768 (see BlockMeans); each mean comes out 32768 low until its last
// step. Four 2 × 2 sums make a 4 × 4 sum, four of those an 8 × 8 one, exactly.
// The planes are written past the cache: an opening writes them while the image streams in,
// and fetching their old lines first would cost more than the means themselves.
void Means(const std::uint16_t* rows, std::uint16_t* m2, std::uint16_t* m4, std::uint16_t* m8) {
    constexpr int kHalf = kSide / 2;
    const __m128i bias = _mm_set1_epi16(short(0x8000)), ones = _mm_set1_epi16(1);
    for (int c = 0; c < kSide; c += 32) {
        __m128i s4[2][2];  // per row pair of pairs: the 4 × 4 sums of blocks c/4 … c/4 + 7
        XR_UNROLL for (int q = 0; q < 2; ++q) {
            __m128i s2[2][4];  // per row pair: the 2 × 2 sums of blocks c/2 … c/2 + 15
            XR_UNROLL for (int i = 0; i < 2; ++i) {
                const int p = 2 * q + i;
                const std::uint16_t* a = rows + std::size_t(2 * p) * kSide + c;
                XR_UNROLL for (int j = 0; j < 4; ++j) {
                    const __m128i top = _mm_madd_epi16(_mm_xor_si128(Load(a + 8 * j), bias), ones);
                    const __m128i bottom = _mm_madd_epi16(_mm_xor_si128(Load(a + kSide + 8 * j), bias), ones);
                    s2[i][j] = _mm_add_epi32(top, bottom);
                }
                std::uint16_t* dst = m2 + std::size_t(p) * kHalf + c / 2;
                Stream(dst, MeansOfSums<2>(s2[i][0], s2[i][1]));
                Stream(dst + 8, MeansOfSums<2>(s2[i][2], s2[i][3]));
            }
            __m128i v[4];
            XR_UNROLL for (int j = 0; j < 4; ++j) v[j] = _mm_add_epi32(s2[0][j], s2[1][j]);
            s4[q][0] = PairSums(v[0], v[1]);
            s4[q][1] = PairSums(v[2], v[3]);
            Stream(m4 + std::size_t(q) * (kHalf / 2) + c / 4, MeansOfSums<4>(s4[q][0], s4[q][1]));
        }
        const __m128i s8 = PairSums(_mm_add_epi32(s4[0][0], s4[1][0]), _mm_add_epi32(s4[0][1], s4[1][1]));
        _mm_stream_si64(reinterpret_cast<long long*>(m8 + c / 8), _mm_cvtsi128_si64(MeansOfSums<8>(s8, s8)));
    }
}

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

void Rotate(const std::uint16_t* pixels, bool clockwise, std::uint16_t* out) {
    constexpr int T = kRotateTile, S = kRotateStride;
    alignas(64) std::uint16_t tile[T * S];  // tile row j becomes part of one output row
    for (int tr = 0; tr < kSide; tr += T)
        for (int tc = 0; tc < kSide; tc += T) {
            for (int r0 = 0; r0 < T; r0 += 8)
                for (int c0 = 0; c0 < T; c0 += 8) {
                    // Rows read bottom-up for the clockwise turn: the transposed columns then come
                    // out already reversed.
                    __m128i r[8];
                    XR_UNROLL for (int i = 0; i < 8; ++i) {
                        const int row = tr + r0 + (clockwise ? 7 - i : i);
                        r[i] = Load(pixels + std::size_t(row) * kSide + tc + c0);
                    }
                    Transpose8(r);  // r[j]: column c0 + j
                    XR_UNROLL for (int j = 0; j < 8; ++j) {
                        if (clockwise) {
                            Store(tile + (c0 + j) * S + (T - 8 - r0), r[j]);
                        } else {
                            Store(tile + (T - 1 - c0 - j) * S + r0, r[j]);
                        }
                    }
                }
            for (int j = 0; j < T; ++j) {
                std::uint16_t* dst = clockwise ? out + std::size_t(tc + j) * kSide + (kSide - tr - T)
                                               : out + std::size_t(kSide - tc - T + j) * kSide + tr;
                XR_UNROLL for (int x = 0; x < T; x += 8) Store(dst + x, Load(tile + j * S + x));
            }
        }
}

void Reverse(const std::uint16_t* pixels, std::uint16_t* out) {
    for (std::size_t i = 0; i < std::size_t(kPixelCount); i += 8)
        Store(out + (kPixelCount - 8 - i), Reverse8(Load(pixels + i)));
}

void Reduce(const std::uint16_t* pixels, std::uint16_t* out) {
    for (int y = 0; y < kReducedSide; ++y) {
        const std::uint16_t* a = pixels + std::size_t(2 * y) * kSide;
        std::uint16_t* dst = out + std::size_t(y) * kReducedSide;
        for (int x = 0; x < kReducedSide; x += 8) Store(dst + x, BlockMeans<2>(a + 2 * x));
    }
}

}  // namespace
}  // namespace sse2

// The same loops on 256-bit registers, for processors that have AVX2 (chosen at run time).
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif
namespace avx2 {
namespace {

inline __m256i Load(const std::uint16_t* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}
inline void Store(void* p, __m256i v) { _mm256_storeu_si256(static_cast<__m256i*>(p), v); }
inline void Stream(void* p, __m256i v) { _mm256_stream_si256(static_cast<__m256i*>(p), v); }
// 128-bit lanes back in order after a lane-wise pack.
inline __m256i InOrder(__m256i v) { return _mm256_permute4x64_epi64(v, _MM_SHUFFLE(3, 1, 2, 0)); }

class Curve {
  public:
    explicit Curve(const WindowLut::Curve& c)
        : plus_(Set(c.plus)),
          minus_(Set(c.minus)),
          top_(Set(c.top)),
          m_(Set(c.m)),
          round_(Set(c.round)),
          pre_(_mm_cvtsi32_si128(c.pre)),
          post_(_mm_cvtsi32_si128(c.post)) {}

    __m256i operator()(__m256i v) const {
        __m256i t = _mm256_subs_epu16(_mm256_adds_epu16(v, plus_), minus_);
        t = _mm256_sll_epi16(_mm256_min_epu16(t, top_), pre_);
        return _mm256_srl_epi16(_mm256_add_epi16(_mm256_mulhi_epu16(t, m_), round_), post_);
    }
    // Thirty-two values to thirty-two levels.
    __m256i Levels(__m256i a, __m256i b) const {
        return InOrder(_mm256_packus_epi16((*this)(a), (*this)(b)));
    }

  private:
    static __m256i Set(std::uint16_t v) { return _mm256_set1_epi16(short(v)); }
    __m256i plus_, minus_, top_, m_, round_;
    __m128i pre_, post_;
};

inline __m256i PairSums(__m256i a, __m256i b) {
    const __m256 fa = _mm256_castsi256_ps(a), fb = _mm256_castsi256_ps(b);
    const __m256i even = _mm256_castps_si256(_mm256_shuffle_ps(fa, fb, _MM_SHUFFLE(2, 0, 2, 0)));
    const __m256i odd = _mm256_castps_si256(_mm256_shuffle_ps(fa, fb, _MM_SHUFFLE(3, 1, 3, 1)));
    return _mm256_add_epi32(even, odd);
}

template <int K>
inline __m256i MeansOfSums(__m256i lo, __m256i hi) {
    constexpr int kLog = K == 2 ? 2 : K == 4 ? 4 : 6;
    const __m256i half = _mm256_set1_epi32(K * K / 2);
    lo = _mm256_srai_epi32(_mm256_add_epi32(lo, half), kLog);
    hi = _mm256_srai_epi32(_mm256_add_epi32(hi, half), kLog);
    return _mm256_xor_si256(InOrder(_mm256_packs_epi32(lo, hi)), _mm256_set1_epi16(short(0x8000)));
}

// Sixteen block means, as sse2::BlockMeans. The lane-wise pair sums leave the blocks in an
// order that one permutation per half puts right.
template <int K>
inline __m256i BlockMeans(const std::uint16_t* p) {
    const __m256i bias = _mm256_set1_epi16(short(0x8000)), ones = _mm256_set1_epi16(1);
    __m256i acc[K];
    XR_UNROLL for (int j = 0; j < K; ++j) acc[j] = _mm256_setzero_si256();
    XR_UNROLL for (int r = 0; r < K; ++r) {
        const std::uint16_t* row = p + std::size_t(r) * kSide;
        XR_UNROLL for (int j = 0; j < K; ++j) acc[j] =
            _mm256_add_epi32(acc[j], _mm256_madd_epi16(_mm256_xor_si256(Load(row + 16 * j), bias), ones));
    }
    __m256i lo, hi;  // block sums 0-7 and 8-15
    if constexpr (K == 2) {
        lo = acc[0];
        hi = acc[1];
    } else if constexpr (K == 4) {
        const __m256i order = _mm256_setr_epi32(0, 1, 4, 5, 2, 3, 6, 7);
        lo = _mm256_permutevar8x32_epi32(PairSums(acc[0], acc[1]), order);
        hi = _mm256_permutevar8x32_epi32(PairSums(acc[2], acc[3]), order);
    } else {
        const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
        lo = _mm256_permutevar8x32_epi32(PairSums(PairSums(acc[0], acc[1]), PairSums(acc[2], acc[3])), order);
        hi = _mm256_permutevar8x32_epi32(PairSums(PairSums(acc[4], acc[5]), PairSums(acc[6], acc[7])), order);
    }
    return MeansOfSums<K>(lo, hi);
}

void RenderFull(const std::uint16_t* values, int side, Band band, const WindowLut::Curve& c, std::uint8_t* out) {
    const Curve curve(c);
    for (int y = band.from; y < band.to; ++y) {
        const std::uint16_t* src = values + std::size_t(y - band.from) * side;
        std::uint8_t* dst = out + std::size_t(side - 1 - y) * side;
        for (int x = 0; x < side; x += 32) Store(dst + x, curve.Levels(Load(src + x), Load(src + x + 16)));
    }
}

template <int K>
void RenderBlocks(const std::uint16_t* pixels, Band band, const WindowLut::Curve& c, std::uint8_t* out) {
    constexpr int kOut = kSide / K;
    const Curve curve(c);
    for (int by = band.from / K; by < band.to / K; ++by) {
        const std::uint16_t* block = pixels + std::size_t(by - band.from / K) * K * kSide;
        std::uint8_t* dst = out + std::size_t(kOut - 1 - by) * kOut;
        for (int ox = 0; ox < kOut; ox += 32) {
            const std::uint16_t* p = block + std::size_t(ox) * K;
            Store(dst + ox, curve.Levels(BlockMeans<K>(p), BlockMeans<K>(p + 16 * K)));
        }
    }
}

void Render(const std::uint16_t* pixels, Band band, int k, const WindowLut::Curve& c, std::uint8_t* out) {
    switch (k) {
        case 1:
            RenderFull(pixels, kSide, band, c, out);
            break;
        case 2:
            RenderBlocks<2>(pixels, band, c, out);
            break;
        case 4:
            RenderBlocks<4>(pixels, band, c, out);
            break;
        case 8:
            RenderBlocks<8>(pixels, band, c, out);
            break;
        default:
            break;
    }
}

// sse2::Means on 256-bit registers, 64 columns a step, the planes also written past the cache.
// Sums of adjacent lanes of a then b, in block order.
inline __m256i OrderedPairSums(__m256i a, __m256i b) {
    return _mm256_permutevar8x32_epi32(PairSums(a, b), _mm256_setr_epi32(0, 1, 4, 5, 2, 3, 6, 7));
}

void Means(const std::uint16_t* rows, std::uint16_t* m2, std::uint16_t* m4, std::uint16_t* m8) {
    constexpr int kHalf = kSide / 2;
    const __m256i bias = _mm256_set1_epi16(short(0x8000)), ones = _mm256_set1_epi16(1);
    for (int c = 0; c < kSide; c += 64) {
        __m256i s4[2][2];  // per row pair of pairs: the 4 × 4 sums of blocks c/4 … c/4 + 15
        XR_UNROLL for (int q = 0; q < 2; ++q) {
            __m256i s2[2][4];  // per row pair: the 2 × 2 sums of blocks c/2 … c/2 + 31
            XR_UNROLL for (int i = 0; i < 2; ++i) {
                const int p = 2 * q + i;
                const std::uint16_t* a = rows + std::size_t(2 * p) * kSide + c;
                XR_UNROLL for (int j = 0; j < 4; ++j) {
                    const __m256i top = _mm256_madd_epi16(_mm256_xor_si256(Load(a + 16 * j), bias), ones);
                    const __m256i bottom =
                        _mm256_madd_epi16(_mm256_xor_si256(Load(a + kSide + 16 * j), bias), ones);
                    s2[i][j] = _mm256_add_epi32(top, bottom);
                }
                std::uint16_t* dst = m2 + std::size_t(p) * kHalf + c / 2;
                Stream(dst, MeansOfSums<2>(s2[i][0], s2[i][1]));
                Stream(dst + 16, MeansOfSums<2>(s2[i][2], s2[i][3]));
            }
            __m256i v[4];
            XR_UNROLL for (int j = 0; j < 4; ++j) v[j] = _mm256_add_epi32(s2[0][j], s2[1][j]);
            s4[q][0] = OrderedPairSums(v[0], v[1]);
            s4[q][1] = OrderedPairSums(v[2], v[3]);
            Stream(m4 + std::size_t(q) * (kHalf / 2) + c / 4, MeansOfSums<4>(s4[q][0], s4[q][1]));
        }
        const __m256i s8 =
            OrderedPairSums(_mm256_add_epi32(s4[0][0], s4[1][0]), _mm256_add_epi32(s4[0][1], s4[1][1]));
        sse2::Stream(m8 + c / 8, _mm256_castsi256_si128(MeansOfSums<8>(s8, s8)));
    }
}

// Two 8 × 8 transposes side by side, one in each 128-bit lane.
inline void Transpose8(__m256i r[8]) {
    const __m256i a0 = _mm256_unpacklo_epi16(r[0], r[1]), a1 = _mm256_unpackhi_epi16(r[0], r[1]);
    const __m256i a2 = _mm256_unpacklo_epi16(r[2], r[3]), a3 = _mm256_unpackhi_epi16(r[2], r[3]);
    const __m256i a4 = _mm256_unpacklo_epi16(r[4], r[5]), a5 = _mm256_unpackhi_epi16(r[4], r[5]);
    const __m256i a6 = _mm256_unpacklo_epi16(r[6], r[7]), a7 = _mm256_unpackhi_epi16(r[6], r[7]);
    const __m256i b0 = _mm256_unpacklo_epi32(a0, a2), b1 = _mm256_unpackhi_epi32(a0, a2);
    const __m256i b2 = _mm256_unpacklo_epi32(a1, a3), b3 = _mm256_unpackhi_epi32(a1, a3);
    const __m256i b4 = _mm256_unpacklo_epi32(a4, a6), b5 = _mm256_unpackhi_epi32(a4, a6);
    const __m256i b6 = _mm256_unpacklo_epi32(a5, a7), b7 = _mm256_unpackhi_epi32(a5, a7);
    r[0] = _mm256_unpacklo_epi64(b0, b4);
    r[1] = _mm256_unpackhi_epi64(b0, b4);
    r[2] = _mm256_unpacklo_epi64(b1, b5);
    r[3] = _mm256_unpackhi_epi64(b1, b5);
    r[4] = _mm256_unpacklo_epi64(b2, b6);
    r[5] = _mm256_unpackhi_epi64(b2, b6);
    r[6] = _mm256_unpacklo_epi64(b3, b7);
    r[7] = _mm256_unpackhi_epi64(b3, b7);
}

void Rotate(const std::uint16_t* pixels, bool clockwise, std::uint16_t* out) {
    constexpr int T = kRotateTile, S = kRotateStride;
    alignas(64) std::uint16_t tile[T * S];
    for (int tr = 0; tr < kSide; tr += T)
        for (int tc = 0; tc < kSide; tc += T) {
            // The lines of the next tile are fetched while this one is turned: a tile touches
            // 256 bytes of each of 128 rows in either image, too little for the processor to see
            // a stream.
            const bool more = tc + T < kSide;
            for (int r0 = 0; r0 < T; r0 += 8) {
                if (more) {
                    XR_UNROLL for (int i = 0; i < 8; ++i) {
                        const std::uint16_t* next = pixels + std::size_t(tr + r0 + i) * kSide + tc + T;
                        XR_UNROLL for (int x = 0; x < T; x += 32) __builtin_prefetch(next + x);
                    }
                }
                for (int c0 = 0; c0 < T; c0 += 16) {
                    __m256i r[8];
                    XR_UNROLL for (int i = 0; i < 8; ++i) {
                        const int row = tr + r0 + (clockwise ? 7 - i : i);
                        r[i] = Load(pixels + std::size_t(row) * kSide + tc + c0);
                    }
                    Transpose8(r);  // r[j]: column c0 + j in the low lane, c0 + 8 + j in the high
                    XR_UNROLL for (int j = 0; j < 8; ++j) {
                        const __m128i low = _mm256_castsi256_si128(r[j]),
                                      high = _mm256_extracti128_si256(r[j], 1);
                        if (clockwise) {
                            sse2::Store(tile + (c0 + j) * S + (T - 8 - r0), low);
                            sse2::Store(tile + (c0 + 8 + j) * S + (T - 8 - r0), high);
                        } else {
                            sse2::Store(tile + (T - 1 - c0 - j) * S + r0, low);
                            sse2::Store(tile + (T - 9 - c0 - j) * S + r0, high);
                        }
                    }
                }
            }
            for (int j = 0; j < T; ++j) {
                std::uint16_t* dst = clockwise ? out + std::size_t(tc + j) * kSide + (kSide - tr - T)
                                               : out + std::size_t(kSide - tc - T + j) * kSide + tr;
                if (more) {
                    std::uint16_t* next =
                        clockwise ? dst + std::size_t(T) * kSide : dst - std::size_t(T) * kSide;
                    XR_UNROLL for (int x = 0; x < T; x += 32) __builtin_prefetch(next + x, 1);
                }
                XR_UNROLL for (int x = 0; x < T; x += 16) Store(dst + x, Load(tile + j * S + x));
            }
        }
}

void Reverse(const std::uint16_t* pixels, std::uint16_t* out) {
    // Words reversed within each lane, then the lanes swapped.
    const __m256i words = _mm256_setr_epi8(14, 15, 12, 13, 10, 11, 8, 9, 6, 7, 4, 5, 2, 3, 0, 1, 14, 15, 12,
                                           13, 10, 11, 8, 9, 6, 7, 4, 5, 2, 3, 0, 1);
    for (std::size_t i = 0; i < std::size_t(kPixelCount); i += 16) {
        const __m256i v = _mm256_shuffle_epi8(Load(pixels + i), words);
        Store(out + (kPixelCount - 16 - i), _mm256_permute4x64_epi64(v, _MM_SHUFFLE(1, 0, 3, 2)));
    }
}

void Reduce(const std::uint16_t* pixels, std::uint16_t* out) {
    for (int y = 0; y < kReducedSide; ++y) {
        const std::uint16_t* a = pixels + std::size_t(2 * y) * kSide;
        std::uint16_t* dst = out + std::size_t(y) * kReducedSide;
        for (int x = 0; x < kReducedSide; x += 16) Store(dst + x, BlockMeans<2>(a + 2 * x));
    }
}

}  // namespace
}  // namespace avx2
#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
#endif

namespace {

PixelIsa BestIsa() {
#if defined(__SSE2__)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2 ? PixelIsa::kAvx2 : PixelIsa::kSse2;
#else
    return PixelIsa::kPlain;
#endif
}

// A set this processor lacks falls back to the best it has.
PixelIsa Usable(PixelIsa isa) { return std::min(isa, BestIsa()); }

}  // namespace

std::vector<PixelIsa> SupportedIsas() {
    std::vector<PixelIsa> isas;
    for (PixelIsa isa : {PixelIsa::kPlain, PixelIsa::kSse2, PixelIsa::kAvx2})
        if (isa <= BestIsa()) isas.push_back(isa);
    return isas;
}

void WindowLut::Build(std::int32_t low, std::int32_t high) {
    const std::int64_t span = std::int64_t(high) - low;
    int s;
    std::int64_t m;
    CurveTerms(span, s, m);
    Curve c;
    c.plus = std::uint16_t(std::clamp<std::int64_t>(-std::int64_t(low), 0, 65535));
    c.minus = std::uint16_t(std::clamp<std::int64_t>(low, 0, 65535));
    c.top = std::uint16_t(std::min<std::int64_t>(span, 65535));
    c.m = std::uint16_t(m);
    c.pre = std::max(0, 17 - s);
    c.post = s + c.pre - 16;
    c.round = std::uint16_t(1 << (c.post - 1));
    // With low ≥ 0 no value lies more than 65535 above it; a narrower window clamps t first.
    c.in16Bits = (low >= 0 || span <= 65535) && (std::int64_t(c.top) << c.pre) <= 65535;
    curve_ = c;
    low_ = low;
    high_ = high;
    built_ = true;

#if defined(__SSE2__)
    if (c.in16Bits) {
        const sse2::Curve curve(c);
        const __m128i step = _mm_set1_epi16(16);
        __m128i a = _mm_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7), b = _mm_add_epi16(a, _mm_set1_epi16(8));
        for (std::size_t v = 0; v < table_.size(); v += 16) {
            sse2::Store(table_.data() + v, curve.Levels(a, b));
            a = _mm_add_epi16(a, step);
            b = _mm_add_epi16(b, step);
        }
        return;
    }
#endif
    const std::int64_t half = std::int64_t(1) << (s - 1);
    for (std::int64_t v = 0; v < 65536; ++v) {
        std::int64_t level;
        if (v <= low) {
            level = 0;
        } else if (v >= high) {
            level = 255;
        } else {
            level = std::min<std::int64_t>(255, ((v - low) * m + half) >> s);
        }
        table_[std::size_t(v)] = std::uint8_t(level);
    }
}

void RenderView(const std::uint16_t* pixels, int k, const WindowLut& lut, std::uint8_t* out) {
    RenderView(pixels, k, lut, out, BestIsa());
}

void RenderView(const std::uint16_t* pixels, int k, const WindowLut& lut, std::uint8_t* out, PixelIsa isa) {
    ForEachBand(kSide / kImageBandRows, [&](int b) {
        const int first = b * kImageBandRows;
        RenderViewBand(pixels + std::size_t(first) * kSide, first, kImageBandRows, k, lut, out, isa);
    });
}

void RenderViewBand(const std::uint16_t* rows, int firstRow, int rowCount, int k, const WindowLut& lut,
                    std::uint8_t* out) {
    RenderViewBand(rows, firstRow, rowCount, k, lut, out, BestIsa());
}

void RenderViewBand(const std::uint16_t* rows, int firstRow, int rowCount, int k, const WindowLut& lut,
                    std::uint8_t* out, PixelIsa isa) {
    isa = Usable(isa);
    const Band band{firstRow, firstRow + rowCount};
#if defined(__SSE2__)
    if (lut.curve().in16Bits && isa == PixelIsa::kAvx2) return avx2::Render(rows, band, k, lut.curve(), out);
    if (lut.curve().in16Bits && isa == PixelIsa::kSse2) return sse2::Render(rows, band, k, lut.curve(), out);
#endif
    RenderTable(rows, band, k, lut.data(), out);
}

void ViewMeans::Reserve() {
    if (!storage_.empty()) return;
    constexpr std::size_t kHalf = kSide / 2;
    constexpr std::size_t kLine = 64 / sizeof(std::uint16_t);
    storage_.resize(kHalf * kHalf * 21 / 16 + kLine);  // the three planes and room to align them
    const auto at = reinterpret_cast<std::uintptr_t>(storage_.data());
    m2_ = storage_.data() + (((at + 63) & ~std::uintptr_t(63)) - at) / sizeof(std::uint16_t);
    m4_ = m2_ + kHalf * kHalf;
    m8_ = m4_ + kHalf * kHalf / 4;
}

const std::uint16_t* ViewMeans::Plane(int k) const {
    return k == 2 ? m2_ : k == 4 ? m4_ : k == 8 ? m8_ : nullptr;
}

void ViewMeans::AddRows(const std::uint16_t* rows, int firstRow, int rowCount) {
    AddRows(rows, firstRow, rowCount, BestIsa());
}

void ViewMeans::AddRows(const std::uint16_t* rows, int firstRow, int rowCount, PixelIsa isa) {
    isa = Usable(isa);
    for (int y = firstRow; y < firstRow + rowCount; y += 8) {
        const std::uint16_t* src = rows + std::size_t(y - firstRow) * kSide;
        std::uint16_t* m2 = m2_ + std::size_t(y / 2) * (kSide / 2);
        std::uint16_t* m4 = m4_ + std::size_t(y / 4) * (kSide / 4);
        std::uint16_t* m8 = m8_ + std::size_t(y / 8) * (kSide / 8);
#if defined(__SSE2__)
        if (isa == PixelIsa::kAvx2) {
            avx2::Means(src, m2, m4, m8);
            continue;
        }
        if (isa == PixelIsa::kSse2) {
            sse2::Means(src, m2, m4, m8);
            continue;
        }
#endif
        MeansPlain(src, m2, m4, m8);
    }
#if defined(__SSE2__)
    _mm_sfence();  // the planes' streamed stores are seen by whoever renders them next
#endif
}

void ViewMeans::Build(const std::uint16_t* pixels) {
    Reserve();
    ForEachBand(kSide / kImageBandRows, [&](int b) {
        const int first = b * kImageBandRows;
        AddRows(pixels + std::size_t(first) * kSide, first, kImageBandRows);
    });
    complete_ = true;
}

void RenderView(const ViewMeans& means, int k, const WindowLut& lut, std::uint8_t* out) {
    RenderView(means, k, lut, out, BestIsa());
}

void RenderView(const ViewMeans& means, int k, const WindowLut& lut, std::uint8_t* out, PixelIsa isa) {
    isa = Usable(isa);
    const std::uint16_t* plane = means.Plane(k);
    if (!plane) return;
    const int side = kSide / k;
    const Band band{0, side};
#if defined(__SSE2__)
    if (lut.curve().in16Bits && isa == PixelIsa::kAvx2) return avx2::RenderFull(plane, side, band, lut.curve(), out);
    if (lut.curve().in16Bits && isa == PixelIsa::kSse2) return sse2::RenderFull(plane, side, band, lut.curve(), out);
#endif
    RenderFullTable(plane, side, band, lut.data(), out);
}

void CalcHistogram(const std::uint16_t* pixels, int left, int top, int width, int height,
                   std::int32_t* counts) {
    std::fill(counts, counts + 65536, 0);
    const int x0 = std::clamp(left, 0, kSide), y0 = std::clamp(top, 0, kSide);
    const int x1 = int(std::clamp<std::int64_t>(std::int64_t(left) + std::max(width, 0), 0, kSide));
    const int y1 = int(std::clamp<std::int64_t>(std::int64_t(top) + std::max(height, 0), 0, kSide));
    if (x1 <= x0 || y1 <= y0) return;
    // A second table for every other pixel: runs of equal values (flat areas, clipped air)
    // then update two counters in turn instead of waiting on one. Pixels are read four at a
    // time, which takes a load off every count.
    std::vector<std::int32_t> other(65536, 0);
    const int n = x1 - x0;
    for (int y = y0; y < y1; ++y) {
        const std::uint16_t* row = pixels + std::size_t(y) * kSide + x0;
        int x = 0;
        for (; x + 4 <= n; x += 4) {
            std::uint64_t w;
            std::memcpy(&w, row + x, 8);
            ++counts[w & 0xFFFF];
            ++other[(w >> 16) & 0xFFFF];
            ++counts[(w >> 32) & 0xFFFF];
            ++other[w >> 48];
        }
        for (; x < n; ++x) ++counts[row[x]];
    }
    for (std::size_t v = 0; v < 65536; ++v) counts[v] += other[v];
}

void RotateQuarter(const std::uint16_t* pixels, int quarterTurns, std::uint16_t* out) {
    RotateQuarter(pixels, quarterTurns, out, BestIsa());
}

void RotateQuarter(const std::uint16_t* pixels, int quarterTurns, std::uint16_t* out, PixelIsa isa) {
    isa = Usable(isa);
    const int turns = ((quarterTurns % 4) + 4) % 4;
    if (turns == 0) {
        std::memcpy(out, pixels, kPixelBytes);
        return;
    }
#if defined(__SSE2__)
    if (isa == PixelIsa::kAvx2)
        return turns == 2 ? avx2::Reverse(pixels, out) : avx2::Rotate(pixels, turns == 1, out);
    if (isa == PixelIsa::kSse2)
        return turns == 2 ? sse2::Reverse(pixels, out) : sse2::Rotate(pixels, turns == 1, out);
#endif
    if (turns == 2) {
        for (std::size_t i = 0; i < std::size_t(kPixelCount); ++i) out[kPixelCount - 1 - i] = pixels[i];
        return;
    }
    RotatePlain(pixels, turns == 1, out);
}

void ReduceHalf(const std::uint16_t* pixels, std::uint16_t* out) { ReduceHalf(pixels, out, BestIsa()); }

void ReduceHalf(const std::uint16_t* pixels, std::uint16_t* out, PixelIsa isa) {
    isa = Usable(isa);
#if defined(__SSE2__)
    if (isa == PixelIsa::kAvx2) return avx2::Reduce(pixels, out);
    if (isa == PixelIsa::kSse2) return sse2::Reduce(pixels, out);
#endif
    ReducePlain(pixels, out);
}

}  // namespace platform::ixo
