// Start-up, memory and idle-cost benchmark of the game beside an empty Qt window of the menu's
// size, as an X11 client: it timestamps the exec, catches the window's MapNotify and polls a few
// known pixels with XGetImage every ~2 ms until the first complete frame is on the screen; then
// reads the process's private dirty memory and its CPU time and voluntary context switches
// (wake-ups, summed over its threads) over a window of time at the menu, in a battle with
// nothing pressed and in a battle with both fire keys held (xdotool, so the X server
// auto-repeats them as it does for a player), the last once more with the empty window
// repainting beside it over the same time, and, given a second X display, once more with the
// empty window there holding the same keys. Programs run in turn, round after round (each
// round starting one program further on), and every figure is printed as median [min-max] and
// as a ratio to the empty window of the same run. Each measured start comes right after an
// unmeasured one of the same program, so that it finds its files in memory (--cold: without).
//
// Usage (under an X server; tools/bench/measure.sh starts a private Xvfb):
//   idle_bench --empty PATH --game NAME=PATH [--game NAME=PATH ...]
//              [--rounds N] [--idle-rounds M] [--window SECONDS] [--second-display DISPLAY]
//              [--cold] [--menu-title TITLE] [--scale N]
// --menu-title: the main menu's window title in the language the game was started in
// (default "Дроммели"); the battle rounds go through the Russian titles.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

double msSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// ---- the process --------------------------------------------------------------------------

// On `display` when it is given, else on the display of the benchmark.
pid_t launch(const std::string& path, const std::vector<std::string>& args,
             const std::string& display = {}) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (!display.empty())
            setenv("DISPLAY", display.c_str(), 1);
        std::vector<char*> argv{const_cast<char*>(path.c_str())};
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        if (FILE* null = std::fopen("/dev/null", "w")) {
            dup2(fileno(null), 1);
            dup2(fileno(null), 2);
        }
        execv(path.c_str(), argv.data());
        _exit(127);
    }
    return pid;
}

void stop(pid_t pid) {
    kill(pid, SIGTERM);
    for (int i = 0; i < 300; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        std::this_thread::sleep_for(10ms);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

std::string slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

long fieldOf(const std::string& text, const std::string& name) {
    const auto at = text.find(name + ":");
    return at == std::string::npos ? -1 : std::atol(text.c_str() + at + name.size() + 1);
}

// Private dirty memory in kB.
long privateDirtyKb(pid_t pid) {
    const std::string rollup = slurp("/proc/" + std::to_string(pid) + "/smaps_rollup");
    return fieldOf(rollup, "Private_Dirty");
}

// Field `n` (counted from 1, as in proc(5)) of /proc/PID/stat; -1 when the process is gone.
long statField(pid_t pid, int n) {
    const std::string stat = slurp("/proc/" + std::to_string(pid) + "/stat");
    const auto close = stat.rfind(')'); // the name before it may hold spaces
    if (close == std::string::npos)
        return -1;
    std::istringstream in(stat.substr(close + 2));
    std::string field;
    for (int i = 3; in >> field; ++i)
        if (i == n)
            return std::atol(field.c_str());
    return -1;
}

// User + system CPU of the whole process (threads that ended included), in ms; ticks of 10 ms.
double statCpuMs(pid_t pid) {
    const long utime = statField(pid, 14), stime = statField(pid, 15);
    if (utime < 0 || stime < 0)
        return 0;
    return double(utime + stime) * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

// Page faults that had to wait for the disk, since the exec: the file pages the program and its
// libraries touched that were no longer in memory.
long majorFaults(pid_t pid) {
    return statField(pid, 12);
}

std::vector<std::string> threadsOf(pid_t pid) {
    std::vector<std::string> tids;
    const std::string dir = "/proc/" + std::to_string(pid) + "/task";
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.')
                tids.push_back(dir + "/" + e->d_name);
        closedir(d);
    }
    return tids;
}

// Time on the CPU of every live thread, in ns (exact, from the scheduler).
std::map<std::string, double> threadCpuNs(pid_t pid) {
    std::map<std::string, double> ns;
    for (const std::string& t : threadsOf(pid))
        ns[t] = std::atof(slurp(t + "/schedstat").c_str());
    return ns;
}

struct CpuMark {
    double statMs;
    std::map<std::string, double> threadNs;
};

CpuMark cpuMark(pid_t pid) {
    return {statCpuMs(pid), threadCpuNs(pid)};
}

// CPU between two marks in ms: exact from the threads' own clocks while every thread lived
// through it, else from the process's tick-grained total.
double cpuBetween(const CpuMark& a, const CpuMark& b) {
    double ns = 0;
    for (const auto& [tid, start] : a.threadNs) {
        auto it = b.threadNs.find(tid);
        if (it == b.threadNs.end())
            return b.statMs - a.statMs;
        ns += it->second - start;
    }
    for (const auto& [tid, end] : b.threadNs)
        if (!a.threadNs.count(tid))
            ns += end;
    return ns / 1e6;
}

// Voluntary context switches summed over the live threads: each one is a sleep and a wake-up.
long wakeUps(pid_t pid) {
    long sum = 0;
    for (const std::string& t : threadsOf(pid))
        sum += std::max(0L, fieldOf(slurp(t + "/status"), "voluntary_ctxt_switches"));
    return sum;
}

struct Cost {
    double cpuMsPer30s, wakeUpsPerSecond;
};

// The costs of several processes over one and the same window of time.
std::vector<Cost> costsOver(const std::vector<pid_t>& pids, double seconds) {
    std::vector<CpuMark> cpu0;
    std::vector<long> woke0;
    for (pid_t pid : pids) {
        cpu0.push_back(cpuMark(pid));
        woke0.push_back(wakeUps(pid));
    }
    const auto t0 = Clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const double elapsed = msSince(t0) / 1000.0;
    std::vector<Cost> costs;
    for (std::size_t i = 0; i < pids.size(); ++i)
        costs.push_back({cpuBetween(cpu0[i], cpuMark(pids[i])) * 30.0 / elapsed,
                         double(wakeUps(pids[i]) - woke0[i]) / elapsed});
    return costs;
}

Cost costOver(pid_t pid, double seconds) {
    return costsOver({pid}, seconds).front();
}

// ---- the page cache ----------------------------------------------------------------------

// Keeps every file a program maps (its executable, libraries, plugins, fonts) mapped here, each
// page read in, until the run ends. The build machine's kernel pages out file pages that no
// process maps and that it has not seen touched for a minute or so: the libraries of a program
// that starts for a few tens of milliseconds now and then are such pages. A desktop keeps them
// mapped, by the other programs that use the same toolkit.
class MappedFiles {
public:
    MappedFiles() = default;
    MappedFiles(const MappedFiles&) = delete;
    MappedFiles& operator=(const MappedFiles&) = delete;
    ~MappedFiles() {
        for (const auto& [at, size] : maps_)
            munmap(at, size);
    }

    // Adds the files `pid` maps now.
    void keepFilesOf(pid_t pid) {
        std::istringstream maps(slurp("/proc/" + std::to_string(pid) + "/maps"));
        for (std::string line; std::getline(maps, line);) {
            const auto slash = line.find(" /");
            if (slash == std::string::npos || line.ends_with(" (deleted)"))
                continue;
            const std::string path = line.substr(slash + 1);
            if (path.starts_with("/dev/") || !paths_.insert(path).second)
                continue;
            const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
            struct stat st {};
            if (fd >= 0 && fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
                void* at = mmap(nullptr, std::size_t(st.st_size), PROT_READ,
                                MAP_SHARED | MAP_POPULATE, fd, 0);
                if (at != MAP_FAILED)
                    maps_.emplace_back(at, std::size_t(st.st_size));
            }
            if (fd >= 0)
                close(fd);
        }
    }

    std::size_t files() const { return maps_.size(); }

private:
    std::set<std::string> paths_;
    std::vector<std::pair<void*, std::size_t>> maps_;
};

// ---- the X side ---------------------------------------------------------------------------

struct Probe {
    int x, y;
    std::function<bool(unsigned r, unsigned g, unsigned b)> painted;
};

class Display11 {
public:
    // The display named, or DISPLAY's.
    explicit Display11(const char* name = nullptr) : dpy_(XOpenDisplay(name)) {
        if (!dpy_) {
            std::fprintf(stderr, "idle_bench: no X display (%s)\n",
                         name ? name : std::getenv("DISPLAY"));
            std::exit(2);
        }
        root_ = DefaultRootWindow(dpy_);
        XSelectInput(dpy_, root_, SubstructureNotifyMask);
        utf8_ = XInternAtom(dpy_, "UTF8_STRING", False);
        netName_ = XInternAtom(dpy_, "_NET_WM_NAME", False);
        netPid_ = XInternAtom(dpy_, "_NET_WM_PID", False);
        XSync(dpy_, False);
    }
    ~Display11() { XCloseDisplay(dpy_); }
    Display11(const Display11&) = delete;
    Display11& operator=(const Display11&) = delete;

    // Forgets the map events of earlier programs.
    void drain() {
        XSync(dpy_, False);
        while (XPending(dpy_)) {
            XEvent e;
            XNextEvent(dpy_, &e);
        }
    }

    // The next top-level window of `pid` titled `title` that gets mapped; 0 after `limit`.
    Window waitMapped(pid_t pid, const std::string& title, std::chrono::milliseconds limit) {
        const auto deadline = Clock::now() + limit;
        const int fd = ConnectionNumber(dpy_);
        while (Clock::now() < deadline) {
            while (XPending(dpy_)) {
                XEvent e;
                XNextEvent(dpy_, &e);
                if (e.type == MapNotify && e.xmap.event == root_ && pidOf(e.xmap.window) == pid &&
                    titleOf(e.xmap.window) == title)
                    return e.xmap.window;
            }
            fd_set fds;
            FD_ZERO(&fds);
            FD_SET(fd, &fds);
            timeval tv{0, 20000};
            select(fd + 1, &fds, nullptr, nullptr, &tv);
        }
        return 0;
    }

    bool allPainted(Window w, const std::vector<Probe>& probes) {
        for (const Probe& p : probes) {
            XErrorHandler old = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
            XImage* image = XGetImage(dpy_, w, p.x, p.y, 1, 1, AllPlanes, ZPixmap);
            XSetErrorHandler(old);
            if (!image)
                return false;
            const unsigned long px = XGetPixel(image, 0, 0);
            XDestroyImage(image);
            if (!p.painted((px >> 16) & 0xff, (px >> 8) & 0xff, px & 0xff))
                return false;
        }
        return true;
    }

private:
    pid_t pidOf(Window w) {
        Atom type;
        int format;
        unsigned long count, after;
        unsigned char* data = nullptr;
        pid_t pid = 0;
        if (XGetWindowProperty(dpy_, w, netPid_, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                               &after, &data) == Success &&
            data && count == 1)
            pid = pid_t(*reinterpret_cast<unsigned long*>(data));
        if (data)
            XFree(data);
        return pid;
    }

    std::string titleOf(Window w) {
        Atom type;
        int format;
        unsigned long count, after;
        unsigned char* data = nullptr;
        std::string title;
        if (XGetWindowProperty(dpy_, w, netName_, 0, 256, False, utf8_, &type, &format, &count,
                               &after, &data) == Success &&
            data)
            title.assign(reinterpret_cast<char*>(data), count);
        if (data)
            XFree(data);
        return title;
    }

    Display* dpy_;
    Window root_;
    Atom utf8_, netName_, netPid_;
};

// ---- one program ------------------------------------------------------------------------

struct Program {
    std::string name, path;
    bool isGame;
    std::string title;
    std::vector<Probe> probes;
    std::vector<std::string> args;     // at start-up
    std::vector<std::string> idleArgs; // for the empty window: repaint every 50 ms
    bool startUpOnly = false;          // a yardstick for start-up and memory only
};

struct Startup {
    double mapped, painted;
    long majorFaults; // up to the first complete frame
    pid_t pid;
};

// `display` names the display `screen` is on when that is not the benchmark's own.
std::optional<Startup> startUp(Display11& screen, const Program& p,
                               const std::vector<std::string>& args = {},
                               const std::string& display = {}) {
    screen.drain();
    const auto t0 = Clock::now();
    const pid_t pid = launch(p.path, args, display);
    const Window w = screen.waitMapped(pid, p.title, 10s);
    const double mapped = msSince(t0);
    if (!w) {
        std::fprintf(stderr, "idle_bench: %s: no window '%s'\n", p.name.c_str(), p.title.c_str());
        stop(pid);
        return std::nullopt;
    }
    const auto deadline = t0 + 10s;
    while (!screen.allPainted(w, p.probes)) {
        if (Clock::now() > deadline) {
            std::fprintf(stderr, "idle_bench: %s: never painted\n", p.name.c_str());
            stop(pid);
            return std::nullopt;
        }
        std::this_thread::sleep_for(2ms);
    }
    const double painted = msSince(t0);
    return Startup{mapped, painted, majorFaults(pid), pid};
}

std::string quoted(const std::string& s) {
    return "'" + s + "'";
}

bool run(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

// A shell expression for the id of the visible window titled `title`.
std::string windowIdOf(const std::string& title) {
    return "$(xdotool search --onlyvisible --name " + quoted("^" + title + "$") + " | head -1)";
}

// Window pixels per game pixel (--scale): the programs run on a desktop that asks for it.
int scale = 1;

// Clicks at (x, y) of the visible window titled `from`, in game pixels.
bool clickAt(const std::string& from, int x, int y) {
    x *= scale;
    y *= scale;
    return run("id=" + windowIdOf(from) + "; [ -n \"$id\" ] && xdotool mousemove --window $id " +
               std::to_string(x) + " " + std::to_string(y) + " click --window $id 1");
}

// What runs a shell command on `display`; nothing for the benchmark's own display.
std::string onDisplay(const std::string& display) {
    return display.empty() ? std::string() : "export DISPLAY=" + quoted(display) + "; ";
}

// The keyboard to the visible window titled `title`, the pointer onto its corner.
bool focusWindow(const std::string& title, const std::string& display = {}) {
    return run(onDisplay(display) + "id=" + windowIdOf(title) +
               "; xdotool mousemove --window $id 10 10 && xdotool windowfocus $id");
}

// The keyboard to the battle's window, the pointer off the Exit button.
bool focusBattle() {
    return focusWindow("Дроммели: Бой");
}

// Into a two-player battle through the menus, the pointer moved off the buttons.
bool intoBattle(Display11& screen, const Program& game, pid_t pid) {
    const std::string single = "Дроммели: SinglePlayer", twoPlayer = "Дроммели: DoublePlayer",
                      battle = "Дроммели: Бой";
    if (!clickAt(game.title, 400, 236) || !screen.waitMapped(pid, single, 10s) ||
        !clickAt(single, 400, 296) || !screen.waitMapped(pid, twoPlayer, 10s) ||
        !clickAt(twoPlayer, 408, 332) || !screen.waitMapped(pid, battle, 10s))
        return false;
    return focusBattle();
}

const char* const kFireKeysDown = "xdotool keydown Tab keydown Control_R";
const char* const kFireKeysUp = "xdotool keyup Tab keyup Control_R";

// The empty window repainting every 50 ms beside the battle with its fire keys held, both
// measured over the same window of time. With `display` given, the empty window is on that
// second display and has the keyboard there, with the same two keys held.
std::optional<std::vector<Cost>> besideBattle(pid_t game, Display11& screen,
                                              const std::string& display, const Program& empty,
                                              double seconds) {
    const auto beside = startUp(screen, empty, empty.idleArgs, display);
    if (!beside)
        return std::nullopt;
    if (!display.empty())
        focusWindow(empty.title, display);
    focusBattle();
    const auto onBothKeyboards = [&](const char* keys) {
        run(keys);
        if (!display.empty())
            run(onDisplay(display) + keys);
    };
    std::this_thread::sleep_for(2s);
    onBothKeyboards(kFireKeysDown);
    std::this_thread::sleep_for(1s);
    auto both = costsOver({game, beside->pid}, seconds);
    onBothKeyboards(kFireKeysUp);
    stop(beside->pid);
    return both;
}

// ---- figures ------------------------------------------------------------------------------

struct Series {
    std::vector<double> values;
    double median() const {
        if (values.empty())
            return NAN;
        std::vector<double> v = values;
        std::sort(v.begin(), v.end());
        const std::size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }
    double min() const { return *std::min_element(values.begin(), values.end()); }
    double max() const { return *std::max_element(values.begin(), values.end()); }
};

// figure -> program -> values
using Table = std::map<std::string, std::map<std::string, Series>>;

// The empty window repainting every 50 ms runs beside the battle and both are measured over the
// same window of time: on a virtual machine the processor time the host lends moves from minute
// to minute, and then it moves both alike. The figure is the game's CPU over the empty window's,
// per round.
const char* const kSideBySide =
    "battle, both fire keys held, the empty window beside it at the same time: CPU ratio";

// The same, with the empty window given the same two keys held on a second X server, so that
// it is auto-repeated to as the battle is: what Qt itself costs a window that has the keyboard
// while keys are held. One X server has one keyboard focus, hence the second one.
const char* const kSideBySideWithKeys = "battle, both fire keys held, the empty window beside it "
                                        "with the same keys held on a second display: CPU ratio";

// The menu once a key was pressed: sound and gamepads ready, no pad connected.
const char* const kAfterAKeyCpu = "menu idle after a key (sound, pads ready): CPU (ms per 30 s)";
const char* const kAfterAKeyWakeUps = "menu idle after a key (sound, pads ready): wake-ups per s";

const char* kFigures[] = {
    "exec -> mapped (ms)",
    "exec -> first complete frame (ms)",
    "mapped -> first complete frame (ms)",
    "major page faults up to the first frame",
    "private dirty memory of the menu (MB)",
    "menu idle: CPU (ms per 30 s)",
    "menu idle: wake-ups per s",
    kAfterAKeyCpu,
    kAfterAKeyWakeUps,
    "battle, nothing pressed: CPU (ms per 30 s)",
    "battle, nothing pressed: wake-ups per s",
    "battle, both fire keys held: CPU (ms per 30 s)",
    "battle, both fire keys held: wake-ups per s",
    kSideBySide,
    kSideBySideWithKeys,
};

void print(const Table& table, const std::vector<Program>& programs) {
    const std::string& empty = programs.front().name;
    for (const char* figure : kFigures) {
        auto it = table.find(figure);
        if (it == table.end())
            continue;
        std::printf("\n%s\n", figure);
        const Series* base = it->second.count(empty) ? &it->second.at(empty) : nullptr;
        for (const Program& p : programs) {
            auto s = it->second.find(p.name);
            if (s == it->second.end() || s->second.values.empty())
                continue;
            const Series& v = s->second;
            std::printf("  %-28s median %9.2f   range %9.2f - %9.2f   (n=%zu)", p.name.c_str(),
                        v.median(), v.min(), v.max(), v.values.size());
            if (base && &v != base) {
                if (base->median() > 0)
                    std::printf("   %.2fx the empty window", v.median() / base->median());
                else
                    std::printf("   (the empty window: %.2f)", base->median());
            }
            std::printf("\n");
        }
    }
}

double loadAverage() {
    double one = 0;
    std::sscanf(slurp("/proc/loadavg").c_str(), "%lf", &one);
    return one;
}

int usage() {
    std::fprintf(stderr, "usage: idle_bench --empty PATH --game NAME=PATH [--game NAME=PATH ...]\n"
                         "                  [--rounds N] [--idle-rounds M] [--window SECONDS]\n"
                         "                  [--second-display DISPLAY] [--cold] [--scale N]\n"
                         "                  [--menu-title TITLE]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    int rounds = 15, idleRounds = 3;
    double window = 30;
    bool cold = false;
    std::string empty, secondDisplay, menuTitle = "Дроммели";
    std::vector<std::pair<std::string, std::string>> games;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--cold") {
            cold = true;
            continue;
        }
        const char* next = i + 1 < argc ? argv[i + 1] : nullptr;
        if (!next)
            return usage();
        if (a == "--empty")
            empty = next;
        else if (a == "--game") {
            const std::string g = next;
            const auto eq = g.find('=');
            if (eq == std::string::npos)
                games.emplace_back(g, g);
            else
                games.emplace_back(g.substr(0, eq), g.substr(eq + 1));
        } else if (a == "--rounds")
            rounds = std::atoi(next);
        else if (a == "--idle-rounds")
            idleRounds = std::atoi(next);
        else if (a == "--window")
            window = std::atof(next);
        else if (a == "--second-display")
            secondDisplay = next;
        else if (a == "--menu-title")
            menuTitle = next;
        else if (a == "--scale")
            scale = std::max(1, std::atoi(next));
        else
            return usage();
        ++i;
    }
    if (empty.empty() || games.empty() || rounds < 1 || window <= 0)
        return usage();

    // The six menu buttons show their green disc left of the caption; the empty window is grey.
    std::vector<Probe> menuButtons;
    for (int top = 216; top <= 416; top += 40)
        menuButtons.push_back(
            {360 * scale, (top + 20) * scale,
             [](unsigned r, unsigned g, unsigned b) { return g > 100 && r < 100 && b < 60; }});
    std::vector<Probe> grey;
    for (auto [x, y] : {std::pair{360, 236}, {10, 10}, {780, 560}})
        grey.push_back({x * scale, y * scale, [](unsigned r, unsigned g, unsigned b) {
                            return r == 160 && g == 160 && b == 164; // Qt::gray
                        }});
    std::vector<Program> programs{{"empty Qt window", empty, false, "empty", grey, {}, {"50"}}};
    // What drawing text at all costs in Qt (the font configuration, the font files).
    programs.push_back(
        {"empty window + 6 captions", empty, false, "empty", grey, {"0", "captions"}, {}, true});
    for (const auto& [name, path] : games)
        programs.push_back({name, path, true, menuTitle, menuButtons, {}, {}});

    Display11 screen;
    std::unique_ptr<Display11> secondScreen;
    if (!secondDisplay.empty())
        secondScreen = std::make_unique<Display11>(secondDisplay.c_str());
    Table table;
    std::vector<double> loads;
    MappedFiles kept;
    for (int round = 0; round < rounds; ++round) {
        const bool idle = round < idleRounds;
        std::fprintf(stderr, "round %d of %d%s, load %.2f\n", round + 1, rounds,
                     idle ? " (with idle figures)" : "", loadAverage());
        loads.push_back(loadAverage());
        // Each round starts one program further on, so that over the rounds every program
        // comes after every other one equally often: a program started right after a heavier
        // one ended measured 2-3 ms slower than the same binary started later in the round.
        for (std::size_t turn = 0; turn < programs.size(); ++turn) {
            const Program& p = programs[(std::size_t(round) + turn) % programs.size()];
            // A start that is not measured first, so that the measured one finds the files the
            // program reads in memory, and the files it maps are kept mapped from then on. On
            // the build machine the kernel pages out file pages nobody maps and nobody touched
            // for a minute or so, a few at a time: without this a start now and then waits for
            // the disk (83 major faults and 70 ms in one start), more often the game's, which
            // touches more library code than the empty window, and the medians of two campaigns
            // differed by a fifth. --cold measures the starts as they come.
            if (!cold)
                if (const auto warm = startUp(screen, p, p.args)) {
                    kept.keepFilesOf(warm->pid);
                    stop(warm->pid);
                }
            const auto s = startUp(screen, p, p.args);
            if (!s)
                continue;
            std::fprintf(stderr, "  %-28s mapped %7.2f ms, painted %7.2f ms, %ld major faults\n",
                         p.name.c_str(), s->mapped, s->painted, s->majorFaults);
            table["exec -> mapped (ms)"][p.name].values.push_back(s->mapped);
            table["exec -> first complete frame (ms)"][p.name].values.push_back(s->painted);
            table["mapped -> first complete frame (ms)"][p.name].values.push_back(s->painted -
                                                                                  s->mapped);
            table["major page faults up to the first frame"][p.name].values.push_back(
                double(s->majorFaults));
            std::this_thread::sleep_for(2s); // the sound device has opened and closed again
            table["private dirty memory of the menu (MB)"][p.name].values.push_back(
                double(privateDirtyKb(s->pid)) / 1024.0);
            if (idle && !p.startUpOnly) {
                const Cost c = costOver(s->pid, window);
                table["menu idle: CPU (ms per 30 s)"][p.name].values.push_back(c.cpuMsPer30s);
                table["menu idle: wake-ups per s"][p.name].values.push_back(c.wakeUpsPerSecond);
                // The first key loads SDL for the sound and starts its game-controller part
                // (with no pad connected here); the sound device opens and closes again.
                if (focusWindow(p.title) && run("xdotool key shift")) {
                    std::this_thread::sleep_for(3s);
                    const Cost k = costOver(s->pid, window);
                    table[kAfterAKeyCpu][p.name].values.push_back(k.cpuMsPer30s);
                    table[kAfterAKeyWakeUps][p.name].values.push_back(k.wakeUpsPerSecond);
                }
            }
            if (idle && p.isGame) {
                if (!intoBattle(screen, p, s->pid)) {
                    std::fprintf(stderr, "idle_bench: %s: could not reach the battle\n",
                                 p.name.c_str());
                } else {
                    std::this_thread::sleep_for(2s);
                    Cost c = costOver(s->pid, window);
                    table["battle, nothing pressed: CPU (ms per 30 s)"][p.name].values.push_back(
                        c.cpuMsPer30s);
                    table["battle, nothing pressed: wake-ups per s"][p.name].values.push_back(
                        c.wakeUpsPerSecond);
                    run(kFireKeysDown);
                    std::this_thread::sleep_for(1s);
                    c = costOver(s->pid, window);
                    run(kFireKeysUp);
                    table["battle, both fire keys held: CPU (ms per 30 s)"][p.name]
                        .values.push_back(c.cpuMsPer30s);
                    table["battle, both fire keys held: wake-ups per s"][p.name].values.push_back(
                        c.wakeUpsPerSecond);
                    const auto sideBySide = [&](const char* figure, const char* beside,
                                                Display11& on, const std::string& display) {
                        const auto both =
                            besideBattle(s->pid, on, display, programs.front(), window);
                        if (!both)
                            return;
                        std::fprintf(stderr,
                                     "  %-28s fire held, %s: %.0f ms (%.0f wake-ups/s) against "
                                     "%.0f ms (%.0f/s) per 30 s\n",
                                     p.name.c_str(), beside, (*both)[0].cpuMsPer30s,
                                     (*both)[0].wakeUpsPerSecond, (*both)[1].cpuMsPer30s,
                                     (*both)[1].wakeUpsPerSecond);
                        if ((*both)[1].cpuMsPer30s > 0)
                            table[figure][p.name].values.push_back((*both)[0].cpuMsPer30s /
                                                                   (*both)[1].cpuMsPer30s);
                    };
                    sideBySide(kSideBySide, "the empty window beside it", screen, {});
                    if (secondScreen)
                        sideBySide(kSideBySideWithKeys,
                                   "the empty window beside it with the keys held", *secondScreen,
                                   secondDisplay);
                }
            }
            stop(s->pid);
            if (idle && !p.isGame && !p.startUpOnly) {
                // The battle's yardstick: the empty window repainting every 50 ms.
                const auto r = startUp(screen, p, p.idleArgs);
                if (r) {
                    std::this_thread::sleep_for(2s);
                    const Cost c = costOver(r->pid, window);
                    for (const char* f : {"battle, nothing pressed: CPU (ms per 30 s)",
                                          "battle, both fire keys held: CPU (ms per 30 s)"})
                        table[f][p.name].values.push_back(c.cpuMsPer30s);
                    for (const char* f : {"battle, nothing pressed: wake-ups per s",
                                          "battle, both fire keys held: wake-ups per s"})
                        table[f][p.name].values.push_back(c.wakeUpsPerSecond);
                    stop(r->pid);
                }
            }
        }
    }
    Series load{loads};
    std::printf("%d rounds (%d with idle figures over %.0f s); load average during the run: "
                "median %.2f, range %.2f - %.2f, %ld cores\n",
                rounds, std::min(rounds, idleRounds), window, load.median(), load.min(), load.max(),
                sysconf(_SC_NPROCESSORS_ONLN));
    std::printf("In the battle rows the empty window repaints every 50 ms.\n");
    if (cold)
        std::printf("Cold starts: no start before each measured one, no files kept mapped.\n");
    else
        std::printf("Each measured start came right after one not measured; %zu files the "
                    "programs map were kept mapped.\n",
                    kept.files());
    print(table, programs);
    return 0;
}
