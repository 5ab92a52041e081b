#pragma once

#include <string>
#include <string_view>

namespace engine::test {

// A loopback TCP port held by a raw socket, for servers that fail in ways a real server will not.
class IdlePort {
public:
    // Connections are accepted by the kernel's backlog but nothing is ever read or answered.
    static IdlePort Silent();
    // The port is bound without listening, so every connection attempt is refused.
    static IdlePort Refusing();

    IdlePort(IdlePort&& other) noexcept;
    IdlePort& operator=(IdlePort&&) = delete;
    ~IdlePort();

    std::string Url(std::string_view path) const;

private:
    explicit IdlePort(bool listen);

    int socket = -1;
    int port = 0;
};

} // namespace engine::test
