#pragma once
// The battle's random draws: Rnd, a uniform real in [0, 1), and a reseed from the clock.
// Tests put a scripted source in its place to fix every draw.
#include <cstdint>

namespace battle {

class Random {
public:
    virtual ~Random() = default;
    // Stirs the clock into the generator's state. Two reseeds in the same millisecond (both
    // cannons coming back at once) still lead to independent draws.
    virtual void reseed(std::int64_t clockMs);
    virtual double rnd();
    // Where the draws stand: equal in two generators that will draw alike.
    std::uint64_t state() const { return state_; }

private:
    std::uint64_t state_ = 0x50000; // a fixed start until the first reseed
};

} // namespace battle
