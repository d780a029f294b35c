// soundgen OUTDIR: writes the game's sound cues as 16-bit mono WAV files into OUTDIR.
#include "cues.h"
#include "wav_file.h"

#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <system_error>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: soundgen OUTDIR\n";
        return 2;
    }
    const std::filesystem::path outDir = argv[1];
    std::error_code ec;
    // The error_code form reports failure without throwing, and an existing directory is not an
    // error.
    std::filesystem::create_directories(outDir, ec);
    if (ec) {
        std::cerr << "soundgen: cannot create " << outDir << ": " << ec.message() << "\n";
        return 1;
    }
    std::vector<soundgen::Cue> cues;
    // Every cue is built before any file is written, so a cue that fails its loudness check stops
    // the run with no WAV file written.
    try {
        cues = soundgen::allCues();
    } catch (const std::runtime_error& e) {
        std::cerr << "soundgen: " << e.what() << "\n";
        return 1;
    }
    // The loop stops at the first file that cannot be written; files written before it stay.
    for (const soundgen::Cue& cue : cues) {
        const std::filesystem::path path = outDir / cue.fileName;
        if (!soundgen::writeWav(path.string(), soundgen::toPcm16(cue.samples),
                                soundgen::kSampleRate)) {
            std::cerr << "soundgen: cannot write " << path << "\n";
            return 1;
        }
    }
    return 0;
}
