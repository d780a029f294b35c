// The SDL player against SDL's disk driver: what the device would have played lands in a file,
// 22050 Hz mono 16-bit as the player asks for, and is compared with the cue's own samples.
#include "ui/sound/sdl_sound_player.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Pcm = std::vector<std::int16_t>;

namespace {

constexpr int kRate = 22050;
constexpr auto kPatience = 5s;

fs::path soundFolder() {
    if (const char* dir = std::getenv("DROMMEL_SOURCE_DIR"))
        return fs::path(dir) / "Sound";
    return fs::path(__FILE__).parent_path().parent_path().parent_path() / "Sound";
}

// A WAV file in any PCM layout; `frames` holds one value per channel per frame.
void writeWav(const fs::path& path, int rate, int channels, int bits,
              const std::vector<int>& frames) {
    std::vector<char> data;
    for (int v : frames)
        for (int b = 0; b < bits / 8; ++b)
            data.push_back(char(unsigned(v) >> (8 * b)));
    auto u32 = [](std::uint32_t v) {
        return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    };
    auto u16 = [](std::uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    const int block = channels * bits / 8;
    std::ofstream out(path, std::ios::binary);
    out << "RIFF" << u32(36 + std::uint32_t(data.size())) << "WAVEfmt " << u32(16) << u16(1)
        << u16(std::uint16_t(channels)) << u32(std::uint32_t(rate))
        << u32(std::uint32_t(rate * block)) << u16(std::uint16_t(block)) << u16(std::uint16_t(bits))
        << "data" << u32(std::uint32_t(data.size()));
    out.write(data.data(), std::streamsize(data.size()));
}

// A test signal with no quiet sample anywhere, so rounding in a conversion cannot move where
// the sound seems to start or end; different seeds give different signals.
Pcm pattern(double seconds, int seed) {
    Pcm pcm(std::size_t(seconds * kRate));
    for (std::size_t n = 0; n < pcm.size(); ++n) {
        const int size = 2000 + int((n * 37 + std::size_t(seed) * 1009) % 9000);
        pcm[n] = std::int16_t(n % 2 ? size : -size);
    }
    return pcm;
}

Pcm decodedWav(const fs::path& path) {
    SDL_AudioSpec layout;
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &layout, &data, &length))
        return {};
    EXPECT_EQ(layout.format, AUDIO_S16SYS);
    EXPECT_EQ(layout.channels, 1);
    EXPECT_EQ(layout.freq, kRate);
    Pcm pcm(length / 2);
    SDL_memcpy(pcm.data(), data, pcm.size() * 2);
    SDL_FreeWAV(data);
    return pcm;
}

// Without the silence the device plays before and after a cue.
Pcm trimmed(const Pcm& pcm) {
    auto first = std::find_if(pcm.begin(), pcm.end(), [](std::int16_t v) { return v != 0; });
    auto last = std::find_if(pcm.rbegin(), pcm.rend(), [](std::int16_t v) { return v != 0; });
    return first == pcm.end() ? Pcm{} : Pcm(first, last.base());
}

int peak(const Pcm& pcm) {
    int most = 0;
    for (std::int16_t v : pcm)
        most = std::max(most, std::abs(int(v)));
    return most;
}

testing::AssertionResult sameSound(const Pcm& played, const Pcm& expected, int tolerance = 0) {
    const Pcm a = trimmed(played), b = trimmed(expected);
    if (a.size() != b.size())
        return testing::AssertionFailure()
               << "played " << a.size() << " samples, expected " << b.size();
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::abs(a[i] - b[i]) > tolerance)
            return testing::AssertionFailure()
                   << "sample " << i << " is " << a[i] << ", expected " << b[i];
    return testing::AssertionSuccess();
}

// Bounded: the disk driver runs without pauses, so the queue empties in milliseconds.
bool drained(std::uint32_t device) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (SDL_GetQueuedAudioSize(device) > 0) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::yield();
    }
    return true;
}

class SdlSoundPlayerTest : public testing::Test {
protected:
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        std::replace(name.begin(), name.end(), '/', '_');
        dir_ = fs::temp_directory_path() / ("drommel_sound_" + std::to_string(getpid())) / name;
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        output_ = dir_ / "device.raw";
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", output_.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "0", 1);
        // The disk driver announces itself on every open.
        SDL_LogGetOutputFunction(&oldLog_, &oldLogData_);
        SDL_LogSetOutputFunction([](void*, int, SDL_LogPriority, const char*) {}, nullptr);
    }

    void TearDown() override {
        SDL_LogSetOutputFunction(oldLog_, oldLogData_);
        for (const char* name : {"SDL_AUDIODRIVER", "SDL_DISKAUDIOFILE", "SDL_DISKAUDIODELAY"})
            unsetenv(name);
        fs::remove_all(dir_.parent_path());
    }

    // Opens a player, lets `act` use it, waits until the device has taken everything and
    // closes it; returns what the device played.
    Pcm record(const std::function<void(ui::SdlSoundPlayer&, std::uint32_t device)>& act) {
        {
            ui::SdlSoundPlayer player;
            const std::uint32_t device = player.waitForDevice(kPatience);
            if (device == 0) {
                ADD_FAILURE() << "the disk device did not open";
                return {};
            }
            act(player, device);
            EXPECT_TRUE(drained(device));
        } // closing the device flushes the file
        return output();
    }

    Pcm output() const {
        std::ifstream in(output_, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
        Pcm pcm(bytes.size() / 2);
        std::memcpy(pcm.data(), bytes.data(), pcm.size() * 2);
        return pcm;
    }

    fs::path file(const std::string& name) const { return dir_ / name; }

    fs::path dir_, output_;
    SDL_LogOutputFunction oldLog_ = nullptr;
    void* oldLogData_ = nullptr;
};

// Each of the game's cues comes out sample for sample.
class SdlSoundPlayerCueTest : public SdlSoundPlayerTest,
                              public testing::WithParamInterface<const char*> {};

TEST_P(SdlSoundPlayerCueTest, PlaysTheCueSamples) {
    const fs::path cue = soundFolder() / GetParam();
    const Pcm expected = decodedWav(cue);
    ASSERT_FALSE(trimmed(expected).empty()) << cue;
    const Pcm played =
        record([&](ui::SdlSoundPlayer& player, std::uint32_t) { player.play(cue.string()); });
    EXPECT_TRUE(sameSound(played, expected));
}

INSTANTIATE_TEST_SUITE_P(GameCues, SdlSoundPlayerCueTest,
                         testing::Values("sel.wav", "msh.wav", "las.wav", "ShG.wav", "prz.wav",
                                         "shl.wav", "exp.wav"),
                         [](const auto& info) {
                             std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

// Files in other layouts are converted to what the device plays.
TEST_F(SdlSoundPlayerTest, ConvertsOtherLayouts) {
    const Pcm source = pattern(0.2, 1);
    struct Case {
        const char* name;
        int channels, bits;
        int tolerance; // conversion goes through float and may round by a step or two
    };
    for (const Case& c : {Case{"mono16.wav", 1, 16, 0}, Case{"stereo16.wav", 2, 16, 2},
                          Case{"mono8.wav", 1, 8, 2}}) {
        SCOPED_TRACE(c.name);
        std::vector<int> frames;
        Pcm expected;
        for (std::int16_t v : source) {
            const int stored = c.bits == 8 ? (v >> 8) + 128 : v;
            frames.insert(frames.end(), c.channels, stored);
            expected.push_back(std::int16_t(c.bits == 8 ? (stored - 128) * 256 : v));
        }
        writeWav(file(c.name), kRate, c.channels, c.bits, frames);
        const Pcm played = record(
            [&](ui::SdlSoundPlayer& player, std::uint32_t) { player.play(file(c.name).string()); });
        EXPECT_TRUE(sameSound(played, expected, c.tolerance));
    }
}

// A new cue cuts the one that is playing: the device is held between the two plays, so
// nothing of the first can have been played yet and none of it may follow.
TEST_F(SdlSoundPlayerTest, NewCueCutsThePlayingOne) {
    const fs::path first = soundFolder() / "exp.wav", second = soundFolder() / "sel.wav";
    const Pcm played = record([&](ui::SdlSoundPlayer& player, std::uint32_t device) {
        SDL_LockAudioDevice(device);
        player.play(first.string());
        player.play(second.string());
        SDL_UnlockAudioDevice(device);
    });
    EXPECT_TRUE(sameSound(played, decodedWav(second)));
}

// Decoded once: changing the file afterwards does not change the cue.
TEST_F(SdlSoundPlayerTest, KeepsDecodedCues) {
    const fs::path cue = file("cue.wav");
    const Pcm original = pattern(0.1, 1);
    writeWav(cue, kRate, 1, 16, std::vector<int>(original.begin(), original.end()));
    const Pcm played = record([&](ui::SdlSoundPlayer& player, std::uint32_t device) {
        SDL_LockAudioDevice(device);
        player.play(cue.string());
        const Pcm changed = pattern(0.1, 2);
        writeWav(cue, kRate, 1, 16, std::vector<int>(changed.begin(), changed.end()));
        player.play(cue.string());
        SDL_UnlockAudioDevice(device);
    });
    EXPECT_TRUE(sameSound(played, original));
}

// A file that cannot be played gives the built-in chime instead of silence.
TEST_F(SdlSoundPlayerTest, UnplayableFilesGiveTheChime) {
    fs::create_directories(file("folder.wav"));
    std::ofstream(file("empty.wav"), std::ios::binary).flush();
    std::ofstream(file("damaged.wav"), std::ios::binary)
        << std::string("RIFF\x24\0\0\0WAVEjunk", 16);
    writeWav(file("no-data.wav"), kRate, 1, 16, {});
    for (const char* name :
         {"missing.wav", "folder.wav", "empty.wav", "damaged.wav", "no-data.wav"}) {
        SCOPED_TRACE(name);
        const Pcm chime = trimmed(record(
            [&](ui::SdlSoundPlayer& player, std::uint32_t) { player.play(file(name).string()); }));
        EXPECT_GT(chime.size(), std::size_t(kRate / 10)); // 100-400 ms of sound
        EXPECT_LT(chime.size(), std::size_t(kRate * 4 / 10));
        EXPECT_GT(peak(chime), 4000);
    }
}

// A cue asked for while the device is still opening is played once it is open.
TEST_F(SdlSoundPlayerTest, CueBeforeTheDeviceOpensIsNotLost) {
    const fs::path cue = soundFolder() / "prz.wav";
    {
        ui::SdlSoundPlayer player;
        player.play(cue.string());
        const std::uint32_t device = player.waitForDevice(kPatience);
        ASSERT_NE(device, 0u);
        EXPECT_TRUE(drained(device));
    }
    EXPECT_TRUE(sameSound(output(), decodedWav(cue)));
}

int threadsOfThisProcess() {
    const auto tasks = fs::directory_iterator("/proc/self/task");
    return int(std::distance(fs::begin(tasks), fs::end(tasks)));
}

// Once a cue has played out and the quiet spell has passed, the device is closed (its thread
// gone, the disk driver's file complete); the next cue opens it again and comes out whole.
TEST_F(SdlSoundPlayerTest, DeviceSleepsWhenQuietAndWakesForTheNextCue) {
    const fs::path first = soundFolder() / "msh.wav", second = soundFolder() / "prz.wav";
    // Long enough to look at the open device before it goes to sleep.
    ui::SdlSoundPlayer player(std::chrono::milliseconds(500));
    const std::uint32_t device = player.waitForDevice(kPatience);
    ASSERT_NE(device, 0u);
    SDL_LockAudioDevice(device); // holds off closing
    const int threadsWhileOpen = threadsOfThisProcess();
    SDL_UnlockAudioDevice(device);

    player.play(first.string());
    ASSERT_TRUE(player.waitAsleep(kPatience));
    EXPECT_EQ(threadsOfThisProcess(), threadsWhileOpen - 1); // SDL's device thread is gone
    EXPECT_TRUE(sameSound(output(), decodedWav(first)));

    player.play(second.string());
    ASSERT_TRUE(player.waitAsleep(kPatience));
    EXPECT_EQ(threadsOfThisProcess(), threadsWhileOpen - 1);
    EXPECT_TRUE(sameSound(output(), decodedWav(second))); // a reopened disk device starts afresh
}

// Start-up makes the player and nothing else of it: its thread starts with the first
// preparation or cue, whichever comes first.
TEST_F(SdlSoundPlayerTest, ThreadStartsWhenFirstAsked) {
    for (const bool byCue : {false, true}) {
        SCOPED_TRACE(byCue ? "first a cue" : "first a preparation");
        const int before = threadsOfThisProcess();
        ui::SdlSoundPlayer player;
        EXPECT_EQ(threadsOfThisProcess(), before);
        if (byCue)
            player.play((soundFolder() / "sel.wav").string());
        else
            player.prepare();
        EXPECT_GT(threadsOfThisProcess(), before);
        EXPECT_NE(player.waitForDevice(kPatience), 0u);
    }
}

// A cue that comes while the device is being closed is not lost: the device opens again for it.
TEST_F(SdlSoundPlayerTest, CueWhileClosingIsPlayed) {
    const fs::path cue = soundFolder() / "sel.wav";
    ui::SdlSoundPlayer player(std::chrono::milliseconds(0));
    player.prepare();
    // With no quiet spell the device closes as soon as it has opened; this cue lands before,
    // during or after that, and in every case it must be played.
    player.play(cue.string());
    ASSERT_TRUE(player.waitAsleep(kPatience));
    EXPECT_TRUE(sameSound(output(), decodedWav(cue)));
}

// The player tells when the game comes to rest (the game hands freed memory back then): once
// the library is in and the device open, and each time the device has closed for quiet.
TEST_F(SdlSoundPlayerTest, TellsWhenTheGameComesToRest) {
    std::atomic<int> rests{0};
    ui::SdlSoundPlayer player(std::chrono::milliseconds(50));
    player.prepare([&] { ++rests; });
    ASSERT_TRUE(player.waitAsleep(kPatience));
    EXPECT_EQ(rests, 2);
    player.play((soundFolder() / "sel.wav").string());
    ASSERT_TRUE(player.waitAsleep(kPatience));
    EXPECT_EQ(rests, 3);
}

// Without an audio device plays return at once, do nothing and never retry the device.
TEST_F(SdlSoundPlayerTest, WithoutDeviceStaysSilent) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    ui::SdlSoundPlayer player;
    EXPECT_EQ(player.waitForDevice(kPatience), 0u);

    setenv("SDL_AUDIODRIVER", "disk", 1); // a retry would open this one
    const auto began = std::chrono::steady_clock::now();
    for (int i = 0; i < 1000; ++i)
        player.play((soundFolder() / (i % 2 ? "msh.wav" : "missing.wav")).string());
    EXPECT_LT(std::chrono::steady_clock::now() - began, 500ms);
    EXPECT_EQ(player.waitForDevice(0ms), 0u);
    EXPECT_FALSE(fs::exists(output_));
}

} // namespace
