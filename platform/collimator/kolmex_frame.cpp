/*
 * Builds frames for sending and cuts received bytes back into frames. The reader gathers input in
 * one buffer, and Next takes from its front until a frame is whole or more bytes are needed, so
 * callers repeat Next after each Feed until it gives nothing.
 */
#include "platform/collimator/kolmex_frame.h"

#include <algorithm>

namespace platform::collimator {

std::vector<std::uint8_t> EncodeKolmexFrame(std::uint8_t command, std::span<const std::uint8_t> payload) {
    if (payload.size() > kKolmexMaxPayload) return {};
    std::vector<std::uint8_t> frame{kKolmexStx, command, std::uint8_t(payload.size())};
    frame.insert(frame.end(), payload.begin(), payload.end());
    std::uint8_t x = 0;
    for (std::size_t i = 1; i < frame.size(); ++i) x ^= frame[i];
    frame.push_back(x);
    frame.push_back(kKolmexEtx);
    return frame;
}

void KolmexFrameReader::Feed(std::span<const std::uint8_t> bytes) {
    pending_.insert(pending_.end(), bytes.begin(), bytes.end());
}

std::optional<KolmexFrame> KolmexFrameReader::Next() {
    for (;;) {
        auto stx = std::find(pending_.begin(), pending_.end(), kKolmexStx);
        pending_.erase(pending_.begin(), stx);
        if (pending_.size() < 3) return std::nullopt;
        const std::size_t n = pending_[2];
        // Checked before waiting for the rest: a false length of 200 would otherwise hold back
        // good frames until 205 bytes had come.
        if (n > kKolmexMaxPayload) {
            ++dropped_;
            pending_.erase(pending_.begin());
            continue;
        }
        if (pending_.size() < n + 5) return std::nullopt;
        std::uint8_t x = 0;
        for (std::size_t i = 1; i < n + 3; ++i) x ^= pending_[i];
        if (pending_[n + 3] != x || pending_[n + 4] != kKolmexEtx) {
            ++dropped_;
            // Only the STX goes, since a real frame may begin among the bytes after it.
            pending_.erase(pending_.begin());
            continue;
        }
        KolmexFrame frame{pending_[1],
                          std::vector<std::uint8_t>(pending_.begin() + 3, pending_.begin() + 3 + n)};
        pending_.erase(pending_.begin(), pending_.begin() + std::ptrdiff_t(n + 5));
        return frame;
    }
}

}  // namespace platform::collimator
