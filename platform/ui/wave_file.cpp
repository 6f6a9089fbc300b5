/*
 * Builds and reads RIFF WAVE bytes in memory. Both builders go through Wave, which writes the
 * header and appends samples that Put16 has turned into little-endian bytes; an empty sample list
 * gives the bare template. ParseWave walks the chunks with Get32 and Get16 and fills a WaveClip,
 * whose Seconds derives the length from its byte count.
 */
#include "platform/ui/wave_file.h"

namespace platform::ui {

namespace {

void Put32(std::string& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void Put16(std::string& b, std::uint16_t v) {
    b.push_back(static_cast<char>(v & 0xFF));
    b.push_back(static_cast<char>(v >> 8));
}
// Reads four bytes from `at` without a bounds check, so the caller must know that they are there.
// The cast to unsigned char keeps bytes from 0x80 up from being sign-extended.
std::uint32_t Get32(std::string_view b, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= std::uint32_t(static_cast<unsigned char>(b[at + std::size_t(i)])) << (8 * i);
    return v;
}
std::uint16_t Get16(std::string_view b, std::size_t at) {
    return std::uint16_t(static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8));
}

std::string Wave(std::string_view pcm, std::uint32_t sampleCount) {
    std::string b;
    b.reserve(kWaveHeaderSize + pcm.size());
    b += "RIFF";
    Put32(b, std::uint32_t(kWaveHeaderSize - 8 + pcm.size()));
    b += "WAVEfmt ";
    Put32(b, 18);
    Put16(b, 1);  // PCM
    Put16(b, 1);  // mono
    Put32(b, kWaveRate);
    Put32(b, kWaveRate * 2);
    Put16(b, 2);
    Put16(b, 16);
    Put16(b, 0);
    b += "fact";
    Put32(b, 4);
    Put32(b, sampleCount);
    b += "data";
    Put32(b, std::uint32_t(pcm.size()));
    b += pcm;
    return b;
}

}  // namespace

std::string EmptyWaveTemplate() { return Wave({}, 0); }

std::string PcmWave(const std::vector<std::int16_t>& samples) {
    std::string pcm;
    pcm.reserve(samples.size() * 2);
    for (std::int16_t s : samples) Put16(pcm, static_cast<std::uint16_t>(s));
    return Wave(pcm, std::uint32_t(samples.size()));
}

double WaveClip::Seconds() const {
    // Bits round up to whole bytes: 12 bits take 2. 16000 bytes of mono 16 bit at rate 8000 are
    // 8000 frames, so 1.0; a partial last frame is dropped.
    const int frame = channels * ((bitsPerSample + 7) / 8);
    if (rate <= 0 || frame <= 0) return 0;
    return double(pcm.size() / std::size_t(frame)) / rate;
}

std::optional<WaveClip> ParseWave(std::string_view b) {
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") return std::nullopt;
    WaveClip clip;
    bool format = false, data = false;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::string_view id = b.substr(at, 4);
        const std::uint32_t size = Get32(b, at + 4);
        const std::size_t body = at + 8;
        // The loop condition left room for the eight header bytes, so body is at most b.size() and
        // the subtraction can't wrap.
        if (size > b.size() - body) return std::nullopt;
        if (id == "fmt ") {
            if (size < 16 || Get16(b, body) != 1) return std::nullopt;
            clip.channels = Get16(b, body + 2);
            clip.rate = int(Get32(b, body + 4));
            clip.bitsPerSample = Get16(b, body + 14);
            format = true;
        } else if (id == "data") {
            clip.pcm = std::string(b.substr(body, size));
            data = true;
        }
        at = body + size + (size & 1);
    }
    if (!format || !data || clip.channels < 1 || clip.rate < 1 || clip.bitsPerSample < 1) return std::nullopt;
    return clip;
}

}  // namespace platform::ui
