/*
 * Measures the round trip to a numeric IP address on a worker thread per ping, by an ICMP echo or
 * by timing a TCP connect, as the settings and the system allow. Network waits poll a wake pipe
 * along with the socket. The destructor writes to that pipe to end running pings, then joins the
 * threads before it closes the pipe. A worker hands its outcome to the completion itself, unless
 * stopping has begun. `start` also joins workers that have ended, so they do not pile up.
 */
#include "engine/platform/socket_pinger.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/icmp6.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace tw {

namespace {

using Clock = std::chrono::steady_clock;

struct Address {
    sockaddr_storage storage{};
    socklen_t length = 0;
    int family() const { return storage.ss_family; }
    const sockaddr* get() const { return reinterpret_cast<const sockaddr*>(&storage); }
    // IPv4 loopback is a whole block, so only the top byte counts: 0x7F000001 in host order,
    // shifted right by 24, leaves 127. IPv6 has a single loopback address. Needs the family to be
    // set, since anything but AF_INET is read as IPv6.
    bool loopback() const {
        if (family() == AF_INET)
            return (ntohl(reinterpret_cast<const sockaddr_in*>(&storage)->sin_addr.s_addr) >> 24) == 127;
        return IN6_IS_ADDR_LOOPBACK(&reinterpret_cast<const sockaddr_in6*>(&storage)->sin6_addr) != 0;
    }
};

// Takes numeric addresses only and looks up no names. Brackets are stripped first, so "[::1]" is
// read as "::1".
bool parseAddress(std::string text, int port, Address& out) {
    if (text.size() > 2 && text.front() == '[' && text.back() == ']') text = text.substr(1, text.size() - 2);
    auto* in = reinterpret_cast<sockaddr_in*>(&out.storage);
    if (inet_pton(AF_INET, text.c_str(), &in->sin_addr) == 1) {
        in->sin_family = AF_INET;
        in->sin_port = htons(static_cast<std::uint16_t>(port));
        out.length = sizeof(sockaddr_in);
        return true;
    }
    // The IPv4 attempt used the same bytes, so they are cleared before being viewed as an IPv6
    // address; fields not set below stay zero.
    out.storage = {};
    auto* in6 = reinterpret_cast<sockaddr_in6*>(&out.storage);
    if (inet_pton(AF_INET6, text.c_str(), &in6->sin6_addr) == 1) {
        in6->sin6_family = AF_INET6;
        in6->sin6_port = htons(static_cast<std::uint16_t>(port));
        out.length = sizeof(sockaddr_in6);
        return true;
    }
    return false;
}

// Owns a descriptor and closes it on every way out of a function. It cannot be copied, because two
// owners would close the same descriptor twice. A negative value stands for a failed open and is
// left alone.
class Socket {
public:
    explicit Socket(int fd) : fd_(fd) {}
    ~Socket() {
        if (fd_ >= 0) ::close(fd_);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

enum class Wait { Ready, TimedOut, Stopped, Failed };

/// Waits for `events` on `fd` until `deadline`, or until the wake pipe becomes readable.
Wait waitFor(int fd, short events, int wakeFd, Clock::time_point deadline) {
    for (;;) {
        // Worked out again on each pass, so a poll interrupted by a signal waits only for what
        // remains. Fractions are dropped: 0.6 ms left becomes 0 and counts as timed out.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return Wait::TimedOut;
        pollfd fds[2] = {{fd, events, 0}, {wakeFd, POLLIN, 0}};
        const int n = ::poll(fds, 2, static_cast<int>(left));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Wait::Failed;
        // Checked first, so stopping wins when both descriptors are ready. For the socket, an
        // error or hang-up also counts as ready, and the caller's next socket call reports it.
        if (fds[1].revents != 0) return Wait::Stopped;
        if (fds[0].revents != 0) return Wait::Ready;
    }
}

int elapsedMs(Clock::time_point since) {
    return static_cast<int>(std::lround(std::chrono::duration<double, std::milli>(Clock::now() - since).count()));
}

PingOutcome failure(std::string why) { return PingOutcome{-1, std::move(why)}; }

std::string noAnswer(double timeout) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "no answer within %.3g s", timeout);
    return buf;
}

/// One ICMP echo through a datagram socket (the kernel fills in the identifier and checksum).
PingOutcome pingIcmp(int fd, const Address& to, int wakeFd, double timeout) {
    const bool v6 = to.family() == AF_INET6;
    // 8 bytes of ICMP header and 24 of payload; what is not set below stays zero.
    unsigned char packet[32] = {};
    const std::uint16_t sequence = 1;
    if (v6) {
        auto* h = reinterpret_cast<icmp6_hdr*>(packet);
        h->icmp6_type = ICMP6_ECHO_REQUEST;
        h->icmp6_seq = htons(sequence);
    } else {
        auto* h = reinterpret_cast<icmphdr*>(packet);
        h->type = ICMP_ECHO;
        h->un.echo.sequence = htons(sequence);
    }
    std::memcpy(packet + 8, "tidewater ping", 14);
    const auto started = Clock::now();
    const auto deadline = started + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeout));
    if (::sendto(fd, packet, sizeof packet, 0, to.get(), to.length) < 0) return failure(std::strerror(errno));
    for (;;) {
        switch (waitFor(fd, POLLIN, wakeFd, deadline)) {
            // Leaves only the switch and goes on to receive.
            case Wait::Ready: break;
            case Wait::TimedOut: return failure(noAnswer(timeout));
            case Wait::Stopped: return failure("stopped");
            case Wait::Failed: return failure(std::strerror(errno));
        }
        unsigned char reply[256];
        const ssize_t n = ::recv(fd, reply, sizeof reply, 0);
        if (n < 0) {
            // The socket does not block, so finding nothing to read is no failure: wait again,
            // with the deadline unchanged.
            if (errno == EAGAIN || errno == EINTR) continue;
            return failure(std::strerror(errno));
        }
        // Packets too short for the header, and those that are not an echo reply with our sequence
        // number, are passed over without extending the deadline.
        if (n < 8) continue;
        const bool isReply = v6 ? reinterpret_cast<icmp6_hdr*>(reply)->icmp6_type == ICMP6_ECHO_REPLY &&
                                      ntohs(reinterpret_cast<icmp6_hdr*>(reply)->icmp6_seq) == sequence
                                : reinterpret_cast<icmphdr*>(reply)->type == ICMP_ECHOREPLY &&
                                      ntohs(reinterpret_cast<icmphdr*>(reply)->un.echo.sequence) == sequence;
        if (isReply) return PingOutcome{elapsedMs(started), {}};
    }
}

/// The time a TCP connection takes to be accepted or refused.
PingOutcome pingTcp(const Address& to, int wakeFd, double timeout) {
    Socket s(::socket(to.family(), SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (s.fd() < 0) return failure(std::strerror(errno));
    const auto started = Clock::now();
    const auto deadline = started + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeout));
    int rc = ::connect(s.fd(), to.get(), to.length);
    int error = rc == 0 ? 0 : errno;
    // A non-blocking connect that is under way turns writable when it ends, whether it succeeded
    // or not; SO_ERROR then tells which.
    if (error == EINPROGRESS) {
        switch (waitFor(s.fd(), POLLOUT, wakeFd, deadline)) {
            case Wait::Ready: break;
            case Wait::TimedOut: return failure(noAnswer(timeout));
            case Wait::Stopped: return failure("stopped");
            case Wait::Failed: return failure(std::strerror(errno));
        }
        socklen_t len = sizeof error;
        if (::getsockopt(s.fd(), SOL_SOCKET, SO_ERROR, &error, &len) < 0) error = errno;
    }
    // A refusal is an answer too, so it counts as a success: refused after 12.4 ms gives 12. Other
    // errors, such as an unreachable network, fail the ping.
    if (error == 0 || error == ECONNREFUSED) return PingOutcome{elapsedMs(started), {}};
    return failure(std::strerror(error));
}

}  // namespace

SocketPinger::SocketPinger(MainLoopPoster results, PingSettings settings) : Pinger(std::move(results)), settings_(settings) {
    // -1 marks a missing pipe. `run` then refuses to ping, as its waits could not be interrupted.
    if (::pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0) wake_[0] = wake_[1] = -1;
}

SocketPinger::~SocketPinger() {
    // Set before the pipe is written, so that a worker woken by it finds the flag set and does not
    // call its completion.
    stopping_.store(true);
    if (wake_[1] >= 0) {
        const char stop = 1;
        // One byte is enough for all workers: none of them reads it, so the pipe stays readable.
        [[maybe_unused]] ssize_t n = ::write(wake_[1], &stop, 1);
    }
    // The workers use this object and poll the pipe, so they must end before either goes away.
    for (Worker& w : workers_) w.thread.join();
    for (int fd : wake_)
        if (fd >= 0) ::close(fd);
}

void SocketPinger::start(const std::string& address, PingCompletion done) {
    // Threads of pings already handed over have ended; join them before adding another.
    for (auto it = workers_.begin(); it != workers_.end();) {
        if (it->done->load()) {
            it->thread.join();
            it = workers_.erase(it);
        } else {
            ++it;
        }
    }
    // Shared by the thread and its entry in `workers_`, so that a later `start` can tell, without
    // blocking, whether the thread may be joined.
    auto ended = std::make_shared<std::atomic<bool>>(false);
    std::thread t([this, address, done = std::move(done), ended]() mutable {
        PingOutcome outcome = run(address);
        if (!stopping_.load()) done(std::move(outcome));
        // Released before `ended` is set, so a worker marked as ended no longer holds its
        // completion.
        done = nullptr;
        ended->store(true);
    });
    workers_.push_back(Worker{std::move(t), std::move(ended)});
}

PingOutcome SocketPinger::run(const std::string& address) const {
    if (wake_[0] < 0) return failure("cannot make the stop pipe");
    Address to;
    // The address checks come before any socket is opened, so a refused address causes no traffic.
    if (!parseAddress(address, settings_.tcpPort, to)) return failure("not an IP address: " + address);
    if (settings_.loopbackOnly && !to.loopback())
        return failure("network use is limited to this machine; " + address + " is not a loopback address");
    if (settings_.method != PingMethod::Tcp) {
        const int protocol = to.family() == AF_INET6 ? static_cast<int>(IPPROTO_ICMPV6) : static_cast<int>(IPPROTO_ICMP);
        Socket icmp(::socket(to.family(), SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, protocol));
        // When the ICMP socket cannot be opened, PingMethod::Icmp fails with the reason, while a
        // method that is neither Icmp nor Tcp falls through to the TCP connect below.
        if (icmp.fd() >= 0) return pingIcmp(icmp.fd(), to, wake_[0], settings_.timeoutSeconds);
        if (settings_.method == PingMethod::Icmp)
            return failure(std::string("cannot open an ICMP socket: ") + std::strerror(errno));
    }
    return pingTcp(to, wake_[0], settings_.timeoutSeconds);
}

}  // namespace tw
