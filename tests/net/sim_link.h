#pragma once
// A network between two games in one test, on a clock of its own: each packet is encoded,
// held back by the one-way delay and some jitter, perhaps lost, doubled or held longer (so
// that it overtakes nothing, or is overtaken), and decoded on arrival. Reliable messages are
// never lost and keep their order, as the transport's are; while the line is down nothing
// gets through at all.
#include "net/lockstep.h"
#include "net/protocol.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

struct LineConditions {
    int delayMs = 0;                            // one way
    int jitterMs = 0;                           // added to each packet, 0 to jitterMs
    double loss = 0;                            // of unreliable packets
    double doubled = 0;                         // of unreliable packets, sent twice
    double held = 0;                            // of unreliable packets, held back 100 ms more
    std::int64_t downFrom = -1, downUntil = -1; // the line is cut over this time
};

class SimNetwork {
public:
    using Deliver = std::function<void(const net::Decoded&, std::int64_t now)>;

    class End : public net::Link {
    public:
        End(SimNetwork& n, int side) : net_(n), side_(side) {}
        void send(const net::Message& m, bool reliable) override {
            net_.send(side_, net::encode(m), reliable);
        }
        int roundTripMs() const override { return 2 * net_.line.delayMs + net_.line.jitterMs; }

    private:
        SimNetwork& net_;
        int side_;
    };

    explicit SimNetwork(LineConditions c, std::uint64_t seed = 7) : line(c), state_(seed) {}

    // Hands every packet due by `now` to its receiver, in the order of arrival.
    void deliverUntil(std::int64_t now) {
        while (!inFlight_.empty() && inFlight_.begin()->first.first <= now) {
            const auto it = inFlight_.begin();
            const int to = it->second.to;
            const std::vector<std::uint8_t> bytes = std::move(it->second.bytes);
            const std::int64_t at = it->first.first;
            inFlight_.erase(it);
            if (receivers[to])
                receivers[to](net::decode(bytes), at);
        }
    }
    // When the next packet arrives; INT64_MAX when none is on the line.
    std::int64_t nextArrival() const {
        return inFlight_.empty() ? INT64_MAX : inFlight_.begin()->first.first;
    }
    // Puts any bytes on the line to a side, as another program on the network could.
    void inject(int to, std::vector<std::uint8_t> bytes, std::int64_t now) {
        inFlight_.emplace(std::make_pair(now, seq_++), Packet{to, std::move(bytes)});
    }

    LineConditions line;
    std::int64_t now = 0;
    Deliver receivers[2];
    long long bytesSent[2] = {0, 0};
    // Changes what a side sends before it goes on the line.
    std::function<void(int from, std::vector<std::uint8_t>&)> tamper;

private:
    struct Packet {
        int to;
        std::vector<std::uint8_t> bytes;
    };
    double draw() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return static_cast<double>((z ^ (z >> 31)) >> 11) * 0x1.0p-53;
    }
    bool down(std::int64_t t) const { return t >= line.downFrom && t < line.downUntil; }
    void record(const std::vector<std::uint8_t>& bytes) {
        // The fuzzer's seeds: a few packets of each kind as a battle sends them.
        static const char* folder = std::getenv("DROMMEL_RECORD_PACKETS");
        if (!folder || bytes.size() < 4 || recorded_[bytes[3]]++ >= 4)
            return;
        const std::string name = std::string(folder) + "/recorded-" + std::to_string(bytes[3]) +
                                 "-" + std::to_string(recorded_[bytes[3]]);
        if (std::FILE* f = std::fopen(name.c_str(), "wb")) {
            std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
    }
    void send(int from, std::vector<std::uint8_t> bytes, bool reliable) {
        if (tamper)
            tamper(from, bytes);
        record(bytes);
        bytesSent[from] += static_cast<long long>(bytes.size());
        const int to = 1 - from;
        std::int64_t at = now + line.delayMs + static_cast<std::int64_t>(draw() * line.jitterMs);
        if (reliable) {
            // The transport sends it again until it gets through, and keeps the order.
            if (down(now) || down(at))
                at = std::max(at, line.downUntil + line.delayMs);
            at = std::max(at, lastReliable_[to]);
            lastReliable_[to] = at;
            inFlight_.emplace(std::make_pair(at, seq_++), Packet{to, std::move(bytes)});
            return;
        }
        if (down(now) || down(at) || draw() < line.loss)
            return;
        if (draw() < line.held)
            at += 100;
        if (draw() < line.doubled)
            inFlight_.emplace(std::make_pair(at + 1, seq_++), Packet{to, bytes});
        inFlight_.emplace(std::make_pair(at, seq_++), Packet{to, std::move(bytes)});
    }

    std::uint64_t state_;
    std::uint64_t seq_ = 0;
    std::int64_t lastReliable_[2] = {0, 0};
    std::map<std::pair<std::int64_t, std::uint64_t>, Packet> inFlight_;
    std::map<int, int> recorded_;
};
