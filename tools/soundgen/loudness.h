#pragma once
// Loudness of a cue as broadcast meters measure programmes (K-weighted mean square, in LUFS),
// so every cue can be brought to one level a player hears as equal.
#include <vector>

namespace soundgen {

// Loudness over the cue's length. A cue up to one 400 ms gating block long is measured whole
// (a meter's blocks would not fit it); a longer one as a programme: 400 ms blocks every 100 ms,
// those below -70 LUFS and then those 10 LU below the mean left out. -inf for silence.
double loudnessLufs(const std::vector<float>& mono, int sampleRate);

} // namespace soundgen
