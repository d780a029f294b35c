/*
 * Implements the per-sample building blocks. Each generator or filter holds one or two values of
 * state and moves forward one sample at kSampleRate per call, so callers call step once per output
 * sample, in order. The free functions shape envelopes, fade a finished buffer and turn it into
 * 16-bit samples.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {

namespace {
constexpr double kTwoPi = 2.0 * std::numbers::pi;
}

int sampleCount(double seconds) {
    return int(std::lround(seconds * kSampleRate));
}

double Noise::next() {
    // A nonzero state never becomes zero under these shifts, which is why the constructor replaces
    // a seed of 0 with 1.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // Maps the uint32 range onto [-1, 1): 2^31 gives 0, and a state of 0 would give -1.
    return double(state_) / 2147483648.0 - 1.0;
}

double Oscillator::step(double hz) {
    // Wrapping keeps the phase small, so sin stays precise over long cues; harmonic reads this
    // same phase.
    phase_ = std::fmod(phase_ + kTwoPi * hz / kSampleRate, kTwoPi);
    return std::sin(phase_);
}

double Oscillator::harmonic(int k) const {
    return std::sin(k * phase_);
}

double LowPass::step(double x, double cutoffHz) {
    const double a = 1.0 - std::exp(-kTwoPi * cutoffHz / kSampleRate);
    y_ += a * (x - y_);
    return y_;
}

double DcBlocker::step(double x) {
    const double y = x - x1_ + 0.995 * y1_;
    x1_ = x;
    y1_ = y;
    return y;
}

double glide(double a, double b, double t, double duration) {
    const double u = std::clamp(t / duration, 0.0, 1.0);
    // Needs a nonzero a and b/a positive. For example, a=880, b=440 at halfway gives 880 *
    // 0.5^0.5, about 622.
    return a * std::pow(b / a, u);
}

double decay(double t, double tau) {
    return t < 0.0 ? 0.0 : std::exp(-t / tau);
}

void fade(Samples& s, double inSeconds, double outSeconds) {
    const int n = int(s.size());
    const int in = std::min(n, sampleCount(inSeconds));
    const int out = std::min(n, sampleCount(outSeconds));
    for (int i = 0; i < in; ++i)
        s[i] *= float(0.5 - 0.5 * std::cos(std::numbers::pi * i / in));
    for (int i = 0; i < out; ++i)
        s[n - 1 - i] *= float(0.5 - 0.5 * std::cos(std::numbers::pi * i / out));
}

std::vector<std::int16_t> toPcm16(const Samples& s) {
    std::vector<std::int16_t> pcm;
    pcm.reserve(s.size());
    for (float v : s)
        pcm.push_back(std::int16_t(std::clamp(std::lround(v * 32767.0), -32767L, 32767L)));
    return pcm;
}

} // namespace soundgen
