#pragma once
// ui::Network on ENet. One ENet host at a time, made by host() or join() and destroyed by
// close(); its socket is watched by a QSocketNotifier, and a timer ticks only while asked.
// A name to call is looked up on a thread of its own, so a slow name server never holds the
// screen, and for kLookupLimitMs at most.
#include "ui/model/network.h"

#include <QElapsedTimer>
#include <QObject>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QSocketNotifier;
class QTimer;
struct _ENetAddress;
struct _ENetHost;
struct _ENetPeer;

namespace ui {

class EnetNetwork : public QObject, public Network {
public:
    // The IPv4 address (in network order) of a name, or none; called on a thread of its own.
    using Lookup = std::function<std::optional<std::uint32_t>(const std::string& name)>;
    static constexpr int kLookupLimitMs = 5000;

    // Packets longer than `maxPacketBytes` are refused by ENet itself. `lookup`: the system's
    // resolver unless given.
    explicit EnetNetwork(std::size_t maxPacketBytes, Lookup lookup = {},
                         int lookupLimitMs = kLookupLimitMs);
    ~EnetNetwork() override;

    bool host(std::uint16_t port, std::string& error) override;
    bool join(const std::string& address, std::uint16_t port, std::string& error) override;
    void send(const std::vector<std::uint8_t>& bytes, bool reliable) override;
    int roundTripMs() const override;
    void close() override;
    void setTicking(bool on) override;
    void tickAt(std::int64_t ms) override;
    std::int64_t nowMs() const override { return clock_.elapsed(); }
    std::vector<std::string> addresses() const override;
    bool answerLookers(std::uint16_t port, Answer answer) override;
    bool lookForGames(std::uint16_t port, const std::vector<std::uint8_t>& question) override;
    void stopLooking() override;
    bool looking() const { return look_.socket >= 0; }

    // Open: an ENet host and its socket exist.
    bool open() const { return host_ != nullptr; }
    // The UDP port the socket has (the one asked for, or the one given for port 0); 0 closed.
    std::uint16_t port() const;
    bool ticking() const { return ticker_ != nullptr; }
    // ENet's own work: what came in, time-outs, resends. Runs the events.
    void service();

private:
    // A plain UDP socket of ENet's for the local networks' questions and answers.
    struct Side {
        int socket = -1;
        std::unique_ptr<QSocketNotifier> notifier;
    };
    bool open(Side& side, std::uint16_t port);
    void shut(Side& side);
    // The datagrams waiting on `side`'s socket, each handed to `take` with its sender.
    using Datagram = std::function<void(const _ENetAddress&, const std::uint8_t*, std::size_t)>;
    void readEach(Side& side, const Datagram& take);
    void readAnswers();
    void readQuestions();
    bool make(const void* address, std::string& error);
    bool call(std::uint32_t host, std::uint16_t port, std::string& error);
    void lookedUp(std::optional<std::uint32_t> host, const std::string& name, std::uint16_t port);
    void callFailed(const std::string& why);
    struct Pending; // a lookup under way, shared with its thread
    Lookup lookup_;
    int lookupLimitMs_;
    std::shared_ptr<Pending> pending_;
    std::unique_ptr<QTimer> lookupLimit_;
    Side answering_, look_;
    Answer answer_;
    std::size_t maxPacket_;
    _ENetHost* host_ = nullptr;
    _ENetPeer* peer_ = nullptr;
    int generation_ = 0; // one more at every close(): an event may close the host under service()
    std::unique_ptr<QSocketNotifier> notifier_;
    std::unique_ptr<QTimer> ticker_;
    QElapsedTimer clock_;
};

} // namespace ui
