/*
 * Runs one meeting of two games from the first hello to the end. The constructor sends this side's
 * hello; receive() checks the other's version, then the host sends its Start, and both sides begin
 * on those terms, after which a Lockstep takes every later message. service() watches for silence
 * and for a checksum mismatch. Every ending goes once through end() to the owner's callback, and
 * endingMessage() turns an ending into the text shown.
 */
#include "net/session.h"

#include "ui/model/texts.h"

namespace net {

std::string endingMessage(Ending e, const std::string& theirVersion,
                          const std::string& ownVersion) {
    switch (e) {
    case Ending::kPeerQuit:
        return ui::translated(QT_TRANSLATE_NOOP("Drommel", "Соперник вышел из боя"));
    case Ending::kLost:
        return ui::translated(QT_TRANSLATE_NOOP("Drommel", "Соединение потеряно"));
    case Ending::kMismatch:
        return ui::translated(
            QT_TRANSLATE_NOOP("Drommel", "Бой на двух компьютерах разошёлся: сверка не сошлась"));
    case Ending::kOtherVersion:
        // Both versions are named only when both are known and differ; a foreign protocol's hello
        // may carry none.
        if (!theirVersion.empty() && !ownVersion.empty() && theirVersion != ownVersion)
            return ui::translated(
                QT_TRANSLATE_NOOP("Drommel", "У соперника другая версия игры: %1 (у вас %2)"),
                {theirVersion, ownVersion});
        return ui::translated(QT_TRANSLATE_NOOP("Drommel", "У соперника другая версия игры"));
    case Ending::kBusy:
        return ui::translated(QT_TRANSLATE_NOOP("Drommel", "Там уже идёт бой с другим соперником"));
    // No text for no ending or for this player's own quit.
    case Ending::kNone:
    case Ending::kQuit:
        break;
    }
    return {};
}

Session::Session(Link& link, int side, const Hello& own, HostTerms terms, std::int64_t nowMs,
                 Begin begin, End end)
    : link_(link), side_(side), terms_(terms), ownVersion_(own.version), onBegin_(std::move(begin)),
      onEnd_(std::move(end)), lastHeard_(nowMs) {
    // The hello goes out at once, reliably.
    link_.send(own, true);
}

void Session::receive(const Decoded& d, std::int64_t nowMs) {
    if (ending_ != Ending::kNone)
        return;
    // Another protocol shows in the other side's hello; once in battle it is only noise.
    if (d.refusal == Refusal::kOtherProtocol && !started()) {
        // The version read from a foreign hello, possibly empty.
        otherVersion(d.version);
        return;
    }
    if (!d.ok())
        return; // noise: dropped, and no sign of life either
    lastHeard_ = nowMs;
    if (const auto* bye = std::get_if<Bye>(&d.message)) {
        // decode() keeps the reason under kReasonCount, so the index stays within these four, in
        // Bye::Reason's order.
        const Ending why[] = {Ending::kPeerQuit, Ending::kOtherVersion, Ending::kMismatch,
                              Ending::kBusy};
        end(why[bye->reason]);
    } else if (const auto* hello = std::get_if<Hello>(&d.message)) {
        if (theirHello_ || started())
            return; // said once is enough
        // Another version may play by other rules: the two never meet in a battle.
        if (hello->version != ownVersion_) {
            otherVersion(hello->version);
            return;
        }
        theirHello_ = std::make_unique<Hello>(*hello);
        if (side_ == 0) {
            // The guest is here: the host's terms, with an input delay for the measured trip.
            const int trip = link_.roundTripMs();
            // inputDelayFor() turns the measured round trip into frames of delay.
            const Start terms{terms_.seed, static_cast<std::uint8_t>(inputDelayFor(trip)),
                              terms_.bonus, terms_.bonusDelay};
            link_.send(terms, true);
            // The guest starts when the terms arrive, half a round trip from now.
            begin(terms, nowMs + trip / 2);
        } else if (pendingStart_) {
            // A Start that came before the hello was kept in pendingStart_ until now.
            begin(*pendingStart_, nowMs);
        }
    } else if (const auto* start = std::get_if<Start>(&d.message)) {
        // Only the guest takes terms, and only the first.
        if (side_ == 0 || started() || pendingStart_)
            return;
        if (theirHello_)
            begin(*start, nowMs);
        else
            pendingStart_ = std::make_unique<Start>(*start);
    } else if (lockstep_) {
        // Before the battle begins, other messages are dropped, though they still count as signs
        // of life.
        lockstep_->receive(d.message);
    }
}

void Session::otherVersion(std::string theirs) {
    theirVersion_ = std::move(theirs);
    link_.send(Bye{Bye::kOtherVersion}, true);
    end(Ending::kOtherVersion);
}

void Session::begin(const Start& terms, std::int64_t startMs) {
    // theirHello_ is set on both paths that reach here.
    Lockstep::Hooks hooks = onBegin_(terms, *theirHello_);
    lockstep_ =
        std::make_unique<Lockstep>(link_, side_, terms.inputDelay, startMs, std::move(hooks));
}

void Session::service(std::int64_t nowMs) {
    if (ending_ != Ending::kNone)
        return;
    // A silence over kSilenceMs since the last well-formed packet ends the meeting as lost.
    if (nowMs - lastHeard_ > kSilenceMs) {
        end(Ending::kLost);
        return;
    }
    if (!lockstep_)
        return;
    lockstep_->service(nowMs);
    if (lockstep_->mismatch()) {
        link_.send(Bye{Bye::kMismatch}, true);
        end(Ending::kMismatch);
    }
}

std::int64_t Session::nextDueMs(std::int64_t nowMs) const {
    return lockstep_ && ending_ == Ending::kNone ? lockstep_->nextDueMs(nowMs) : -1;
}

void Session::lost() {
    end(Ending::kLost);
}

void Session::quit() {
    if (ending_ != Ending::kNone)
        return;
    link_.send(Bye{Bye::kQuit}, true);
    end(Ending::kQuit);
}

void Session::end(Ending e) {
    // Only the first ending counts; later ones do not reach the callback.
    if (ending_ != Ending::kNone)
        return;
    ending_ = e;
    if (onEnd_)
        onEnd_(e);
}

} // namespace net
