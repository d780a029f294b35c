#pragma once
// Two computers running one battle in step. The battle advances a frame (50 ms, one poll of
// the keys) only once both players' keys for that frame are known; a key is sent ahead and
// acts `inputDelay` frames after it was read, time enough to cross the network. Keys travel
// unreliably and again in every packet until the other side has them, so a lost packet costs
// nothing while the next one comes. Every second both sides exchange a checksum of their
// battle; a mismatch ends it.
#include "net/protocol.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>

namespace net {

// The way to the other computer. Reliable messages arrive once each and in order, or the
// connection is lost; the others may be lost, doubled or come out of order.
class Link {
public:
    virtual ~Link() = default;
    virtual void send(const Message& m, bool reliable) = 0;
    // The measured round trip, in ms.
    virtual int roundTripMs() const = 0;
};

constexpr int kFrameMs = 50;
constexpr std::uint32_t kChecksumFrames = 20; // once a second
constexpr int kSilenceMs = 3000;              // nothing heard for so long: the other side is gone
constexpr int kResendMs = 50;                 // keys not yet acknowledged go again this often
constexpr int kMaxCatchUpFrames = 4;          // frames run at once after a stall

// The input delay for a round trip: the keys must cross one way with room for jitter and a
// lost packet.
int inputDelayFor(int roundTripMs);

class Lockstep {
public:
    struct Hooks {
        std::function<std::uint8_t()> readKeys;                              // this side's, now
        std::function<void(std::uint8_t left, std::uint8_t right)> runFrame; // one frame of battle
        std::function<std::uint64_t()> checksum; // of the battle as it is
    };
    // `side` 0 plays the left cannon (the host), 1 the right one. The first frame is due at
    // `startMs`.
    Lockstep(Link& link, int side, int inputDelay, std::int64_t startMs, Hooks hooks);

    // The other side's keys and checksums; anything else is not for the lockstep.
    void receive(const Message& m);
    // Runs the frames that are due and known, sends this side's keys.
    void service(std::int64_t nowMs);
    // When service() next has work, seen at `nowMs` after a service(): the next frame's due
    // time, or, while a due frame waits for the other side's keys (their packet wakes us), the
    // next sending of this side's keys.
    std::int64_t nextDueMs(std::int64_t nowMs) const;

    std::uint32_t frames() const { return next_; } // frames run so far
    int inputDelay() const { return static_cast<int>(delay_); }
    bool mismatch() const { return mismatch_; }
    long long checksumsCompared() const { return compares_; }
    // Frames that came more than 150 ms late.
    long long stalls() const { return stalls_; }
    std::int64_t longestWaitMs() const { return longestWait_; }

private:
    void sendKeys(std::int64_t nowMs);
    void compare(std::uint32_t frame);

    Link& link_;
    int side_;
    std::uint32_t delay_;
    std::int64_t start_;
    Hooks hooks_;
    std::uint32_t next_ = 0;          // the next frame to run
    std::deque<std::uint8_t> own_;    // this side's keys from frame ownBase_ on
    std::uint32_t ownBase_ = 0;       // own_[0]'s frame: the first not both run and acknowledged
    std::uint32_t theirAck_ = 0;      // the first of this side's frames the other side lacks
    std::deque<std::int16_t> theirs_; // the other side's keys from frame next_ on; -1 unknown
    std::map<std::uint32_t, std::uint64_t> ownSums_, theirSums_;
    std::uint32_t compared_ = 0; // the last frame whose checksums were compared
    long long compares_ = 0;
    std::int64_t lastSent_ = -1'000'000;
    std::int64_t lastFrameAt_ = -1;
    bool mismatch_ = false;
    bool busy_ = false;
    long long stalls_ = 0;
    std::int64_t longestWait_ = 0;
};

} // namespace net
