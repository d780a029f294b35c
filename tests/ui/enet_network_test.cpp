// The network on ENet over this computer's loopback, on the real event loop: a host and a
// guest meet and talk; junk from another socket, an oversized packet and a second guest never
// reach the game; leaving is heard on the other side; a closed network keeps no socket.
#include "ui/net/enet_network.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kMaxPacket = 66000;

// Lets events come until `done` holds or `limitMs` has passed.
bool waitFor(const std::function<bool()>& done, int limitMs = 5000) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < limitMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    return done();
}

struct End {
    explicit End(std::size_t max = kMaxPacket, ui::EnetNetwork::Lookup lookup = {},
                 int lookupLimitMs = ui::EnetNetwork::kLookupLimitMs)
        : net(max, std::move(lookup), lookupLimitMs) {
        net.events.connected = [this] { ++connected; };
        net.events.disconnected = [this] { ++disconnected; };
        net.events.failed = [this](const std::string& why) { failed.push_back(why); };
        net.events.received = [this](const std::uint8_t* d, std::size_t n) {
            got.emplace_back(reinterpret_cast<const char*>(d), n);
        };
    }
    ui::EnetNetwork net;
    int connected = 0, disconnected = 0;
    std::vector<std::string> got, failed;
};

std::vector<std::uint8_t> bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

struct EnetNetwork : ::testing::Test {
    void meet() {
        std::string error;
        ASSERT_TRUE(host.net.host(0, error)) << error;
        port = host.net.port();
        ASSERT_NE(port, 0);
        ASSERT_TRUE(guest.net.join("127.0.0.1", port, error)) << error;
        ASSERT_TRUE(waitFor([&] { return host.connected == 1 && guest.connected == 1; }));
        host.net.setTicking(true);
    }
    End host, guest;
    std::uint16_t port = 0;
};

TEST_F(EnetNetwork, HostAndGuestMeetAndTalkBothWays) {
    meet();
    guest.net.send(bytes("reliable"), true);
    guest.net.send(bytes("unsequenced"), false);
    host.net.send(bytes("back"), true);
    ASSERT_TRUE(waitFor([&] { return host.got.size() == 2 && guest.got.size() == 1; }));
    EXPECT_EQ(host.got[0], "reliable");
    EXPECT_EQ(host.got[1], "unsequenced");
    EXPECT_EQ(guest.got[0], "back");
}

TEST_F(EnetNetwork, AFloodOfJunkFromAnotherSocketNeverReachesTheGame) {
    meet();
    const int s = socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE(s, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::uint64_t x = 1;
    std::vector<std::uint8_t> junk(60000);
    for (int i = 0; i < 10000; ++i) {
        x = x * 6364136223846793005ull + 1442695040888963407ull;
        const std::size_t n = i == 0 ? junk.size() : 1 + x % 1400;
        for (std::size_t k = 0; k < n; ++k)
            junk[k] = static_cast<std::uint8_t>(x >> (k % 57));
        sendto(s, junk.data(), n, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
        if (i % 500 == 0)
            QCoreApplication::processEvents();
    }
    ::close(s);
    guest.net.send(bytes("still here"), true);
    ASSERT_TRUE(waitFor([&] { return !host.got.empty(); }));
    EXPECT_EQ(host.got, std::vector<std::string>{"still here"});
    EXPECT_EQ(host.disconnected, 0);
}

TEST_F(EnetNetwork, APacketOverTheLargestMessageIsRefused) {
    // This guest would send anything; the host takes nothing above its bound.
    End big(1 << 20);
    std::string error;
    ASSERT_TRUE(host.net.host(0, error)) << error;
    ASSERT_TRUE(big.net.join("127.0.0.1", host.net.port(), error)) << error;
    ASSERT_TRUE(waitFor([&] { return host.connected == 1 && big.connected == 1; }));
    host.net.setTicking(true);
    big.net.send(std::vector<std::uint8_t>(kMaxPacket + 1000, 'x'), false);
    big.net.send(bytes("small"), false);
    ASSERT_TRUE(waitFor([&] { return !host.got.empty(); }));
    EXPECT_EQ(host.got, std::vector<std::string>{"small"});
}

TEST_F(EnetNetwork, ASecondGuestFindsNoRoom) {
    meet();
    End third;
    std::string error;
    ASSERT_TRUE(third.net.join("127.0.0.1", port, error)) << error;
    EXPECT_FALSE(waitFor([&] { return third.connected > 0 || host.connected > 1; }, 500));
    guest.net.send(bytes("ours"), true);
    ASSERT_TRUE(waitFor([&] { return !host.got.empty(); }));
}

// On the real event loop: a tick asked for comes at its time, not at the next of the usual
// beat, and never earlier; one asked for far ahead still comes soon, for ENet's own work.
TEST_F(EnetNetwork, ATickComesWhenAskedAndNoLaterThanAFrame) {
    meet();
    std::vector<std::int64_t> ticks;
    host.net.events.tick = [&] { ticks.push_back(host.net.nowMs()); };
    ASSERT_TRUE(waitFor([&] { return !ticks.empty(); })); // the usual beat runs
    ticks.clear();
    const std::int64_t asked = host.net.nowMs() + 45;
    host.net.tickAt(asked);
    ASSERT_TRUE(waitFor([&] { return !ticks.empty(); }));
    EXPECT_GE(ticks[0], asked) << "the beat's tick, 25 ms on, came instead";
    EXPECT_LT(ticks[0], asked + 500);

    ticks.clear();
    const std::int64_t far = host.net.nowMs() + 5000;
    host.net.tickAt(far);
    ASSERT_TRUE(waitFor([&] { return !ticks.empty(); }, 6000));
    EXPECT_LT(ticks[0], far - 4000) << "ENet must be served at least every frame";
}

TEST_F(EnetNetwork, LeavingIsHeardOnTheOtherSideAndLeavesNoSocketNorTimer) {
    meet();
    guest.net.close();
    EXPECT_FALSE(guest.net.open());
    EXPECT_FALSE(guest.net.ticking());
    ASSERT_TRUE(waitFor([&] { return host.disconnected == 1; }, 1000));
    host.net.close();
    EXPECT_FALSE(host.net.open());
    EXPECT_FALSE(host.net.ticking());
    EXPECT_EQ(host.net.port(), 0);
}

// The last word (a bye) is not thrown away by the other side for the disconnect behind it.
TEST_F(EnetNetwork, AMessageSentJustBeforeLeavingStillArrives) {
    meet();
    guest.net.send(bytes("bye"), true);
    guest.net.close();
    ASSERT_TRUE(waitFor([&] { return !host.got.empty(); }, 1000));
    EXPECT_EQ(host.got, std::vector<std::string>{"bye"});
}

TEST(EnetNetworkAddress, ANameNotFoundIsSaidWithItsName) {
    End e;
    std::string error;
    EXPECT_TRUE(e.net.join("no.such.host.invalid", 1, error)) << error;
    ASSERT_TRUE(waitFor([&] { return !e.failed.empty(); }));
    EXPECT_EQ(e.failed, std::vector<std::string>{"Адрес не найден: no.such.host.invalid"});
    EXPECT_FALSE(e.net.open());
}

// A name server that answers when the test says so, or after 2 s with nothing.
struct NameServer {
    std::promise<std::optional<std::uint32_t>> answer;
    std::shared_future<std::optional<std::uint32_t>> later = answer.get_future().share();
    ui::EnetNetwork::Lookup lookup() {
        return [later = later](const std::string&) -> std::optional<std::uint32_t> {
            if (later.wait_for(std::chrono::seconds(2)) != std::future_status::ready)
                return std::nullopt;
            return later.get();
        };
    }
    void answerLoopback() { answer.set_value(htonl(INADDR_LOOPBACK)); }
};

// A host waiting on this computer, and a guest whose names are looked up by `server`.
struct EnetNetworkLookup : ::testing::Test {
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(host.net.host(0, error)) << error;
    }
    // The guest calls "friend"; a name not answered for in `limitMs` is given up.
    void callFriend(int limitMs = ui::EnetNetwork::kLookupLimitMs) {
        guest = std::make_unique<End>(kMaxPacket, server.lookup(), limitMs);
        std::string error;
        ASSERT_TRUE(guest->net.join("friend", host.net.port(), error)) << error;
    }
    End host;
    NameServer server;
    std::unique_ptr<End> guest;
};

// A name is looked up away from the screen: the call returns at once whatever the name server
// does; one not answered for within the limit is a name not found, said with its name, and
// the late answer then changes nothing.
TEST_F(EnetNetworkLookup, ASilentNameServerNeverHoldsTheCallerAndIsGivenUpInTime) {
    QElapsedTimer t;
    t.start();
    callFriend(300);
    EXPECT_LT(t.elapsed(), 100) << "the call waited for the name server";
    ASSERT_TRUE(waitFor([&] { return !guest->failed.empty(); }, 1000));
    EXPECT_GE(t.elapsed(), 250); // a coarse timer may come a little early
    EXPECT_EQ(guest->failed, std::vector<std::string>{"Адрес не найден: friend"});
    server.answerLoopback();
    EXPECT_FALSE(waitFor([&] { return host.connected > 0 || guest->connected > 0; }, 300));
    EXPECT_EQ(guest->failed.size(), 1u);
    EXPECT_FALSE(guest->net.open());
}

TEST_F(EnetNetworkLookup, AFoundNameIsCalled) {
    callFriend();
    server.answerLoopback();
    ASSERT_TRUE(waitFor([&] { return host.connected == 1 && guest->connected == 1; }));
    EXPECT_TRUE(guest->failed.empty());
}

TEST_F(EnetNetworkLookup, LeavingWhileANameIsLookedUpEndsTheCall) {
    callFriend();
    guest->net.close();
    server.answerLoopback();
    EXPECT_FALSE(waitFor(
        [&] { return host.connected > 0 || guest->connected > 0 || !guest->failed.empty(); }, 500));
    EXPECT_FALSE(guest->net.open());
}

} // namespace

namespace {

TEST(EnetNetworkLocal, ALookerHearsTheHostsAnswerAndNothingForAnotherQuestion) {
    End host, looker;
    const auto port = static_cast<std::uint16_t>(20000 + getpid() % 20000);
    ASSERT_TRUE(host.net.answerLookers(port, [](const std::uint8_t* d, std::size_t n) {
        return std::string(reinterpret_cast<const char*>(d), n) == "who"
                   ? bytes("me")
                   : std::vector<std::uint8_t>{};
    }));
    std::vector<std::string> heard;
    looker.net.events.found = [&](const std::string& address, const std::uint8_t* d,
                                  std::size_t n) {
        heard.push_back(address + " " + std::string(reinterpret_cast<const char*>(d), n));
    };
    ASSERT_TRUE(looker.net.lookForGames(port, bytes("what")));
    EXPECT_FALSE(waitFor([&] { return !heard.empty(); }, 300));
    ASSERT_TRUE(looker.net.lookForGames(port, bytes("who")));
    ASSERT_TRUE(waitFor([&] { return !heard.empty(); }));
    EXPECT_NE(std::find(heard.begin(), heard.end(), "127.0.0.1 me"), heard.end());
    looker.net.stopLooking();
    EXPECT_FALSE(looker.net.looking());
    host.net.close();
}

} // namespace
