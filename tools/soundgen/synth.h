#pragma once
// Building blocks for the cues: oscillators, noise, filters and envelopes on float samples.
// Everything is deterministic: the noise has its own generator with a fixed seed.
#include <cstdint>
#include <vector>

namespace soundgen {

inline constexpr int kSampleRate = 22050;

using Samples = std::vector<float>;

// Samples for a duration in seconds.
int sampleCount(double seconds);

// Seconds since the start for sample n.
inline double timeOf(int n) {
    return double(n) / kSampleRate;
}

// White noise in [-1, 1) from xorshift32; the same seed gives the same noise everywhere.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    double next();

private:
    std::uint32_t state_;
};

// A sine oscillator whose frequency may change every sample (sweeps stay continuous).
class Oscillator {
public:
    // Returns sin(k * phase) for the harmonic k, after advancing by one sample at hz.
    double step(double hz);
    double harmonic(int k) const;

private:
    double phase_ = 0.0;
};

// A one-pole low-pass; cutoff may change every sample.
class LowPass {
public:
    double step(double x, double cutoffHz);

private:
    double y_ = 0.0;
};

// Removes the DC offset that low-passed noise leaves behind.
class DcBlocker {
public:
    double step(double x);

private:
    double x1_ = 0.0, y1_ = 0.0;
};

// Exponential glide from a to b over the given time, held at b afterwards.
double glide(double a, double b, double t, double duration);

// exp(-t / tau) for t >= 0, 0 before.
double decay(double t, double tau);

// Raised-cosine fades at both ends, so the cue starts and stops at zero (no clicks).
void fade(Samples& s, double inSeconds, double outSeconds);

// Rounds to 16-bit samples.
std::vector<std::int16_t> toPcm16(const Samples& s);

} // namespace soundgen
