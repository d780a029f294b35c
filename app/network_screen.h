#pragma once
// The network screen "Дроммели: MultPlay": host a battle and wait for the friend, or join
// one at the friend's address; each player's own cannon.
#include "ui/model/controls.h"
#include "ui/model/dialog_controls.h"
#include "ui/model/form.h"
#include "ui/model/scene.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Game;
namespace net {
class NetworkGame;
}

struct NetworkObjects {
    explicit NetworkObjects(ui::Form& f);
    ui::RoundButton cmdHost, cmdJoin;
    ui::Label lblStatus;
    ui::Label lblGames;
    ui::ListBox lstGames;
    ui::PushButton cmdFind;
    ui::Label lblKav;
    ui::PictureBox pctKav;
    ui::PushButton cmdBrw;
    ui::RoundButton cmdBack;
};

class NetworkScreen : public ui::FormOf<NetworkObjects> {
public:
    explicit NetworkScreen(Game& game);
    ~NetworkScreen() override;

    // What "Создать игру" and "Подключиться" do, also from the command line.
    void hostGame(std::uint16_t port);
    void joinGame(const std::string& address);
    net::NetworkGame& network() { return *network_; }

protected:
    void onLoad() override;

private:
    void pickOwnCannon();
    Game& game_;
    std::unique_ptr<net::NetworkGame> network_;
    std::string lastAddress_;
    struct Found {
        std::string address;
        std::uint16_t port;
    };
    std::vector<Found> found_; // the games listed, in the list's order
    std::string status_;
    ui::Picture ownPicture_;
};
