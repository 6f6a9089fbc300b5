#include "workstation/exambook/outside_tags.h"

#include <algorithm>
#include <cstring>
#include <memory>
#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace exambook {

namespace {

// A position is searched once the 9 bytes after it (the rest of the tag and the value) are
// read; they stay in the buffer for the next block.
constexpr std::size_t kTagTail = 9;

// The first position of `mask` (bit k for data + k) whose tag bytes 0 and 2 matched and
// whose bytes 1 and 3 match as well.
inline const std::uint8_t* FirstConfirmed(const std::uint8_t* data, std::uint64_t mask, const AttributeTag& tag) {
    for (; mask != 0; mask &= mask - 1) {
        const std::uint8_t* p = data + __builtin_ctzll(mask);
        if (p[1] == tag[1] && p[3] == tag[3]) return p;
    }
    return nullptr;
}

const std::uint8_t* FindTagPlain(const std::uint8_t* data, std::size_t starts, const AttributeTag& tag) {
    for (std::size_t i = 0; i < starts; ++i)
        if (std::memcmp(data + i, tag.data(), 4) == 0) return data + i;
    return nullptr;
}

#if defined(__SSE2__)
// 64 positions a step: tag byte 0 compared at each, byte 2 two bytes on, and only the
// positions where both match looked at further. Those are the low bytes of the group and
// the element; the high bytes of the image attributes are 0, as are those of many pixels,
// so that a search on them would stop all over a dark or even image.
const std::uint8_t* FindTagSse2(const std::uint8_t* data, std::size_t starts, const AttributeTag& tag) {
    const __m128i group = _mm_set1_epi8(char(tag[0])), element = _mm_set1_epi8(char(tag[2]));
    std::size_t i = 0;
    for (; i + 64 <= starts; i += 64) {
        const auto* p = reinterpret_cast<const __m128i*>(data + i);
        const auto* q = reinterpret_cast<const __m128i*>(data + i + 2);
        __m128i both[4];
        for (int k = 0; k < 4; ++k)
            both[k] = _mm_and_si128(_mm_cmpeq_epi8(_mm_loadu_si128(p + k), group),
                                    _mm_cmpeq_epi8(_mm_loadu_si128(q + k), element));
        const __m128i any = _mm_or_si128(_mm_or_si128(both[0], both[1]), _mm_or_si128(both[2], both[3]));
        if (_mm_movemask_epi8(any) == 0) continue;
        std::uint64_t mask = 0;
        for (int k = 0; k < 4; ++k) mask |= std::uint64_t(std::uint32_t(_mm_movemask_epi8(both[k]))) << (16 * k);
        if (const std::uint8_t* hit = FirstConfirmed(data + i, mask, tag)) return hit;
    }
    return FindTagPlain(data + i, starts - i, tag);
}

// The same, 64 positions a step on 256-bit registers (chosen at run time).
__attribute__((target("avx2"))) const std::uint8_t* FindTagAvx2(const std::uint8_t* data, std::size_t starts,
                                                                 const AttributeTag& tag) {
    const __m256i group = _mm256_set1_epi8(char(tag[0])), element = _mm256_set1_epi8(char(tag[2]));
    std::size_t i = 0;
    for (; i + 64 <= starts; i += 64) {
        const auto* p = reinterpret_cast<const __m256i*>(data + i);
        const auto* q = reinterpret_cast<const __m256i*>(data + i + 2);
        const __m256i a = _mm256_and_si256(_mm256_cmpeq_epi8(_mm256_loadu_si256(p), group),
                                           _mm256_cmpeq_epi8(_mm256_loadu_si256(q), element));
        const __m256i b = _mm256_and_si256(_mm256_cmpeq_epi8(_mm256_loadu_si256(p + 1), group),
                                           _mm256_cmpeq_epi8(_mm256_loadu_si256(q + 1), element));
        const __m256i any = _mm256_or_si256(a, b);
        if (_mm256_testz_si256(any, any)) continue;
        const std::uint64_t mask =
            std::uint32_t(_mm256_movemask_epi8(a)) | std::uint64_t(std::uint32_t(_mm256_movemask_epi8(b))) << 32;
        if (const std::uint8_t* hit = FirstConfirmed(data + i, mask, tag)) return hit;
    }
    return FindTagSse2(data + i, starts - i, tag);
}
#endif

TagScanIsa BestIsa() {
#if defined(__SSE2__)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2 ? TagScanIsa::kAvx2 : TagScanIsa::kSse2;
#else
    return TagScanIsa::kPlain;
#endif
}

}  // namespace

std::int64_t SizeOfFile(std::FILE* file) {
    if (std::fseek(file, 0, SEEK_END) != 0) return -1;
    return std::ftell(file);
}

std::vector<TagScanIsa> TagScanIsas() {
    std::vector<TagScanIsa> isas;
    for (TagScanIsa isa : {TagScanIsa::kPlain, TagScanIsa::kSse2, TagScanIsa::kAvx2})
        if (isa <= BestIsa()) isas.push_back(isa);
    return isas;
}

const std::uint8_t* FindTagIn(const std::uint8_t* data, std::size_t starts, const AttributeTag& tag,
                              TagScanIsa isa) {
    switch (std::min(isa, BestIsa())) {
#if defined(__SSE2__)
        case TagScanIsa::kAvx2: return FindTagAvx2(data, starts, tag);
        case TagScanIsa::kSse2: return FindTagSse2(data, starts, tag);
#endif
        default: return FindTagPlain(data, starts, tag);
    }
}

void FindTagsValues(std::FILE* file, std::span<const AttributeTag> tags, std::span<std::int32_t> values) {
    std::fill(values.begin(), values.end(), -1);
    const std::int64_t size = SizeOfFile(file);
    if (size < kFirstTagByte + 10 || std::fseek(file, 0, SEEK_SET) != 0) return;
    const std::int64_t last = size - 10;  // the last position a tag may start at
    const TagScanIsa isa = BestIsa();
    // Each block is searched for every tag still missing right after it is read, while it is
    // in the cache. Whole blocks from byte 0 on: page-aligned reads, each of which the C
    // library passes straight into this buffer.
    const std::unique_ptr<std::uint8_t[]> buffer(new std::uint8_t[kTagTail + kTagScanBlock]);
    std::uint8_t* const data = buffer.get();
    std::int64_t base = 0;  // the file position of data[0]
    std::size_t have = 0, from = std::size_t(kFirstTagByte);
    std::size_t missing = tags.size();
    while (missing > 0) {
        const std::size_t want = std::size_t(std::min<std::int64_t>(kTagScanBlock, size - base - std::int64_t(have)));
        if (want == 0 || std::fread(data + have, 1, want, file) != want) return;
        have += want;
        // Positions whose value bytes are all here, up to the last one allowed.
        const std::size_t end = std::size_t(std::min<std::int64_t>(std::int64_t(have - kTagTail), last - base + 1));
        for (std::size_t t = 0; t < tags.size(); ++t) {
            if (values[t] >= 0) continue;
            if (const std::uint8_t* p = FindTagIn(data + from, end - from, tags[t], isa)) {
                values[t] = std::int32_t(p[8]) + 256 * std::int32_t(p[9]);
                --missing;
            }
        }
        if (base + std::int64_t(end) > last) return;
        std::memmove(data, data + end, have - end);
        base += std::int64_t(end);
        have -= end;
        from = 0;
    }
}

std::int32_t FindTagsValue(std::FILE* file, const AttributeTag& tag) {
    std::int32_t value = -1;
    FindTagsValues(file, std::span(&tag, 1), std::span(&value, 1));
    return value;
}

}  // namespace exambook
