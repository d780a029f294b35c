#pragma once
// Writes 16-bit PCM mono WAV files.
#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

// The whole file image: a 44-byte RIFF header and the samples, little-endian.
std::vector<std::uint8_t> wavBytes(const std::vector<std::int16_t>& pcm, int sampleRate);

// False when the file could not be written.
bool writeWav(const std::string& path, const std::vector<std::int16_t>& pcm, int sampleRate);

} // namespace soundgen
