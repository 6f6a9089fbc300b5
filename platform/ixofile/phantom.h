#pragma once
// A synthetic chest radiograph of 2048 × 2048 16-bit values for tests and the simulated
// camera. Every pixel belongs to one of four bands (direct exposure, lung, soft tissue,
// bone), each a range of 2000 values filled with deterministic noise, so its histogram is
// known: the counts of a band sum to that band's pixel count, nothing lies between bands.
#include <array>
#include <cstdint>
#include <vector>

namespace platform::ixo {

struct PhantomBand {
    const char* name;
    std::uint16_t low, high;  // inclusive
    std::int64_t pixels;
};

struct Phantom {
    std::vector<std::uint16_t> pixels;  // rows from the top edge
    std::array<PhantomBand, 4> bands;   // air, lung, tissue, bone
};

// Rows from the top; the same seed gives the same image.
Phantom MakeChestPhantom(std::uint32_t seed = 1);

}  // namespace platform::ixo
