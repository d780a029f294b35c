#pragma once
// One meeting of two games over a connection: both say hello, the host states its terms,
// both run the battle in step until one leaves, the connection fails or the two battles
// differ. Knows nothing of sockets: a transport hands it what it received and sends for it.
#include "net/lockstep.h"
#include "net/protocol.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace net {

enum class Ending {
    kNone,
    kQuit,         // this side left
    kPeerQuit,     // the other side left
    kLost,         // nothing heard for too long, or the transport gave up
    kMismatch,     // the two battles differ
    kOtherVersion, // the other side is another version of the game, or speaks another protocol
    kBusy,         // the host already has a guest
};
// What the player is told; empty when this side left by itself. A version mismatch names
// the other side's version and ours when both are known and differ.
std::string endingMessage(Ending e, const std::string& theirVersion = {},
                          const std::string& ownVersion = {});

// The host's terms for the battle.
struct HostTerms {
    std::uint64_t seed = 0;
    std::int16_t bonus = 1;
    std::int16_t bonusDelay = 3;
};

class Session {
public:
    // The battle begins: set it up with these terms and the other side's cannon, and say how
    // to run it.
    using Begin = std::function<Lockstep::Hooks(const Start& terms, const Hello& other)>;
    using End = std::function<void(Ending)>;

    // The connection is made; `side` 0 is the host (the left cannon), 1 the guest. Says hello.
    Session(Link& link, int side, const Hello& own, HostTerms terms, std::int64_t nowMs,
            Begin begin, End end);

    // What came from the other side, decoded or refused.
    void receive(const Decoded& d, std::int64_t nowMs);
    // Runs the battle's due frames and notices silence; call often (every few ms of a battle).
    void service(std::int64_t nowMs);
    // When service() next has work (the battle's next frame or keys to send); -1 before the
    // battle, when only the silence is watched.
    std::int64_t nextDueMs(std::int64_t nowMs) const;
    // The transport lost the connection.
    void lost();
    // This side leaves (its Exit button, its window closing).
    void quit();

    bool started() const { return lockstep_ != nullptr; }
    Ending ending() const { return ending_; }
    // What the player is told of the ending.
    std::string message() const { return endingMessage(ending_, theirVersion_, ownVersion_); }
    const Lockstep* lockstep() const { return lockstep_.get(); }

private:
    void begin(const Start& terms, std::int64_t startMs);
    void end(Ending e);
    void otherVersion(std::string theirs);

    Link& link_;
    int side_;
    HostTerms terms_;
    std::string ownVersion_, theirVersion_;
    Begin onBegin_;
    End onEnd_;
    std::unique_ptr<Hello> theirHello_;
    std::unique_ptr<Start> pendingStart_;
    std::unique_ptr<Lockstep> lockstep_;
    std::int64_t lastHeard_;
    Ending ending_ = Ending::kNone;
};

} // namespace net
