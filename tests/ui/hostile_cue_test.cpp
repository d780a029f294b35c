// Cue files whose header promises what no cue is: rates of a few hertz (4 MiB of them would last
// weeks once converted), rates in the gigahertz, data lengths of gigabytes in a small file. The
// player must play the chime for each, as for any damaged cue, without its memory growing and
// without anything leaving the sound thread. Each case runs in a child process: a fault here
// ends a process, and the parent then reports the case instead of dying with it.
#include "ui/sound/cue_file.h"
#include "ui/sound/sdl_sound_player.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Pcm = std::vector<std::int16_t>;

namespace {

constexpr int kRate = 22050;
constexpr std::uint32_t kWavHeader = 44;
constexpr std::uint32_t kFullFile = std::uint32_t(ui::kMaxCueFileBytes) - kWavHeader;
// What a child may add to its memory at its peak while reading, converting and playing one cue.
constexpr long kMaxGrowthKb = 48 * 1024;

struct HostileCue {
    const char* name;
    std::uint32_t rate;
    int bits;
    std::uint32_t dataBytes;     // written to the file
    std::uint32_t declaredBytes; // what the header claims; 0: the written length
    bool playsItself;            // a long but honest cue: its own samples, not the chime
};

void PrintTo(const HostileCue& c, std::ostream* os) {
    *os << c.name;
}

const HostileCue kCues[] = {
    {"OneHertz4MiB", 1, 8, kFullFile, 0, false},
    {"HundredHertz4MiB", 100, 8, kFullFile, 0, false},
    {"ThousandHertz4MiB", 1000, 8, kFullFile, 0, false},
    {"OneHertzFewFrames", 1, 8, 20, 0, true},
    {"ThirtyOneSeconds", kRate, 16, 31 * kRate * 2, 0, false},
    {"TwentyNineSeconds", kRate, 16, 29 * kRate * 2, 0, true},
    {"OneGigahertz", 1000000000, 8, kFullFile, 0, false},
    {"HighestRate", 0x7fffffff, 16, 4096, 0, false},
    {"FourGigabytesDeclared", kRate, 16, 4096, 0xfffffff0u, false},
    {"TwoGigabytesDeclared4MiB", kRate, 8, kFullFile, 0x7fffffffu, false},
};

// A mono PCM WAV file; 8-bit samples are unsigned, 16-bit ones signed.
void writeWav(const fs::path& path, const HostileCue& c) {
    auto u32 = [](std::uint32_t v) {
        return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    };
    auto u16 = [](std::uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    const std::uint32_t declared = c.declaredBytes ? c.declaredBytes : c.dataBytes;
    const std::uint32_t riff = declared > 0xffffffffu - 36 ? 0xffffffffu : 36 + declared;
    const std::uint16_t block = std::uint16_t(c.bits / 8);
    std::string data(c.dataBytes, '\0');
    // Never a quiet sample, so the played cue shows whole, and with no step repeating often.
    for (std::uint32_t n = 0; n < c.dataBytes / block; ++n) {
        const int size = 20 + int((n * 37) % 90);
        const int v = n % 2 ? size : -size;
        if (c.bits == 8)
            data[n] = char(128 + v);
        else
            std::memcpy(&data[2 * n], u16(std::uint16_t(v * 256)).data(), 2);
    }
    std::ofstream out(path, std::ios::binary);
    out << "RIFF" << u32(riff) << "WAVEfmt " << u32(16) << u16(1) << u16(1) << u32(c.rate)
        << u32(c.rate * block) << u16(block) << u16(std::uint16_t(c.bits)) << "data"
        << u32(declared) << data;
}

long statusKb(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0)
            return std::atol(line.c_str() + std::strlen(field) + 1);
    return -1;
}

Pcm trimmed(const Pcm& pcm) {
    std::size_t first = 0, end = pcm.size();
    while (first < end && pcm[first] == 0)
        ++first;
    while (end > first && pcm[end - 1] == 0)
        --end;
    return Pcm(pcm.begin() + std::ptrdiff_t(first), pcm.begin() + std::ptrdiff_t(end));
}

// Plays one cue on the disk driver; what the device played, without the silence around it.
Pcm played(const fs::path& cue, const fs::path& output) {
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    {
        ui::SdlSoundPlayer player;
        player.play(cue.string()); // before the device is open: read on the sound thread
        const std::uint32_t device = player.waitForDevice(5s);
        if (device == 0)
            return {};
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (SDL_GetQueuedAudioSize(device) > 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
    } // closing the device flushes the file
    std::ifstream in(output, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    Pcm pcm(bytes.size() / 2);
    std::memcpy(pcm.data(), bytes.data(), pcm.size() * 2);
    return trimmed(pcm);
}

// The child: exits 0 when the cue played as it should within the memory bound, 1 otherwise.
[[noreturn]] void playInChild(const HostileCue& c, const fs::path& dir) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
    SDL_LogSetOutputFunction([](void*, int, SDL_LogPriority, const char*) {}, nullptr);
    // A hard cap as well, so that a fault shows here rather than by filling the machine; above
    // 4 GiB, since a header's data length may well be reserved (untouched) before it is read.
    const rlim_t cap = rlim_t(statusKb("VmSize:") + 6 * 1024 * 1024) * 1024;
    const rlimit limit{cap, cap};
    setrlimit(RLIMIT_AS, &limit);

    const Pcm chime = played(dir / "missing.wav", dir / "chime.raw");
    if (chime.empty()) {
        std::fprintf(stderr, "no chime for a missing file\n");
        std::_Exit(1);
    }
    const fs::path cue = dir / "cue.wav";
    writeWav(cue, c);
    Pcm expected = chime;
    if (c.playsItself)
        expected = played(cue, dir / "expected.raw"); // before the peak is reset: the reference
    std::ofstream("/proc/self/clear_refs") << "5";    // the peak starts again from here
    const long before = statusKb("VmRSS:");
    const Pcm got = played(cue, dir / "device.raw");
    const long growth = statusKb("VmHWM:") - before;
    bool ok = true;
    if (growth > kMaxGrowthKb) {
        std::fprintf(stderr, "memory grew by %ld KiB at its peak\n", growth);
        ok = false;
    }
    if (got != expected) {
        std::fprintf(stderr, "played %zu samples, expected %zu (%s)\n", got.size(), expected.size(),
                     c.playsItself ? "the cue" : "the chime");
        ok = false;
    }
    std::_Exit(ok ? 0 : 1);
}

class HostileCueTest : public testing::TestWithParam<HostileCue> {};

TEST_P(HostileCueTest, PlaysTheChimeWithinBoundedMemory) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const fs::path dir =
        fs::temp_directory_path() /
        ("drommel_hostile_cue_" + std::to_string(getpid()) + "_" + GetParam().name);
    fs::create_directories(dir);
    EXPECT_EXIT(playInChild(GetParam(), dir), testing::ExitedWithCode(0), "");
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Cues, HostileCueTest, testing::ValuesIn(kCues),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
