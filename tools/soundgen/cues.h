#pragma once
// The game's sound cues, each a short mono sound at kSampleRate with its file name.
#include "synth.h"

#include <string>
#include <vector>

namespace soundgen {

struct Cue {
    std::string fileName;
    Samples samples; // faded and brought to the cues' loudness, ready to write
};

// Throws std::runtime_error when a cue cannot have the loudness without peaking too high.
std::vector<Cue> allCues();

} // namespace soundgen
