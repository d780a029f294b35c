#pragma once
// What two games say to each other over the network. Every packet is one message: a
// four-byte head (the letters "DM", the protocol number, the message's kind) and its body,
// little-endian, every length and count bounded. decode() is the only way in: it takes any
// bytes from anyone and gives either a whole message or the reason it refused them.
//
// Kept by every protocol to come, so that games of any two protocols can still tell each other
// which versions they are: the head as above; kind 1 is the hello; the hello's first field is
// the game's version (a 16-bit length, then at most kMaxVersionBytes of UTF-8). A kind once
// used and given up stays reserved, never reused.
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace net {

// Raised whenever the bytes of any message change meaning.
constexpr std::uint8_t kProtocol = 1;
// Where a host listens unless told otherwise.
constexpr std::uint16_t kDefaultPort = 27960;
// Where a host answers the question "who hosts a battle here?" from its local networks.
constexpr std::uint16_t kDiscoveryPort = kDefaultPort + 1;

// Bounds of what a peer may send.
constexpr std::size_t kMaxVersionBytes = 32;
constexpr std::size_t kMaxNameBytes = 512; // 256 bytes of Windows-1251 become at most 512 of UTF-8
constexpr std::size_t kMaxPictureBytes = 32768;
constexpr std::size_t kMaxInputsPerPacket = 64;
constexpr int kMinInputDelay = 1;
constexpr int kMaxInputDelay = 20; // frames of 50 ms: one second
constexpr std::size_t kMaxPacketBytes =
    4 + 2 * 2 + kMaxVersionBytes + kMaxNameBytes + 2 * (2 + kMaxPictureBytes);

// The keys of one player for one frame; kPauseKey: a pause key was pressed (the battle pauses
// or goes on for both at that frame).
enum InputBits : std::uint8_t { kUp = 1, kDown = 2, kFire = 4, kPauseKey = 8, kAllInputBits = 15 };

// Sent by both sides as soon as they meet: who they are and the cannon they play.
struct Hello {
    std::string version; // the game's version: two games meet only on the same one
    std::string name;    // the cannon's name, UTF-8; empty for the default cannon
    std::vector<std::uint8_t> facingRight, facingLeft; // its pictures as in its file; may be empty
    bool operator==(const Hello&) const = default;
};

// The host's terms, once the guest has said hello.
struct Start {
    std::uint64_t seed = 0;      // the battle's draws start from it on both sides
    std::uint8_t inputDelay = 0; // frames between a key and the battle acting on it
    std::int16_t bonus = 1;      // the host's "Бонусы" and bonus delay
    std::int16_t bonusDelay = 3;
    bool operator==(const Start&) const = default;
};

// The sender's keys for frames first, first + 1, ...; and the first of the receiver's frames
// the sender still lacks (it has every one before).
struct Inputs {
    std::uint32_t ack = 0;
    std::uint32_t first = 0;
    std::vector<std::uint8_t> keys;
    bool operator==(const Inputs&) const = default;
};

// What the sender's battle looked like after `frame` frames.
struct Checksum {
    std::uint32_t frame = 0;
    std::uint64_t hash = 0;
    bool operator==(const Checksum&) const = default;
};

// The sender leaves, and why.
struct Bye {
    enum Reason : std::uint8_t { kQuit, kOtherVersion, kMismatch, kBusy, kReasonCount };
    Reason reason = kQuit;
    bool operator==(const Bye&) const = default;
};

// Broadcast on the local networks: who hosts a battle here?
struct Query {
    bool operator==(const Query&) const = default;
};

// A host's answer: the port its battle waits on, and what to list it as.
struct Here {
    std::uint16_t port = 0;
    std::string name;
    bool operator==(const Here&) const = default;
};

using Message = std::variant<Hello, Start, Inputs, Checksum, Bye, Query, Here>;

enum class Refusal {
    kNone,
    kEmpty,
    kTooLong,       // over kMaxPacketBytes
    kNotOurs,       // no "DM" head
    kOtherProtocol, // a hello of another protocol: `protocol` and `version` say which
    kUnknownKind,
    kTruncated,  // ends inside a field
    kTrailing,   // bytes after the message
    kOutOfRange, // a length, count or value beyond its bound
    kBadText,    // a version or name that is not plain UTF-8
};

struct Decoded {
    Refusal refusal = Refusal::kNone;
    Message message;
    std::uint8_t protocol = kProtocol; // the sender's, when it is another
    std::string version; // the sender's game version from a hello of another protocol, if readable
    bool ok() const { return refusal == Refusal::kNone; }
};

std::vector<std::uint8_t> encode(const Message& m);
Decoded decode(const std::uint8_t* data, std::size_t size);
inline Decoded decode(const std::vector<std::uint8_t>& bytes) {
    return decode(bytes.data(), bytes.size());
}

} // namespace net
