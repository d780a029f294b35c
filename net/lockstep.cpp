#include "net/lockstep.h"

#include <algorithm>

namespace net {

namespace {

// Keys may come this far ahead of the frame being run; anything further is not believed.
constexpr std::uint32_t kWindowFrames = 256;
// A frame later than this on top of its 50 ms counts as a stall.
constexpr std::int64_t kStallMs = 150;

} // namespace

int inputDelayFor(int roundTripMs) {
    // Half the round trip, 40 ms of jitter and one resend, rounded up to frames.
    const int needed = roundTripMs / 2 + 40 + kResendMs;
    return std::clamp((needed + kFrameMs - 1) / kFrameMs, 2, kMaxInputDelay);
}

Lockstep::Lockstep(Link& link, int side, int inputDelay, std::int64_t startMs, Hooks hooks)
    : link_(link), side_(side), delay_(static_cast<std::uint32_t>(inputDelay)), start_(startMs),
      hooks_(std::move(hooks)), own_(delay_, 0), theirs_(delay_, 0) {}

void Lockstep::receive(const Message& m) {
    if (const auto* in = std::get_if<Inputs>(&m)) {
        // Their acknowledgement: they have our keys up to in->ack. Those of frames not yet run
        // here stay for this side's own use.
        const std::uint32_t ownEnd = ownBase_ + static_cast<std::uint32_t>(own_.size());
        theirAck_ = std::max(theirAck_, std::min(in->ack, ownEnd));
        while (ownBase_ < std::min(theirAck_, next_)) {
            own_.pop_front();
            ++ownBase_;
        }
        for (std::size_t i = 0; i < in->keys.size(); ++i) {
            const std::uint32_t frame = in->first + static_cast<std::uint32_t>(i);
            if (frame < next_ || frame >= next_ + kWindowFrames)
                continue; // already run, or beyond belief
            const std::size_t at = frame - next_;
            if (theirs_.size() <= at)
                theirs_.resize(at + 1, -1);
            if (theirs_[at] < 0)
                theirs_[at] = in->keys[i];
        }
    } else if (const auto* c = std::get_if<Checksum>(&m)) {
        if (c->frame % kChecksumFrames != 0 || c->frame <= compared_ ||
            c->frame > next_ + kWindowFrames)
            return;
        theirSums_.emplace(c->frame, c->hash);
        while (theirSums_.size() > 64)
            theirSums_.erase(theirSums_.begin());
        compare(c->frame);
    }
}

void Lockstep::compare(std::uint32_t frame) {
    const auto own = ownSums_.find(frame);
    const auto theirs = theirSums_.find(frame);
    if (own == ownSums_.end() || theirs == theirSums_.end())
        return;
    if (own->second != theirs->second)
        mismatch_ = true;
    compared_ = std::max(compared_, frame);
    ++compares_;
    ownSums_.erase(own);
    theirSums_.erase(theirs);
}

void Lockstep::service(std::int64_t nowMs) {
    // A frame's own events may come back here (pending events run inside a battle's tick).
    if (busy_ || mismatch_)
        return;
    busy_ = true;
    for (int run = 0; run < kMaxCatchUpFrames && !mismatch_; ++run) {
        const std::int64_t due = start_ + static_cast<std::int64_t>(next_) * kFrameMs;
        if (nowMs < due || theirs_.empty() || theirs_.front() < 0)
            break;
        // This side's keys for the frame `delay_` ahead are read now, as the frame runs.
        own_.push_back(hooks_.readKeys() & kAllInputBits);
        const std::uint8_t ownKeys = own_[next_ - ownBase_];
        const auto theirKeys = static_cast<std::uint8_t>(theirs_.front());
        theirs_.pop_front();
        if (lastFrameAt_ >= 0) {
            const std::int64_t wait = nowMs - lastFrameAt_ - kFrameMs;
            longestWait_ = std::max(longestWait_, wait);
            if (wait > kStallMs)
                ++stalls_;
        }
        lastFrameAt_ = nowMs;
        if (side_ == 0)
            hooks_.runFrame(ownKeys, theirKeys);
        else
            hooks_.runFrame(theirKeys, ownKeys);
        ++next_;
        if (next_ % kChecksumFrames == 0) {
            const std::uint64_t sum = hooks_.checksum();
            ownSums_[next_] = sum;
            while (ownSums_.size() > 64)
                ownSums_.erase(ownSums_.begin());
            link_.send(Checksum{next_, sum}, true);
            compare(next_);
        }
        lastSent_ = -1'000'000; // the new keys go at once
    }
    busy_ = false;
    if (nowMs - lastSent_ >= kResendMs)
        sendKeys(nowMs);
}

std::int64_t Lockstep::nextDueMs(std::int64_t nowMs) const {
    const std::int64_t resend = lastSent_ + kResendMs;
    const std::int64_t frame = start_ + static_cast<std::int64_t>(next_) * kFrameMs;
    return frame > nowMs ? std::min(frame, resend) : resend;
}

void Lockstep::sendKeys(std::int64_t nowMs) {
    Inputs in;
    in.ack = next_;
    for (std::size_t i = 0; i < theirs_.size() && theirs_[i] >= 0; ++i)
        ++in.ack;
    in.first = std::max(ownBase_, theirAck_);
    const auto from = own_.begin() + static_cast<std::ptrdiff_t>(in.first - ownBase_);
    const auto count = std::min<std::ptrdiff_t>(own_.end() - from, kMaxInputsPerPacket);
    in.keys.assign(from, from + count);
    link_.send(in, false);
    lastSent_ = nowMs;
}

} // namespace net
