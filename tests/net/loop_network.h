/*
 * Simulates a network inside one test: each LoopNetwork registers itself on a shared Wire, and
 * every effect on the other side (connect, receive, disconnect, failure, discovery reply) is
 * queued as a closure on the Wire's pending deque instead of running at once. Nothing is delivered
 * until Wire::pump runs that queue, advances the Wire's clock in 5 ms steps and calls tick on
 * every end that is ticking. join pairs this end with any end whose address and listening port
 * match, linking peer_ both ways, and send and close then act through peer_. Public fields let a
 * test refuse a port, change outgoing bytes, repeat discovery answers and read counters.
 */
#pragma once
// Two networks joined by a wire in one test: what one side sends, connects or closes reaches
// the other when the wire is pumped, on a time of the test's own.
#include "ui/model/network.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

class LoopNetwork;

// ends holds raw pointers that nothing removes, so each LoopNetwork must outlive every later pump.
struct Wire {
    std::int64_t now = 0;
    std::deque<std::function<void()>> pending;
    std::vector<LoopNetwork*> ends;
    // Delivers what is pending, then `ms` of time in 5 ms ticks.
    void pump(std::int64_t ms);
};

class LoopNetwork : public ui::Network {
public:
    LoopNetwork(Wire& w, std::string address) : wire_(w), address_(std::move(address)) {
        w.ends.push_back(this);
    }
    bool host(std::uint16_t port, std::string& error) override {
        // With busyPort left at 0, hosting on port 0 is refused as well.
        if (port == busyPort) {
            error = "Порт занят или недоступен";
            return false;
        }
        listening_ = port;
        return true;
    }
    bool join(const std::string& address, std::uint16_t port, std::string&) override {
        for (LoopNetwork* n : wire_.ends)
            if (n != this && n->address_ == address && n->listening_ == port) {
                peer_ = n;
                n->peer_ = this;
                // Both connected callbacks run from one queued closure, the listener's first, and
                // only once the wire is pumped.
                wire_.pending.push_back([this, n] {
                    if (n->events.connected)
                        n->events.connected();
                    if (events.connected)
                        events.connected();
                });
            }
        // A name no name server knows, and a call nobody answers, as the real network says them.
        if (address.find_first_not_of("0123456789.") != std::string::npos)
            wire_.pending.push_back([this, address] {
                close();
                if (events.failed)
                    events.failed("Адрес не найден: " + address);
            });
        else if (!peer_)
            wire_.pending.push_back([this] {
                if (open_ && events.disconnected)
                    events.disconnected();
            });
        open_ = true;
        ticking = true;
        return true;
    }
    void send(const std::vector<std::uint8_t>& out, bool) override {
        // The copy lets rewrite alter what goes out without touching the caller's buffer; sent
        // counts every call, even with no peer.
        std::vector<std::uint8_t> bytes = out;
        if (rewrite)
            rewrite(bytes);
        if (LoopNetwork* to = peer_)
            wire_.pending.push_back([to, bytes] {
                if (to->events.received)
                    to->events.received(bytes.data(), bytes.size());
            });
        ++sent;
    }
    int roundTripMs() const override { return 10; }
    void close() override {
        if (LoopNetwork* to = peer_) {
            // Unlinking the peer first means its later sends go nowhere and its own close queues
            // no second disconnect back here.
            to->peer_ = nullptr;
            wire_.pending.push_back([to] {
                if (to->events.disconnected)
                    to->events.disconnected();
            });
        }
        peer_ = nullptr;
        listening_ = 0;
        open_ = false;
        ticking = false;
        looking = false;
        answer_ = nullptr;
    }
    void setTicking(bool on) override { ticking = on; }
    void tickAt(std::int64_t ms) override { askedTickAt = ms; }
    std::int64_t nowMs() const override { return wire_.now; }
    std::vector<std::string> addresses() const override { return {address_}; }
    bool answerLookers(std::uint16_t, Answer answer) override {
        answer_ = std::move(answer);
        return true;
    }
    bool lookForGames(std::uint16_t, const std::vector<std::uint8_t>& question) override {
        looking = true;
        for (LoopNetwork* n : wire_.ends)
            for (int e = 0; e < echoes && n != this && n->answer_; ++e)
                wire_.pending.push_back([this, n, question] {
                    const std::vector<std::uint8_t> reply =
                        n->answer_(question.data(), question.size());
                    if (looking && !reply.empty() && events.found)
                        events.found(n->address_, reply.data(), reply.size());
                });
        return true;
    }
    void stopLooking() override { looking = false; }
    bool looking = false;
    int echoes = 1; // answers heard per question: one per network the question went out on

    bool open() const { return open_ || listening_ != 0; }
    bool ticking = false;
    std::int64_t askedTickAt = -1; // the last tickAt(); this wire ticks every 5 ms regardless
    int sent = 0;
    std::uint16_t busyPort = 0;
    std::function<void(std::vector<std::uint8_t>&)> rewrite; // what goes out, changed on the way

private:
    Wire& wire_;
    std::string address_;
    LoopNetwork* peer_ = nullptr;
    Answer answer_;
    std::uint16_t listening_ = 0;
    bool open_ = false;
};

inline void Wire::pump(std::int64_t ms) {
    // t runs from 0 to ms inclusive, so pump(10) drains the queue three times and advances now by
    // 15 ms; closures queued during a drain run in that same drain.
    for (std::int64_t t = 0; t <= ms; t += 5) {
        while (!pending.empty()) {
            auto f = std::move(pending.front());
            pending.pop_front();
            f();
        }
        now += 5;
        for (LoopNetwork* n : ends)
            if (n->ticking && n->events.tick)
                n->events.tick();
    }
}
