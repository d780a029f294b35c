// soundgen OUTDIR: writes the game's sound cues as 16-bit mono WAV files into OUTDIR.
#include "cues.h"
#include "wav_file.h"

#include <filesystem>
#include <iostream>
#include <system_error>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: soundgen OUTDIR\n";
        return 2;
    }
    const std::filesystem::path outDir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    if (ec) {
        std::cerr << "soundgen: cannot create " << outDir << ": " << ec.message() << "\n";
        return 1;
    }
    for (const soundgen::Cue& cue : soundgen::allCues()) {
        const std::filesystem::path path = outDir / cue.fileName;
        if (!soundgen::writeWav(path.string(), soundgen::toPcm16(cue.samples),
                                soundgen::kSampleRate)) {
            std::cerr << "soundgen: cannot write " << path << "\n";
            return 1;
        }
    }
    return 0;
}
