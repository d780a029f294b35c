#pragma once
// The game's sound cues, each a short mono sound at kSampleRate with its file name.
#include "synth.h"

#include <string>
#include <vector>

namespace soundgen {

struct Cue {
    std::string fileName;
    Samples samples; // faded and normalised, ready to write
};

std::vector<Cue> allCues();

} // namespace soundgen
