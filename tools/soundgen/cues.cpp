#include "cues.h"

#include "loudness.h"

#include <cmath>
#include <functional>
#include <stdexcept>

namespace soundgen {

namespace {

// Every cue has this loudness, so none drowns another. It is the broadcast programme level, the
// loudest level the explosion (the cue with the highest peaks for its loudness) reaches
// unsquashed with its peaks below kMaxPeakDbfs; the other cues then peak lower still.
constexpr double kLoudnessLufs = -23.0;
constexpr double kMaxPeakDbfs = -1.0;

// The gain that brings the cue to kLoudnessLufs, rounded to a multiple of 2^-16: the measurement
// goes through tan, pow and log10, whose last bit may differ between C libraries, and the
// rounding keeps such a difference from reaching the samples.
double loudnessGain(const Samples& s, const std::string& name) {
    const double loudness = loudnessLufs(s, kSampleRate);
    if (!std::isfinite(loudness))
        throw std::runtime_error(name + " is silent");
    const double gain = std::pow(10.0, (kLoudnessLufs - loudness) / 20.0);
    return std::ldexp(std::round(std::ldexp(gain, 16)), -16);
}

Samples render(double seconds, const std::function<double(double t)>& voice) {
    Samples s(sampleCount(seconds));
    for (int n = 0; n < int(s.size()); ++n)
        s[n] = float(voice(timeOf(n)));
    return s;
}

Cue finish(std::string name, Samples s, double fadeIn, double fadeOut) {
    fade(s, fadeIn, fadeOut);
    const double gain = loudnessGain(s, name);
    const double ceiling = std::pow(10.0, kMaxPeakDbfs / 20.0);
    for (float& v : s) {
        v = float(v * gain);
        if (std::fabs(v) > ceiling)
            throw std::runtime_error(name + " would peak above the ceiling at its loudness");
    }
    return {std::move(name), std::move(s)};
}

// Menu click: a soft, quickly damped tick that slides down a little.
Cue menuClick() {
    Oscillator osc;
    return finish("sel.wav",
                  render(0.060,
                         [&](double t) {
                             osc.step(glide(1200.0, 900.0, t, 0.060));
                             return osc.harmonic(1) * decay(t, 0.012) +
                                    0.2 * osc.harmonic(2) * decay(t, 0.005);
                         }),
                  0.0015, 0.015);
}

// Machine-gun shot: a bright noise crack over a short falling thump.
Cue machineGunShot() {
    Noise noise(0x4D534831u);
    LowPass tone;
    DcBlocker dc;
    Oscillator thump;
    return finish("msh.wav",
                  render(0.120,
                         [&](double t) {
                             const double crack = tone.step(noise.next(), 3500.0) * decay(t, 0.025);
                             const double body = thump.step(glide(120.0, 55.0, t, 0.060));
                             return dc.step(2.6 * crack) + 0.7 * body * decay(t, 0.040);
                         }),
                  0.001, 0.020);
}

// Laser: a soft square-ish tone sweeping down.
Cue laser() {
    Oscillator osc;
    return finish("las.wav",
                  render(0.350,
                         [&](double t) {
                             osc.step(glide(1600.0, 240.0, t, 0.350));
                             const double wave =
                                 osc.harmonic(1) + 0.30 * osc.harmonic(3) + 0.12 * osc.harmonic(5);
                             return wave * (0.35 + 0.65 * decay(t, 0.15));
                         }),
                  0.005, 0.040);
}

// Shotgun: a deep boom, a short crack and a darkening noise tail.
Cue shotgun() {
    Noise noise(0x53684731u);
    LowPass tail1, tail2, crackFilter;
    DcBlocker dc;
    Oscillator boom;
    return finish("ShG.wav",
                  render(0.400,
                         [&](double t) {
                             const double x = noise.next();
                             const double cutoff = glide(3000.0, 350.0, t, 0.300);
                             const double tail = tail2.step(tail1.step(x, cutoff), cutoff);
                             const double crack = x - crackFilter.step(x, 2000.0);
                             const double body = boom.step(glide(100.0, 45.0, t, 0.200));
                             return 0.8 * body * decay(t, 0.120) +
                                    dc.step(5.0 * tail) * decay(t, 0.120) +
                                    0.5 * crack * decay(t, 0.006);
                         }),
                  0.001, 0.050);
}

// Prize: a quick rising major arpeggio, C6 E6 G6 C7, each note ringing on.
Cue prize() {
    struct Note {
        double start, hz;
    };
    static constexpr Note kNotes[] = {
        {0.000, 1046.5}, {0.060, 1318.5}, {0.120, 1568.0}, {0.180, 2093.0}};
    Oscillator osc[4];
    return finish("prz.wav",
                  render(0.300,
                         [&](double t) {
                             double sum = 0.0;
                             for (int i = 0; i < 4; ++i) {
                                 osc[i].step(kNotes[i].hz);
                                 const double age = t - kNotes[i].start;
                                 if (age < 0.0)
                                     continue;
                                 const double attack = age < 0.003 ? age / 0.003 : 1.0;
                                 const double tone = osc[i].harmonic(1) +
                                                     0.25 * osc[i].harmonic(2) +
                                                     0.08 * osc[i].harmonic(3);
                                 sum += tone * attack * decay(age, 0.080);
                             }
                             return sum;
                         }),
                  0.002, 0.040);
}

// Shield hit: a struck metal bar, inharmonic partials dying at their own pace, plus a tap.
Cue shieldHit() {
    struct Partial {
        double hz, level, tau;
    };
    // Modes of a free bar (1 : 2.756 : 5.404 : 8.933) with a detuned twin for the shimmer.
    static constexpr Partial kPartials[] = {{620.0, 1.00, 0.150},
                                            {627.0, 0.50, 0.150},
                                            {1708.7, 0.60, 0.090},
                                            {3350.5, 0.35, 0.055},
                                            {5538.5, 0.18, 0.035}};
    Oscillator osc[5];
    Noise noise(0x53686C31u);
    return finish("shl.wav",
                  render(0.300,
                         [&](double t) {
                             double sum = 0.0;
                             for (int i = 0; i < 5; ++i)
                                 sum += osc[i].step(kPartials[i].hz) * kPartials[i].level *
                                        decay(t, kPartials[i].tau);
                             return sum + 0.6 * noise.next() * decay(t, 0.003);
                         }),
                  0.001, 0.050);
}

// Explosion: a low boom under a rumble that darkens as it fades, with a crackle at the start.
Cue explosion() {
    Noise noise(0x45787031u);
    LowPass rumble1, rumble2, crackle;
    DcBlocker dc;
    Oscillator boom;
    return finish("exp.wav",
                  render(0.900,
                         [&](double t) {
                             const double x = noise.next();
                             const double cutoff = glide(1600.0, 120.0, t, 0.800);
                             const double rumble = rumble2.step(rumble1.step(x, cutoff), cutoff);
                             const double bright = crackle.step(x, 3000.0);
                             const double body = boom.step(glide(75.0, 35.0, t, 0.500));
                             return dc.step(7.0 * rumble) * (0.3 + 0.7 * decay(t, 0.080)) *
                                        decay(t, 0.400) +
                                    0.6 * body * decay(t, 0.250) + 0.4 * bright * decay(t, 0.030);
                         }),
                  0.008, 0.120);
}

} // namespace

std::vector<Cue> allCues() {
    std::vector<Cue> cues;
    cues.push_back(menuClick());
    cues.push_back(machineGunShot());
    cues.push_back(laser());
    cues.push_back(shotgun());
    cues.push_back(prize());
    cues.push_back(shieldHit());
    cues.push_back(explosion());
    return cues;
}

} // namespace soundgen
