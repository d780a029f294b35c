/*
 * Measures a mono cue's loudness. Every sample goes through two biquad stages, the shelf first and
 * then the high-pass, and the output is squared. The squares are then averaged either over the
 * whole cue or over overlapping blocks that two gates thin out. The filters keep their history
 * across samples, so each call builds fresh ones and filters the cue from its first sample.
 */
#include "loudness.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace soundgen {

namespace {

// At 22050 Hz a block is 8820 samples and a step is 2205, so neighbouring blocks overlap by three
// quarters.
constexpr double kBlockSeconds = 0.400, kStepSeconds = 0.100;
constexpr double kAbsoluteGate = -70.0, kRelativeGate = -10.0;

struct Biquad {
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    // Direct form I: x1 and x2 hold the last two inputs, y1 and y2 the last two outputs, and a0 is
    // already divided out by the builders below.
    double step(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};

// The two stages of the K-weighting (a high shelf for the head, a high-pass for the low end),
// from their analogue prototypes by the bilinear transform, so any sample rate gets the curve
// the 48 kHz reference coefficients describe.
Biquad headShelf(int rate) {
    const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
    const double k = std::tan(std::numbers::pi * f0 / rate);
    const double vh = std::pow(10.0, gainDb / 20.0), vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

Biquad lowCut(int rate) {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(std::numbers::pi * f0 / rate);
    const double a0 = 1.0 + k / q + k * k;
    // The numerator 1, -2, 1 is (1 - z^-1)^2, a double zero at DC, so a constant input settles to
    // zero.
    return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

// A mean square of zero (silence, or no block past a gate) becomes -inf, which no gate comparison
// lets through.
double lufs(double meanSquare) {
    return meanSquare > 0.0 ? -0.691 + 10.0 * std::log10(meanSquare)
                            : -std::numeric_limits<double>::infinity();
}

} // namespace

double loudnessLufs(const std::vector<float>& mono, int sampleRate) {
    Biquad shelf = headShelf(sampleRate), cut = lowCut(sampleRate);
    std::vector<double> squared(mono.size());
    for (std::size_t n = 0; n < mono.size(); ++n) {
        const double y = cut.step(shelf.step(mono[n]));
        squared[n] = y * y;
    }
    auto meanSquare = [&](std::size_t from, std::size_t count) {
        double sum = 0.0;
        for (std::size_t n = from; n < from + count; ++n)
            sum += squared[n];
        // An empty cue reaches this with a count of zero and so measures -inf.
        return count ? sum / double(count) : 0.0;
    };
    const auto block = std::size_t(std::lround(kBlockSeconds * sampleRate));
    const auto step = std::size_t(std::lround(kStepSeconds * sampleRate));
    // A cue exactly one block long also takes this path.
    if (mono.size() <= block)
        return lufs(meanSquare(0, mono.size()));

    std::vector<double> blocks;
    // Only whole blocks are taken, so samples after the last full block take no part in the
    // measurement.
    for (std::size_t from = 0; from + block <= mono.size(); from += step)
        blocks.push_back(meanSquare(from, block));
    auto gatedMean = [&](double gate) {
        double sum = 0.0;
        int count = 0;
        for (double b : blocks)
            if (lufs(b) > gate)
                sum += b, ++count;
        return count ? sum / count : 0.0;
    };
    // If no block passes -70, gatedMean gives 0 and the relative gate becomes -inf. The max then
    // keeps -70, the second pass finds nothing again, and the result is -inf.
    const double relativeGate = lufs(gatedMean(kAbsoluteGate)) + kRelativeGate;
    return lufs(gatedMean(std::max(kAbsoluteGate, relativeGate)));
}

} // namespace soundgen
