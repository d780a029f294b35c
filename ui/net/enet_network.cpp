#include "ui/net/enet_network.h"
#include "ui/model/texts.h"

#include <QSocketNotifier>
#include <QTimer>

#include <arpa/inet.h>
#include <enet/enet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <mutex>
#include <system_error>
#include <thread>
#include <type_traits>

namespace ui {

namespace {

// A notifier or timer may be let go from inside its own signal (a battle ending on a packet or
// a tick): it is stopped now and deleted once the signal has returned.
template <class T> void letGo(std::unique_ptr<T>& object) {
    if (!object)
        return;
    if constexpr (std::is_same_v<T, QTimer>)
        object->stop();
    else
        object->setEnabled(false);
    object.release()->deleteLater();
}

constexpr int kChannels = 2; // 0: reliable and in order, 1: unsequenced
// ENet's own work (a call sent again, a ping) needs a tick this often when nobody asks for one;
// a battle asks for its ticks at the moments its frames are due. Ticks come only while a
// network battle or a call is open.
constexpr int kTickMs = 25;
// However late the next asked tick, ENet is served at least this often.
constexpr int kLongestTickMs = 50;
// ENet gives up on a peer silent for this long (and never waits less than its minimum).
constexpr enet_uint32 kTimeoutMinMs = 2000, kTimeoutMaxMs = 3000;

bool initialised() {
    static const bool ok = enet_initialize() == 0;
    return ok;
}

std::optional<std::uint32_t> systemLookup(const std::string& name) {
    ENetAddress address{};
    if (enet_address_set_host(&address, name.c_str()) != 0)
        return std::nullopt;
    return address.host;
}

} // namespace

// A lookup under way. Its thread may finish after the network has given up on it, or is gone:
// it tells the network only while `network` still names it.
struct EnetNetwork::Pending {
    std::mutex mutex;
    EnetNetwork* network = nullptr;
};

EnetNetwork::EnetNetwork(std::size_t maxPacketBytes, Lookup lookup, int lookupLimitMs)
    : lookup_(lookup ? std::move(lookup) : Lookup(systemLookup)), lookupLimitMs_(lookupLimitMs),
      maxPacket_(maxPacketBytes) {
    clock_.start();
}

EnetNetwork::~EnetNetwork() {
    close();
}

bool EnetNetwork::make(const void* address, std::string& error) {
    close();
    if (!initialised()) {
        error = ui::translated(QT_TRANSLATE_NOOP("Drommel", "Сеть недоступна"));
        return false;
    }
    // One peer: a second guest finds no room and is refused by ENet itself.
    host_ = enet_host_create(static_cast<const ENetAddress*>(address), 1, kChannels, 0, 0);
    if (!host_) {
        error = address ? ui::translated(QT_TRANSLATE_NOOP("Drommel", "Порт занят или недоступен"))
                        : ui::translated(QT_TRANSLATE_NOOP("Drommel", "Сеть недоступна"));
        return false;
    }
    host_->maximumPacketSize = maxPacket_;
    host_->checksum = enet_crc32; // a damaged or forged datagram fails it and is dropped
    notifier_ = std::make_unique<QSocketNotifier>(static_cast<qintptr>(host_->socket),
                                                  QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { service(); });
    return true;
}

bool EnetNetwork::host(std::uint16_t port, std::string& error) {
    ENetAddress address{};
    address.host = ENET_HOST_ANY;
    address.port = port;
    return make(&address, error);
}

bool EnetNetwork::join(const std::string& name, std::uint16_t port, std::string& error) {
    close();
    if (!initialised()) {
        error = ui::translated(QT_TRANSLATE_NOOP("Drommel", "Сеть недоступна"));
        return false;
    }
    // An address in figures is called at once.
    in_addr figures{};
    if (inet_pton(AF_INET, name.c_str(), &figures) == 1)
        return call(figures.s_addr, port, error);
    auto pending = std::make_shared<Pending>();
    pending->network = this;
    try {
        std::thread([pending, lookup = lookup_, name, port] {
            const std::optional<std::uint32_t> host = lookup(name);
            const std::lock_guard<std::mutex> lock(pending->mutex);
            if (EnetNetwork* n = pending->network)
                QMetaObject::invokeMethod(
                    n,
                    [n, pending, host, name, port] {
                        if (n->pending_ == pending)
                            n->lookedUp(host, name, port);
                    },
                    Qt::QueuedConnection);
        }).detach();
    } catch (const std::system_error&) {
        error = ui::translated(QT_TRANSLATE_NOOP("Drommel", "Сеть недоступна"));
        return false;
    }
    pending_ = std::move(pending);
    // A name server that does not answer is a name not found, and said so in time.
    lookupLimit_ = std::make_unique<QTimer>();
    lookupLimit_->setSingleShot(true);
    QObject::connect(lookupLimit_.get(), &QTimer::timeout, this,
                     [this, name, port] { lookedUp(std::nullopt, name, port); });
    lookupLimit_->start(lookupLimitMs_);
    return true;
}

void EnetNetwork::lookedUp(std::optional<std::uint32_t> host, const std::string& name,
                           std::uint16_t port) {
    close(); // the lookup is over, answered or not
    std::string error;
    if (!host)
        error = ui::translated(QT_TRANSLATE_NOOP("Drommel", "Адрес не найден: %1"), {name});
    else if (call(*host, port, error))
        return;
    if (events.failed)
        events.failed(error);
}

bool EnetNetwork::call(std::uint32_t host, std::uint16_t port, std::string& error) {
    ENetAddress address{};
    address.host = host;
    address.port = port;
    if (!make(nullptr, error))
        return false;
    peer_ = enet_host_connect(host_, &address, kChannels, 0);
    if (!peer_) {
        close();
        error = ui::translated(QT_TRANSLATE_NOOP("Drommel", "Сеть недоступна"));
        return false;
    }
    enet_peer_timeout(peer_, 0, kTimeoutMinMs, kTimeoutMaxMs);
    enet_host_flush(host_);
    // The call is sent again until answered: ENet needs its service meanwhile.
    setTicking(true);
    return true;
}

void EnetNetwork::service() {
    if (!host_)
        return;
    const int generation = generation_;
    ENetEvent event;
    while (host_ && generation == generation_ && enet_host_service(host_, &event, 0) > 0) {
        switch (event.type) {
        case ENET_EVENT_TYPE_CONNECT:
            if (peer_ && peer_ != event.peer) {
                enet_peer_reset(event.peer); // not the guest we have
                break;
            }
            peer_ = event.peer;
            enet_peer_timeout(peer_, 0, kTimeoutMinMs, kTimeoutMaxMs);
            if (events.connected)
                events.connected();
            break;
        case ENET_EVENT_TYPE_RECEIVE:
            if (event.peer == peer_ && events.received)
                events.received(event.packet->data, event.packet->dataLength);
            enet_packet_destroy(event.packet);
            break;
        case ENET_EVENT_TYPE_DISCONNECT:
            if (event.peer == peer_) {
                peer_ = nullptr;
                if (events.disconnected)
                    events.disconnected();
            }
            break;
        case ENET_EVENT_TYPE_NONE:
            break;
        }
    }
    if (host_ && generation == generation_)
        enet_host_flush(host_);
}

void EnetNetwork::send(const std::vector<std::uint8_t>& bytes, bool reliable) {
    if (!host_ || !peer_ || peer_->state != ENET_PEER_STATE_CONNECTED)
        return;
    ENetPacket* packet =
        enet_packet_create(bytes.data(), bytes.size(),
                           reliable ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNSEQUENCED);
    if (enet_peer_send(peer_, reliable ? 0 : 1, packet) != 0)
        enet_packet_destroy(packet);
    enet_host_flush(host_);
}

std::uint16_t EnetNetwork::port() const {
    ENetAddress address{};
    if (!host_ || enet_socket_get_address(host_->socket, &address) != 0)
        return 0;
    return address.port;
}

int EnetNetwork::roundTripMs() const {
    return peer_ ? static_cast<int>(peer_->roundTripTime) : 0;
}

void EnetNetwork::close() {
    if (pending_) {
        const std::lock_guard<std::mutex> lock(pending_->mutex);
        pending_->network = nullptr;
    }
    pending_.reset();
    letGo(lookupLimit_);
    shut(answering_);
    shut(look_);
    ++generation_;
    setTicking(false);
    letGo(notifier_);
    if (host_) {
        // The other side hears at once; but a disconnect makes it drop what came just before
        // and is not handed over yet, so after a message still unanswered (a bye) the
        // connection just goes: that message tells, or else the silence.
        if (peer_ && (peer_->state != ENET_PEER_STATE_CONNECTED ||
                      enet_list_empty(&peer_->sentReliableCommands)))
            enet_peer_disconnect_now(peer_, 0);
        enet_host_flush(host_);
        enet_host_destroy(host_);
    }
    host_ = nullptr;
    peer_ = nullptr;
}

void EnetNetwork::setTicking(bool on) {
    if (!on) {
        letGo(ticker_);
        return;
    }
    if (ticker_ || !host_)
        return;
    ticker_ = std::make_unique<QTimer>();
    ticker_->setTimerType(Qt::PreciseTimer);
    ticker_->setSingleShot(true);
    QObject::connect(ticker_.get(), &QTimer::timeout, this, [this] {
        service();
        if (host_ && events.tick)
            events.tick();
        // Unless the tick asked for its successor, the next comes at the usual beat.
        if (ticker_ && !ticker_->isActive())
            ticker_->start(kTickMs);
    });
    ticker_->start(kTickMs);
}

void EnetNetwork::tickAt(std::int64_t ms) {
    if (!ticker_)
        return;
    const std::int64_t wait = std::clamp<std::int64_t>(ms - nowMs(), 0, kLongestTickMs);
    ticker_->start(static_cast<int>(wait));
}

bool EnetNetwork::open(Side& side, std::uint16_t port) {
    shut(side);
    if (!initialised())
        return false;
    const ENetSocket s = enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM);
    if (s == ENET_SOCKET_NULL)
        return false;
    ENetAddress address{};
    address.host = ENET_HOST_ANY;
    address.port = port;
    enet_socket_set_option(s, ENET_SOCKOPT_NONBLOCK, 1);
    enet_socket_set_option(s, ENET_SOCKOPT_BROADCAST, 1);
    enet_socket_set_option(s, ENET_SOCKOPT_REUSEADDR, 1);
    if (enet_socket_bind(s, &address) != 0) {
        enet_socket_destroy(s);
        return false;
    }
    side.socket = s;
    side.notifier =
        std::make_unique<QSocketNotifier>(static_cast<qintptr>(s), QSocketNotifier::Read);
    return true;
}

void EnetNetwork::shut(Side& side) {
    letGo(side.notifier);
    if (side.socket >= 0)
        enet_socket_destroy(side.socket);
    side.socket = -1;
}

bool EnetNetwork::answerLookers(std::uint16_t port, Answer answer) {
    if (!open(answering_, port))
        return false;
    answer_ = std::move(answer);
    QObject::connect(answering_.notifier.get(), &QSocketNotifier::activated, this,
                     [this] { readQuestions(); });
    return true;
}

void EnetNetwork::readEach(Side& side, const Datagram& take) {
    // A few at a time: a flood of them never holds the event loop.
    std::uint8_t data[1500];
    for (int i = 0; i < 64 && side.socket >= 0; ++i) {
        ENetAddress from{};
        ENetBuffer buffer{data, sizeof data};
        const int n = enet_socket_receive(side.socket, &from, &buffer, 1);
        if (n <= 0)
            return;
        take(from, data, static_cast<std::size_t>(n));
    }
}

void EnetNetwork::readQuestions() {
    readEach(answering_, [this](const ENetAddress& from, const std::uint8_t* data, std::size_t n) {
        std::vector<std::uint8_t> reply = answer_ ? answer_(data, n) : std::vector<std::uint8_t>{};
        if (reply.empty())
            return;
        ENetBuffer out{reply.data(), reply.size()};
        enet_socket_send(answering_.socket, &from, &out, 1);
    });
}

bool EnetNetwork::lookForGames(std::uint16_t port, const std::vector<std::uint8_t>& question) {
    if (!open(look_, 0))
        return false;
    QObject::connect(look_.notifier.get(), &QSocketNotifier::activated, this,
                     [this] { readAnswers(); });
    // Every network's broadcast address, the one of all networks, and this computer itself.
    std::vector<enet_uint32> to = {ENET_HOST_BROADCAST, htonl(INADDR_LOOPBACK)};
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) == 0) {
        for (ifaddrs* i = list; i; i = i->ifa_next)
            if (i->ifa_broadaddr && i->ifa_addr && i->ifa_addr->sa_family == AF_INET &&
                (i->ifa_flags & IFF_BROADCAST))
                to.push_back(
                    reinterpret_cast<const sockaddr_in*>(i->ifa_broadaddr)->sin_addr.s_addr);
        freeifaddrs(list);
    }
    for (enet_uint32 host : to) {
        ENetAddress address{};
        address.host = host;
        address.port = port;
        ENetBuffer buffer{const_cast<std::uint8_t*>(question.data()), question.size()};
        enet_socket_send(look_.socket, &address, &buffer, 1);
    }
    return true;
}

void EnetNetwork::readAnswers() {
    readEach(look_, [this](const ENetAddress& from, const std::uint8_t* data, std::size_t n) {
        char text[INET_ADDRSTRLEN] = {};
        in_addr a{};
        a.s_addr = from.host;
        if (events.found && inet_ntop(AF_INET, &a, text, sizeof text))
            events.found(text, data, n);
    });
}

void EnetNetwork::stopLooking() {
    shut(look_);
}

std::vector<std::string> EnetNetwork::addresses() const {
    std::vector<std::string> out;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return out;
    for (ifaddrs* i = list; i; i = i->ifa_next) {
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET)
            continue;
        char text[INET_ADDRSTRLEN] = {};
        const auto* in = reinterpret_cast<const sockaddr_in*>(i->ifa_addr);
        if (in->sin_addr.s_addr == htonl(INADDR_LOOPBACK))
            continue;
        if (inet_ntop(AF_INET, &in->sin_addr, text, sizeof text))
            out.emplace_back(text);
    }
    freeifaddrs(list);
    return out;
}

} // namespace ui
