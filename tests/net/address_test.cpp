// The address field: a name or an IPv4 address, with or without its port.
#include "net/address.h"
#include "net/protocol.h"

#include <gtest/gtest.h>

namespace {

// One table row; a null host means the text must be refused with a non-empty error, and the port
// is then ignored.
struct Case {
    const char* text;
    const char* host; // nullptr: refused
    std::uint16_t port;
};

TEST(Address, WhatThePlayerTypesIsReadOrRefused) {
    // Accepted rows show surrounding spaces trimmed and kDefaultPort used when no port is given;
    // refused rows cover blank text, empty, zero, out-of-range, non-numeric or negative ports, a
    // missing host, IPv6 forms, and hosts containing a space or semicolon.
    const Case cases[] = {
        {"192.168.1.20", "192.168.1.20", net::kDefaultPort},
        {"192.168.1.20:4000", "192.168.1.20", 4000},
        {"  friend.example.org  ", "friend.example.org", net::kDefaultPort},
        {"localhost:65535", "localhost", 65535},
        {"host:1", "host", 1},
        {"", nullptr, 0},
        {"   ", nullptr, 0},
        {"host:", nullptr, 0},
        {"host:0", nullptr, 0},
        {"host:65536", nullptr, 0},
        {"host:12ab", nullptr, 0},
        {"host:-5", nullptr, 0},
        {":4000", nullptr, 0},
        {"::1", nullptr, 0},
        {"[::1]:4000", nullptr, 0},
        {"fe80::1", nullptr, 0},
        {"two words", nullptr, 0},
        {"host;rm", nullptr, 0},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto a = net::parseAddress(c.text, error);
        if (!c.host) {
            EXPECT_FALSE(a) << c.text;
            EXPECT_FALSE(error.empty()) << c.text;
            continue;
        }
        // ASSERT stops the test before a missing value is dereferenced, printing the error for the
        // failing text.
        ASSERT_TRUE(a) << c.text << ": " << error;
        EXPECT_EQ(a->host, c.host) << c.text;
        EXPECT_EQ(a->port, c.port) << c.text;
    }
}

TEST(Address, IPv6IsNamedInTheRefusal) {
    std::string error;
    // Only the error text matters here; the returned value is discarded.
    net::parseAddress("[::1]:4000", error);
    EXPECT_NE(error.find("IPv6"), std::string::npos);
}

} // namespace
