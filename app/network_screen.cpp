/*
 * Drives the network screen, which forwards its clicks to a NetworkGame owned for the whole run
 * and shows what that object reports back. Status text is kept in status_, so it survives unloads
 * and is put back on each load. Found games are listed in the order kept in found_, which a click
 * on the list uses to join. Hosting and joining first make this screen current, so they also work
 * when called from outside it.
 */
#include "app/network_screen.h"

#include "app/cannon_picking.h"
#include "app/declare.h"
#include "app/main_menu.h"
#include "app/screens.h"
#include "battle/battle_screen.h"
#include "cannons/cannon_file.h"
#include "net/network_game.h"
#include "net/protocol.h"
#include "ui/model/runtime.h"
#include "ui/model/texts.h"

NetworkObjects::NetworkObjects(ui::Form& f)
    : cmdHost(f.controls(), "cmdHost", {3360, 3480, 2295, 615},
              QT_TRANSLATE_NOOP("Drommel", "Создать игру")),
      cmdJoin(f.controls(), "cmdJoin", {6240, 3480, 2295, 615},
              QT_TRANSLATE_NOOP("Drommel", "Подключиться")),
      lblStatus(f.scene(), {600, 4200, 10710, 375}, "", ui::Font{"Arial", 12, true},
                ui::RGB(192, 0, 0), ui::Align::Centre),
      lblGames(f.scene(), {3360, 4680, 5175, 300},
               QT_TRANSLATE_NOOP("Drommel", "Игры в локальной сети:"), ui::Font{"Arial", 10, true},
               ui::RGB(192, 0, 0)),
      lstGames(f.controls(), "lstGames", {3360, 4980, 3855, 855}),
      cmdFind(f.controls(), "cmdFind", {7320, 4980, 1215, 375},
              QT_TRANSLATE_NOOP("Drommel", "Искать")),
      lblKav(f.scene(), {3360, 6000, 2655, 495}, QT_TRANSLATE_NOOP("Drommel", "Своя пушка:"),
             ui::Font{"Arial", 20.25, true}, ui::RGB(192, 0, 0), ui::Align::Right),
      pctKav(f.controls(), "pctKav", {6120, 6000, 492, 492}),
      cmdBrw(f.controls(), "cmdBrw", {6680, 6120, 255, 255}, "..."),
      cmdBack(f.controls(), "cmdBack", {5160, 6840, 1575, 615}, "Back") {}

NetworkScreen::NetworkScreen(Game& game)
    : FormOf(game.rt, menuScreenDesign(QT_TRANSLATE_NOOP("Drommel", "Дроммели: MultPlay"),
                                       "backdrop_network.bmp")),
      game_(game), network_(std::make_unique<net::NetworkGame>(game)) {
    // The loaded() check matters: touching obj() on an unloaded screen would load it.
    network_->onStatus = [this](const std::string& text) {
        status_ = text;
        if (loaded())
            obj().lblStatus.setCaption(text);
    };
    network_->onFound = [this](const std::string& address, std::uint16_t port,
                               const std::string& name) {
        if (!loaded())
            return;
        // A game counts once per address and port. A reply for a pair already listed is dropped,
        // so list items and found_ entries stay one to one.
        for (const Found& f : found_)
            if (f.address == address && f.port == port)
                return; // heard on two networks, or asked twice
        found_.push_back({address, port});
        // Each item is the name, a dash, then the address and port joined by a colon.
        obj().lstGames.addItem(name + " — " + address + ":" + std::to_string(port));
    };
}

NetworkScreen::~NetworkScreen() = default;

void NetworkScreen::onLoad() {
    NetworkObjects& o = obj();
    o.lblStatus.setCaption(status_);
    // A side that chose no cannon plays the battle's own, never an invisible one.
    o.pctKav.setPicture(ownPicture_ ? ownPicture_ : game_.frmGam.pictures().cannonRight);
    o.cmdHost.onClick = [this] {
        game_.PlaySnd("sel.wav");
        hostGame(net::kDefaultPort);
    };
    o.cmdJoin.onClick = [this] {
        game_.PlaySnd("sel.wav");
        const std::string typed = runtime().dialogs.inputBox(
            ui::translated(
                QT_TRANSLATE_NOOP(
                    "Drommel",
                    "Адрес соперника: имя или IP-адрес, можно с портом (192.168.1.20:%1)"),
                {std::to_string(net::kDefaultPort)}),
            QT_TRANSLATE_NOOP("Drommel", "Подключиться"), lastAddress_);
        // An empty answer joins nothing; nor does one given after the screen was unloaded.
        if (!typed.empty() && loaded())
            joinGame(typed);
    };
    o.cmdBrw.onClick = [this] { pickOwnCannon(); };
    // The games hosted on the local networks: asked for now and at "Искать", picked from the list.
    found_.clear();
    o.cmdFind.onClick = [this] {
        game_.PlaySnd("sel.wav");
        found_.clear();
        obj().lstGames.clear();
        network_->lookForGames();
    };
    o.lstGames.onClick = [this] {
        const int i = obj().lstGames.listIndex();
        // Index -1, meaning no selection, or one past found_ joins nothing.
        if (i < 0 || i >= static_cast<int>(found_.size()))
            return;
        game_.PlaySnd("sel.wav");
        const Found f = found_[static_cast<std::size_t>(i)];
        joinGame(f.address + ":" + std::to_string(f.port));
    };
    network_->lookForGames();
    o.cmdBack.onClick = [this] {
        // Leaving by Back stops the network and forgets the status, so the next visit starts with
        // an empty label.
        network_->stop();
        status_.clear();
        game_.clickTo(game_.frmStart);
    };
}

void NetworkScreen::hostGame(std::uint16_t port) {
    // When called from the command line, this screen may not be current yet; SwitchForm shows it
    // before the network starts.
    if (game_.CurrentForm != this)
        game_.SwitchForm(*this);
    network_->host(port);
}

void NetworkScreen::joinGame(const std::string& address) {
    if (game_.CurrentForm != this)
        game_.SwitchForm(*this);
    // Remembered as the default answer in the next join box, also when the address came from the
    // list.
    lastAddress_ = address;
    network_->join(address);
}

void NetworkScreen::pickOwnCannon() {
    // As every "..." does; the stored pictures travel to the other side as they are.
    pickCannonFile(game_, *this, [this](const cannons::LoadedCannon& cannon) {
        // The name and both stored picture byte blocks go to the other side unchanged. Only the
        // left picture is kept here, for display and for the next load.
        network_->setOwnCannon(cannon.parts.PName, cannon.parts.leftBytes, cannon.parts.rightBytes);
        ownPicture_ = cannon.info.PicLeft;
        obj().pctKav.setPicture(ownPicture_);
    });
}
