// Pings on loopback: a round trip by whichever method the kernel allows, a timed TCP connect,
// a time-out, bad addresses and shutdown mid-ping.
#include "engine/platform/socket_pinger.hpp"

#include "engine/loop/engine.hpp"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace tw::testing {
namespace {

using namespace std::chrono_literals;

/// A listening socket on 127.0.0.1 with an accept queue of `backlog`.
class Listener {
public:
    // The port is left at 0, so the system picks a free one at bind(), and getsockname() then
    // reads it back. Nothing calls accept(): finished connections stay in the queue, which is what
    // fill() builds on.
    explicit Listener(int backlog = 16) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd_, backlog);
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        // The kernel reports the port in network byte order.
        port_ = ntohs(a.sin_port);
    }
    ~Listener() {
        // The filling sockets stay open until here, so they hold their places for as long as the
        // listener exists.
        for (int fd : fillers_) ::close(fd);
        ::close(fd_);
    }
    int port() const { return port_; }
    /// Fills the accept queue, so that further connection attempts get no answer.
    void fill() {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<std::uint16_t>(port_));
        // Meant for a backlog of 0, where Linux still queues one connection, so four attempts are
        // more than enough; with the default of 16 they would not fill the queue. The sockets are
        // non-blocking because a blocking connect() would hang once the queue is full.
        for (int i = 0; i < 4; ++i) {
            int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
            fillers_.push_back(fd);
        }
        // The connects have only been started; the pause lets the kernel finish what it will
        // before the first ping.
        std::this_thread::sleep_for(50ms);
    }

private:
    int fd_;
    int port_ = 0;
    std::vector<int> fillers_;
};

/// TCP pings of a listener whose full accept queue lets no connection through.
PingSettings unanswered(Listener& listener, double timeoutSeconds) {
    listener.fill();
    PingSettings s;
    // Forced, because the kernel answers an ICMP echo on loopback whatever the state of the accept
    // queue.
    s.method = PingMethod::Tcp;
    s.tcpPort = listener.port();
    s.timeoutSeconds = timeoutSeconds;
    return s;
}

/// Outcomes come back through a main-loop queue that the test runs itself.
class SocketPingerTest : public ::testing::Test {
protected:
    /// Runs the queue on this thread until `p` is done (at most 10 s).
    void wait(const std::shared_ptr<Ping>& p) {
        // Makes no assertion when the time runs out, so a test must check isDone() or the result
        // itself.
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!p->isDone() && std::chrono::steady_clock::now() < deadline) {
            queue->runPending();
            std::this_thread::sleep_for(1ms);
        }
    }
    // Returns the ping even if the deadline passed without an outcome.
    std::shared_ptr<Ping> pingAndWait(Pinger& pinger, const std::string& address) {
        auto p = pinger.ping(address);
        wait(p);
        return p;
    }

    // Has to precede `results`, which is built from it.
    std::shared_ptr<MainLoopQueue> queue = std::make_shared<MainLoopQueue>();
    MainLoopPoster results{queue};
};

TEST_F(SocketPingerTest, LoopbackAnswersWithARoundTripTime) {
    Listener listener;
    PingSettings s;
    s.tcpPort = listener.port();  // used when the kernel allows no ICMP socket
    SocketPinger pinger(results, s);
    std::thread::id calledOn;
    // The callback runs when wait() pumps the queue, so the thread it notes must be the test's own
    // and not one of the pinger's.
    auto p = pinger.ping("127.0.0.1", [&](const Ping&) { calledOn = std::this_thread::get_id(); });
    wait(p);
    ASSERT_TRUE(p->isDone());
    EXPECT_EQ(p->error(), "");
    EXPECT_GE(p->time(), 0);
    EXPECT_LT(p->time(), 1000);
    EXPECT_EQ(calledOn, std::this_thread::get_id());
}

TEST_F(SocketPingerTest, IcmpEchoWhereTheKernelAllowsIt) {
    // A datagram ICMP socket needs no root rights but depends on a kernel setting. Trying to open
    // one shows whether this machine can run the test, and a machine that cannot skips it instead
    // of failing.
    const int probe = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_ICMP);
    if (probe < 0) GTEST_SKIP() << "unprivileged ICMP sockets are not allowed here (net.ipv4.ping_group_range)";
    ::close(probe);
    PingSettings s;
    s.method = PingMethod::Icmp;
    SocketPinger pinger(results, s);
    auto p = pingAndWait(pinger, "127.0.0.1");
    EXPECT_EQ(p->error(), "");
    EXPECT_GE(p->time(), 0);
}

TEST_F(SocketPingerTest, TcpConnectIsTimedAndARefusalIsAnAnswer) {
    Listener listener;
    PingSettings s;
    s.method = PingMethod::Tcp;
    s.tcpPort = listener.port();
    SocketPinger open(results, s);
    auto accepted = pingAndWait(open, "127.0.0.1");
    EXPECT_EQ(accepted->error(), "");
    EXPECT_GE(accepted->time(), 0);

    s.tcpPort = 1;  // nothing listens there: the host answers with a refusal
    SocketPinger refused(results, s);
    // A refused connection still proves that the host is there, so it gives a time and no error.
    // Using ::1 covers an IPv6 address as well.
    auto answered = pingAndWait(refused, "::1");
    EXPECT_EQ(answered->error(), "");
    EXPECT_GE(answered->time(), 0);
}

TEST_F(SocketPingerTest, NoAnswerInTimeGivesMinusOne) {
    // A backlog of 0 is what lets the few connections of fill() use up the queue.
    Listener listener(0);
    SocketPinger pinger(results, unanswered(listener, 0.2));
    auto p = pingAndWait(pinger, "127.0.0.1");
    ASSERT_TRUE(p->isDone());
    // A ping without an answer is still done. -1 sets it apart from a real time, which may be 0,
    // and the error repeats the configured limit of 0.2 s.
    EXPECT_EQ(p->time(), -1);
    EXPECT_NE(p->error().find("no answer within 0.2 s"), std::string::npos) << p->error();
}

TEST_F(SocketPingerTest, RefusesWhatItMayNotPing) {
    PingSettings s;
    s.loopbackOnly = true;
    SocketPinger pinger(results, s);
    struct Case {
        const char* address;
        const char* error;
    };
    for (const Case& c : {Case{"dns.example", "not an IP address"}, Case{"", "not an IP address"},
                          Case{"192.0.2.1", "not a loopback address"}}) {
        auto p = pingAndWait(pinger, c.address);
        EXPECT_EQ(p->time(), -1) << c.address;
        EXPECT_NE(p->error().find(c.error), std::string::npos) << c.address << ": " << p->error();
    }
}

// Has no behaviour of its own; the test below needs its poster() and its lifetime.
class Checker : public Component {
    TW_COMPONENT(Checker, Component)
};

TEST_F(SocketPingerTest, APingForAComponentComesBackOnlyWhileTheComponentLives) {
    Engine engine(TimeSettings{}, std::make_shared<PlatformLog>(100, false));
    Scene& scene = engine.createScene("Live");
    auto& gone = scene.createObject("Offline Guard").addComponent<Checker>();
    auto& staying = scene.createObject("Ping Test").addComponent<Checker>();
    SocketPinger pinger(engine.mainLoopPoster());
    std::vector<std::string> calls;
    // Refused before any packet goes out, so both outcomes are due at once.
    pinger.ping("not an address", gone.poster(), [&](const Ping&) { calls.push_back("guard"); });
    pinger.ping("not an address", staying.poster(), [&](const Ping&) { calls.push_back("ping test"); });
    // Both outcomes may be posted by now, but no frame has run, so the component is destroyed
    // before either can be delivered.
    engine.destroy(gone.gameObject());
    // Counts pings in flight, because a dropped outcome must leave that count too although its
    // callback is not called.
    for (int i = 0; i < 5000 && pinger.inFlight() > 0; ++i) {
        engine.runFrame(1.0 / 60);
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(pinger.inFlight(), 0u);
    EXPECT_EQ(calls, std::vector<std::string>{"ping test"});
}

TEST_F(SocketPingerTest, StopsPingsUnderWayWhenDestroyed) {
    Listener listener(0);
    // 30 s is far beyond the 5 s allowed below, so the test passes only if the destructor
    // interrupts the ping and does not sit out its time-out.
    const PingSettings s = unanswered(listener, 30);
    std::shared_ptr<Ping> p;
    const auto started = std::chrono::steady_clock::now();
    {
        SocketPinger pinger(results, s);
        p = pinger.ping("127.0.0.1", [](const Ping&) { FAIL(); });
        // Lets the connection attempt begin, so that there is something to interrupt.
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
    // Runs whatever the pinger may have left behind; an outcome posted for the stopped ping would
    // reach FAIL() here.
    queue->runPending();
    EXPECT_FALSE(p->isDone());
}

}  // namespace
}  // namespace tw::testing
