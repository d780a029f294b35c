// libFuzzer target: any bytes as a packet from the network. Decoding must end in a whole
// message within its bounds or in a refusal; a message it accepts must encode to exactly the
// bytes it came from; never a crash, an overflow, an escaping exception or a huge allocation.
#include "net/protocol.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const net::Decoded d = net::decode(data, size);
    // The version read from another protocol's hello is shown to the player: bounded, plain.
    if (d.version.size() > net::kMaxVersionBytes ||
        (!d.version.empty() && d.refusal != net::Refusal::kOtherProtocol)) {
        std::fprintf(stderr, "protocol fuzzer: a version read where none should be\n");
        std::abort();
    }
    if (!d.ok())
        return 0;
    const std::vector<std::uint8_t> again = net::encode(d.message);
    if (again.size() != size || std::memcmp(again.data(), data, size) != 0) {
        std::fprintf(stderr, "protocol fuzzer: an accepted packet encodes to other bytes\n");
        std::abort();
    }
    return 0;
}
