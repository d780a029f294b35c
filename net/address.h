#pragma once
// The host's address as the player types it: a name or an IPv4 address, with ":port" or
// without (then the default port).
#include <cstdint>
#include <optional>
#include <string>

namespace net {

struct Address {
    std::string host;
    std::uint16_t port = 0;
    bool operator==(const Address&) const = default;
};

// The address in `text`, or none with the reason in `error`.
std::optional<Address> parseAddress(const std::string& text, std::string& error);

} // namespace net
