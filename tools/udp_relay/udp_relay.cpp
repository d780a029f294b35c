// drommel-udp-relay: passes UDP datagrams between one client and a server, each held back by a
// delay with jitter and some lost, so that two games on one machine meet over a bad network.
//   drommel-udp-relay --listen PORT --to PORT [--delay MS] [--jitter MS] [--loss P] [--seed N]
//                     [--stats FILE]
//   drommel-udp-relay --flood PORT [--rate N] [--seconds S]
// The client sends to 127.0.0.1:LISTEN; the relay sends on to 127.0.0.1:TO from a socket of
// its own and brings the answers back. --delay is one way. On SIGTERM or SIGINT it writes the
// bytes and datagrams passed each way to FILE (or standard output) and ends. --flood sends junk
// datagrams (1 to 1400 random bytes, some with the game's head) to 127.0.0.1:PORT, N a second
// (default 10000) for S seconds (default 5), as another program on the network could.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

volatile std::sig_atomic_t stopping = 0;

std::int64_t nowUs() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

struct Held {
    bool toServer;
    std::vector<std::uint8_t> bytes;
};

int udpSocket(std::uint16_t port) {
    const int s = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(port);
    if (s < 0 || bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        std::perror("drommel-udp-relay: bind");
        std::exit(1);
    }
    return s;
}

int flood(int port, int rate, double seconds) {
    const int s = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    to.sin_port = htons(static_cast<std::uint16_t>(port));
    std::uint64_t x = 12345;
    std::vector<std::uint8_t> junk(1400);
    const std::int64_t start = nowUs();
    long long sent = 0;
    while (!stopping && nowUs() - start < static_cast<std::int64_t>(seconds * 1e6)) {
        // Paced in steps of a millisecond: rate / 1000 datagrams each.
        const long long due = (nowUs() - start) * rate / 1'000'000;
        for (; sent < due; ++sent) {
            x = x * 6364136223846793005ull + 1442695040888963407ull;
            const std::size_t n = 1 + x % junk.size();
            for (std::size_t k = 0; k < n; ++k)
                junk[k] = static_cast<std::uint8_t>(x >> (k % 57));
            if (sent % 3 == 0 && n >= 4) {
                junk[0] = 'D';
                junk[1] = 'M';
            }
            sendto(s, junk.data(), n, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
        }
        usleep(1000);
    }
    close(s);
    std::printf("flooded %lld datagrams\n", sent);
    return 0;
}

[[noreturn]] void usage() {
    std::fputs("usage: drommel-udp-relay --listen PORT --to PORT [--delay MS] [--jitter MS] "
               "[--loss P] [--seed N] [--stats FILE]\n",
               stderr);
    std::exit(2);
}

} // namespace

int main(int argc, char** argv) {
    int listen = 0, to = 0, delayMs = 0, jitterMs = 0;
    double loss = 0;
    std::uint64_t state = 1;
    std::string stats;
    int floodPort = 0, rate = 10000;
    double seconds = 5;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        const char* v = argv[i + 1];
        if (a == "--listen")
            listen = std::atoi(v);
        else if (a == "--to")
            to = std::atoi(v);
        else if (a == "--delay")
            delayMs = std::atoi(v);
        else if (a == "--jitter")
            jitterMs = std::atoi(v);
        else if (a == "--loss")
            loss = std::atof(v);
        else if (a == "--seed")
            state = std::strtoull(v, nullptr, 10);
        else if (a == "--stats")
            stats = v;
        else if (a == "--flood")
            floodPort = std::atoi(v);
        else if (a == "--rate")
            rate = std::atoi(v);
        else if (a == "--seconds")
            seconds = std::atof(v);
        else
            usage();
    }
    std::signal(SIGTERM, [](int) { stopping = 1; });
    std::signal(SIGINT, [](int) { stopping = 1; });
    if (argc % 2 == 0)
        usage();
    if (floodPort > 0 && floodPort <= 65535 && rate > 0)
        return flood(floodPort, rate, seconds);
    if (listen <= 0 || listen > 65535 || to <= 0 || to > 65535)
        usage();
    auto draw = [&state] {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return static_cast<double>((z ^ (z >> 31)) >> 11) * 0x1.0p-53;
    };

    const int front = udpSocket(static_cast<std::uint16_t>(listen));
    const int back = udpSocket(0);
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    server.sin_port = htons(static_cast<std::uint16_t>(to));
    sockaddr_in client{};
    bool haveClient = false;

    std::multimap<std::int64_t, Held> held;
    long long bytes[2] = {0, 0}, datagrams[2] = {0, 0}, lost[2] = {0, 0};
    std::vector<std::uint8_t> buffer(65536);
    while (!stopping) {
        int waitMs = 100;
        if (!held.empty())
            waitMs =
                static_cast<int>(std::max<std::int64_t>(0, (held.begin()->first - nowUs()) / 1000));
        pollfd fds[2] = {{front, POLLIN, 0}, {back, POLLIN, 0}};
        poll(fds, 2, waitMs);
        for (int k = 0; k < 2; ++k) {
            if (!(fds[k].revents & POLLIN))
                continue;
            sockaddr_in from{};
            socklen_t fromLength = sizeof from;
            const ssize_t n = recvfrom(fds[k].fd, buffer.data(), buffer.size(), 0,
                                       reinterpret_cast<sockaddr*>(&from), &fromLength);
            if (n < 0)
                continue;
            const bool toServer = k == 0;
            if (toServer) {
                client = from;
                haveClient = true;
            }
            const int way = toServer ? 0 : 1;
            bytes[way] += n;
            ++datagrams[way];
            if (draw() < loss) {
                ++lost[way];
                continue;
            }
            const std::int64_t due =
                nowUs() + (delayMs + static_cast<std::int64_t>(draw() * jitterMs)) * 1000;
            held.emplace(due, Held{toServer, {buffer.begin(), buffer.begin() + n}});
        }
        const std::int64_t now = nowUs();
        while (!held.empty() && held.begin()->first <= now) {
            const Held& h = held.begin()->second;
            if (h.toServer)
                sendto(back, h.bytes.data(), h.bytes.size(), 0,
                       reinterpret_cast<const sockaddr*>(&server), sizeof server);
            else if (haveClient)
                sendto(front, h.bytes.data(), h.bytes.size(), 0,
                       reinterpret_cast<const sockaddr*>(&client), sizeof client);
            held.erase(held.begin());
        }
    }
    std::FILE* out = stats.empty() ? stdout : std::fopen(stats.c_str(), "w");
    if (out) {
        std::fprintf(out,
                     "to_server_bytes %lld\nto_server_datagrams %lld\nto_server_lost %lld\n"
                     "to_client_bytes %lld\nto_client_datagrams %lld\nto_client_lost %lld\n",
                     bytes[0], datagrams[0], lost[0], bytes[1], datagrams[1], lost[1]);
        if (out != stdout)
            std::fclose(out);
    }
    close(front);
    close(back);
    return 0;
}
