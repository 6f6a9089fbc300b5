#include "platform/bitmap/gif_encode.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/bitmap/side_work.h"
#include "platform/sys/parallel_ranges.h"

namespace platform::bitmap {

namespace {

// Pixels of one independently compressed run of rows; smaller pictures are one run.
constexpr int kRunSymbols = 256 * 1024;
// The same for a picture compressed while it is made and written out meanwhile: the top run
// keeps pace with the maker on the calling thread, the others are compressed beside it on
// helpers. Their rows come last, so the top run is the longer part of a 512 × 512 preview
// (320 of its rows): with halves, the lower one would still run long after the top one.
constexpr int kStreamedRunSymbols = 160 * 1024;

struct Rgb {
    std::uint8_t r, g, b;
};

void PutU16(std::string& out, int v) {
    out.push_back(char(v & 0xFF));
    out.push_back(char((v >> 8) & 0xFF));
}

constexpr std::uint32_t kClear = 256, kEnd = 257, kMaxCodes = 4096;

// Codes packed least significant bit first into 64-bit words; stored little-endian they are
// the GIF byte order. `Sink` takes each full word.
template <class Sink>
struct BitPacker {
    Sink sink;
    std::uint64_t acc = 0;
    int bits = 0;  // in `acc`

    [[gnu::always_inline]] void Put(std::uint32_t code, int size) {
        if (bits + size >= 64) {
            sink(acc | std::uint64_t(code) << bits);
            acc = std::uint64_t(code) >> (64 - bits);
            bits += size - 64;
        } else {
            acc |= std::uint64_t(code) << bits;
            bits += size;
        }
    }

    void PutWord(std::uint64_t w) {
        if (bits == 0) {
            sink(w);
            return;
        }
        sink(acc | w << bits);
        acc = w >> (64 - bits);
    }

    // The last `n` (< 64) bits of `w`.
    void PutBits(std::uint64_t w, int n) {
        for (int done = 0; done < n; done += 32)
            Put(std::uint32_t(w >> done) & (n - done >= 32 ? ~0u : (1u << (n - done)) - 1), std::min(32, n - done));
    }

    // The bits not yet in a full word, as bytes, the last one padded with zeros.
    void Flush() {
        for (int b = 0; b < bits; b += 8) sink.Byte(char(acc >> b));
        acc = 0;
        bits = 0;
    }
};

struct ToWords {
    std::uint64_t* at;
    void operator()(std::uint64_t w) { *at++ = w; }
};

struct ToBytes {
    char* at;
    void operator()(std::uint64_t w) {
        std::memcpy(at, &w, 8);
        at += 8;
    }
    void Byte(char b) { *at++ = b; }
};

struct ToString {
    std::string* to;
    void operator()(std::uint64_t w) {
        char bytes[8];
        std::memcpy(bytes, &w, 8);
        to->append(bytes, 8);
    }
    void Byte(char b) { to->push_back(b); }
};

// The code size a decoder reads with after `codes` codes since the last clear code: it
// widens as its next free entry passes 512, 1024 and 2048.
int CodeSizeAfter(std::size_t codes) {
    return 9 + (codes >= 255) + (codes >= 767) + (codes >= 1791);
}

// GIF's variable-length LZW with 8-bit symbols and codes up to 12 bits over a run of rows,
// starting from an empty dictionary as after a clear code. The dictionary is an
// open-addressed table of (prefix code, next symbol) → code small enough to stay in the
// processor's nearest caches; a full dictionary is cleared and started again.
class LzwSegment {
public:
    // Words enough for the codes of `symbols` symbols: at most one each, and a clear code for
    // every full dictionary.
    static std::size_t MostWords(std::size_t symbols) {
        return (symbols + symbols / (kMaxCodes - kEnd - 1) + 4) * 12 / 64 + 4;
    }

    // Codes go to `room` from here on; the dictionary is empty.
    void Start(std::uint64_t* room) {
        words = room;
        wordCount = 0;
        tail = 0;
        tailBits = 0;
        sinceClear = 0;
        out_ = BitPacker<ToWords>{ToWords{room}};
    }

    // `rowAt(y)` gives the first symbol of row y.
    template <class RowAt>
    void Encode(int width, int firstRow, int endRow, RowAt rowAt) {
        BringDictionaryNear();  // on the thread that compresses the run
        std::uint32_t prefix = rowAt(firstRow)[0];
        for (int y = firstRow; y < endRow; ++y) {
            const std::uint8_t* row = rowAt(y);
            for (int x = y == firstRow ? 1 : 0; x < width; ++x) {
                const std::uint32_t key = prefix << 8 | row[x];
                std::uint32_t slot = (key * 2654435761u) >> (32 - kSlotBits);
                std::uint32_t entry;
                while ((entry = table_[slot]) != 0 && entry >> 12 != key) slot = (slot + 1) & (kSlots - 1);
                if (entry != 0) {
                    prefix = entry & 0xFFF;
                    continue;
                }
                Emit(prefix);
                const std::uint32_t added = next_++;
                table_[slot] = key << 12 | added;
                used_[added] = slot;
                if (added == kMaxCodes - 1) {
                    out_.Put(kClear, CodeSizeAfter(sinceClear));
                    Forget();
                    sinceClear = 0;
                }
                prefix = row[x];
            }
        }
        Emit(prefix);
        Forget();
        wordCount = std::size_t(out_.sink.at - words);
        tail = out_.acc;
        tailBits = out_.bits;
    }

    // Full words of codes written so far, while Encode runs (its `rowAt` may look).
    std::size_t WordsSoFar() const { return std::size_t(out_.sink.at - words); }

    std::uint64_t* words = nullptr;  // the full words of the run's codes
    std::size_t wordCount = 0;
    std::uint64_t tail = 0;  // then the last `tailBits` bits
    int tailBits = 0;
    std::size_t sinceClear = 0;  // codes written since the last clear code

private:
    // Four times the codes, so a probe seldom goes past its first slot. An entry holds the
    // key in its top 20 bits and the code (never 0) in the low 12; 0 is an empty slot.
    static constexpr int kSlotBits = 14;
    static constexpr std::uint32_t kSlots = 1u << kSlotBits;

    [[gnu::always_inline]] void Emit(std::uint32_t code) { out_.Put(code, CodeSizeAfter(sinceClear++)); }

    // Reads the dictionary's lines in order. After other work (a file's reading, a picture
    // made on other threads) they have left the processor's near caches, and the first
    // codes, probing at random, would each wait for its line in turn; read in order, the
    // processor fetches them ahead.
    void BringDictionaryNear() const {
        constexpr std::size_t kPerLine = 64 / sizeof(std::uint32_t);
        std::uint32_t any = 0;
        for (std::size_t i = 0; i < kSlots; i += kPerLine) any |= table_[i];
        for (std::size_t i = 0; i < kMaxCodes; i += kPerLine) any |= used_[i];
        asm volatile("" : : "r"(any));  // read for their cache lines alone
    }

    // Empties the dictionary by clearing just the slots it used.
    void Forget() {
        for (std::uint32_t c = kEnd + 1; c < next_; ++c) table_[used_[c]] = 0;
        next_ = kEnd + 1;
    }

    BitPacker<ToWords> out_{ToWords{nullptr}};
    std::array<std::uint32_t, kSlots> table_{};
    std::array<std::uint32_t, kMaxCodes> used_{};  // the slot of each code
    std::uint32_t next_ = kEnd + 1;
};

// The runs' codes and dictionaries are kept for the next picture: memory handed back after
// every picture would be faulted in again each time. A picture made while another is being
// made takes its own.
struct Scratch {
    std::vector<std::uint64_t> words;
    std::vector<std::unique_ptr<LzwSegment>> runs;
};

// The kept scratch while no other picture uses it, else one of this picture's own.
class ScratchUse {
  public:
    ScratchUse() : hold_(Lock(), std::try_to_lock) {}
    Scratch& scratch() { return hold_ ? Kept() : own_; }

  private:
    static std::mutex& Lock() {
        static std::mutex lock;
        return lock;
    }
    static Scratch& Kept() {
        static Scratch kept;
        return kept;
    }
    std::unique_lock<std::mutex> hold_;
    Scratch own_;
};

// A picture's rows cut into runs of `rows` rows, the last one maybe shorter, each compressed
// from an empty dictionary.
struct RunRows {
    int width, height, rows;

    std::size_t Count() const { return std::size_t((height + rows - 1) / rows); }
    int First(std::size_t run) const { return int(run) * rows; }
    int End(std::size_t run) const { return std::min(height, (int(run) + 1) * rows); }
    std::size_t Symbols(std::size_t run) const {
        return std::size_t(width) * std::size_t(End(run) - First(run));
    }
};

// Every run started in `scratch`, each on room of its own for its codes; the words enough
// for all their codes once joined.
std::size_t StartRuns(Scratch& scratch, const RunRows& runs) {
    std::size_t words = 0;
    for (std::size_t i = 0; i < runs.Count(); ++i) words += LzwSegment::MostWords(runs.Symbols(i));
    if (scratch.words.size() < words) scratch.words.resize(words);
    while (scratch.runs.size() < runs.Count()) scratch.runs.push_back(std::make_unique<LzwSegment>());
    std::size_t at = 0;
    for (std::size_t i = 0; i < runs.Count(); ++i) {
        scratch.runs[i]->Start(scratch.words.data() + at);
        at += LzwSegment::MostWords(runs.Symbols(i));
    }
    return words + 2 * runs.Count() + 2;  // a clear code and a last part-word each, the end code
}

// Runs [begin, end) compressed side by side.
template <class RowAt>
void EncodeRuns(Scratch& scratch, const RunRows& runs, std::size_t begin, std::size_t end, RowAt& rowAt) {
    platform::ForEachRange(end - begin, 1, [&](std::size_t from, std::size_t to) {
        for (std::size_t i = begin + from; i < begin + to; ++i)
            scratch.runs[i]->Encode(runs.width, runs.First(i), runs.End(i), rowAt);
    });
}

// The codes of the first `count` runs into `all`, those of the first from its word `from`
// on, each later run after a clear code written at the width the decoder has reached, as a
// full dictionary would be; then the end code.
template <class Sink>
void JoinRuns(BitPacker<Sink>& all, const Scratch& scratch, std::size_t count, std::size_t from) {
    const auto& parts = scratch.runs;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) all.Put(kClear, CodeSizeAfter(parts[i - 1]->sinceClear));
        for (std::size_t w = i == 0 ? from : 0; w < parts[i]->wordCount; ++w) all.PutWord(parts[i]->words[w]);
        all.PutBits(parts[i]->tail, parts[i]->tailBits);
    }
    all.Put(kEnd, CodeSizeAfter(parts[count - 1]->sinceClear));
}

// The image data: rows top-down from `rowAt`, its runs compressed side by side and joined;
// the bytes do not depend on how many threads there are.
template <class RowAt>
void AppendImageData(std::string& out, const RunRows& runs, RowAt rowAt) {
    ScratchUse use;
    Scratch& scratch = use.scratch();
    StartRuns(scratch, runs);
    EncodeRuns(scratch, runs, 0, runs.Count(), rowAt);

    // The runs' codes joined straight into `out`, then cut there into sub-blocks: the
    // stream is written behind room for every block's length byte, and each block moves
    // down onto its place, which never lies behind the part not yet moved.
    std::size_t words = 2;
    for (std::size_t i = 0; i < runs.Count(); ++i) words += scratch.runs[i]->wordCount + 2;
    const std::size_t most = words * 8;
    const std::size_t blocks = (most + 254) / 255;
    const std::size_t start = out.size();
    out.resize(start + 1 + blocks + most + 1);
    char* const stream = out.data() + start + 1 + blocks;
    BitPacker<ToBytes> all{ToBytes{stream}};
    all.Put(kClear, 9);
    JoinRuns(all, scratch, runs.Count(), 0);
    all.Flush();
    const std::size_t length = std::size_t(all.sink.at - stream);

    char* at = out.data() + start;
    *at++ = char(8);  // minimum code size
    for (std::size_t from = 0; from < length; from += 255) {
        const std::size_t n = std::min<std::size_t>(255, length - from);
        *at++ = char(n);
        std::memmove(at, stream + from, n);
        at += n;
    }
    *at++ = char(0);  // block terminator
    out.resize(std::size_t(at - out.data()));
}

// The image data of a picture still being made, with its sub-blocks cut as the codes come.
// The top run is compressed on this thread: before each of its rows, its codes so far are
// joined into `out` as far as whole blocks go, and `told` hears how many bytes of `out` are
// final. The runs below it are compressed meanwhile on a helper, each as its rows come, and
// joined once the top one has ended: their codes' place in the stream is known only then.
// `out` is reserved ahead, so its bytes never move while another thread writes them out.
template <class RowAt>
void AppendImageDataAsItComes(std::string& out, const RunRows& runs, RowAt rowAt, const BytesFinal& told) {
    ScratchUse use;
    Scratch& scratch = use.scratch();
    const std::size_t most = StartRuns(scratch, runs) * 8;
    out.reserve(out.size() + 1 + most + most / 255 + 1 + 8);
    out.push_back(char(8));  // minimum code size
    // The codes' bytes not yet in a block.
    std::string stream;
    const auto cut = [&](bool last) {
        std::size_t from = 0;
        while (stream.size() - from >= 255 || (last && from < stream.size())) {
            const std::size_t n = std::min<std::size_t>(255, stream.size() - from);
            out.push_back(char(n));
            out.append(stream, from, n);
            from += n;
        }
        stream.erase(0, from);
    };
    BitPacker<ToString> all{ToString{&stream}};
    all.Put(kClear, 9);

    // Waited for on every way out: the runs' dictionaries and codes are `use`'s.
    std::exception_ptr failed;
    SideTask below;
    if (runs.Count() > 1)
        below = SideTask([&] {
            try {
                EncodeRuns(scratch, runs, 1, runs.Count(), rowAt);
            } catch (...) {
                failed = std::current_exception();
            }
        });
    LzwSegment& top = *scratch.runs[0];
    std::size_t joined = 0, toldAt = 0;
    constexpr std::size_t kTellEvery = 32 * 1024;
    top.Encode(runs.width, 0, runs.End(0), [&](int y) {
        for (const std::size_t now = top.WordsSoFar(); joined < now; ++joined) all.PutWord(top.words[joined]);
        cut(false);
        if (out.size() - toldAt >= kTellEvery) told(toldAt = out.size());
        return rowAt(y);
    });
    below.Wait();
    if (failed) std::rethrow_exception(failed);
    JoinRuns(all, scratch, runs.Count(), joined);
    all.Flush();
    cut(true);
    out.push_back(char(0));  // block terminator
}

// How far ahead of the compression the rows of a picture still being made are fetched: a
// row's compression outlasts the fetch of the next rows from another processor's cache.
constexpr int kRowsAhead = 2;

void FetchRow(const std::uint8_t* row, int width) {
    for (int x = 0; x < width; x += 64) __builtin_prefetch(row + x);
}

// `indexes` holds the rows bottom-up; GIF stores them top-down. With `made`, each row is
// compressed only once `made` tells it is in place; false when the picture was given up.
bool Append(std::string& out, int width, int height, const std::uint8_t* indexes, const std::vector<Rgb>& colours,
            int rowsPerRun = 0, const TopRowsMade* made = nullptr, const BytesFinal* told = nullptr) {
    if (width <= 0 || height <= 0 || width > 65535 || height > 65535) return false;
    out += "GIF89a";
    PutU16(out, width);
    PutU16(out, height);
    out.push_back(char(0xF7));  // global table of 256 colours, 8 bits per primary
    out.push_back(char(0));     // background colour
    out.push_back(char(0));     // no aspect ratio
    for (std::size_t i = 0; i < 256; ++i) {
        const Rgb c = i < colours.size() ? colours[i] : Rgb{0, 0, 0};
        out.push_back(char(c.r));
        out.push_back(char(c.g));
        out.push_back(char(c.b));
    }
    out.push_back(char(0x2C));  // image descriptor: the whole screen, not interlaced
    PutU16(out, 0);
    PutU16(out, 0);
    PutU16(out, width);
    PutU16(out, height);
    out.push_back(char(0));
    std::atomic<bool> givenUp = false;
    const auto rowAt = [&](int y) {
        if (made) {
            if (!(*made)(y + 1)) givenUp.store(true, std::memory_order_relaxed);
            // Rows made on other threads lie in those processors' caches; the rows go down
            // in memory, which the processor's own prefetching does not follow far.
            if (y + kRowsAhead < height) FetchRow(indexes + std::ptrdiff_t(height - 1 - y - kRowsAhead) * width, width);
        }
        return indexes + std::ptrdiff_t(height - 1 - y) * width;
    };
    const int perRun = told ? kStreamedRunSymbols : kRunSymbols;
    const RunRows runs{width, height, rowsPerRun > 0 ? rowsPerRun : std::max(1, perRun / width)};
    if (told)
        AppendImageDataAsItComes(out, runs, rowAt, *told);
    else
        AppendImageData(out, runs, rowAt);
    out.push_back(char(0x3B));  // trailer
    if (told) (*told)(out.size());
    return !givenUp.load(std::memory_order_relaxed);
}

bool AppendGrey(std::string& out, int width, int height, std::span<const std::uint8_t> pixels, int rowsPerRun,
                const TopRowsMade* made = nullptr, const BytesFinal* told = nullptr) {
    if (width <= 0 || height <= 0 || pixels.size() < std::size_t(width) * std::size_t(height)) return false;
    std::vector<Rgb> grey(256);
    for (int i = 0; i < 256; ++i) grey[std::size_t(i)] = Rgb{std::uint8_t(i), std::uint8_t(i), std::uint8_t(i)};
    return Append(out, width, height, pixels.data(), grey, rowsPerRun, made, told);
}

std::optional<std::string> Encoded(bool (*append)(std::string&, int, int, std::span<const std::uint8_t>), int width,
                                   int height, std::span<const std::uint8_t> pixels) {
    std::string out;
    if (!append(out, width, height, pixels)) return std::nullopt;
    return out;
}

}  // namespace

namespace detail {

std::optional<std::string> EncodeGreyGifInRuns(int width, int height, std::span<const std::uint8_t> pixels,
                                               int rowsPerRun) {
    std::string out;
    if (!AppendGrey(out, width, height, pixels, rowsPerRun)) return std::nullopt;
    return out;
}

}  // namespace detail

bool AppendGreyGif(std::string& out, int width, int height, std::span<const std::uint8_t> pixels) {
    return AppendGrey(out, width, height, pixels, 0);
}

bool AppendGreyGifAsMade(std::string& out, int width, int height, std::span<const std::uint8_t> pixels,
                         const TopRowsMade& made) {
    return AppendGrey(out, width, height, pixels, 0, &made);
}

bool AppendGreyGifAsMade(std::string& out, int width, int height, std::span<const std::uint8_t> pixels,
                         const TopRowsMade& made, const BytesFinal& told) {
    return AppendGrey(out, width, height, pixels, 0, &made, &told);
}

bool AppendBgrGif(std::string& out, int width, int height, std::span<const std::uint8_t> pixels) {
    if (width <= 0 || height <= 0 || pixels.size() < std::size_t(width) * std::size_t(height) * 3) return false;
    const std::size_t n = std::size_t(width) * std::size_t(height);
    std::vector<std::uint8_t> indexes(n);
    std::vector<Rgb> colours;
    std::unordered_map<std::uint32_t, std::uint8_t> seen;
    bool exact = true;
    for (std::size_t i = 0; i < n && exact; ++i) {
        const std::uint8_t* p = pixels.data() + 3 * i;
        const std::uint32_t key = p[0] | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16;
        auto it = seen.find(key);
        if (it == seen.end()) {
            if (colours.size() == 256) {
                exact = false;
                break;
            }
            it = seen.emplace(key, std::uint8_t(colours.size())).first;
            colours.push_back(Rgb{p[2], p[1], p[0]});
        }
        indexes[i] = it->second;
    }
    if (!exact) {
        colours.clear();
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 7; ++g)
                for (int b = 0; b < 6; ++b)
                    colours.push_back(Rgb{std::uint8_t(r * 51), std::uint8_t(g * 255 / 6), std::uint8_t(b * 51)});
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint8_t* p = pixels.data() + 3 * i;
            const int r = (p[2] + 25) / 51, g = (p[1] * 6 + 127) / 255, b = (p[0] + 25) / 51;
            indexes[i] = std::uint8_t((r * 7 + g) * 6 + b);
        }
    }
    return Append(out, width, height, indexes.data(), colours);
}

std::optional<std::string> EncodeGreyGif(int width, int height, std::span<const std::uint8_t> pixels) {
    return Encoded(&AppendGreyGif, width, height, pixels);
}

std::optional<std::string> EncodeBgrGif(int width, int height, std::span<const std::uint8_t> pixels) {
    return Encoded(&AppendBgrGif, width, height, pixels);
}

}  // namespace platform::bitmap
