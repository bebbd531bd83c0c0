#pragma once
// A port on 127.0.0.1 that nothing listens on, for refused connections.
#include <netinet/in.h>
#include <sys/socket.h>

namespace tw::testing {

/// The socket stays bound (without listening) for the whole test run, so no other server can
/// take the port and connections to it are refused.
inline int closedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    return ntohs(a.sin_port);
}

}  // namespace tw::testing
