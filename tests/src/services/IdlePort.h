#pragma once

#include <string>
#include <string_view>

namespace tintwell::test {

// A loopback port held by a raw socket: silent (connections wait in the backlog and are never
// answered) or refusing (bound without listening).
class IdlePort {
public:
    enum class Kind { Silent, Refusing };

    explicit IdlePort(Kind kind);
    ~IdlePort();
    IdlePort(const IdlePort&) = delete;
    IdlePort& operator=(const IdlePort&) = delete;

    std::string Url(std::string_view path) const;

private:
    int socket = -1;
    int port = 0;
};

} // namespace tintwell::test
