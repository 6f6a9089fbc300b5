#pragma once
// The image-header names of the blinds, as texts and as the zero-terminated single-byte
// arrays the image-file library takes, with the value read into each key.
#include <array>
#include <cstdint>
#include <string>

#include "core/app_context.h"

namespace archivewriter {

struct BlindTag {
    std::string text;
    std::array<std::uint8_t, 16> bytes{};
    std::int32_t value = 0;
};

// [0] the section "Blinds", [1] … [4] the keys "Blind1" … "Blind4".
using BlindTagNames = std::array<BlindTag, 5>;

void PrepareBlindTagNames(const core::AppContext& ctx, BlindTagNames& tags);

}  // namespace archivewriter
