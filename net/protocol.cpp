/*
 * Turns the protocol's messages into packets and back. encode() writes the "DM" head, the protocol
 * number and the kind, then each field through Writer, little-endian, with length-prefixed byte
 * fields checked against their bounds. decode() checks the size and head first, and treats a
 * foreign protocol apart so that a hello's version can still be read. It then parses the body
 * through Reader, checks every value and text, and refuses trailing bytes. Each refusal comes back
 * as a Decoded holding its reason.
 */
#include "net/protocol.h"

#include <stdexcept>

namespace net {

namespace {

// Kind 5 was a pause of its own; a pause travels with the keys now, and 5 is not used again.
enum Kind : std::uint8_t {
    kHello = 1,
    kStart = 2,
    kInputs = 3,
    kChecksum = 4,
    kBye = 6,
    kQuery = 7,
    kHere = 8
};
// The first two bytes of every packet; a packet without them is not ours.
constexpr std::uint8_t kMagic0 = 'D', kMagic1 = 'M';

class Writer {
public:
    void u8(std::uint8_t v) { out.push_back(v); }
    // Least significant byte first: 0x1234 is written as 0x34, 0x12.
    void u16(std::uint16_t v) {
        for (int i = 0; i < 2; ++i)
            out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void u32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void u64(std::uint64_t v) {
        for (int i = 0; i < 8; ++i)
            out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    // A field over its bound throws std::length_error rather than being cut, so encode() never
    // sends what decode() would refuse; every bound here fits the 16-bit length prefix.
    template <class Bytes> void bytes(const Bytes& b, std::size_t bound) {
        if (b.size() > bound)
            throw std::length_error("a field over its bound");
        u16(static_cast<std::uint16_t>(b.size()));
        out.insert(out.end(), b.begin(), b.end());
    }
    std::vector<std::uint8_t> out;
};

// Reads fields until the first one that does not fit; then every later read fails too.
class Reader {
public:
    Reader(const std::uint8_t* p, std::size_t n) : p_(p), end_(p + n) {}
    bool u8(std::uint8_t& v) {
        if (!take(1))
            return false;
        // p_[-1] is the byte take() just stepped over.
        v = p_[-1];
        return true;
    }
    template <class T> bool little(T& v) {
        // The start is kept before take() moves on; bytes 0x34, 0x12 give 0x1234 for a 16-bit
        // value.
        const std::uint8_t* at = p_;
        if (!take(sizeof(T)))
            return false;
        v = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i)
            v |= static_cast<T>(static_cast<T>(at[i]) << (8 * i));
        return true;
    }
    // A length-prefixed field; a length over the bound is refused before anything is copied.
    template <class Bytes> bool bytes(Bytes& b, std::size_t bound) {
        std::uint16_t n = 0;
        if (!little(n))
            return false;
        if (n > bound) {
            // Tells fieldRefusal() to report kOutOfRange rather than kTruncated.
            overBound = true;
            return false;
        }
        if (!take(n))
            return false;
        // Copies the n bytes just taken.
        b.assign(p_ - n, p_);
        return true;
    }
    bool atEnd() const { return p_ == end_; }
    bool overBound = false;

private:
    bool take(std::size_t n) {
        // The remaining length is checked before moving, so a read never passes end_ and a failed
        // read leaves the position where it was.
        if (static_cast<std::size_t>(end_ - p_) < n)
            return false;
        p_ += n;
        return true;
    }
    const std::uint8_t* p_;
    const std::uint8_t* end_;
};

// Plain UTF-8: well-formed sequences of the shortest form, no surrogates, no control
// characters (a name is shown on the screen as it is).
bool plainText(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        // more counts continuation bytes; lead bytes 0xC0, 0xC1 and 0xF5 upward are refused
        // outright, as they could only start an overlong or out-of-range sequence.
        int more = 0;
        std::uint32_t cp = 0;
        if (c < 0x80) {
            // In ASCII only C0 controls and DEL are refused.
            if (c < 0x20 || c == 0x7F)
                return false;
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // The sequence needs bytes i through i + more, so i + more must lie inside the string.
        if (i + more >= s.size())
            return false;
        for (int k = 1; k <= more; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80)
                return false;
            // Example: 0xC3 0xA9 gives (0x03 << 6) | 0x29 = 0xE9.
            cp = (cp << 6) | (d & 0x3F);
        }
        // least[more] is the smallest code point needing that many bytes: 0xE0 0x80 0x80 decodes
        // to 0, under 0x800, and is refused as overlong. C1 controls, 0x80 to 0x9F, are refused
        // too.
        const std::uint32_t least[] = {0, 0x80, 0x800, 0x10000};
        if (cp < least[more] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) ||
            (cp >= 0x80 && cp < 0xA0))
            return false;
        i += more + 1;
    }
    return true;
}

Refusal fieldRefusal(const Reader& r) {
    // A bytes() read fails either on a length over its bound or on running out of data; the flag
    // tells which.
    return r.overBound ? Refusal::kOutOfRange : Refusal::kTruncated;
}

Decoded refused(Refusal why) {
    Decoded d;
    d.refusal = why;
    return d;
}

} // namespace

std::vector<std::uint8_t> encode(const Message& m) {
    Writer w;
    w.u8(kMagic0);
    w.u8(kMagic1);
    w.u8(kProtocol);
    // After the head comes the kind byte, then the fields in the order decode() reads them.
    std::visit(
        [&w](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, Hello>) {
                w.u8(kHello);
                w.bytes(v.version, kMaxVersionBytes);
                w.bytes(v.name, kMaxNameBytes);
                w.bytes(v.facingRight, kMaxPictureBytes);
                w.bytes(v.facingLeft, kMaxPictureBytes);
            } else if constexpr (std::is_same_v<T, Start>) {
                w.u8(kStart);
                w.u64(v.seed);
                w.u8(v.inputDelay);
                // Signed values travel as their 16-bit pattern: -1 becomes 0xFFFF, and decode()
                // casts it back to -1.
                w.u16(static_cast<std::uint16_t>(v.bonus));
                w.u16(static_cast<std::uint16_t>(v.bonusDelay));
            } else if constexpr (std::is_same_v<T, Inputs>) {
                // The count travels in one byte, and decode() refuses more than
                // kMaxInputsPerPacket, so more throws here.
                if (v.keys.size() > kMaxInputsPerPacket)
                    throw std::length_error("too many frames in one packet");
                w.u8(kInputs);
                w.u32(v.ack);
                w.u32(v.first);
                w.u8(static_cast<std::uint8_t>(v.keys.size()));
                for (std::uint8_t k : v.keys)
                    w.u8(k);
            } else if constexpr (std::is_same_v<T, Checksum>) {
                w.u8(kChecksum);
                w.u32(v.frame);
                w.u64(v.hash);
            } else if constexpr (std::is_same_v<T, Bye>) {
                w.u8(kBye);
                w.u8(v.reason);
            } else if constexpr (std::is_same_v<T, Query>) {
                w.u8(kQuery);
            } else {
                // The last alternative is Here.
                w.u8(kHere);
                w.u16(v.port);
                w.bytes(v.name, kMaxNameBytes);
            }
        },
        m);
    return std::move(w.out);
}

Decoded decode(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return refused(Refusal::kEmpty);
    // kMaxPacketBytes is sized for the largest hello: head, two picture lengths, and every field
    // at its bound.
    if (size > kMaxPacketBytes)
        return refused(Refusal::kTooLong);
    // Under four bytes there is no whole head: a prefix of "DM" counts as truncated, anything else
    // as not ours; a lone 'D' is kTruncated, "DX" is kNotOurs.
    if (size < 4)
        return refused(data[0] == kMagic0 && (size < 2 || data[1] == kMagic1) ? Refusal::kTruncated
                                                                              : Refusal::kNotOurs);
    if (data[0] != kMagic0 || data[1] != kMagic1)
        return refused(Refusal::kNotOurs);
    const std::uint8_t protocol = data[2];
    const std::uint8_t kind = data[3];
    if (protocol != kProtocol) {
        // Only a hello says "another version"; anything else of another protocol is noise.
        Decoded d = refused(kind == kHello ? Refusal::kOtherProtocol : Refusal::kNotOurs);
        d.protocol = protocol;
        // Its first field is the game's version in every protocol; the rest is not ours to read.
        Reader r(data + 4, size - 4);
        // The version is kept only when readable, non-empty and plain text; otherwise
        // Decoded.version stays empty.
        if (std::string version; kind == kHello && r.bytes(version, kMaxVersionBytes) &&
                                 !version.empty() && plainText(version))
            d.version = std::move(version);
        return d;
    }
    // From here on the protocol is ours.
    Reader r(data + 4, size - 4);
    Decoded d;
    switch (kind) {
    case kHello: {
        Hello h;
        // The four fields are read in encode()'s order; the first failure stops the rest.
        if (!r.bytes(h.version, kMaxVersionBytes) || !r.bytes(h.name, kMaxNameBytes) ||
            !r.bytes(h.facingRight, kMaxPictureBytes) || !r.bytes(h.facingLeft, kMaxPictureBytes))
            return refused(fieldRefusal(r));
        if (!plainText(h.version) || !plainText(h.name))
            return refused(Refusal::kBadText);
        d.message = std::move(h);
        break;
    }
    case kStart: {
        Start s;
        std::uint16_t bonus = 0, delay = 0;
        // Start has fixed-size fields only, so any failure is truncation.
        if (!r.little(s.seed) || !r.u8(s.inputDelay) || !r.little(bonus) || !r.little(delay))
            return refused(Refusal::kTruncated);
        if (s.inputDelay < kMinInputDelay || s.inputDelay > kMaxInputDelay)
            return refused(Refusal::kOutOfRange);
        s.bonus = static_cast<std::int16_t>(bonus);
        s.bonusDelay = static_cast<std::int16_t>(delay);
        d.message = s;
        break;
    }
    case kInputs: {
        Inputs in;
        std::uint8_t count = 0;
        if (!r.little(in.ack) || !r.little(in.first) || !r.u8(count))
            return refused(Refusal::kTruncated);
        // The second test keeps first + count within 32 bits: first = UINT32_MAX - 1 with two keys
        // is refused.
        if (count > kMaxInputsPerPacket || in.first > UINT32_MAX - count)
            return refused(Refusal::kOutOfRange);
        in.keys.resize(count);
        for (std::uint8_t& k : in.keys)
            if (!r.u8(k))
                return refused(Refusal::kTruncated);
        for (std::uint8_t k : in.keys)
            if (k & ~kAllInputBits)
                return refused(Refusal::kOutOfRange);
        d.message = std::move(in);
        break;
    }
    case kChecksum: {
        Checksum c;
        if (!r.little(c.frame) || !r.little(c.hash))
            return refused(Refusal::kTruncated);
        d.message = c;
        break;
    }
    case kBye: {
        std::uint8_t reason = 0;
        if (!r.u8(reason))
            return refused(Refusal::kTruncated);
        // Keeps the reason inside the enum, which Session relies on when mapping it to an ending.
        if (reason >= Bye::kReasonCount)
            return refused(Refusal::kOutOfRange);
        d.message = Bye{static_cast<Bye::Reason>(reason)};
        break;
    }
    case kQuery:
        d.message = Query{};
        break;
    case kHere: {
        Here h;
        if (!r.little(h.port) || !r.bytes(h.name, kMaxNameBytes))
            return refused(fieldRefusal(r));
        // A port of zero cannot be called back, so it is refused.
        if (h.port == 0)
            return refused(Refusal::kOutOfRange);
        if (!plainText(h.name))
            return refused(Refusal::kBadText);
        d.message = std::move(h);
        break;
    }
    default:
        return refused(Refusal::kUnknownKind);
    }
    // Every kind must fill the whole packet; a Query with any body byte is refused here.
    if (!r.atEnd())
        return refused(Refusal::kTrailing);
    return d;
}

} // namespace net
