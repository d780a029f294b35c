#include "ui/pad/pad_service.h"

namespace ui {

PadService::PadService(Scheduler& scheduler)
    : menuPoll_(scheduler, kMenuPollMs, false), handover_(scheduler, kHandoverMs, false),
      retry_(scheduler, kRetryMs, false) {
    pads_.onPress = [this](std::int32_t code) {
        if (onPress)
            onPress(code, gameReads_);
    };
    menuPoll_.onTick([this] {
        read();
        if (settleReads_ > 0)
            --settleReads_;
        updateMenuPoll();
    });
    handover_.onTick([this] {
        handover_.setEnabled(false);
        gameReads_ = false;
        updateMenuPoll();
    });
    retry_.onTick([this] { start(); });
}

void PadService::start() {
    if (pads_.started())
        return;
    const SdlPads::Start outcome = pads_.start();
    retry_.setEnabled(outcome == SdlPads::Start::Busy);
    if (outcome != SdlPads::Start::Running)
        return;
    read();
    updateMenuPoll();
}

void PadService::watchDevices() {
    watch_.start([this] { devicesChanged(); });
    if (watch_.holdsJoystick())
        start();
}

void PadService::devicesChanged() {
    start();
    settleReads_ = kSettleMs / kMenuPollMs;
    read();
    updateMenuPoll();
}

void PadService::readForGame() {
    // With no pad connected a battle asks SDL nothing: a pad plugged in is noticed by the watch
    // on /dev/input, which has the pads read for a while.
    if (!pads_.started() || (pads_.connected() == 0 && settleReads_ == 0))
        return;
    if (settleReads_ > 0)
        --settleReads_;
    gameReads_ = true;
    read();
    menuPoll_.setEnabled(false);
    handover_.setInterval(kHandoverMs); // counts afresh from this poll
    handover_.setEnabled(true);
}

void PadService::read() {
    pads_.read();
}

void PadService::updateMenuPoll() {
    menuPoll_.setEnabled(pads_.started() && !gameReads_ &&
                         (pads_.connected() > 0 || settleReads_ > 0));
}

} // namespace ui
