#include "battle/random.h"

namespace battle {

namespace {

constexpr std::uint64_t kGolden = 0x9E3779B97F4A7C15ull;

// splitmix64's finaliser: every bit of the input reaches every bit of the output.
std::uint64_t mix(std::uint64_t x) {
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

} // namespace

void Random::reseed(std::int64_t clockMs) {
    // The clock joins the state instead of replacing it: a state built from the millisecond
    // alone made both cannons of a double kill come back at the same height.
    state_ = mix(state_ ^ mix(static_cast<std::uint64_t>(clockMs) + kGolden));
}

double Random::rnd() {
    // splitmix64: a Weyl sequence through the finaliser; 53 bits make the real.
    state_ += kGolden;
    return static_cast<double>(mix(state_) >> 11) * 0x1.0p-53;
}

} // namespace battle
