#pragma once
// A network battle from the network screen's buttons to the main menu: hosting or joining
// over the runtime's network, the meeting of the two games, the battle on a clock of its own,
// and the end. The network is open only from host() or join() until the battle ends or stop().
#include "net/lockstep.h"
#include "net/network_battle.h"
#include "net/protocol.h"
#include "net/session.h"
#include "ui/headless/virtual_clock.h"
#include "ui/model/network.h"

#include <functional>
#include <memory>
#include <string>

class Game;

namespace net {

class NetworkGame {
public:
    explicit NetworkGame(Game& game);
    ~NetworkGame();

    // This player's cannon: its name and its two pictures as in its file (the left edge's
    // first). Pictures over the bound are not sent: the other side shows the default cannon.
    void setOwnCannon(const std::string& name, const std::string& forLeftEdge,
                      const std::string& forRightEdge);

    // Waits for a guest on `port`; false (with the reason told) when the port cannot be had.
    bool host(std::uint16_t port);
    // Calls the host at `address` ("name", "name:port"); false when it cannot even try.
    bool join(const std::string& address);
    // Closes the network quietly (the screen is left before any battle).
    void stop();
    // This player leaves the program: the other side of a battle hears of it at once.
    void leave();
    // Asks the local networks who hosts a battle; each answer comes to onFound. Stops at
    // stop(), host() or join().
    void lookForGames();
    bool open() const { return open_; }

    // What the network screen shows: waiting, the addresses, what went wrong.
    std::function<void(const std::string&)> onStatus;
    std::function<void(const std::string& address, std::uint16_t port, const std::string& name)>
        onFound;

private:
    class Link;
    void status(const std::string& text);
    void forget(); // what the last meeting left
    void connected();
    void received(const std::uint8_t* data, std::size_t size);
    void disconnected();
    void serve(); // on a tick or a packet: runs what is due, asks for the tick when more will be
    Lockstep::Hooks begin(const Start& terms, const Hello& other);
    void ended(Ending why);
    ui::Picture picture(const std::vector<std::uint8_t>& bytes, int edge);

    Game& game_;
    ui::Network* network_ = nullptr; // the runtime's, taken at each host() or join()
    std::unique_ptr<Link> link_;
    int side_ = 0;
    bool open_ = false;
    std::uint16_t port_ = 0; // hosting on it
    Hello own_;
    std::unique_ptr<VirtualClock> clock_;
    std::unique_ptr<NetworkBattle> battle_;
    std::unique_ptr<Session> session_;
};

} // namespace net
