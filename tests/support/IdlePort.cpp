/*
 * Opens a raw TCP socket on the loopback address and holds it until destruction, listening or
 * merely bound depending on the factory used. Url builds links to its port.
 */
#include "tests/support/IdlePort.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace engine::test {

IdlePort IdlePort::Silent() {
    return IdlePort(true);
}

IdlePort IdlePort::Refusing() {
    return IdlePort(false);
}

IdlePort::IdlePort(bool listen) {
    socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    // The address still has port 0 here, so bind lets the system pick a free one and getsockname
    // reads it back.
    if (socket < 0 || ::bind(socket, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        (listen && ::listen(socket, 16) != 0)) {
        if (socket >= 0) {
            ::close(socket);
        }
        throw std::runtime_error("could not open a loopback port");
    }
    port = ntohs(address.sin_port);
}

// The source is left with -1, so its destructor does not close the socket that now belongs here.
IdlePort::IdlePort(IdlePort&& other) noexcept : socket(std::exchange(other.socket, -1)), port(other.port) {}

IdlePort::~IdlePort() {
    if (socket >= 0) {
        ::close(socket);
    }
}

std::string IdlePort::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port) + std::string(path);
}

} // namespace engine::test
