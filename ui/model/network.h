#pragma once
// The network as the game sees it: one connection to one other computer, open only while a
// network screen or battle needs it. Messages are whole packets of bytes; reliable ones
// arrive once and in order, or the connection is lost.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ui {

class Network {
public:
    struct Events {
        std::function<void()> connected;
        std::function<void(const std::uint8_t* data, std::size_t size)> received;
        std::function<void()> disconnected; // the other side left, vanished or never answered
        std::function<void(const std::string& why)> failed; // join() could not call at all
        std::function<void()> tick; // while ticking: when asked, else every few ms
        // An answer to lookForGames() from the computer at `address`.
        std::function<void(const std::string& address, const std::uint8_t* data, std::size_t size)>
            found;
    };
    // Makes the answer to a looker's question: no bytes, no answer.
    using Answer = std::function<std::vector<std::uint8_t>(const std::uint8_t*, std::size_t)>;
    virtual ~Network() = default;

    // Waits on `port` (every address of this computer) for one guest. False, with the reason
    // in `error`, when the port cannot be had.
    virtual bool host(std::uint16_t port, std::string& error) = 0;
    // Calls the host at `address` (a name or an IPv4 address) and `port`. False, with the
    // reason in `error`, when it cannot even try; a name that is looked up and found to be
    // none comes later as `failed`.
    virtual bool join(const std::string& address, std::uint16_t port, std::string& error) = 0;
    virtual void send(const std::vector<std::uint8_t>& bytes, bool reliable) = 0;
    // The round trip to the other computer as last measured, in ms.
    virtual int roundTripMs() const = 0;
    // Leaves: the other side hears of it, and the socket is closed.
    virtual void close() = 0;
    // `tick` comes every few ms while on: during a battle, never at an idle screen.
    virtual void setTicking(bool on) = 0;
    // While ticking, the next `tick` comes at `ms` (nowMs()'s clock), and no later than a
    // frame from now: a battle's frame runs when it is due, not at the next of a fixed beat.
    virtual void tickAt(std::int64_t ms) = 0;
    // A clock that only goes forward, in ms.
    virtual std::int64_t nowMs() const = 0;
    // This computer's addresses on its networks, for the friend to type.
    virtual std::vector<std::string> addresses() const = 0;

    // The local networks. A host answers the questions that come to `port` (until close());
    // a looker asks every computer on its networks, this one too, and hears the answers as
    // `found` until stopLooking() or close(). Each has a socket of its own only meanwhile.
    virtual bool answerLookers(std::uint16_t port, Answer answer) = 0;
    virtual bool lookForGames(std::uint16_t port, const std::vector<std::uint8_t>& question) = 0;
    virtual void stopLooking() = 0;

    Events events;
};

} // namespace ui
