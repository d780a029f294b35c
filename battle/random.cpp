#include "battle/random.h"

namespace battle {

void Random::reseed(std::int64_t clockMs) {
    // Mix the clock so that reseeds a few milliseconds apart give unrelated sequences.
    std::uint64_t x = static_cast<std::uint64_t>(clockMs) + 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    state_ = static_cast<std::uint32_t>((x ^ (x >> 31)) & 0xFFFFFF);
}

double Random::rnd() {
    // A 24-bit linear congruential generator: plenty for a duel, and cheap.
    state_ = (state_ * 1140671485u + 12820163u) & 0xFFFFFFu;
    return state_ / 16777216.0;
}

} // namespace battle
