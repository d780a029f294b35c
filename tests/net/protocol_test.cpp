// The messages between two games: each kind goes through and back unchanged, and every way a
// packet can be wrong is refused with its reason, never half read.
#include "net/protocol.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using net::Refusal;
using Bytes = std::vector<std::uint8_t>;

// Builds the four-byte head every packet starts with: the two letters, the protocol number (ours
// unless given) and the kind.
Bytes head(std::uint8_t kind, std::uint8_t protocol = net::kProtocol) {
    return {'D', 'M', protocol, kind};
}
// Writes the low 16 bits, low byte first, so 0x0123 becomes 0x23, 0x01; anything above 16 bits is
// dropped without notice.
void put16(Bytes& b, std::size_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
// Writes all 32 bits low byte first: 7 becomes 07 00 00 00.
void put32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
// A text field is its byte count as two bytes, then the bytes with no terminator: "0.4.0" becomes
// 05 00 followed by the five characters.
void field(Bytes& b, const std::string& s) {
    put16(b, s.size());
    b.insert(b.end(), s.begin(), s.end());
}
// A hello made by hand, so that its fields may break their bounds.
Bytes hello(const std::string& version, const std::string& name, std::size_t right = 3,
            std::size_t left = 3) {
    // Kind 1 in the field order the decoder reads it: version, name, the right-facing picture,
    // then the left-facing one, each length-prefixed.
    Bytes b = head(1);
    field(b, version);
    field(b, name);
    field(b, std::string(right, 'R'));
    field(b, std::string(left, 'L'));
    return b;
}
// Kind 2: eight bytes 0 to 7 fill the first field, then the delay byte, then 1 and 3 as 16-bit
// values; only the delay varies, so tests can probe its bounds.
Bytes start(std::uint8_t delay) {
    Bytes b = head(2);
    for (int i = 0; i < 8; ++i)
        b.push_back(static_cast<std::uint8_t>(i));
    b.push_back(delay);
    put16(b, 1);
    put16(b, 3);
    return b;
}
// Kind 3: 7 and the first frame number as 32-bit values, a count byte, then the key bytes. The
// count is passed apart from `keys` so the two can disagree, as in "fewer keys than counted".
Bytes inputs(std::uint32_t first, std::vector<std::uint8_t> keys, std::size_t count) {
    Bytes b = head(3);
    put32(b, 7);
    put32(b, first);
    b.push_back(static_cast<std::uint8_t>(count));
    b.insert(b.end(), keys.begin(), keys.end());
    return b;
}
// Takes `b` by value, so the caller's packet is left as it was.
Bytes with(Bytes b, std::initializer_list<std::uint8_t> more) {
    b.insert(b.end(), more);
    return b;
}

// Exactly at the picture bound, so the round trips below carry the largest picture the decoder
// accepts.
const Bytes kBigPicture(net::kMaxPictureBytes, 0xAB);

// One of each kind, the hello at its bounds.
std::vector<net::Message> everyKind() {
    // Covers each kind once or more, with empty values and extremes: the hello with every field at
    // its bound, the most frames of keys, and first frame numbers near the top of the 32-bit
    // range.
    return {
        net::Hello{"0.3.0", "Единорог", kBigPicture, {1, 2, 3}},
        net::Hello{std::string(net::kMaxVersionBytes, '9'),
                   std::string(net::kMaxNameBytes, 'x'),
                   {},
                   kBigPicture},
        net::Hello{},
        net::Start{0x0123456789ABCDEFull, 3, 1, 3},
        net::Start{~0ull, std::uint8_t{net::kMaxInputDelay}, -1, 32767},
        net::Inputs{5, 9, {0, 1, 2, 4, 7, 8, 15}},
        net::Inputs{0, 0, {}},
        net::Inputs{~0u, ~0u - 64, Bytes(64, 7)},
        net::Checksum{1200, 0xFEEDFACECAFEBEEFull},
        net::Bye{net::Bye::kQuit},
        net::Bye{net::Bye::kBusy},
        net::Query{},
        net::Here{27960, "Единорог у Пети"},
        net::Here{65535, ""},
    };
}

// Even the hello with every field at its bound must fit in `kMaxPacketBytes`.
TEST(Protocol, EveryKindComesBackAsItWasSent) {
    for (const net::Message& m : everyKind()) {
        const Bytes bytes = net::encode(m);
        EXPECT_LE(bytes.size(), net::kMaxPacketBytes);
        const net::Decoded d = net::decode(bytes);
        ASSERT_TRUE(d.ok()) << "kind " << m.index();
        EXPECT_EQ(d.message, m) << "kind " << m.index();
    }
}

// Every prefix from 1 byte up is tried; length 0 is left out because an empty packet is refused as
// `kEmpty` instead. One extra zero byte turns a whole message into `kTrailing`.
TEST(Protocol, EveryCutShortMessageIsTruncatedAndEveryLongerOneHasTrailingBytes) {
    for (const net::Message& m : everyKind()) {
        const Bytes bytes = net::encode(m);
        for (std::size_t n = 1; n < bytes.size(); ++n)
            ASSERT_EQ(net::decode(bytes.data(), n).refusal, Refusal::kTruncated)
                << "kind " << m.index() << " cut to " << n << " bytes";
        EXPECT_EQ(net::decode(with(bytes, {0})).refusal, Refusal::kTrailing) << m.index();
    }
}

// The encoder throws for the same over-bound name and the same 65 frames of keys that the decoder
// refuses as `kOutOfRange`.
TEST(Protocol, EncodingRefusesWhatDecodingWould) {
    EXPECT_THROW(net::encode(net::Hello{"v", std::string(net::kMaxNameBytes + 1, 'x'), {}, {}}),
                 std::length_error);
    EXPECT_THROW(net::encode(net::Inputs{0, 0, Bytes(65, 0)}), std::length_error);
}

// `what` names the case in the failure output; `refusal` is the reason `decode` must give.
struct Malformed {
    const char* what;
    Bytes bytes;
    Refusal refusal;
};

TEST(Protocol, MalformedPacketsAreRefusedWithTheirReason) {
    // The tab makes this name contain a control character.
    const std::string ctl = "a\tb";
    // Order of checks shown here: an empty packet comes before anything else, then the length,
    // then the head, then the kind, then the fields. Inputs under another protocol are `kNotOurs`,
    // not `kOtherProtocol`. In the kind-8 cases, the bytes after the head are a 16-bit port (0 in
    // the first case), then a length-prefixed name. A name length of 0x0201, or 513, is over the
    // bound. A length of 20 with one byte behind it is truncated, not over the bound.
    const Malformed cases[] = {
        {"empty", {}, Refusal::kEmpty},
        {"one byte over the largest hello", Bytes(net::kMaxPacketBytes + 1, 'D'),
         Refusal::kTooLong},
        {"another program's bytes", {'G', 'E', 'T', ' ', '/'}, Refusal::kNotOurs},
        {"one byte, not ours", {0}, Refusal::kNotOurs},
        {"half a head", {'D', 'M', net::kProtocol}, Refusal::kTruncated},
        {"a hello of another protocol", with(head(1, net::kProtocol + 1), {0, 0}),
         Refusal::kOtherProtocol},
        {"inputs of another protocol", with(head(3, 0), {1}), Refusal::kNotOurs},
        {"kind 0", head(0), Refusal::kUnknownKind},
        {"kind 9", head(9), Refusal::kUnknownKind},
        {"a host on port 0", with(head(8), {0, 0, 0, 0}), Refusal::kOutOfRange},
        {"a host named over the bound", with(with(head(8), {1, 0}), {0x01, 0x02}),
         Refusal::kOutOfRange},
        {"a host named with a control character", with(with(head(8), {1, 0}), {1, 0, 7}),
         Refusal::kBadText},
        {"a question with more to it", with(head(7), {0}), Refusal::kTrailing},
        {"kind 255", head(255), Refusal::kUnknownKind},
        {"version over its bound", hello(std::string(net::kMaxVersionBytes + 1, '1'), "n"),
         Refusal::kOutOfRange},
        {"name over its bound", hello("1", std::string(net::kMaxNameBytes + 1, 'n')),
         Refusal::kOutOfRange},
        {"picture facing right over its bound", hello("1", "n", net::kMaxPictureBytes + 1),
         Refusal::kOutOfRange},
        {"picture facing left over its bound", hello("1", "n", 0, net::kMaxPictureBytes + 1),
         Refusal::kOutOfRange},
        {"a length beyond the packet", with(head(1), {20, 0, 'x'}), Refusal::kTruncated},
        {"a control character in the name", hello("1", ctl), Refusal::kBadText},
        {"a control character in the version", hello("1\n", "n"), Refusal::kBadText},
        {"delete in the name", hello("1", "a\x7F"), Refusal::kBadText},
        {"an overlong slash", hello("1", "\xC0\xAF"), Refusal::kBadText},
        {"an overlong three-byte form", hello("1", "\xE0\x80\xAF"), Refusal::kBadText},
        {"a lone continuation byte", hello("1", "a\x80"), Refusal::kBadText},
        {"a surrogate", hello("1", "\xED\xA0\x80"), Refusal::kBadText},
        {"beyond U+10FFFF", hello("1", "\xF4\x90\x80\x80"), Refusal::kBadText},
        {"a byte never in UTF-8", hello("1", "\xF5\x80\x80\x80"), Refusal::kBadText},
        {"a sequence cut at the end", hello("1", "ab\xD0"), Refusal::kBadText},
        {"a C1 control", hello("1", "\xC2\x85"), Refusal::kBadText},
        {"input delay 0", start(0), Refusal::kOutOfRange},
        {"input delay over a second", start(net::kMaxInputDelay + 1), Refusal::kOutOfRange},
        {"65 frames of keys", inputs(0, Bytes(65, 0), 65), Refusal::kOutOfRange},
        {"a key bit no player has", inputs(0, {1, 16}, 2), Refusal::kOutOfRange},
        {"keys of every bit", inputs(0, {0xFF}, 1), Refusal::kOutOfRange},
        {"frames past the last frame number", inputs(~0u - 1, {0, 0}, 2), Refusal::kOutOfRange},
        {"fewer keys than counted", inputs(0, {1, 2}, 3), Refusal::kTruncated},
        {"kind 5, a pause of its own once, never used again", with(head(5), {1, 0, 0, 0, 1}),
         Refusal::kUnknownKind},
        {"a reason to leave nobody knows", with(head(6), {net::Bye::kReasonCount}),
         Refusal::kOutOfRange},
        {"a bye without its reason", head(6), Refusal::kTruncated},
        {"a checksum without its hash", with(head(4), {1, 0, 0, 0}), Refusal::kTruncated},
    };
    // Each case is decoded on its own, so one wrong refusal does not hide the others.
    for (const Malformed& c : cases)
        EXPECT_EQ(net::decode(c.bytes).refusal, c.refusal) << c.what;
}

// Every protocol's hello starts with the game's version: read when it is whole and plain.
TEST(Protocol, AHelloOfAnotherProtocolSaysWhichOneAndItsVersionWhenReadable) {
    struct Case {
        const char* what;
        Bytes bytes;
        std::string version;
    };
    // Sets the protocol byte to 9, so a hello we could read becomes another protocol's.
    const auto renumbered = [](Bytes b) {
        b[2] = 9;
        return b;
    };
    // Three 0xFF bytes follow the version, standing for whatever that protocol sends next; only
    // the first field is read, so "0.4.0" is still found.
    Bytes later = head(1, 9);
    field(later, "0.4.0");
    later.insert(later.end(), {0xFF, 0xFF, 0xFF}); // whatever that protocol says next
    // Dropping the last byte leaves the version field shorter than its length says, so no version
    // is given.
    Bytes cut = head(1, 9);
    field(cut, "0.4.0");
    cut.resize(cut.size() - 1);
    const Case cases[] = {
        {"a version and more", later, "0.4.0"},
        {"a hello as ours", renumbered(hello("1.0", "n")), "1.0"},
        {"no version", with(head(1, 9), {0, 0}), ""},
        {"no field at all", head(1, 9), ""},
        {"a version cut short", cut, ""},
        {"a version over its bound",
         [] {
             // One byte over the version bound: the version is not read, though the refusal stays
             // `kOtherProtocol`.
             Bytes b = head(1, 9);
             field(b, std::string(net::kMaxVersionBytes + 1, '1'));
             return b;
         }(),
         ""},
        {"a version with a control character", with(with(head(1, 9), {2, 0}), {'1', 7}), ""},
    };
    // Whatever happens to the version, the refusal and the foreign protocol number 9 are reported.
    for (const Case& c : cases) {
        const net::Decoded d = net::decode(c.bytes);
        EXPECT_EQ(d.refusal, Refusal::kOtherProtocol) << c.what;
        EXPECT_EQ(d.protocol, 9) << c.what;
        EXPECT_EQ(d.version, c.version) << c.what;
    }
    // Anything but a hello of another protocol is noise, its version never read.
    Bytes bye = head(6, 9);
    // This is a bye (kind 6), not a hello, so the version-shaped field behind it is never read.
    field(bye, "0.4.0");
    EXPECT_EQ(net::decode(bye).refusal, Refusal::kNotOurs);
    EXPECT_EQ(net::decode(bye).version, "");
}

} // namespace
