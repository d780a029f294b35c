/*
 * Builds a 44-byte WAV header for 16-bit mono PCM, appends the samples, and writes the whole image
 * to a file in one piece.
 */
#include "wav_file.h"

#include <fstream>

namespace soundgen {

namespace {

// Emits the low bytes of v least significant first, the RIFF byte order whatever the host's.
void put(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(std::uint8_t(v >> (8 * i)));
}

// Copies the tag's four characters and leaves out the literal's terminating zero.
void put(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i)
        out.push_back(std::uint8_t(tag[i]));
}

} // namespace

std::vector<std::uint8_t> wavBytes(const std::vector<std::int16_t>& pcm, int sampleRate) {
    const std::uint32_t dataSize = std::uint32_t(pcm.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataSize);
    put(out, "RIFF");
    // The RIFF size counts everything after these eight bytes: "WAVE" and both chunk headers with
    // the fmt body make 36, plus the data.
    put(out, 36 + dataSize, 4);
    put(out, "WAVE");
    put(out, "fmt ");
    put(out, 16, 4);                            // chunk size
    put(out, 1, 2);                             // PCM
    put(out, 1, 2);                             // mono
    put(out, std::uint32_t(sampleRate), 4);     // sample rate
    // For example, 22050 Hz mono 16-bit gives 44100 bytes a second.
    put(out, std::uint32_t(sampleRate * 2), 4); // byte rate
    put(out, 2, 2);                             // block align
    put(out, 16, 2);                            // bits per sample
    put(out, "data");
    put(out, dataSize, 4);
    for (std::int16_t v : pcm)
        put(out, std::uint16_t(v), 2);
    return out;
}

bool writeWav(const std::string& path, const std::vector<std::int16_t>& pcm, int sampleRate) {
    const std::vector<std::uint8_t> bytes = wavBytes(pcm, sampleRate);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // A stream that failed to open or write stays failed, so flush's result reports either.
    return bool(file.flush());
}

} // namespace soundgen
