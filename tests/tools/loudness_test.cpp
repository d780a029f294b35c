// The generator's loudness meter: a full-scale 997 Hz sine reads -3.01 LUFS at any sample rate,
// the low end and the head shelf are weighted as ffmpeg's EBU R128 meter reads them, and silence
// after a sound does not lower its reading.
#include "tools/soundgen/loudness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

std::vector<float> sine(double hz, double amplitude, double seconds, int rate) {
    std::vector<float> s(std::size_t(seconds * rate));
    for (std::size_t n = 0; n < s.size(); ++n)
        s[n] = float(amplitude * std::sin(2.0 * std::numbers::pi * hz * double(n) / rate));
    return s;
}

TEST(Loudness, ReadsSinesAsTheStandardsCurveWeighsThem) {
    const struct {
        double hz, amplitude, seconds;
        int rate;
        double lufs;
    } cases[] = {
        {997.0, 1.0, 1.0, 48000, -3.01},  // the reference reading
        {997.0, 1.0, 1.0, 22050, -3.01},  // the cues' rate
        {997.0, 1.0, 0.2, 22050, -3.01},  // shorter than a gating block: measured whole
        {997.0, 0.1, 1.0, 22050, -23.01}, // 20 dB down
        {25.0, 1.0, 2.0, 22050, -14.1},   // below the low cut
        {8000.0, 1.0, 1.0, 22050, 0.35},  // on the head shelf
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.hz << " Hz at " << c.rate << " Hz, " << c.seconds << " s");
        EXPECT_NEAR(soundgen::loudnessLufs(sine(c.hz, c.amplitude, c.seconds, c.rate), c.rate),
                    c.lufs, 0.2);
    }
}

TEST(Loudness, SilenceAfterASoundIsGatedOut) {
    const std::vector<float> tone = sine(997.0, 0.5, 1.0, 22050);
    std::vector<float> shortPause = tone, longPause = tone;
    shortPause.resize(tone.size() * 2, 0.0f);
    longPause.resize(tone.size() * 6, 0.0f); // ungated, this would read 4.8 LU lower
    EXPECT_NEAR(soundgen::loudnessLufs(longPause, 22050), soundgen::loudnessLufs(shortPause, 22050),
                0.01);
    EXPECT_TRUE(std::isinf(soundgen::loudnessLufs(std::vector<float>(30000, 0.0f), 22050)));
}

} // namespace
