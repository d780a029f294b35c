/*
 * Drives one network battle from the network screen to its end. host() or join() opens the
 * runtime's network and points its connected, received, disconnected and tick events at this
 * object. A connection makes a Session, which trades hellos and terms over the private Link
 * adapter. Once both sides agree, begin() builds a NetworkBattle on its own VirtualClock and hands
 * its hooks to the session's lockstep. Packets and ticks both pass through serve(), which runs
 * what is due and books the next tick, and every ending reaches ended(), which closes the network
 * and lets the battle show why; forget() clears the last meeting before each new one.
 */
#include "net/network_game.h"

#include "app/declare.h"
#include "app/main_menu.h"
#include "battle/battle_screen.h"
#include "cannons/cannon_format.h"
#include "net/address.h"
#include "ui/model/texts.h"

#include <algorithm>
#include <cstdio>

namespace net {

// Adapts the runtime's network to the protocol's Link: each message is encoded to bytes before it
// is sent, and the round trip is the network's own measure.
class NetworkGame::Link : public net::Link {
public:
    explicit Link(ui::Network& n) : network_(n) {}
    void send(const Message& m, bool reliable) override { network_.send(encode(m), reliable); }
    int roundTripMs() const override { return network_.roundTripMs(); }

private:
    ui::Network& network_;
};

namespace {

// The version said in the hello: only games of the same version meet in a battle.
constexpr const char* kGameVersion = DROMMEL_VERSION;

// A picture over kMaxPictureBytes becomes empty rather than cut, so the hello never carries a
// field its encoder would refuse; the other side then shows its default cannon.
std::vector<std::uint8_t> boundedPicture(const std::string& bytes) {
    if (bytes.size() > kMaxPictureBytes)
        return {};
    return {bytes.begin(), bytes.end()};
}

} // namespace

NetworkGame::NetworkGame(Game& game) : game_(game) {
    own_.version = kGameVersion;
}

NetworkGame::~NetworkGame() {
    forget();
}

void NetworkGame::setOwnCannon(const std::string& name, const std::string& forLeftEdge,
                               const std::string& forRightEdge) {
    // Likewise a name over its bound is sent empty, as for the default cannon.
    own_.name = name.size() <= kMaxNameBytes ? name : std::string();
    own_.facingRight = boundedPicture(forLeftEdge);
    own_.facingLeft = boundedPicture(forRightEdge);
}

void NetworkGame::status(const std::string& text) {
    if (onStatus)
        onStatus(text);
}

// Order matters: the session goes before the battle its lockstep drives, and the battle before the
// clock it was built on, since the battle holds that clock by reference.
void NetworkGame::forget() {
    stop();
    // The runtime's network is taken anew each time; when it is null, host() and join() refuse.
    network_ = game_.rt.network;
    session_.reset();
    battle_.reset();
    // The battle's timers leave the clock before it goes (a game ended in a network battle).
    if (clock_)
        game_.frmGam.useClock(game_.rt.scheduler);
    clock_.reset();
}

bool NetworkGame::host(std::uint16_t port) {
    forget();
    if (!network_) {
        status(ui::translated(QT_TRANSLATE_NOOP("Drommel", "Сеть недоступна")));
        return false;
    }
    // The host is side 0, the left cannon in begin().
    side_ = 0;
    std::string error;
    if (!network_->host(port, error)) {
        status(ui::translated(QT_TRANSLATE_NOOP("Drommel", "%1 (порт %2)"),
                              {error, std::to_string(port)}));
        return false;
    }
    open_ = true;
    port_ = port;
    link_ = std::make_unique<Link>(*network_);
    // These callbacks capture this, so the destructor's forget() stops the network first.
    network_->events.connected = [this] { connected(); };
    network_->events.received = [this](const std::uint8_t* d, std::size_t n) { received(d, n); };
    network_->events.disconnected = [this] { disconnected(); };
    network_->events.tick = [this] { serve(); };
    // Players on the local networks looking for a game find this one while it waits.
    network_->answerLookers(kDiscoveryPort, [this](const std::uint8_t* d, std::size_t n) {
        const Decoded question = decode(d, n);
        // Anything but a well-formed Query, or any question once a meeting has begun, gets an
        // empty reply, so a host already meeting someone is not offered.
        if (!question.ok() || !std::holds_alternative<Query>(question.message) || session_)
            return std::vector<std::uint8_t>{};
        return encode(Here{port_, own_.name.empty()
                                      ? std::string(QT_TRANSLATE_NOOP("Drommel", "Дроммели"))
                                      : own_.name});
    });
    // Joins the local addresses with ", ", e.g. "a, b"; with none, a fixed phrase stands in.
    std::string addresses;
    for (const std::string& a : network_->addresses())
        addresses += (addresses.empty() ? "" : ", ") + a;
    status(ui::translated(QT_TRANSLATE_NOOP("Drommel", "Ждём соперника. Адрес: %1, порт %2 (UDP)"),
                          {addresses.empty()
                               ? ui::translated(QT_TRANSLATE_NOOP("Drommel", "этот компьютер"))
                               : addresses,
                           std::to_string(port)}));
    return true;
}

bool NetworkGame::join(const std::string& text) {
    forget();
    if (!network_) {
        status(ui::translated(QT_TRANSLATE_NOOP("Drommel", "Сеть недоступна")));
        return false;
    }
    std::string error;
    const auto address = parseAddress(text, error);
    if (!address) {
        status(error);
        return false;
    }
    // The guest is side 1, the right cannon.
    side_ = 1;
    network_->events.connected = [this] { connected(); };
    network_->events.received = [this](const std::uint8_t* d, std::size_t n) { received(d, n); };
    network_->events.disconnected = [this] { disconnected(); };
    network_->events.tick = [this] { serve(); };
    // Only the guest listens for a failed call: it closes the network and shows the reason.
    network_->events.failed = [this](const std::string& why) {
        stop();
        status(why);
    };
    if (!network_->join(address->host, address->port, error)) {
        status(error);
        return false;
    }
    // open_ and the link come only after the call went out, so a refused call leaves stop() merely
    // to stop looking.
    open_ = true;
    link_ = std::make_unique<Link>(*network_);
    status(ui::translated(QT_TRANSLATE_NOOP("Drommel", "Подключаемся к %1:%2..."),
                          {address->host, std::to_string(address->port)}));
    return true;
}

// An open network is closed; otherwise only a search from lookForGames() is stopped. open_ ends
// false either way, which serve() checks before booking another tick.
void NetworkGame::stop() {
    if (network_ && open_)
        network_->close();
    else if (network_)
        network_->stopLooking();
    open_ = false;
}

// The session's quit sends a reliable Bye before stop() closes the socket, so this order is
// needed.
void NetworkGame::leave() {
    if (session_)
        session_->quit();
    stop();
}

void NetworkGame::lookForGames() {
    // Taken here too, since a search may start before any host() or join(); a null network makes
    // this do nothing.
    network_ = game_.rt.network;
    if (!network_)
        return;
    network_->events.found = [this](const std::string& address, const std::uint8_t* d,
                                    std::size_t n) {
        const Decoded answer = decode(d, n);
        // Only a well-formed Here reaches onFound; other answers are dropped silently.
        if (const auto* here = std::get_if<Here>(&answer.message); answer.ok() && here && onFound)
            onFound(address, here->port, here->name);
    };
    network_->lookForGames(kDiscoveryPort, encode(Query{}));
}

void NetworkGame::connected() {
    // A connection while a meeting is still going is ignored; a new Session starts only when there
    // is none or the last one has ended.
    if (session_ && session_->ending() == Ending::kNone)
        return;
    status(ui::translated(QT_TRANSLATE_NOOP("Drommel", "Соперник найден")));
    // The battle's frames come on the network's tick, never at an idle screen.
    network_->setTicking(true);
    HostTerms terms;
    // The seed mixes the system clock with the network clock; only the host's seed reaches the
    // battle, as the guest plays by the host's Start.
    terms.seed = static_cast<std::uint64_t>(game_.rt.system.clockMs()) * 0x9E3779B97F4A7C15ull ^
                 static_cast<std::uint64_t>(network_->nowMs());
    terms.bonus = game_.frmStart.Bonus;
    terms.bonusDelay = game_.frmStart.BFreq;
    // The Session sends this player's hello from its constructor and later calls begin() and
    // ended() back.
    session_ = std::make_unique<Session>(
        *link_, side_, own_, terms, network_->nowMs(),
        [this](const Start& t, const Hello& other) { return begin(t, other); },
        [this](Ending why) { ended(why); });
}

void NetworkGame::received(const std::uint8_t* data, std::size_t size) {
    // Packets before any connection are dropped.
    if (!session_)
        return;
    session_->receive(decode(data, size), network_->nowMs());
    // The keys a waiting frame lacked may have come: it runs now, not at the next tick.
    serve();
}

void NetworkGame::disconnected() {
    if (session_) {
        // In a meeting the loss becomes an ending through the session, which reaches ended().
        session_->lost();
        return;
    }
    // The call was never answered.
    stop();
    status(ui::translated(QT_TRANSLATE_NOOP("Drommel", "Не удалось подключиться")));
}

void NetworkGame::serve() {
    if (!session_)
        return;
    // service() may end the session, and ended() then closes the network; hence open_ is checked
    // before another tick. nextDueMs() gives -1 when nothing is due, and then no tick is booked.
    session_->service(network_->nowMs());
    // The next tick when the next frame is due: a frame late by a beat's fraction would add
    // that much to every key's way to the screen.
    if (session_ && open_)
        if (const std::int64_t due = session_->nextDueMs(network_->nowMs()); due >= 0)
            network_->tickAt(due);
}

ui::Picture NetworkGame::picture(const std::vector<std::uint8_t>& bytes, int edge) {
    // Read by the same bounded reader as a cannon file's pictures; a cannon never invisible.
    ui::Picture p;
    if (!bytes.empty())
        p = ui::Picture::fromBytes(std::string(bytes.begin(), bytes.end()),
                                   cannons::kMaxCannonPicturePx);
    // Empty or unreadable bytes fall back to the design's picture: edge 0, the left cannon facing
    // right, takes cannonRight; edge 1 takes cannonLeft.
    if (!p) {
        battle::BattlePictures& design = game_.frmGam.pictures();
        p = edge == 0 ? design.cannonRight : design.cannonLeft;
    }
    return p;
}

Lockstep::Hooks NetworkGame::begin(const Start& terms, const Hello& other) {
    // The host is always on the left: for side 0 this player's hello is the left one, for side 1
    // the other's.
    const Hello& left = side_ == 0 ? own_ : other;
    const Hello& right = side_ == 0 ? other : own_;
    // A fresh clock for each battle; forget() gives the game back the runtime's scheduler before
    // this clock goes.
    clock_ = std::make_unique<VirtualClock>();
    battle_ = std::make_unique<NetworkBattle>(game_, *clock_, game_.rt.keys);
    return battle_->begin(
        terms, picture(left.facingRight, 0), picture(right.facingLeft, 1),
        [this] {
            if (session_)
                session_->quit();
        },
        side_);
}

void NetworkGame::ended(Ending why) {
    // The other side hears of the end at once; the socket goes with the battle.
    stop();
    // The figures are printed only when a lockstep began, that is when a battle ran.
    if (const Lockstep* l = session_ ? session_->lockstep() : nullptr)
        // One line for whoever wants to know how the network held up (the benchmark does).
        std::fprintf(stderr,
                     "drommel: network battle: %u frames, %lld stalls over 150 ms, longest wait "
                     "%lld ms, input delay %d ms\n",
                     l->frames(), l->stalls(), static_cast<long long>(l->longestWaitMs()),
                     l->inputDelay() * kFrameMs);
    // The session's own text comes first; without a battle it goes to the status line, and an
    // empty text shows nothing.
    const std::string text = session_ ? session_->message() : endingMessage(why);
    if (battle_)
        battle_->end(why, text);
    else if (!text.empty())
        status(text);
}

} // namespace net
