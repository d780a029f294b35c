// How long a held key takes to show on the screen: presses a key in the window that has the
// keyboard (through XTest, as xdotool does), polls a column of a window with XGetImage about
// every millisecond until any of its pixels changes, lets the key go, and waits for the column
// to settle before the next round. The rounds alternate between two keys (down, then up) so a
// cannon stays in its range, and start at a random moment so the game's 50 ms key poll is met
// at every phase.
//
// Usage: key_latency WINDOW X WIDTH KEY1 KEY2 ROUNDS
//   WINDOW  the window's id (decimal or 0x hex), on $DISPLAY
//   X WIDTH the column watched, rows 0-519 (the battle's field above its status row)
//   KEY1/2  key names as X knows them (s, w)
// Prints one line: rounds, median, 10th and 90th percentile, least and most in ms, misses
// (rounds where nothing moved within 3 s).
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRows = 520;
constexpr auto kGiveUp = std::chrono::seconds(3);
// A column unchanged this long has settled: longer than the largest input delay (200 ms)
// plus a frame, since a network battle keeps moving the cannon that long after the key is up.
constexpr auto kSettled = std::chrono::milliseconds(400);

class Column {
public:
    Column(Display* dpy, Window w, int x, int width) : dpy_(dpy), w_(w), x_(x), width_(width) {}

    // The column's pixels now; empty when the window cannot be read.
    std::string read() const {
        std::string pixels;
        XImage* image = XGetImage(dpy_, w_, x_, 0, unsigned(width_), kRows, AllPlanes, ZPixmap);
        if (!image)
            return pixels;
        const std::size_t row = std::size_t(width_) * std::size_t(image->bits_per_pixel / 8);
        for (int y = 0; y < kRows; ++y)
            pixels.append(image->data + std::size_t(y) * std::size_t(image->bytes_per_line), row);
        XDestroyImage(image);
        return pixels;
    }

private:
    Display* dpy_;
    Window w_;
    int x_, width_;
};

void pause(std::chrono::microseconds d) {
    std::this_thread::sleep_for(d);
}

double ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    const std::size_t i = std::min(v.size() - 1, std::size_t(p * double(v.size() - 1) + 0.5));
    return v[i];
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 7) {
        std::fprintf(stderr, "usage: %s WINDOW X WIDTH KEY1 KEY2 ROUNDS\n", argv[0]);
        return 2;
    }
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "key_latency: no display\n");
        return 1;
    }
    int event, error, major, minor;
    if (!XTestQueryExtension(dpy, &event, &error, &major, &minor)) {
        std::fprintf(stderr, "key_latency: the X server has no XTest\n");
        return 1;
    }
    const Window window = Window(std::strtoul(argv[1], nullptr, 0));
    const Column column(dpy, window, std::atoi(argv[2]), std::atoi(argv[3]));
    const KeyCode keys[2] = {XKeysymToKeycode(dpy, XStringToKeysym(argv[4])),
                             XKeysymToKeycode(dpy, XStringToKeysym(argv[5]))};
    const int rounds = std::atoi(argv[6]);
    if (!keys[0] || !keys[1] || rounds < 1 || column.read().empty()) {
        std::fprintf(stderr, "key_latency: unknown key or unreadable window\n");
        return 1;
    }

    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> phase(0, 99);
    std::vector<double> seen;
    int misses = 0;
    for (int round = 0; round < rounds; ++round) {
        const KeyCode key = keys[round % 2];
        pause(std::chrono::milliseconds(phase(random)));
        const auto before = column.read();
        const auto pressed = Clock::now();
        XTestFakeKeyEvent(dpy, key, True, CurrentTime);
        XSync(dpy, False);
        bool moved = false;
        while (Clock::now() - pressed < kGiveUp) {
            if (column.read() != before) {
                seen.push_back(ms(Clock::now() - pressed));
                moved = true;
                break;
            }
            pause(std::chrono::milliseconds(1));
        }
        misses += moved ? 0 : 1;
        XTestFakeKeyEvent(dpy, key, False, CurrentTime);
        XSync(dpy, False);
        // Wait for the column to stand still.
        auto last = column.read();
        auto still = Clock::now();
        const auto released = still;
        while (Clock::now() - still < kSettled && Clock::now() - released < kGiveUp) {
            pause(std::chrono::milliseconds(2));
            auto now = column.read();
            if (now != last) {
                last = std::move(now);
                still = Clock::now();
            }
        }
    }
    XCloseDisplay(dpy);
    if (seen.empty()) {
        std::printf("rounds %d misses %d\n", rounds, misses);
        return 1;
    }
    std::printf("rounds %zu median %.1f p10 %.1f p90 %.1f least %.1f most %.1f misses %d\n",
                seen.size(), percentile(seen, 0.5), percentile(seen, 0.1), percentile(seen, 0.9),
                *std::min_element(seen.begin(), seen.end()),
                *std::max_element(seen.begin(), seen.end()), misses);
    return 0;
}
